#pragma once

#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>
#include <variant>

#include "remote/RemoteCommand.h"

namespace plinkora {

class Session;

// Runs what later starts of the program ask of this player (see SingleInstance), in the order
// they came. A transport command runs at once, as its hotkey runs it (through `runCommand`; the
// session's own by default). Files go in as a drop and play (Session::OpenAndPlay): they wait
// behind the list work already asked for, and requests that come after them wait until they
// play. Lives on the UI thread.
class RemoteControl : public QObject {
  Q_OBJECT

 public:
  using CommandRunner = std::function<void(RemoteCommand)>;

  explicit RemoteControl(Session& session, CommandRunner runCommand = {},
                         QObject* parent = nullptr);

  void Command(RemoteCommand command);
  void Open(const QStringList& files);

 private:
  using Request = std::variant<RemoteCommand, QStringList>;
  void Enqueue(Request request);
  void RunPending();

  Session& session_;
  CommandRunner runCommand_;
  std::deque<Request> pending_;
  bool opening_ = false;  // files are on their way into the lists
};

}  // namespace plinkora
