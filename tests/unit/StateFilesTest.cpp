// The files of the state folder: what is written reads back the same, and a file that is not
// exactly what the program writes is ignored, never half taken.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/PathText.h"
#include "session/StateFiles.h"

namespace plinkora {
namespace {

// Five entries covering what the text form must carry: a path with a line break and a backslash,
// non-ASCII letters, a byte that is not UTF-8, and the same path twice told apart by its copy
// number 1.
RoundState SampleRound() {
  // After the order come next 2 and at 1, the place the round was written at; the order-file cases
  // below rewrite these as the text "next 2" and "at 1".
  return {{{QStringLiteral("/m/a.mp3"), 0},
           {QStringLiteral("/m/line\nbreak \\ back\\slash.mp3"), 0},
           {QStringLiteral("/m/a.mp3"), 1},
           {QStringLiteral("/m/Ärger ♫ 100%.mp3"), 0},
           // A Latin-1 name: not UTF-8, kept byte for byte.
           {PathText("/m/caf\xe9.mp3"), 0}},
          2,
          1};
}

TEST(StateFiles, ARoundReadsBackAsItWasWritten) {
  const RoundState round = SampleRound();
  // The order and place texts share id 0xfeed, so the place file counts for this round.
  const std::optional<KeptRound> kept =
      ParseRound(RoundOrderText(0xfeed, round), RoundPlaceText(0xfeed, round));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->id, 0xfeedu);
  EXPECT_EQ(kept->state, round);
}

// The place of the place file is taken when it names the same round; else the one the order was
// written with.
TEST(StateFiles, ThePlaceFileMovesTheRoundOnOnlyForItsOwnRound) {
  // The later state moves the place on to next 4, at 3, still inside the five entries.
  RoundState written = SampleRound();
  RoundState later = written;
  later.next = 4;
  later.at = 3;
  struct Case {
    const char* name;
    QByteArray place;
    qsizetype next, at;
  };
  // Only id 7 matches the order file; every other case falls back to next 2, at 1. The
  // hand-written place names next 6 with just five entries, and the cut-short one loses its last
  // four bytes.
  const Case cases[] = {
      {"its own round", RoundPlaceText(7, later), 4, 3},
      {"another round", RoundPlaceText(8, later), 2, 1},
      {"no place file", {}, 2, 1},
      {"a place beyond the round",
       "plinkora shuffle place 1\nid 0000000000000007\nnext 6\nat 5\nend\n", 2, 1},
      {"cut short", RoundPlaceText(7, later).chopped(4), 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // However bad the place file, the round itself is still kept.
    const std::optional<KeptRound> kept = ParseRound(RoundOrderText(7, written), c.place);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->state.next, c.next);
    EXPECT_EQ(kept->state.at, c.at);
  }
}

TEST(StateFiles, AnOrderFileThatIsNotOursIsIgnored) {
  const QByteArray good = RoundOrderText(1, SampleRound());
  // QByteArray::replace edits in place, so each case works on its own copy of good.
  auto replaced = [&](const char* from, const char* to) {
    return QByteArray(good).replace(from, to);
  };
  // Each case differs from good in one way. SampleRound has five entries, so a count of 4 or 6
  // fails; next 9 is past them; at 2 is not below next 2.
  const std::pair<const char*, QByteArray> cases[] = {
      {"empty", ""},
      {"another program's", "[General]\nsize=3\n"},
      {"a later version", replaced("shuffle round 1", "shuffle round 2")},
      {"cut short", good.chopped(10)},
      {"without its end", replaced("end\n", "")},
      {"without the last line break", good.chopped(1)},
      {"more entries than counted", replaced("entries 5", "entries 4")},
      {"fewer entries than counted", replaced("entries 5", "entries 6")},
      {"a place beyond the entries", replaced("next 2", "next 9")},
      {"a played entry beyond the place", replaced("at 1", "at 2")},
      {"a copy that is no number", replaced("1 /m/a.mp3", "x /m/a.mp3")},
      {"a negative copy", replaced("1 /m/a.mp3", "-1 /m/a.mp3")},
      {"an entry without a path", replaced("1 /m/a.mp3", "1 ")},
      {"a broken escape", replaced("\\\\ back", "\\x back")},
      {"an id too short", replaced("id 0000000000000001", "id 1")},
      {"a number with blanks", replaced("next 2", "next  2")},
      {"a line after the end", good + "0 /m/x.mp3\n"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // The place text is valid, so each failure comes from the order text alone.
    EXPECT_FALSE(ParseRound(text, RoundPlaceText(1, SampleRound())));
  }
}

TEST(StateFiles, AResumePointReadsBackAndABadOneIsIgnored) {
  const ResumePoint point{{QStringLiteral("/m/x\\y\nz.mp3"), 2}, 83.125};
  EXPECT_EQ(ParseResume(ResumeText(point)), point);
  const ResumePoint latin1{{PathText("/m/\xc4rger.mp3"), 0}, 1};
  EXPECT_EQ(ParseResume(ResumeText(latin1)), latin1);

  // Each bad text breaks one thing: it is empty, its last line break is gone, the seconds are
  // negative, not a number or huge, the copy is a word, the first line is wrong, or the path is
  // empty.
  const QByteArray good = ResumeText(point);
  for (const QByteArray& bad :
       {QByteArray(), good.chopped(1), QByteArray(good).replace("seconds 83.125", "seconds -1"),
        QByteArray(good).replace("seconds 83.125", "seconds nan"),
        QByteArray(good).replace("seconds 83.125", "seconds 1e300"),
        QByteArray(good).replace("copy 2", "copy two"), QByteArray(good).replace("resume 1", "x"),
        QByteArray(good).replace("path /m/x", "path ").replace("\\\\y\\nz.mp3", "")}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_FALSE(ParseResume(bad));
  }
}

// The folder deep/er does not exist yet, so writing makes it; the second write replaces the first
// whole, and a file never written reads as nothing.
TEST(StateFiles, FilesAreWrittenWholeIntoAFolderMadeForThem) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("deep/er/resume"));
  ASSERT_TRUE(WriteStateFile(path, "one\n"));
  ASSERT_TRUE(WriteStateFile(path, "two\n"));
  EXPECT_EQ(ReadStateFile(path), QByteArray("two\n"));
  EXPECT_FALSE(ReadStateFile(temp.filePath(QStringLiteral("none"))));
}

}  // namespace
}  // namespace plinkora
