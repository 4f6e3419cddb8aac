#include "playback/Transport.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"

namespace plinkora {

Transport::Transport(PlayQueue& queue, TrackGains& gains, QObject* parent)
    : QObject(parent), queue_(queue), gains_(gains) {
  connect(&queue_, &PlayQueue::NextChanged, this, &Transport::OnNextChanged);
  connect(&gains_, &TrackGains::GainKnown, this, &Transport::OnGainKnown);
  // The playing track keeps its level; the file queued to follow takes the new choice.
  connect(&gains_, &TrackGains::Changed, this, [this] {
    PrepareStart();
    if (AheadStillQueued()) {
      HandOverAhead();
    }
  });
}

Transport::~Transport() = default;

ReportSink Transport::Reports() {
  return [this](const QString& text) { emit Told(ReportNotice(text)); };
}

void Transport::Tell(const Text& words, bool automatic) {
  Notice notice{Shown(words), MessageStyle::Ok, {}, {}};
  if (automatic) {
    // The track still stands at its end: once the box is closed, the end of the track moves on,
    // unless another start came meanwhile. Until then it waits, so a run of missing files shows
    // one box at a time.
    waitingAnswerOf_ = startEpoch_;
    notice.answered = [this, epoch = startEpoch_](Answer) {
      if (epoch != startEpoch_) {
        return;  // another start came meanwhile
      }
      waitingAnswerOf_ = 0;
      if (trackEnded_) {
        OnTrackEnded();
      }
    };
  }
  emit Told(notice);
}

void Transport::SetMedia(std::unique_ptr<MediaObject> music) {
  media_ = std::move(music);
  if (media_) {
    connect(media_.get(), &MediaObject::TagsChanged, this, &Transport::TagsChanged);
    // The length of the file is known once it has opened.
    connect(media_.get(), &MediaObject::Opened, this, &Transport::TagsChanged);
    connect(media_.get(), &MediaObject::Ended, this, &Transport::OnMediaEnded);
    connect(media_.get(), &MediaObject::Failed, this, &Transport::OnMediaEnded);
    connect(media_.get(), &MediaObject::NextStarted, this, &Transport::OnNextStarted);
    connect(media_.get(), &MediaObject::OutputChanged, this, &Transport::OnOutputChanged);
    // A track that has opened has reached the output.
    connect(media_.get(), &MediaObject::Opened, this, [this] { userStart_ = false; });
  }
}

void Transport::ReleaseMedia() {
  media_.reset();
}

MediaObject& Transport::Media() {
  if (!media_) {
    throw Failure("Object variable or With block variable not set");
  }
  return *media_;
}

QString Transport::CurrentFile() const {
  return media_ ? media_->File() : QString();
}

double Transport::Length() const {
  return media_ && !media_->File().isEmpty() ? media_->Duration() : 0.0;
}

TrackTags Transport::Tags() const {
  return media_ ? media_->Tags() : TrackTags{};
}

void Transport::Silence() {
  if (media_ && media_->State() != MediaState::Stopped) {
    media_->Stop();
  }
}

double Transport::Position() const {
  return media_ ? media_->Position() : 0.0;
}

void Transport::SetState(PlayState state) {
  if (state_ == state) {
    return;
  }
  state_ = state;
  emit StateChanged(state_);
}

void Transport::ShowStopAndPause() {
  SetState(IsPlaying() ? PlayState::Playing : PlayState::Armed);
}

void Transport::StartTrack(Move move) {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kStartTrack));
  ++startEpoch_;
  const bool automatic = move == Move::TrackEnd;
  bool stop = false;
  Chosen chosen;
  {
    // What a start would play is made ready only while nothing starts.
    const QScopedValueRollback starting(starting_, true);
    trap([&] { chosen = queue_.Take(move); });
    // At the end of a track, a file that went from a followed folder is passed over quietly:
    // the watch is taking it out of the list.
    for (int tries = 1; automatic && mayGo_ && !chosen.file.isEmpty() && !FileExists(chosen.file) &&
                        mayGo_(chosen.file) && tries < queue_.ListCount();
         ++tries) {
      trap([&] { chosen = queue_.Take(move); });
    }
  }
  trap([&] {
    if (queue_.ListCount() == 0) {
      Tell(text::kNoFilesAdded, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (chosen.file.isEmpty()) {
      Tell(text::kNothingSelected, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (!FileExists(chosen.file)) {
      Tell(text::kFileMissing, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  // Without its decoder the file fails to open and is passed over as any file that cannot be
  // played; what to install is told once.
  trap([&] { TellMissingDecoder(chosen.file, automatic); });
  // A track is started: a paused player stays paused until its button changes.
  trap([&] { SetState(state_ == PlayState::Paused ? PlayState::Paused : PlayState::Playing); });
  trap([&] { Media().Open(chosen.file); });
  trap([&] { ApplyLevels(); });
  trap([&] { Media().Seek(chosen.startAt); });
  trap([&] { Media().Play(); });
  trap([&] { trackEnded_ = false; });
  trap([&] {
    if (userStart_ && !Media().OutputAvailable()) {
      TellNoOutput();
    }
  });
  // What follows is handed over only once the opened file has been set going.
  trap([&] { queue_.SetUnderway(true); });
  trap([&] { emit TrackStarted(chosen.file); });
}

void Transport::OnTrackEnded() {
  if (!media_ || waitingAnswerOf_ == startEpoch_) {
    return;
  }
  // After Stop the track may still stand at its end; stopped means stopped.
  if (!IsPlaying()) {
    return;
  }
  if (queue_.StopsAfterTrack()) {
    StopAfterTheTrack();
    return;
  }
  userStart_ = false;
  StartTrack(Move::TrackEnd);
}

void Transport::StopAfterTheTrack() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kStartStop));
  trap([&] { SetState(PlayState::Idle); });
  trap([&] { queue_.SetUnderway(false); });
  trap([&] { Media().Stop(); });
  trap([&] { queue_.SetStopAfterTrack(false); });
}

void Transport::OnMediaEnded() {
  trackEnded_ = true;
  OnTrackEnded();
}

// The queued file follows the last one without a gap: everything follows as if the end-of-track
// step had chosen and started it.
void Transport::OnNextStarted(const QString& fileName, int entry) {
  if (queue_.StopsAfterTrack()) {
    // It took over before the mark came: the marked track has ended all the same.
    StopAfterTheTrack();
    return;
  }
  if (!queue_.AheadStarted(entry, fileName)) {
    StartTrack(Move::TrackEnd);  // not what was chosen (cannot happen): start the classic way
    return;
  }
  trackEnded_ = false;
  SetState(state_ == PlayState::Paused ? PlayState::Paused : PlayState::Playing);
  emit TrackStarted(fileName);
}

void Transport::OnNextChanged() {
  // "Nothing follows" always reaches the media object; what follows only while a track plays
  // that it can follow.
  if (media_ && (queue_.Ahead().IsEmpty() || (IsPlaying() && !trackEnded_))) {
    HandOverAhead();
  }
  PrepareStart();
}

bool Transport::Joinable(const QString& file) const {
  return FileExists(file) && media_->MissingDecoder(file).isEmpty();
}

// A file queued before its gain is known waits with the fallback; its own gain replaces it when
// it comes in time (see OnGainKnown).
void Transport::HandOverAhead() {
  if (!media_) {
    return;
  }
  UpNext next = queue_.Ahead();
  aheadGainKnown_ = gains_.Fill(next, queue_.Rules());
  if (!next.IsEmpty() && !Joinable(next.Ahead().path)) {
    next = {};  // a missing file is not queued: the track ends, and its turn shows its box
  } else if (!next.After().IsEmpty() && !Joinable(next.After().path)) {
    next.DropAfter();
  }
  media_->Queue(next);
}

bool Transport::AheadStillQueued() const {
  const QueuedTrack& ahead = queue_.Ahead().Ahead();
  if (!media_ || ahead.IsEmpty()) {
    return false;
  }
  const QueuedTrack queued = media_->Queued().Ahead();
  return queued.entry == ahead.entry && queued.path == ahead.path;
}

void Transport::OnGainKnown(const QString& path, LoudnessGains::Kind kind) {
  if (!gains_.Applies() || aheadGainKnown_ || kind != TrackGains::KindFor(queue_.Rules())) {
    return;
  }
  // A gain belongs to the file: every entry of it takes the new one, until their streams start.
  if (queue_.Ahead().Holds(path) && AheadStillQueued()) {
    HandOverAhead();
  }
}

// While nothing plays in order or with whole folders shuffled, the entry a start would play has
// its gain worked out already (in random play the background measurement of the list gives every
// file's own gain).
void Transport::PrepareStart() {
  const PlayRules& rules = queue_.Rules();
  if (!gains_.Applies() || starting_ || IsPlaying() || queue_.ListCount() == 0 ||
      (rules.mode != PlayMode::InOrder && !rules.UsesFolders())) {
    return;
  }
  if (const Chosen start = queue_.PeekStart(); !start.file.isEmpty()) {
    gains_.Known(start.file, rules);
  }
}

void Transport::TellMissingDecoder(const QString& file, bool automatic) {
  const QString package = media_ ? media_->MissingDecoder(file) : QString();
  if (package.isEmpty() || std::exchange(decoderTold_, true)) {
    return;
  }
  if (automatic) {
    std::fprintf(stderr, "plinkora: %s: %s\n", qPrintable(ShownPathText(file)),
                 qPrintable(Shown(text::kMissingDecoder).arg(package)));
    return;
  }
  emit Told({Shown(text::kMissingDecoder).arg(package), MessageStyle::Ok, {}, {}});
}

void Transport::OnOutputChanged(bool available) {
  if (!available && userStart_ && IsPlaying()) {
    TellNoOutput();
  }
}

// Once for the start that met it, and from the event loop: the media object may still be
// telling its news.
void Transport::TellNoOutput() {
  userStart_ = false;
  QMetaObject::invokeMethod(
      this, [this] { Tell(text::kNoSoundOutput, false); }, Qt::QueuedConnection);
}

void Transport::StartStop() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kStartStop));
  if (state_ == PlayState::Idle) {
    trap([&] { SetState(PlayState::Armed); });
    userStart_ = true;
    trap([&] { StartTrack(Move::Start); });
  } else {
    userStart_ = false;
    trap([&] { SetState(PlayState::Idle); });
    trap([&] { queue_.SetStopAfterTrack(false); });
    trap([&] { queue_.SetUnderway(false); });
    trap([&] { Media().Stop(); });
  }
}

void Transport::PauseResume() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kPauseResume));
  bool stop = false;
  if (state_ != PlayState::Paused) {
    trap([&] {
      if (!IsPlaying()) {
        Tell(text::kStartFirst, false);
        stop = true;
      }
    });
    if (stop) {
      return;
    }
    trap([&] { Media().Pause(); });
    trap([&] { SetState(PlayState::Paused); });
  } else {
    trap([&] { SetState(PlayState::Playing); });
    trap([&] { Media().Play(); });
  }
}

void Transport::Previous() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kPrevious));
  trap([&] { queue_.SetStopAfterTrack(false); });
  userStart_ = true;
  trap([&] { StartTrack(Move::Previous); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::Next() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kNext));
  trap([&] { queue_.SetStopAfterTrack(false); });
  userStart_ = true;
  trap([&] { StartTrack(Move::Next); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::PickEntry(int position) {
  // While a track plays the click stops it first: nothing is chosen to follow a stopped track.
  const bool starts = state_ == PlayState::Idle;
  if (!starts) {
    StartStop();
  }
  queue_.Pick(position);
  if (starts) {
    StartStop();
  }
}

void Transport::SetVolume(int hundredthsDb) {
  levels_.volume = hundredthsDb;
  if (media_) {
    media_->SetVolume(hundredthsDb);
  }
}

void Transport::SetBalance(int balance) {
  levels_.balance = balance;
  if (media_) {
    media_->SetBalance(balance);
  }
}

void Transport::SetSpeed(double rate) {
  levels_.speed = rate;
  if (media_) {
    media_->SetRate(rate);
  }
}

// Each opened file starts with the media object's defaults; a listener expects the track to play
// at the level, balance and speed that were set. Matched loudness sets the file's own gain here
// once, for the whole track; without it the file keeps the 0 dB it opens with.
void Transport::ApplyLevels() {
  MediaObject& music = Media();
  music.SetVolume(levels_.volume);
  music.SetBalance(levels_.balance);
  music.SetRate(levels_.speed);
  if (gains_.Applies()) {
    music.SetTrackGain(gains_.StartingGain(music.File(), queue_.Rules()));
  }
}

std::optional<ResumePoint> Transport::PlayingPoint() const {
  if (!media_ || !IsPlaying() || media_->File().isEmpty()) {
    return std::nullopt;
  }
  const QString file = media_->File();
  // A change of the list may have left the current entry apart from the file that plays.
  ListEntry entry = queue_.CurrentEntry();
  if (entry.path != file) {
    entry = {file, 0};
  }
  return ResumePoint{entry, media_->Position()};
}

double Transport::Seek(double seconds) {
  if (!media_ || !IsPlaying()) {
    return Position();
  }
  media_->Seek(std::max(seconds, 0.0));
  return media_->Position();
}

}  // namespace plinkora
