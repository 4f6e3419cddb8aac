/*
 * Queues remote requests and runs them in arrival order from RunPending, the one place that
 * executes them. A file list at the head of the queue waits while the form is busy, and a 50 ms
 * single-shot timer retries.
 */
#include "desktop/RemoteControl.h"

#include <utility>

#include "app/Form1.h"
#include "desktop/OpenFiles.h"

namespace plinkora {

RemoteControl::RemoteControl(Form1& form, Dialogs& dialogs, CommandRunner runCommand,
                             QObject* parent)
    : QObject(parent), form_(form), dialogs_(dialogs), runCommand_(std::move(runCommand)) {
  whileBusy_.setSingleShot(true);
  whileBusy_.setInterval(50);
  connect(&whileBusy_, &QTimer::timeout, this, &RemoteControl::RunPending);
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
  if (running_) {
    return;  // the running request's caller picks this one up when it ends
  }
  // Handlers may serve the event loop, so a request that arrives meanwhile re-enters here; the
  // flag makes it only enqueue, and the loop below takes it.
  running_ = true;
  while (!pending_.empty()) {
    // Commands queued behind waiting files wait too, which keeps the order.
    if (std::holds_alternative<QStringList>(pending_.front()) && form_.IsBusy()) {
      whileBusy_.start();
      break;
    }
    const Request request = std::move(pending_.front());
    pending_.pop_front();
    if (const auto* command = std::get_if<RemoteCommand>(&request)) {
      runCommand_(*command);
    } else {
      OpenFiles(form_, dialogs_, std::get<QStringList>(request));
    }
  }
  running_ = false;
}

}  // namespace plinkora
