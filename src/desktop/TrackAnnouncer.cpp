/*
 * Turns session track starts into desktop notices. OnTrackStarted records the file and restarts a
 * single-shot timer, so a quick run of starts keeps restarting it and only the last one is told.
 * Tell then builds the notice from the session's tags, and OnTagsChanged sends it again when later
 * tags change it.
 */
#include "desktop/TrackAnnouncer.h"

#include <QUrl>

#include <utility>

#include "desktop/CoverCache.h"
#include "media/TrackTags.h"
#include "session/Session.h"
#include "session/TrackWords.h"

namespace plinkora {

TrackAnnouncer::TrackAnnouncer(Session& session, TrackNotifier& notifier,
                               std::function<bool()> windowActive, QObject* parent)
    : QObject(parent),
      session_(session),
      notifier_(notifier),
      windowActive_(std::move(windowActive)) {
  connect(&session_, &Session::TrackStarted, this, &TrackAnnouncer::OnTrackStarted);
  connect(&session_, &Session::TagsChanged, this, &TrackAnnouncer::OnTagsChanged);
  connect(&notifier_, &TrackNotifier::NextAsked, this, [this] { session_.Run(Command::Next); });
  tellLater_.setSingleShot(true);
  tellLater_.setInterval(kTellAfterMs);
  connect(&tellLater_, &QTimer::timeout, this, &TrackAnnouncer::Tell);
}

TrackNotice TrackAnnouncer::NoticeOf(const QString& file, const TrackTags& tags) {
  QStringList lines;
  for (const QString& line : {tags.artist, tags.album}) {
    if (!line.isEmpty()) {
      // Only artist and album are escaped here; for artist "A&B" and no album, the body is
      // A&amp;B.
      lines << line.toHtmlEscaped();
    }
  }
  const QString cover = CoverCacheFile(tags);
  return {
      TrackTitle(file, tags), lines.join(QLatin1Char('\n')),
      cover.isEmpty() ? QString() : QString::fromLatin1(QUrl::fromLocalFile(cover).toEncoded())};
}

void TrackAnnouncer::OnTrackStarted(const QString& file) {
  // Cleared before the checks, so a start that is not told also stops the previous track's timer
  // and its tag updates.
  file_.clear();
  tellLater_.stop();
  if (!session_.IsChosen(Choice::ShowTrackChanges) || (windowActive_ && windowActive_())) {
    return;
  }
  file_ = file;
  told_ = {};
  tellLater_.start();
}

void TrackAnnouncer::Tell() {
  if (session_.PlayingFile() != file_) {
    return;  // gone already
  }
  told_ = NoticeOf(file_, session_.Tags());
  notifier_.Show(told_);
}

void TrackAnnouncer::OnTagsChanged() {
  // While the timer runs, Tell will read the tags anyway.
  if (file_.isEmpty() || tellLater_.isActive() || session_.PlayingFile() != file_) {
    return;
  }
  TrackNotice notice = NoticeOf(file_, session_.Tags());
  if (notice != told_) {
    told_ = std::move(notice);
    notifier_.Show(told_);
  }
}

}  // namespace plinkora
