/*
 * Sends track notices to the desktop notification service with at most one D-Bus call outstanding.
 * Show stores the latest notice in waiting_ and calls SendWaiting. SendWaiting first learns
 * through GetCapabilities whether actions are offered, then sends Notify. Each answer goes back to
 * SendWaiting, so a notice that arrived meanwhile follows. Notify replaces the previous notice by
 * lastId_, and only that id's Next action raises NextAsked.
 */
#include "desktop/TrackNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>
#include <utility>

#include "common/ProgramInfo.h"
#include "common/Wording.h"

namespace plinkora {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kNextAction = QStringLiteral("next");
// A service that takes longer than this counts as failed; the latest notice is sent then.
constexpr int kCallTimeoutMs = 5000;

}  // namespace

TrackNotifier::TrackNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  // An empty service name takes ActionInvoked from whichever sender emits it on that path.
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(OnActionInvoked(uint, QString)));
}

void TrackNotifier::Show(const TrackNotice& notice) {
  waiting_ = notice;
  SendWaiting();
}

void TrackNotifier::SendWaiting() {
  // While a call is out, its answer calls back here, so returning keeps the newest notice waiting.
  if (inFlight_ || !waiting_ || !bus_.isConnected()) {
    return;
  }
  if (!offersActions_) {
    AskCapabilities();
    return;
  }
  const TrackNotice notice = *std::exchange(waiting_, std::nullopt);
  QVariantMap hints{{QStringLiteral("transient"), true},
                    {QStringLiteral("desktop-entry"), QStringLiteral("plinkora")}};
  if (!notice.image.isEmpty()) {
    hints.insert(QStringLiteral("image-path"), notice.image);
  }
  QStringList actions;
  if (*offersActions_) {
    // Actions come in pairs of a key and a shown label.
    actions << kNextAction << Shown(text::kNotifyNext);
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // A lastId_ of 0 asks for a new notice, and a later id replaces that notice; -1 leaves the
  // timeout to the service.
  call << kProductName << lastId_ << QStringLiteral("plinkora") << notice.summary << notice.body
       << actions << hints << -1;
  Send(call, [this](const QDBusPendingCall& answer) {
    const QDBusPendingReply<uint> reply = answer;
    if (reply.isError()) {
      Failed(reply.error());
    } else {
      lastId_ = reply.value();
    }
    SendWaiting();
  });
}

void TrackNotifier::Send(const QDBusMessage& call,
                         std::function<void(const QDBusPendingCall&)> answered) {
  inFlight_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, answered = std::move(answered)] {
            watcher->deleteLater();
            // Cleared before answered runs, so its SendWaiting may start the next call.
            inFlight_ = false;
            answered(*watcher);
          });
}

void TrackNotifier::AskCapabilities() {
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("GetCapabilities"));
  Send(call, [this](const QDBusPendingCall& answer) {
    const QDBusPendingReply<QStringList> reply = answer;
    if (reply.isError()) {
      Failed(reply.error());
      waiting_.reset();  // nothing to show it on; the next track asks again
      return;
    }
    // Remembered for the rest of this object's life; after an error it stays unknown, so the next
    // Show asks again.
    offersActions_ = reply.value().contains(QStringLiteral("actions"));
    SendWaiting();
  });
}

void TrackNotifier::Failed(const QDBusError& error) {
  if (std::exchange(failureSaid_, true)) {
    return;
  }
  std::fprintf(stderr, "plinkora: track changes are not shown: %s\n",
               qPrintable(error.message().isEmpty() ? error.name() : error.message()));
}

void TrackNotifier::OnActionInvoked(uint id, const QString& action) {
  // An action on an older, replaced notice, or one that comes before any id was known, is ignored.
  if (id != 0 && id == lastId_ && action == kNextAction) {
    emit NextAsked();
  }
}

}  // namespace plinkora
