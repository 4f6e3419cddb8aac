/*
 * Tests PathList, a one-based list of path texts that also serves as a Qt item model. Entries keep
 * their order and duplicates, and each change sends one model signal. AssignFrom makes two lists
 * share one PathStore, a family in which a change to either list leaves the other as it was. The
 * store frees the names no list holds, a slice at a time from the event loop when many go at once.
 * Texts of any code units, lone surrogates and NUL among them, come back exactly.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/PathText.h"
#include "playlist/PathList.h"

namespace plinkora {
namespace {

// Rows run from 1 to Count; row 0 and any row past the end give an empty text instead of failing.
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

// Selection 0 means nothing is selected. Selecting a row outside the list sets it to 0, and only
// adding to an empty list, by Add or AddMany, selects row 1.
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

// Removing row 1 moves the selected "c" from 3 to 2. Removing the selected row itself leaves 0,
// and removing a row past the end removes nothing.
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

// Model rows are zero-based, so index(1, 0) is entry 2, "y".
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

// Makes count paths of the form folder + "1 - Track 1.mp3", to fill the store in bulk.
QStringList MakePaths(const QString& folder, int count) {
  QStringList paths;
  for (int i = 1; i <= count; ++i) {
    paths << folder + QStringLiteral("%1 - Track %1.mp3").arg(i);
  }
  return paths;
}

struct TextCase {
  const char* what;
  QString text;
};

// Texts that must come back exactly, code unit for code unit.
std::vector<TextCase> RoundTripCases() {
  const QChar loneLow1(0xDC80);
  const QChar loneLow2(0xDCFF);
  return {
      {"an empty text", QString()},
      {"a text without a separator", "a.mp3"},
      {"a folder ending in a separator", "/music/"},
      {"a separator alone", "/"},
      {"blanks around and inside", " /my music/ a  b .mp3 "},
      {"doubled separators", "//server//share/x.mp3"},
      {"backslashes as plain characters", "C:\\Music\\a.mp3"},
      {"lone surrogates for bytes that are not UTF-8",
       QStringLiteral("/m") + loneLow1 + QStringLiteral("x/") + loneLow2 + loneLow1 + ".mp3"},
      {"a lone high surrogate at the end", QStringLiteral("/m/a") + QChar(0xD800)},
      {"a surrogate pair", QString::fromUtf8("/m/\xF0\x9F\x8E\xB5.mp3")},
      {"a NUL character", QStringLiteral("/m/a") + QChar(0) + QStringLiteral("b")},
      {"a name longer than the store's blocks", QStringLiteral("/m/") + QString(70000, u'n')},
      {"a long folder", QString(5000, u'f') + QStringLiteral("/a.mp3")},
  };
}

// Each text goes in four ways: by AddMany between two neighbours, by Assign, by SetItem and
// through AssignFrom. It is read back by Item and Texts, and the neighbours and IndexOf show that
// a long or odd text does not run into the next record.
TEST(PathList, EveryTextComesBackExactlyHoweverItWasWritten) {
  for (const TextCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.what);
    PathList added;
    added.AddMany({"/m/before.mp3", c.text, "/m/after.mp3"});
    PathList assigned;
    assigned.Assign({c.text});
    PathList replaced;
    replaced.Add("/m/x.mp3");
    replaced.SetItem(1, c.text);
    PathList shared;
    shared.AssignFrom(added);
    const QModelIndex cell = added.index(1, 0);
    for (const QString& back :
         {added.Item(2), assigned.Item(1), replaced.Item(1), shared.Item(2), added.Texts().at(1)}) {
      EXPECT_EQ(back.size(), c.text.size());
      EXPECT_EQ(back, c.text);
    }
    // The views show the text as it is shown: the same, but with U+FFFD for a lone surrogate.
    for (const QString& shown :
         {added.data(cell).toString(), added.data(cell, Qt::AccessibleTextRole).toString()}) {
      // Each lone surrogate becomes one U+FFFD, so the length stays the same and the shown text
      // equals the stored one exactly when the stored one is valid UTF-16.
      EXPECT_EQ(shown.size(), c.text.size());
      EXPECT_EQ(shown, ShownPathText(c.text));
      EXPECT_EQ(shown == c.text, c.text.isValidUtf16());
    }
    EXPECT_EQ(added.Item(1), "/m/before.mp3");
    EXPECT_EQ(added.Item(3), "/m/after.mp3");
    EXPECT_EQ(added.IndexOf(c.text), 2);
  }
}

// Records of very different lengths, the empty one among them, must not disturb each other's
// positions in one list.
TEST(PathList, AllTheseTextsTogetherInOneListComeBackInOrder) {
  QStringList texts;
  for (const TextCase& c : RoundTripCases()) {
    texts << c.text;
  }
  PathList list;
  list.AddMany(texts);
  ASSERT_EQ(list.Texts(), texts);
  for (int i = 1; i <= list.Count(); ++i) {
    EXPECT_EQ(list.IndexOf(texts[i - 1]), i) << i;
  }
}

// Each change runs on a three-entry list with row 3 selected and must raise only its one signal.
// Row signals carry zero-based rows, so adding a fourth entry reports 3 to 3 and Remove(2) reports
// 1 to 1.
TEST(PathList, TellsTheViewsWhatChanged) {
  struct Case {
    const char* what;
    std::function<void(PathList&)> change;
    const char* signal;  // the one model signal expected
    int first = -1;      // its rows, for the row signals
    int last = -1;
  };
  const std::vector<Case> cases = {
      {"Add", [](PathList& l) { l.Add("d"); }, "rowsInserted", 3, 3},
      {"AddMany",
       [](PathList& l) {
         l.AddMany({"d", "e"});
       },
       "rowsInserted", 3, 4},
      {"Remove", [](PathList& l) { l.Remove(2); }, "rowsRemoved", 1, 1},
      {"SetItem", [](PathList& l) { l.SetItem(3, "z"); }, "dataChanged", 2, 2},
      {"Assign", [](PathList& l) { l.Assign({"x"}); }, "modelReset"},
      {"AssignFrom", [](PathList& l) { l.AssignFrom(PathList()); }, "modelReset"},
      {"Clear", [](PathList& l) { l.Clear(); }, "modelReset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathList list;
    list.AddMany({"a", "b", "c"});
    list.Select(3);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy selection(&list, &PathList::SelectionChanged);
    c.change(list);
    const std::string signal = c.signal;
    EXPECT_EQ(inserted.count(), signal == "rowsInserted" ? 1 : 0);
    EXPECT_EQ(removed.count(), signal == "rowsRemoved" ? 1 : 0);
    EXPECT_EQ(changed.count(), signal == "dataChanged" ? 1 : 0);
    EXPECT_EQ(reset.count(), signal == "modelReset" ? 1 : 0);
    for (QSignalSpy* rows : {&inserted, &removed}) {
      if (rows->count() == 1) {
        EXPECT_EQ(rows->at(0).at(1).toInt(), c.first);
        EXPECT_EQ(rows->at(0).at(2).toInt(), c.last);
      }
    }
    if (changed.count() == 1) {
      EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), c.first);
      EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), c.last);
    }
    // A reset also sends SelectionChanged once, carrying the selection as it stands afterwards.
    if (signal == "modelReset") {
      ASSERT_EQ(selection.count(), 1);
      EXPECT_EQ(selection.at(0).at(0).toInt(), list.SelectedIndex());
    }
  }
}

// Matching is exact to the code unit: another case, a trailing blank, a shorter extension or an
// extra separator each give 0, and a duplicate answers with its first row.
TEST(PathList, IndexOfGivesTheFirstExactMatch) {
  PathList list;
  list.AddMany({"/a/x.mp3", "/b/x.mp3", "/a/x.mp3", "y", "/a/", ""});
  const struct {
    const char* text;
    int index;
  } cases[] = {
      {"/a/x.mp3", 1}, {"/b/x.mp3", 2}, {"y", 4},         {"/a/", 5},
      {"", 6},         {"/a/x.mp", 0},  {"/a/x.mp3 ", 0}, {"/A/x.mp3", 0},
      {"/c/x.mp3", 0}, {"x.mp3", 0},    {"/a/x.mp3/", 0}, {"/a", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.IndexOf(c.text), c.index) << c.text;
    EXPECT_EQ(list.Contains(c.text), c.index > 0) << c.text;
  }
  // After Remove(1) the second "/a/x.mp3" stands at 2. Once that one is removed too, none is left
  // and "/a/" has moved up to 3.
  list.Remove(1);
  EXPECT_EQ(list.IndexOf("/a/x.mp3"), 2);
  list.Remove(2);
  EXPECT_EQ(list.IndexOf("/a/x.mp3"), 0);
  EXPECT_EQ(list.IndexOf("/a/"), 3);
}

// The selection follows the position, not the text: row 2 stays selected though it now holds
// "d.mp3", and no SelectionChanged is sent.
TEST(PathList, SwapTradesTwoEntriesAndTheSelectionStaysOnItsPosition) {
  PathList list;
  list.AddMany({"/m/a.mp3", "/m/b.mp3", "/n/c.mp3", "d.mp3"});
  list.Select(2);
  QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
  QSignalSpy selection(&list, &PathList::SelectionChanged);
  list.Swap(2, 4);
  EXPECT_EQ(list.Texts(), (QStringList{"/m/a.mp3", "d.mp3", "/n/c.mp3", "/m/b.mp3"}));
  EXPECT_EQ(list.SelectedIndex(), 2);
  EXPECT_EQ(selection.count(), 0);
  // Each traded row gets one dataChanged spanning only itself, at zero-based rows 1 and 3.
  ASSERT_EQ(changed.count(), 2);
  std::vector<int> rows;
  for (const QList<QVariant>& signal : changed) {
    EXPECT_EQ(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
    rows.push_back(signal.at(0).toModelIndex().row());
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 3}));

  // A swap with row 0, with a row past the end or of a row with itself changes nothing and sends
  // nothing.
  list.Swap(0, 1);
  list.Swap(1, 5);
  list.Swap(3, 3);
  EXPECT_EQ(list.Texts(), (QStringList{"/m/a.mp3", "d.mp3", "/n/c.mp3", "/m/b.mp3"}));
  EXPECT_EQ(changed.count(), 2) << "nothing to trade, nothing to tell";
}

// No names are copied: both lists point at one PathStore, so it still holds 3 live records, and
// the source keeps its own selection.
TEST(PathList, AssignFromSharesTheEntriesAndSelectsTheFirst) {
  PathList files;
  files.AddMany({"/m/a.mp3", "/m/b.mp3", "/n/c.mp3"});
  files.Select(3);
  PathList play;
  play.Add("/old.mp3");
  QSignalSpy reset(&play, &QAbstractItemModel::modelReset);
  QSignalSpy selection(&play, &PathList::SelectionChanged);
  play.AssignFrom(files);
  EXPECT_EQ(play.Texts(), files.Texts());
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(play.SelectedIndex(), 1);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toInt(), 1);
  EXPECT_EQ(files.SelectedIndex(), 3);
  EXPECT_EQ(&play.Store(), &files.Store());
  EXPECT_EQ(files.Store().LiveRecords(), 3u) << "the play list holds the same records, no copies";

  // Assigning a list from itself keeps its entries. Assigning from an empty list empties it and
  // leaves the source alone.
  play.AssignFrom(play);
  EXPECT_EQ(play.Texts(), files.Texts());
  play.AssignFrom(PathList());
  EXPECT_EQ(play.Count(), 0);
  EXPECT_EQ(play.SelectedIndex(), 0);
  EXPECT_EQ(files.Texts(), (QStringList{"/m/a.mp3", "/m/b.mp3", "/n/c.mp3"}));
}

// The play list holds the four shared files plus two of its own. A change on either side is
// checked against a plain QStringList given the same edit, while the other side must not move.
TEST(PathList, AChangeToEitherListOfAFamilyLeavesTheOtherAsItWas) {
  struct Change {
    const char* what;
    std::function<void(PathList&)> apply;
    std::function<void(QStringList&)> expected;
  };
  const std::vector<Change> changes = {
      {"SetItem", [](PathList& l) { l.SetItem(2, "/m/z.mp3"); },
       [](QStringList& t) { t[1] = "/m/z.mp3"; }},
      {"Remove", [](PathList& l) { l.Remove(1); }, [](QStringList& t) { t.removeAt(0); }},
      {"Swap", [](PathList& l) { l.Swap(1, 3); }, [](QStringList& t) { t.swapItemsAt(0, 2); }},
      {"Add", [](PathList& l) { l.Add("/n/e.mp3"); }, [](QStringList& t) { t << "/n/e.mp3"; }},
      {"Assign", [](PathList& l) { l.Assign({"/q.mp3"}); },
       [](QStringList& t) { t = QStringList{"/q.mp3"}; }},
      {"Clear", [](PathList& l) { l.Clear(); }, [](QStringList& t) { t.clear(); }},
  };
  for (const Change& change : changes) {
    for (const bool changePlayList : {true, false}) {
      SCOPED_TRACE(std::string(change.what) +
                   (changePlayList ? " on the play list" : " on the files"));
      PathList files;
      files.AddMany({"/m/a.mp3", "/m/b.mp3", "/n/c.mp3", "/m/a.mp3"});
      PathList play;
      play.AssignFrom(files);
      play.AddMany({"/s/1.mp3", "/s/2.mp3"});
      PathList& changed = changePlayList ? play : files;
      PathList& other = changePlayList ? files : play;
      QStringList expected = changed.Texts();
      const QStringList otherBefore = other.Texts();
      change.apply(changed);
      change.expected(expected);
      EXPECT_EQ(changed.Texts(), expected);
      EXPECT_EQ(other.Texts(), otherBefore);
    }
  }
}

// A record lives while any list holds it. The play list's extra entry makes 4 live records and
// goes when the play list is destroyed, and a play list outlives the source it was assigned from.
TEST(PathList, EitherListOfAFamilyOutlivesTheOther) {
  const QStringList chosen{"/m/a.mp3", "/m/b.mp3", "/n/c.mp3"};
  PathList files;
  files.AddMany(chosen);
  {
    PathList play;
    play.AssignFrom(files);
    play.Add("/s/1.mp3");
    EXPECT_EQ(files.Store().LiveRecords(), 4u);
  }
  EXPECT_EQ(files.Texts(), chosen);
  EXPECT_EQ(files.Store().LiveRecords(), 3u) << "the play list's own entry went with it";

  PathList play;
  {
    PathList shortLived;
    shortLived.AddMany(chosen);
    play.AssignFrom(shortLived);
  }
  EXPECT_EQ(play.Texts(), chosen);
}

// Each round shares the 100 chosen paths again and adds 1000 new ones. The 1000 of the round
// before must be freed, so live records stay at 1100 and stored units stay within twice the live
// ones.
TEST(PathList, RepeatedRebuildsOfASharedPlayListDoNotGrowTheStore) {
  PathList files;
  files.AddMany(MakePaths("/music/chosen/", 100));
  PathList play;
  const PathStore& store = files.Store();
  for (int round = 1; round <= 30; ++round) {
    SCOPED_TRACE(round);
    play.AssignFrom(files);
    play.AddMany(MakePaths(QStringLiteral("/music/round %1/").arg(round), 1000));
    ASSERT_EQ(&play.Store(), &store);
    EXPECT_EQ(store.LiveRecords(), 1100u);
    EXPECT_LE(store.StoredUnits(), 2 * store.LiveUnits()) << "freed names are given back";
  }
  EXPECT_EQ(play.Item(100), files.Item(100));
  EXPECT_EQ(play.Item(1100), "/music/round 30/1000 - Track 1000.mp3");
  // Clearing the source leaves the play list's shared entries readable. Clearing both lists
  // empties the store.
  files.Clear();
  EXPECT_EQ(play.Item(1), "/music/chosen/1 - Track 1.mp3");
  play.Clear();
  EXPECT_EQ(store.LiveRecords(), 0u);
  EXPECT_EQ(store.StoredUnits(), 0u);
}

TEST(PathList, RemovalsAndReplacementsInASharedStoreKeepEveryOtherText) {
  PathList files;
  QStringList filesExpected = MakePaths("/music/chosen/", 200);
  files.AddMany(filesExpected);
  PathList play;
  play.AssignFrom(files);
  play.AddMany(MakePaths("/music/scanned/", 2000));
  QStringList playExpected = play.Texts();
  // Most of the play list's own names go, so the store moves the rest together meanwhile.
  for (int i = play.Count(); i > 200; --i) {
    if (i % 10 != 0) {
      play.Remove(i);
      playExpected.removeAt(i - 1);
    }
  }
  // Every third chosen path is replaced in files while the play list swaps mirrored rows, i with
  // Count + 1 - i, which mixes shared and own records after the store has compacted.
  for (int i = 1; i <= 200; i += 3) {
    files.SetItem(i, QStringLiteral("/music/new/%1.mp3").arg(i));
    filesExpected[i - 1] = QStringLiteral("/music/new/%1.mp3").arg(i);
    play.Swap(i, play.Count() + 1 - i);
    playExpected.swapItemsAt(i - 1, playExpected.size() - i);
  }
  EXPECT_EQ(files.Texts(), filesExpected);
  EXPECT_EQ(play.Texts(), playExpected);
  EXPECT_LE(play.Store().StoredUnits(), 2 * play.Store().LiveUnits());
}

// A list of many entries is let go of a slice at a time from the event loop; the texts of every
// list stay whole meanwhile, and a list that goes away first lets go of the rest at once.
TEST(PathList, ALongListThatIsReplacedIsLetGoOfFromTheEventLoop) {
  PathList files;
  files.AddMany(MakePaths("/music/chosen/", 10));
  const QStringList chosen = files.Texts();
  PathList play;
  play.AssignFrom(files);
  play.AddMany(MakePaths("/music/scanned/", 200000));
  ASSERT_EQ(play.Store().LiveRecords(), 200010u);
  play.AssignFrom(files);
  EXPECT_EQ(play.Texts(), chosen);
  // Replacing 200010 entries leaves more than 10 records live when the call returns. The rest must
  // go within the wait, as the event loop runs.
  EXPECT_GT(play.Store().LiveRecords(), 10u) << "not all at once";
  EXPECT_TRUE(QTest::qWaitFor([&] { return play.Store().LiveRecords() == 10u; }, 5000));
  EXPECT_LE(play.Store().StoredUnits(), 2 * play.Store().LiveUnits());
  EXPECT_EQ(files.Texts(), chosen);

  {
    // other is destroyed with about 100000 records still to free. All of them go then, leaving
    // only the 10 that files holds.
    PathList other;
    other.AssignFrom(files);
    other.AddMany(MakePaths("/music/other/", 100000));
    other.AssignFrom(files);
  }
  EXPECT_EQ(files.Store().LiveRecords(), 10u);
}

}  // namespace
}  // namespace plinkora
