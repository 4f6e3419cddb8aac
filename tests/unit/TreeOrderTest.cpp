// The order of a tree's files as the rebuild's scan lists them, told from the paths alone: the
// play list's live changes put each file where a rebuild would.
#include <gtest/gtest.h>

#include <random>

#include "FileTree.h"
#include "playlist/ListScans.h"
#include "playlist/NormalizePath.h"
#include "playlist/TreeOrder.h"

namespace plinkora::test {
namespace {

TEST(TreeOrder, FoldersLevelByLevelThenByTheirNamesFromTheTop) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // the sign of CompareTreeFiles(a, b)
  };
  const Case cases[] = {
      {"/r/z.mp3", "/r/a/a.mp3", -1},        // the tree's own files first
      {"/r/b/x.mp3", "/r/a/y/a.mp3", -1},    // a shallower folder first
      {"/r/a/y/a.mp3", "/r/b/x/a.mp3", -1},  // one level: by the names from the top
      {"/r/2/a.mp3", "/r/10/a.mp3", -1},     // numbers by their value
      {"/r/B/a.mp3", "/r/a/z.mp3", 1},       // without regard to case
      {"/r/a/2.mp3", "/r/a/10.mp3", -1},     // files of a folder by name
      {"/r/a/x.mp3", "/r/a/x.mp3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
    const int order = CompareTreeFiles(QString::fromLatin1(c.a), QString::fromLatin1(c.b), 3);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    const int back = CompareTreeFiles(QString::fromLatin1(c.b), QString::fromLatin1(c.a), 3);
    EXPECT_EQ((back > 0) - (back < 0), -c.order);
  }
}

// A tree of mixed names and depths, read by the rebuild's scan: the files come in the order the
// paths tell.
TEST(TreeOrder, IsTheOrderOfTheRebuildsScan) {
  FileTree tree;
  std::mt19937 random(3);
  const QList<QByteArray> names{
      "a", "B", "c10", "c2", "Zeta", "10", "9", "x y", "\xc3\xa9t\xc3\xa9"};
  for (int i = 0; i < 120; ++i) {
    QByteArray path;
    for (int depth = random() % 4; depth > 0; --depth) {
      path += names[random() % names.size()] + '/';
    }
    tree.File(path + names[random() % names.size()] + ".mp3");
  }
  QStringList found;
  ScanContext context{[&](PathBatch batch) { found << batch.Texts(); }, [](const QString&) {},
                      [] { return false; }};
  ScanPlayListFolders({tree.Root()}, AudioFiles::Mp3(), context);
  ASSERT_GT(found.size(), 50);
  const qsizetype rootLength = NormalizePath(tree.Root() + u'/').size();
  for (qsizetype i = 1; i < found.size(); ++i) {
    EXPECT_LT(CompareTreeFiles(found[i - 1], found[i], rootLength), 0)
        << found[i - 1].toStdString() << " before " << found[i].toStdString();
  }
}

}  // namespace
}  // namespace plinkora::test
