#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

#include "remote/RemoteCommand.h"

namespace plinkora {

// One request of a later start to the running player, as one line on the one-player channel:
//   "show\n"                      bring the window back
//   "command next\n"              (start-stop, pause, previous, next) run a transport command
//   "open <path> <path> ...\n"    drop the files onto the file list and play the first;
//                                 each path's bytes percent-encoded (PathText.h), absolute
// The reader trusts nothing: anything else, however it is malformed, decodes to nullopt.
struct RemoteRequest {
  enum class Kind { Show, Command, Open };
  Kind kind = Kind::Show;
  RemoteCommand command = RemoteCommand::StartStop;
  QStringList files;

  static RemoteRequest Show() { return {}; }
  static RemoteRequest Command(RemoteCommand command) { return {Kind::Command, command, {}}; }
  static RemoteRequest Open(QStringList files) {
    return {Kind::Open, RemoteCommand::StartStop, std::move(files)};
  }

  // The line, ending in "\n".
  QByteArray Encode() const;
  // One line, with or without its "\n".
  static std::optional<RemoteRequest> Decode(QByteArrayView line);

  bool operator==(const RemoteRequest&) const = default;
};

}  // namespace plinkora
