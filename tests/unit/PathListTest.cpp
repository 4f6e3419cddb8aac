#include <QSignalSpy>

#include <gtest/gtest.h>

#include "playlist/PathList.h"

namespace plinkora {
namespace {

TEST(PathList, KeepsOrderAndDuplicatesOneBased) {
  PathList list;
  list.Add("/a.mp3");
  list.Add("/b.mp3");
  list.Add("/a.mp3");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(1), "/a.mp3");
  EXPECT_EQ(list.Item(2), "/b.mp3");
  EXPECT_EQ(list.Item(3), "/a.mp3");
  EXPECT_EQ(list.Item(0), "");
  EXPECT_EQ(list.Item(4), "");
}

TEST(PathList, FirstEntryAddedToAnEmptyListIsSelected) {
  PathList list;
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.Add("/a.mp3");
  EXPECT_EQ(list.SelectedIndex(), 1);
  list.Select(2);  // outside the list
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.Add("/b.mp3");
  EXPECT_EQ(list.SelectedIndex(), 0) << "only an empty list selects what is added";
  list.Clear();
  list.AddMany({"/c.mp3", "/d.mp3"});
  EXPECT_EQ(list.SelectedIndex(), 1);
}

TEST(PathList, RemoveMovesLaterEntriesUpAndKeepsTheSelectionOnItsEntry) {
  PathList list;
  list.AddMany({"a", "b", "c", "d"});
  list.Select(3);
  list.Remove(1);
  EXPECT_EQ(list.Texts(), (QStringList{"b", "c", "d"}));
  EXPECT_EQ(list.SelectedIndex(), 2);
  EXPECT_EQ(list.Item(list.SelectedIndex()), "c");
  list.Remove(2);
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.Remove(7);
  EXPECT_EQ(list.Count(), 2);
}

TEST(PathList, AssignSelectsTheFirstEntryAndTellsTheViews) {
  PathList list;
  QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
  list.Assign({"x", "y"});
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(list.SelectedIndex(), 1);
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.data(list.index(1, 0)).toString(), "y");
}

TEST(PathList, SetItemReplacesInPlace) {
  PathList list;
  list.AddMany({"a", "b"});
  list.SetItem(2, "c");
  EXPECT_EQ(list.Texts(), (QStringList{"a", "c"}));
}

}  // namespace
}  // namespace plinkora
