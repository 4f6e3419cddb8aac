#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "remote/RemoteCommand.h"

namespace plinkora {

// What the program was asked to do by its arguments. Pure: looks at no file.
struct CommandLine {
  enum class Action {
    Run,      // start the player (or show the running one), with `files` dropped onto the list
    Help,     // print HelpText() and end
    Version,  // print the version and end
    Remote,   // send `command` to the running player and end
    MeasureLoudness,  // measure `files` and print their loudness (no player needed), and end
    Error,            // print `error` and end with a failure
  };
  Action action = Action::Run;
  RemoteCommand command = RemoteCommand::StartStop;
  // Absolute, cleaned paths of the files and folders given, in the order given (to run with or
  // to measure); a name that is not valid UTF-8 keeps its stray bytes (PathText.h).
  QStringList files;
  // One line each about arguments left out (an empty one).
  QStringList leftOut;
  QString error;
};

// Reads the arguments after the program name, raw as the system hands them over. Relative paths
// are taken from `workingFolder` (absolute, a path text). "--" ends the options; "-" alone is a
// path.
CommandLine ParseCommandLine(const std::vector<QByteArray>& arguments,
                             const QString& workingFolder);

// Every option, one line each, for --help.
QString HelpText();

}  // namespace plinkora
