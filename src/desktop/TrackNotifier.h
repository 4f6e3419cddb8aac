#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace plinkora {

// One desktop notification of a track.
struct TrackNotice {
  QString summary;  // plain text
  QString body;     // markup: the texts in it escaped
  QString image;    // a picture's file: URL; empty: the program's icon
  bool operator==(const TrackNotice&) const = default;
};

// Shows track notices through the desktop's notification service (org.freedesktop.Notifications
// on `bus`), each replacing the last. Every call is asynchronous and at most one is in flight:
// notices shown meanwhile wait, the latest replacing the others, so a run of tracks ends in one
// call for the last of them. Where the service offers actions, a notice has a "Next" action.
// Without a service, or with one that fails or does not answer in time, nothing is shown and
// nothing waits; the first failure is said on stderr, later ones are not.
//
// UI thread; replies and actions come through its event loop.
class TrackNotifier : public QObject {
  Q_OBJECT

 public:
  explicit TrackNotifier(QDBusConnection bus, QObject* parent = nullptr);

  void Show(const TrackNotice& notice);

 signals:
  // The user chose "Next" on the latest notice.
  void NextAsked();

 private slots:
  void OnActionInvoked(uint id, const QString& action);

 private:
  void SendWaiting();
  void AskCapabilities();
  // The one call in flight; `answered` gets its answer, or its error.
  void Send(const QDBusMessage& call, std::function<void(const QDBusPendingCall&)> answered);
  void Failed(const QDBusError& error);

  QDBusConnection bus_;
  std::optional<TrackNotice> waiting_;
  bool inFlight_ = false;
  std::optional<bool> offersActions_;  // unknown until the service has been asked
  uint lastId_ = 0;                    // the service's id of the latest notice; 0: none yet
  bool failureSaid_ = false;
};

}  // namespace plinkora
