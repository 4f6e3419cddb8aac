#pragma once

#include <QString>

namespace plinkora {

// True when the file system can report a modification time for the path (a file or a folder
// that exists, following links); false for anything else, the empty path included.
bool PathExists(const QString& path);

// The working folder's path text (PathText.h: a name that is not valid UTF-8 keeps its bytes);
// empty when the system cannot tell it.
QString WorkingFolder();

// The folder path joined with a name by one separator.
QString JoinPath(const QString& folder, const QString& name);

// The program's folder for state kept between runs: $XDG_STATE_HOME/plinkora, or
// ~/.local/state/plinkora where that is unset or not an absolute path.
QString UserStateFolder();

}  // namespace plinkora
