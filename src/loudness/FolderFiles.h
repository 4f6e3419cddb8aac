#pragma once

#include <QString>
#include <QStringList>

namespace plinkora {

// The MP3 files (names ending in ".mp3" in any case) in the folder of `file`, sorted by their
// bytes, `file` among them if it is one; at most `most` + 1 of them, so that a caller can tell a
// folder of more than `most`. Names of any bytes (PathText.h).
QStringList FolderFiles(const QString& file, int most);

}  // namespace plinkora
