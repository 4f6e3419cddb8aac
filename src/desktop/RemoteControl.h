#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <variant>

#include "common/Dialogs.h"
#include "remote/RemoteCommand.h"

namespace plinkora {

class Form1;

// Runs what later starts of the program ask of this player (see SingleInstance), one request at
// a time and in the order they came. A transport command runs at once, through `runCommand`,
// which runs the handler of the command's hotkey. Files wait until the window's list work has
// ended (the busy mark is off), then go in as a drop and play (OpenFiles). Requests that come
// while one runs (its list work and messages serve the event loop) wait their turn.
// Lives on the window's thread.
class RemoteControl : public QObject {
  Q_OBJECT

 public:
  using CommandRunner = std::function<void(RemoteCommand)>;

  RemoteControl(Form1& form, Dialogs& dialogs, CommandRunner runCommand, QObject* parent = nullptr);

  void Command(RemoteCommand command);
  void Open(const QStringList& files);

 private:
  using Request = std::variant<RemoteCommand, QStringList>;
  void Enqueue(Request request);
  void RunPending();

  Form1& form_;
  Dialogs& dialogs_;
  CommandRunner runCommand_;
  std::deque<Request> pending_;
  bool running_ = false;
  QTimer whileBusy_;  // looks again while list work runs
};

}  // namespace plinkora
