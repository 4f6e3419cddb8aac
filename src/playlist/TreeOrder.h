#pragma once

#include <QStringView>

namespace plinkora {

// The order in which the scan of a listed folder's tree lists what it finds (FolderScanner): the
// folders level by level, those of one level by their parents' order and then by name, and the
// files of a folder by name (CompareNames). So a folder's place follows from its path alone: first
// how deep it lies, then its names from the top, one by one.
//
// Folder texts end in "/"; `rootLength` is the length of the tree's own folder text, which both
// texts begin with. Negative, zero or positive as a comes before, with or after b.
int CompareTreeFolders(QStringView a, QStringView b, qsizetype rootLength);
// The same for two files of the tree: by their folders, then by their names.
int CompareTreeFiles(QStringView a, QStringView b, qsizetype rootLength);

}  // namespace plinkora
