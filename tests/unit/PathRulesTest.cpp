/*
 * Checks the rules for paths and names: how doubled separators collapse, how names sort and match
 * wildcards, which names an AudioFiles rule takes, and what the file checks report for real
 * entries made in a FileTree. The name rules are given both the byte form of a name and its
 * PathText form, and the two answers must agree, so either form may be passed.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "FileTree.h"
#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "playlist/AudioFiles.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"
#include "playlist/NormalizePath.h"

namespace plinkora::test {
namespace {

// One left-to-right pass turns each pair of separators into one without rescanning, so a run of
// three leaves two and a run of four leaves two. A run at the very start shrinks to one, which is
// why "////" gives "/". A trailing separator stays.
TEST(NormalizePath, CollapsesPairsInOnePassAndKeepsOneLeadingSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/music//a.mp3", "/music/a.mp3"},
      {"/music///a.mp3", "/music//a.mp3"},   // three give two
      {"/music////a.mp3", "/music//a.mp3"},  // four give two
      {"/m//x///a.mp3", "/m/x//a.mp3"},
      {"music//a.mp3", "music/a.mp3"},
      {"///server//x.mp3", "/server/x.mp3"},  // a leading run becomes one
      {"//x", "/x"},
      {"/foo", "/foo"},
      {"/", "/"},
      {"////", "/"},
      {"", ""},
      {"a/", "a/"},
      {"a//", "a/"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(NormalizePath(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  }
}

// Digit runs compare by value (2 before 10), the underscore comes before letters, and letters
// ignore case, with A ahead of a when nothing else differs.
TEST(NameOrder, CaseInsensitiveWithNumbersByValue) {
  QStringList names{"10.mp3",      "b.mp3", "2.mp3", "A.mp3",  "track 10.mp3",
                    "Track 9.mp3", "a.mp3", "1.mp3", "_x.mp3", "track 010b.mp3"};
  SortNames(names);
  EXPECT_EQ(names, (QStringList{"1.mp3", "2.mp3", "10.mp3", "_x.mp3", "A.mp3", "a.mp3", "b.mp3",
                                "Track 9.mp3", "track 10.mp3", "track 010b.mp3"}));
}

// Zero means identical text: case and leading zeros still separate names, and swapping the
// arguments flips the sign.
TEST(NameOrder, EqualOnlyForTheSameText) {
  EXPECT_EQ(CompareNames(u"a", u"a"), 0);
  EXPECT_NE(CompareNames(u"a", u"A"), 0);
  EXPECT_NE(CompareNames(u"x01", u"x1"), 0);
  EXPECT_EQ(CompareNames(u"x01", u"x1") < 0, CompareNames(u"x1", u"x01") > 0);
  EXPECT_LT(CompareNames(u"a", u"a1"), 0);
  EXPECT_LT(CompareNames(u"éa", u"Éb"), 0);                        // non-ASCII letters fold too
  // Twenty-three nines exceed any integer type, yet they still compare by value against 100.
  EXPECT_GT(CompareNames(u"99999999999999999999999", u"100"), 0);  // beyond any integer type
}

// A star takes any run, even an empty one, and a question mark takes exactly one character. The
// whole name must be used up, so "a.mp3.txt" fails, and case folds on both sides.
TEST(NameOrder, PatternsMatchCaseInsensitively) {
  struct Case {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  };
  // U+10428, U+10429 and U+10400 share the high surrogate D801, so the last case fails only if
  // folding looks at the whole pair rather than at single units.
  for (const Case& c :
       {Case{u"b.MP3", u"*.mp3", true}, Case{u"a.mp3", u"*.mp3", true},
        Case{u".mp3", u"*.mp3", true}, Case{u"a.b.mp3", u"*.mp3", true},
        Case{u"a.mp3x", u"*.mp3", false}, Case{u"mp3", u"*.mp3", false},
        Case{u"a.mp3.txt", u"*.mp3", false}, Case{u"noext", u"*.*", true},
        Case{u"a.mp3", u"?.mp3", true}, Case{u"ab.mp3", u"?.mp3", false},
        Case{u"Ärger.MP3", u"ä*.mp3", true},
        // A letter outside the basic plane folds whole, by either way of matching.
        Case{u"a\U00010428", u"*\U00010400", true}, Case{u"a\U00010428", u"**\U00010400", true},
        Case{u"a\U00010428", u"a*\U00010400", true},
        Case{u"a\U00010429", u"**\U00010400", false}}) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
        << QString::fromUtf16(c.name).toStdString() << " ~ "
        << QString::fromUtf16(c.pattern).toStdString();
  }
}

// Names as a folder lists them (bytes) are ordered and matched as their texts are.
TEST(NameOrder, NamesAsBytesGoAsTheirTexts) {
  // Each ordered pair of these sixteen names is compared as bytes and as texts, and the two must
  // agree on less-than and on equality; each name is also matched against seven patterns both
  // ways. The literal is split after \xc3\xa4 so that the hex escape doesn't swallow the following
  // a.
  const QList<QByteArray> names{"a.mp3",
                                "A.MP3",
                                "b10.mp3",
                                "b9.mp3",
                                "b009.mp3",
                                "10",
                                "9x",
                                "",
                                "\xc3\x84rger.mp3",
                                "\xc3\xa4"
                                "a.mp3",
                                "latin\xe9.mp3",
                                "latin\xe8.MP3",
                                "z.mp\xc3\xa9",
                                "x.mp3\xe9",
                                "\xef\xbc\xa1.mp3",
                                "x.\xef\xbd\x8dp3"};
  for (const QByteArray& a : names) {
    for (const QByteArray& b : names) {
      const int byBytes = CompareNames(QByteArrayView(a), QByteArrayView(b));
      const int byTexts = CompareNames(PathText(a), PathText(b));
      EXPECT_EQ(byBytes < 0, byTexts < 0) << a.toHex().constData() << " " << b.toHex().constData();
      EXPECT_EQ(byBytes == 0, byTexts == 0)
          << a.toHex().constData() << " " << b.toHex().constData();
    }
    for (const char16_t* pattern :
         {u"*.mp3", u"*.*", u"*", u"*3", u"?.mp3", u"*.MP3", u"*.mp\u00e9"}) {
      EXPECT_EQ(MatchesPattern(QByteArrayView(a), pattern), MatchesPattern(PathText(a), pattern))
          << a.toHex().constData() << " ~ " << QString::fromUtf16(pattern).toStdString();
    }
  }
}

// The files the player plays: MP3 by name, in any case, and nothing else.
TEST(AudioFiles, Mp3FilesByNameInAnyCase) {
  // Each name goes in as bytes, as its PathText and as the last part of a path, and the three
  // answers must agree.
  const AudioFiles mp3 = AudioFiles::Mp3();
  const std::pair<QByteArray, bool> cases[] = {
      {"a.mp3", true},
      {"b.MP3", true},
      {"c.Mp3", true},
      {"a.b.mp3", true},
      {"song .mp3", true},
      {".mp3", true},  // a dot-file: the scans decide about hidden files apart
      {"latin\xe9.mp3", true},
      {"\xc3\x84rger.mp3", true},
      {"a.mp3.txt", false},
      {"a.mp3x", false},
      {"mp3", false},
      {"a.mp", false},
      {"a.wav", false},
      {"a.mp2", false},
      {"a.m p3", false},
      {"a.mp\xef\xbc\x93", false},  // a fullwidth digit three
      {"", false},
  };
  for (const auto& [name, taken] : cases) {
    EXPECT_EQ(mp3.TakesName(QByteArrayView(name)), taken) << name.toHex().constData();
    EXPECT_EQ(mp3.TakesName(PathText(name)), taken) << name.toHex().constData();
    EXPECT_EQ(mp3.TakesPath(QStringLiteral("/music/") + PathText(name)), taken)
        << name.toHex().constData();
  }
  EXPECT_FALSE(mp3.TakesPath(u"/music.mp3/cover.jpg")) << "the folder's name does not count";
  EXPECT_TRUE(mp3.TakesPath(u"b.MP3"));
  EXPECT_EQ(mp3.Patterns(), QStringList{"*.mp3"});
  EXPECT_EQ(mp3.DialogFilter("MP3 Files (*.mp3)"), "MP3 Files (*.mp3)|*.mp3|");
}

TEST(AudioFiles, ARuleOfSeveralExtensionsKeepsTheirOrder) {
  // Parts are split on semicolons, trimmed, and skipped when empty, so five parts give three
  // patterns. The patterns keep their order and their case as written, while matching still
  // ignores case.
  const AudioFiles rule = AudioFiles::WithExtensions(u" mp3 ;flac;;  ;OGG");
  EXPECT_EQ(rule.Patterns(), (QStringList{"*.mp3", "*.flac", "*.OGG"}));
  EXPECT_TRUE(rule.TakesName(u"a.Flac"));
  EXPECT_TRUE(rule.TakesName(QByteArrayView("a.ogg")));
  EXPECT_FALSE(rule.TakesName(u"a.wav"));
  EXPECT_EQ(rule.DialogFilter("Audio"), "Audio|*.mp3;*.flac;*.OGG|");

  // An extension may hold a dot: "tar.gz" takes a.TAR.gz but not a.gz.
  const AudioFiles twoDots = AudioFiles::WithExtensions(u"mp3;tar.gz");
  EXPECT_TRUE(twoDots.TakesName(QByteArrayView("a.TAR.gz")));
  EXPECT_TRUE(twoDots.TakesName(QByteArrayView("a.mp3")));
  EXPECT_FALSE(twoDots.TakesName(QByteArrayView("a.gz")));
}

// Every common format, in any case; the MP3 rule stays MP3 only.
TEST(AudioFiles, AllFormatsTakesEachCommonAudioFormat) {
  // Names whose extension is followed by more text are refused by both rules.
  const AudioFiles all = AudioFiles::AllFormats();
  const AudioFiles mp3 = AudioFiles::Mp3();
  const std::tuple<const char*, bool, bool> cases[] = {
      // name, taken by AllFormats, taken by Mp3
      {"a.mp3", true, true},           {"a.flac", true, false}, {"a.FLAC", true, false},
      {"a.ogg", true, false},          {"a.oga", true, false},  {"a.opus", true, false},
      {"a.m4a", true, false},          {"a.Wav", true, false},  {"a.mp4", false, false},
      {"a.flac.txt", false, false},    {"a.aac", false, false}, {"cover.jpg", false, false},
      {"mp3", false, false},           {"a.mP3", true, true},   {"\xc3\xa9.Opus", true, false},
      {"a.wav\xc3\xa9", false, false},
  };
  for (const auto& [name, byAll, byMp3] : cases) {
    EXPECT_EQ(all.TakesName(QByteArrayView(name)), byAll) << name;
    EXPECT_EQ(all.TakesPath(QStringLiteral("/music/") + QLatin1String(name)), byAll) << name;
    EXPECT_EQ(mp3.TakesName(QByteArrayView(name)), byMp3) << name;
  }
  EXPECT_NE(all, mp3);
  EXPECT_EQ(all.PatternText(), "*.mp3 *.flac *.ogg *.oga *.opus *.m4a *.wav");
}

// A link counts as what it points to, so a dangling one is neither a file nor a folder. A fifo is
// neither as well, and a trailing "//" still names the folder.
TEST(FileChecks, ExistenceOfFilesAndFolders) {
  FileTree tree;
  tree.File("a.mp3");
  tree.Folder("dir.mp3");
  tree.Fifo("x.mp3");
  tree.Link("link.mp3", "a.mp3");
  tree.Link("dangling.mp3", "gone.mp3");
  tree.Link("dirlink", "dir.mp3");
  struct Case {
    const char* path;
    bool file;
    bool folder;
  };
  for (const Case& c : {Case{"a.mp3", true, false}, Case{"dir.mp3", false, true},
                        Case{"x.mp3", false, false}, Case{"link.mp3", true, false},
                        Case{"dangling.mp3", false, false}, Case{"dirlink", false, true},
                        Case{"missing", false, false}, Case{"dir.mp3//", false, true}}) {
    EXPECT_EQ(FileExists(tree.Path(c.path)), c.file) << c.path;
    EXPECT_EQ(IsFolder(tree.Path(c.path)), c.folder) << c.path;
  }
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(IsFolder(""));
  EXPECT_TRUE(IsFolder("/"));
}

TEST(FileChecks, AttributeValues) {
  FileTree tree;
  // XDG_DATA_HOME points into the tree before the entries are made, and data/Trash under it
  // expects a value unlike the plain Trash folder. It is unset at the end so that later tests
  // don't inherit it.
  qputenv("XDG_DATA_HOME", tree.Path("data").toUtf8());
  tree.File("a.mp3");
  tree.File(".h.mp3");
  tree.File(".ro.mp3", 0444);
  tree.File("ro.mp3", 0444);
  tree.Link(".l.mp3", "a.mp3");
  tree.Folder("dir");
  tree.Folder(".dir");
  tree.Folder("data/Trash");
  tree.Folder("Trash");
  tree.Folder(".Trash-0");  // not at the top of a mount: only hidden
  tree.Link("trashlink", "data/Trash");
  struct Case {
    const char* path;
    int value;
  };
  // Expected values are exact. Cases that differ in one respect (a leading dot, mode 0444, being a
  // link) fix how that respect alone shifts the value.
  for (const Case& c :
       {Case{"a.mp3", 32}, Case{".h.mp3", 34}, Case{".ro.mp3", 35}, Case{"ro.mp3", 33},
        Case{".l.mp3", 1058}, Case{"dir", 16}, Case{"dir/", 16}, Case{".dir", 18},
        Case{"data/Trash", 22}, Case{"Trash", 16}, Case{".Trash-0", 18}, Case{"trashlink", 1046}}) {
    EXPECT_EQ(FileAttributeValue(tree.Path(c.path)), c.value) << c.path;
  }
  // A missing path gives an empty optional from the Try form, while the plain form throws Failure.
  EXPECT_FALSE(TryFileAttributeValue(tree.Path("missing")).has_value());
  EXPECT_THROW(FileAttributeValue(tree.Path("missing")), Failure);
  qunsetenv("XDG_DATA_HOME");
}

// Control characters make a name invalid, tab, DEL and the cases marked c1 included, and so do
// bytes that are not valid UTF-8. A question mark or a no-break space does not.
TEST(FileChecks, InvalidCharactersInNames) {
  const std::pair<QByteArray, bool> cases[] = {
      {"", false},
      {"plain name.mp3", false},
      {"what?.mp3", false},  // legal here
      {"Ärger – ♪.mp3", false},
      {"tab\there", true},
      {QByteArray("nul\x01", 4), true},
      {"del\x7f", true},
      {"c1 \xc2\x85 next line", true},
      {"c1 \xc2\x9f", true},
      {"nbsp \xc2\xa0", false},
      {"latin1 \xe9", true},  // not UTF-8
      {"cut \xe2\x99", true},
  };
  for (const auto& [name, invalid] : cases) {
    EXPECT_EQ(HasInvalidCharacters(name), invalid) << name.toHex().constData();
  }
}

}  // namespace
}  // namespace plinkora::test
