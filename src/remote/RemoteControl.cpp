/*
 * Puts every remote request into one queue and runs them in arrival order, so a command never
 * overtakes files that are still being opened.
 */
#include "remote/RemoteControl.h"

#include <utility>

#include "session/Session.h"

namespace plinkora {

RemoteControl::RemoteControl(Session& session, CommandRunner runCommand, QObject* parent)
    : QObject(parent), session_(session), runCommand_(std::move(runCommand)) {
  if (!runCommand_) {
    runCommand_ = [this](RemoteCommand command) { session_.Run(command); };
  }
}

void RemoteControl::Command(RemoteCommand command) {
  Enqueue(command);
}

void RemoteControl::Open(const QStringList& files) {
  Enqueue(files);
}

void RemoteControl::Enqueue(Request request) {
  pending_.push_back(std::move(request));
  RunPending();
}

void RemoteControl::RunPending() {
  // opening_ stops the loop while files go in; the completion callback clears it and resumes the
  // queue, so every request behind the files waits until they play.
  while (!pending_.empty() && !opening_) {
    const Request request = std::move(pending_.front());
    // Popped before it runs, so a callback that re-enters RunPending never sees this request
    // again.
    pending_.pop_front();
    if (const auto* command = std::get_if<RemoteCommand>(&request)) {
      runCommand_(*command);
      continue;
    }
    opening_ = true;
    session_.OpenAndPlay(std::get<QStringList>(request), [this] {
      opening_ = false;
      RunPending();
    });
  }
}

}  // namespace plinkora
