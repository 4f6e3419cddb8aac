/*
 * Orders the paths of a scanned tree the way the folder scan lists them. CompareTreeFiles splits
 * each path at its last "/" and defers to CompareTreeFolders, which ranks folders first by depth
 * below the root and then by their names from the top, using CompareNames.
 */
#include "playlist/TreeOrder.h"

#include "playlist/NameOrder.h"

namespace plinkora {

namespace {

// The folder part of a file's path below the tree's own folder, with its "/".
QStringView FolderPart(QStringView path) {
  return path.first(path.lastIndexOf(u'/') + 1);
}

}  // namespace

int CompareTreeFolders(QStringView a, QStringView b, qsizetype rootLength) {
  a = a.sliced(rootLength);
  b = b.sliced(rootLength);
  const qsizetype depthA = a.count(u'/');
  const qsizetype depthB = b.count(u'/');
  if (depthA != depthB) {
    // With root "/m/", the folder "/m/z/" (depth 1) comes before "/m/a/b/" (depth 2), whatever
    // their names.
    return depthA < depthB ? -1 : 1;
  }
  while (!a.isEmpty()) {
    const qsizetype endA = a.indexOf(u'/');
    const qsizetype endB = b.indexOf(u'/');
    if (const int order = CompareNames(a.first(endA), b.first(endB)); order != 0) {
      return order;
    }
    a = a.sliced(endA + 1);
    b = b.sliced(endB + 1);
  }
  return 0;
}

int CompareTreeFiles(QStringView a, QStringView b, qsizetype rootLength) {
  const QStringView folderA = FolderPart(a);
  const QStringView folderB = FolderPart(b);
  if (const int order = CompareTreeFolders(folderA, folderB, rootLength); order != 0) {
    return order;
  }
  return CompareNames(a.sliced(folderA.size()), b.sliced(folderB.size()));
}

}  // namespace plinkora
