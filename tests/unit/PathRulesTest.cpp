#include <gtest/gtest.h>

#include "FileTree.h"
#include "common/ErrorReport.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"
#include "playlist/NormalizePath.h"

namespace plinkora::test {
namespace {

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

TEST(NameOrder, CaseInsensitiveWithNumbersByValue) {
  QStringList names{"10.mp3",      "b.mp3", "2.mp3", "A.mp3",  "track 10.mp3",
                    "Track 9.mp3", "a.mp3", "1.mp3", "_x.mp3", "track 010b.mp3"};
  SortNames(names);
  EXPECT_EQ(names, (QStringList{"1.mp3", "2.mp3", "10.mp3", "_x.mp3", "A.mp3", "a.mp3", "b.mp3",
                                "Track 9.mp3", "track 10.mp3", "track 010b.mp3"}));
}

TEST(NameOrder, EqualOnlyForTheSameText) {
  EXPECT_EQ(CompareNames(u"a", u"a"), 0);
  EXPECT_NE(CompareNames(u"a", u"A"), 0);
  EXPECT_NE(CompareNames(u"x01", u"x1"), 0);
  EXPECT_EQ(CompareNames(u"x01", u"x1") < 0, CompareNames(u"x1", u"x01") > 0);
  EXPECT_LT(CompareNames(u"a", u"a1"), 0);
  EXPECT_LT(CompareNames(u"éa", u"Éb"), 0);                        // non-ASCII letters fold too
  EXPECT_GT(CompareNames(u"99999999999999999999999", u"100"), 0);  // beyond any integer type
}

TEST(NameOrder, PatternsMatchCaseInsensitively) {
  struct Case {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  };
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
  for (const Case& c :
       {Case{"a.mp3", 32}, Case{".h.mp3", 34}, Case{".ro.mp3", 35}, Case{"ro.mp3", 33},
        Case{".l.mp3", 1058}, Case{"dir", 16}, Case{"dir/", 16}, Case{".dir", 18},
        Case{"data/Trash", 22}, Case{"Trash", 16}, Case{".Trash-0", 18}, Case{"trashlink", 1046}}) {
    EXPECT_EQ(FileAttributeValue(tree.Path(c.path)), c.value) << c.path;
  }
  EXPECT_FALSE(TryFileAttributeValue(tree.Path("missing")).has_value());
  EXPECT_THROW(FileAttributeValue(tree.Path("missing")), Failure);
  qunsetenv("XDG_DATA_HOME");
}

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
