/*
 * Checks that BatchedAdd holds the paths it is handed until its interval has passed, Flush is
 * called or it is destroyed, and then puts them into the PathList as one insertion in the order
 * they came; with a zero interval each Add goes straight through.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/BatchedAdd.h"

namespace plinkora::test {
namespace {

using namespace std::chrono_literals;

TEST(BatchedAdd, WithinTheIntervalPathsArriveTogetherAndInOrderAtTheEnd) {
  PathList list;
  QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
  {
    BatchedAdd batch(list, 1h);
    batch.Add({"/a/1.mp3", "/a/2.mp3"});
    batch.Add({});
    batch.Add({"/b/3.mp3"});
    EXPECT_EQ(list.Count(), 0) << "nothing arrives before the interval has passed";
  }
  EXPECT_EQ(list.Texts(), QStringList({"/a/1.mp3", "/a/2.mp3", "/b/3.mp3"}));
  // A single rowsInserted for all three paths, the empty Add included: the batch reaches the list
  // as one insertion.
  EXPECT_EQ(inserts.count(), 1);
  EXPECT_EQ(list.SelectedIndex(), 1);
}

TEST(BatchedAdd, OnceTheIntervalHasPassedPathsArriveAtOnce) {
  PathList list;
  BatchedAdd batch(list, 0ms);
  batch.Add({"/a/1.mp3"});
  EXPECT_EQ(list.Count(), 1);
  batch.Add({"/a/2.mp3", "/a/3.mp3"});
  EXPECT_EQ(list.Count(), 3);
}

TEST(BatchedAdd, FlushKeepsLaterPathsBehindEarlierOnes) {
  PathList list;
  list.Add("/kept.mp3");
  {
    BatchedAdd batch(list, 1h);
    batch.Add({"/a.mp3"});
    batch.Flush();
    EXPECT_EQ(list.Count(), 2);
    batch.Add({"/b.mp3"});
  }
  EXPECT_EQ(list.Texts(), QStringList({"/kept.mp3", "/a.mp3", "/b.mp3"}));
  EXPECT_EQ(list.SelectedIndex(), 1) << "the selection of a list that had entries stays";
}

}  // namespace
}  // namespace plinkora::test
