#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "desktop/TrackNotifier.h"
#include "media/TrackTags.h"

namespace plinkora {

class Session;

// Tells each start of a track on the desktop (TrackNotifier), whatever started it, while "Show
// Track Changes" is chosen and the program's window is not the active one; tags read after the
// start tell the same track again, in the same notice. "Next" on a notice runs the session's
// Next. UI thread.
class TrackAnnouncer : public QObject {
  Q_OBJECT

 public:
  TrackAnnouncer(Session& session, TrackNotifier& notifier, std::function<bool()> windowActive,
                 QObject* parent = nullptr);

  // The notice of a track: its title, artist and album (escaped), its cover or the program's.
  static TrackNotice NoticeOf(const QString& file, const TrackTags& tags);

 private:
  void OnTrackStarted(const QString& file);
  void OnTagsChanged();

  Session& session_;
  TrackNotifier& notifier_;
  std::function<bool()> windowActive_;
  QString file_;  // the track told last; empty: none is being told
  TrackNotice told_;
};

}  // namespace plinkora
