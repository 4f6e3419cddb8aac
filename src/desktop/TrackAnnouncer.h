#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "desktop/TrackNotifier.h"
#include "media/TrackTags.h"

namespace plinkora {

class Session;

// Tells each start of a track on the desktop (TrackNotifier), whatever started it, while "Show
// Track Changes" is chosen and the program's window is not the active one; tags read after the
// start tell the same track again, in the same notice. "Next" on a notice runs the session's
// Next. UI thread.
//
// A notice goes out a moment (kTellAfterMs) after the start: a track that follows without a gap
// starts in the player while the sink still plays out the one before (about 0.4 s), a track the
// user starts is heard at once; so both are told near when they are heard, and a run of quick
// starts is told once, for the last of them.
class TrackAnnouncer : public QObject {
  Q_OBJECT

 public:
  TrackAnnouncer(Session& session, TrackNotifier& notifier, std::function<bool()> windowActive,
                 QObject* parent = nullptr);

  // The notice of a track: its title, artist and album (escaped), its cover or the program's.
  static TrackNotice NoticeOf(const QString& file, const TrackTags& tags);

  static constexpr int kTellAfterMs = 200;

 private:
  void OnTrackStarted(const QString& file);
  void OnTagsChanged();
  void Tell();

  Session& session_;
  TrackNotifier& notifier_;
  std::function<bool()> windowActive_;
  QString file_;  // the track being told; empty: none is
  TrackNotice told_;
  QTimer tellLater_;
};

}  // namespace plinkora
