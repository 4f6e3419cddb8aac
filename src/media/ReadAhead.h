#pragma once

#include <QString>

namespace plinkora {

// Asks the kernel to read a whole file into the page cache, on a thread of its own, so that a
// file about to play is read from memory when its turn comes, however busy the disk is by then
// (a cold cache behind a long write would hold up its first samples). Returns at once; any
// thread. A file that cannot be opened is left alone.
void ReadAhead(const QString& path);

}  // namespace plinkora
