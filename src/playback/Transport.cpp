#include "playback/Transport.h"

#include <cstdio>
#include <utility>

#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "playlist/PathList.h"

namespace plinkora {

Transport::Transport(PathList& playable, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent),
      playable_(playable),
      selector_(std::move(random)),
      round_(playable_, selector_.Random()),
      folders_(playable_, round_, selector_.Random(), FileExists) {}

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

Transport::~Transport() = default;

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

void Transport::StartTrack(bool goBack, bool fromNavigation, bool automatic) {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kStartTrack));
  ++startEpoch_;
  bool stop = false;
  QString fileName;

  // A choice made ahead is used only by the end of a track, and only while everything it was made
  // from stands as it was; any other start drops it (the media object forgets the queued file).
  const int ahead = upNext_.Ahead().entry;
  const TrackRequest aheadRequest = aheadRequest_;
  const std::optional<ResumePoint> resume = std::exchange(resume_, std::nullopt);
  double startAt = 0;
  trap([&] { DropChoiceAhead(); });
  trap([&] { selector_.Reseed(); });
  trap([&] {
    if (playable_.Count() == 0) {
      Tell(text::kNoFilesAdded, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (fromNavigation) {
      keepCurrentEntry_ = false;
    }
  });
  trap([&] {
    const TrackRequest request{.count = playable_.Count(),
                               .current = playable_.SelectedIndex(),
                               .picked = pickedIndex_,
                               .mode = mode_,
                               .keepCurrent = keepCurrentEntry_,
                               .goBack = goBack};
    const bool useAhead = ahead != 0 && !fromNavigation && request == aheadRequest && !resume;
    int chosen = ahead;
    if (useAhead) {
      Played(chosen);
    } else {
      chosen = ChooseEntry(request, fromNavigation, automatic, resume, startAt);
    }
    pickedIndex_ = 0;
    playable_.Select(chosen);
  });
  trap([&] { ReportRound(); });
  trap([&] { keepCurrentEntry_ = false; });
  trap([&] { fileName = playable_.Item(playable_.SelectedIndex()); });
  trap([&] {
    if (fileName.isEmpty()) {
      Tell(text::kNothingSelected, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (!FileExists(fileName)) {
      Tell(text::kFileMissing, automatic);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  // Without its decoder the file fails to open and is passed over as any file that cannot be
  // played; what to install is told once.
  trap([&] { TellMissingDecoder(fileName, automatic); });
  // A track is started: a paused player stays paused until its button changes.
  trap([&] { SetState(state_ == PlayState::Paused ? PlayState::Paused : PlayState::Playing); });
  trap([&] { Media().Open(fileName); });
  trap([&] { ApplyLevels(); });
  trap([&] { Media().Seek(startAt); });
  trap([&] { Media().Play(); });
  trap([&] { trackEnded_ = false; });
  trap([&] {
    if (userStart_ && !Media().OutputAvailable()) {
      TellNoOutput();
    }
  });
  trap([&] { ChooseAhead(); });
  trap([&] { emit TrackStarted(fileName); });
}

void Transport::OnTrackEnded() {
  if (!media_ || waitingAnswerOf_ == startEpoch_) {
    return;
  }
  // After Stop the track may still stand at its end; stopped means stopped.
  if (!IsPlaying()) {
    return;
  }
  if (stopAfter_) {
    StopAfterTheTrack();
    return;
  }
  userStart_ = false;
  StartTrack(false, false, true);
}

void Transport::StopAfterTheTrack() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kStartStop));
  trap([&] { SetState(PlayState::Idle); });
  trap([&] { DropChoiceAhead(); });
  trap([&] { Media().Stop(); });
  trap([&] { SetStopAfterTrack(false); });
}

void Transport::OnMediaEnded() {
  trackEnded_ = true;
  OnTrackEnded();
}

TrackRequest Transport::AutomaticRequest() const {
  return {.count = playable_.Count(),
          .current = playable_.SelectedIndex(),
          .picked = pickedIndex_,
          .mode = mode_,
          .keepCurrent = keepCurrentEntry_,
          .goBack = false};
}

// A missing file is not queued: the track then ends, and the end-of-track step shows its box.
// Two entries are chosen, the second as the end of the first would choose it, so that a short
// track that follows is itself followed without waiting for this step to run again; the second
// one stays chosen when its turn comes (it is on its way in the media object already).
// The media object hears the new choice only once it is made: told that nothing follows while
// the choice is made, a track whose end is read just then would end without what follows.
void Transport::ChooseAhead() {
  const int after = upNext_.After().entry;
  const TrackRequest afterRequest = afterRequest_;
  // With the mark set, nothing may follow the track.
  if (!media_ || !IsPlaying() || playable_.Count() == 0 || stopAfter_) {
    DropChoiceAhead();
    return;
  }
  aheadRequest_ = AutomaticRequest();
  const bool round = UsesRound() && aheadRequest_.picked == 0;
  const bool folders = UsesFolders() && aheadRequest_.picked == 0;
  int ahead = 0;
  if (round) {
    ahead = round_.PeekNext();
  } else if (after != 0 && afterRequest == aheadRequest_) {
    ahead = after;
  } else if (folders) {
    ahead = folders_.PeekNext(aheadRequest_.current);
  } else {
    selector_.Reseed();
    ahead = selector_.Choose(aheadRequest_);
  }
  const QString file = ahead != 0 ? playable_.Item(ahead) : QString();
  if (file.isEmpty() || !FileExists(file) || !media_->MissingDecoder(file).isEmpty()) {
    // A missing file stays chosen but is not queued: the end of the track starts it, and its box
    // shows. So does a file without its decoder, which would fail in the middle of the join.
    media_->Queue({});
    upNext_ = UpNext({file, 0, file.isEmpty() ? 0 : ahead});
    ReportRound();
    return;
  }
  afterRequest_ = aheadRequest_;
  afterRequest_.current = ahead;
  afterRequest_.picked = 0;
  afterRequest_.keepCurrent = false;
  int then = 0;
  if (round) {
    then = round_.PeekAfterNext();
  } else if (folders) {
    then = folders_.PeekAfterNext(aheadRequest_.current, ahead);
  } else {
    selector_.Reseed();
    then = selector_.Choose(afterRequest_);
  }
  upNext_ = UpNext({file, 0, ahead}, {then != 0 ? playable_.Item(then) : QString(), 0, then});
  ReportRound();
  QueueAhead();
}

void Transport::DropChoiceAhead() {
  upNext_ = {};
  if (media_) {
    media_->Queue({});
  }
}

// The queued file follows the last one without a gap: everything follows as if the end-of-track
// step had chosen and started it.
void Transport::OnNextStarted(const QString& fileName, int entry) {
  const int chosen = upNext_.Ahead().entry;  // the choice after it stays for ChooseAhead
  if (stopAfter_) {
    // It took over before the mark came: the marked track has ended all the same.
    StopAfterTheTrack();
    return;
  }
  if (chosen == 0 || entry != chosen || playable_.Item(chosen) != fileName) {
    upNext_ = {};
    StartTrack(false, false, true);  // not what was chosen (cannot happen): start the classic way
    return;
  }
  trackEnded_ = false;
  pickedIndex_ = 0;
  keepCurrentEntry_ = false;
  resume_.reset();
  Played(chosen);
  ReportRound();
  playable_.Select(chosen);
  SetState(state_ == PlayState::Paused ? PlayState::Paused : PlayState::Playing);
  ChooseAhead();
  emit TrackStarted(fileName);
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
    trap([&] { StartTrack(false, false); });
  } else {
    userStart_ = false;
    trap([&] { SetState(PlayState::Idle); });
    trap([&] { SetStopAfterTrack(false); });
    trap([&] { DropChoiceAhead(); });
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
  trap([&] { SetStopAfterTrack(false); });
  userStart_ = true;
  trap([&] { StartTrack(true, true); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::Next() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kNext));
  trap([&] { SetStopAfterTrack(false); });
  userStart_ = true;
  trap([&] { StartTrack(false, true); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::PickEntry(int position) {
  keepCurrentEntry_ = true;
  pickedIndex_ = position;
  StartStop();
}

void Transport::KeepCurrentEntry() {
  keepCurrentEntry_ = true;
  PrepareStart();
}

void Transport::SetMode(PlayMode mode) {
  mode_ = mode;
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
  PrepareStart();
}

void Transport::PlayListRebuilding() {
  DropChoiceAhead();
}

void Transport::PlayListChanged() {
  round_.ListChanged();
  folders_.ListChanged();
  SelectResumed();
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
  PrepareStart();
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
  if (Matching()) {
    music.SetTrackGain(KnownGain(music.File()).value_or(gains_->FallbackGain()));
  }
}

}  // namespace plinkora
