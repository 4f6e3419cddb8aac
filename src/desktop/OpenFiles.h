#pragma once

#include <QStringList>

#include <functional>

namespace plinkora {

class Session;

// Files and folders handed to the program from outside (its command line, a later start, "Open
// With"), as the player takes them.

// The paths that name something a drop can take: a regular file (after following links) or a
// folder; a line for `leftOut` about each of the others (missing, a fifo, a device).
QStringList ExistingPaths(const QStringList& paths, QStringList& leftOut);

// Drops the paths onto the file list as a drop from a file manager would (the same filters,
// order and folder expansion, then the rebuild), and plays the first MP3 file it added (or the
// first file, when it added no MP3). Paths that name nothing, and folders in which the drop would
// find no MP3 file, are left out with a line on stderr; when nothing is left, nothing changes.
// The folders are read aside; the file plays once the play list holds it, and then `finished`
// runs (at once when nothing was left).
void OpenFiles(Session& session, const QStringList& paths, std::function<void()> finished = {});

}  // namespace plinkora
