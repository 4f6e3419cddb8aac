#include "playback/Transport.h"

#include <QCoreApplication>

#include "common/ErrorReport.h"
#include "playlist/FileChecks.h"
#include "playlist/PathList.h"

namespace plinkora {

namespace {

// Counts a running PlayTheFile for as long as the scope lives.
class RunningScope {
 public:
  explicit RunningScope(int& depth) : depth_(depth) { ++depth_; }
  ~RunningScope() { --depth_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

Transport::Transport(Dialogs& dialogs, PathList& playable, std::unique_ptr<RandomSource> random,
                     QObject* parent)
    : QObject(parent), dialogs_(dialogs), playable_(playable), selector_(std::move(random)) {
  monitor_.setInterval(100);
  connect(&monitor_, &QTimer::timeout, this, &Transport::MonitorTick);
}

Transport::~Transport() = default;

void Transport::SetMusic(std::unique_ptr<MediaObject> music) {
  music_ = std::move(music);
  if (music_) {
    connect(music_.get(), &MediaObject::TagsChanged, this, &Transport::TagsChanged);
  }
}

void Transport::ReleaseMusic() {
  music_.reset();
}

MediaObject& Transport::Music() {
  if (!music_) {
    throw Failure("Object variable or With block variable not set");
  }
  return *music_;
}

QString Transport::CurrentFile() const {
  return music_ ? music_->FileName() : QString();
}

double Transport::Position() const {
  return music_ ? music_->Position() : 0.0;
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

void Transport::PlayTheFile(bool GoBack, bool FromNavButton) {
  Trap trap(dialogs_, Trap::Form1("PlayTheFile"));
  // While this runs (its boxes included) the end of a track does not start another on top of it.
  const RunningScope running(startsRunning_);
  bool stop = false;
  QString fileName;

  trap([&] { selector_.Reseed(); });
  trap([&] {
    if (playable_.Count() == 0) {
      dialogs_.MessageBox(QStringLiteral("No files added."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (FromNavButton) {
      keepCurrentEntry_ = false;
    }
  });
  trap([&] {
    const int chosen = selector_.Choose({.count = playable_.Count(),
                                         .current = playable_.SelectedIndex(),
                                         .picked = pickedIndex_,
                                         .mode = mode_,
                                         .keepCurrent = keepCurrentEntry_,
                                         .goBack = GoBack});
    pickedIndex_ = 0;
    playable_.Select(chosen);
  });
  trap([&] { keepCurrentEntry_ = false; });
  trap([&] { fileName = playable_.Item(playable_.SelectedIndex()); });
  trap([&] {
    if (fileName.isEmpty()) {
      dialogs_.MessageBox(QStringLiteral("You must open or select a file first."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (!FileExists(fileName)) {
      dialogs_.MessageBox(QStringLiteral("File selected does not exists."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  // A track is started: a paused player stays paused until its button changes.
  trap([&] { SetState(state_ == PlayState::Paused ? PlayState::Paused : PlayState::Playing); });
  trap([&] { Music().FileName(fileName); });
  trap([&] { ApplyLevels(); });
  trap([&] { Music().Position(0); });
  trap([&] { Music().Play(); });
  trap([&] { QCoreApplication::processEvents(); });
  trap([&] { emit TrackStarted(fileName); });
  trap([&] { QCoreApplication::processEvents(); });
  trap([&] {
    if (!monitor_.isActive()) {
      monitor_.start();
    }
  });
}

void Transport::OnTrackEnded() {
  // A box of PlayTheFile is open (or it is still starting a track): wait until it is closed, so
  // that a run of missing files shows one box at a time.
  if (startsRunning_ > 0 || !music_) {
    return;
  }
  // After Stop the track may still stand at its end; stopped means stopped.
  if (!IsPlaying()) {
    return;
  }
  PlayTheFile(false, false);
}

void Transport::MonitorTick() {
  if (!music_ || music_->duration() == 0) {
    return;
  }
  if (music_->Position() == music_->duration()) {
    OnTrackEnded();
  }
}

void Transport::StartStop() {
  Trap trap(dialogs_, Trap::Form1("PushButton1_Click"));
  if (state_ == PlayState::Idle) {
    trap([&] { SetState(PlayState::Armed); });
    trap([&] { PlayTheFile(false, false); });
  } else {
    trap([&] { SetState(PlayState::Idle); });
    trap([&] { Music().StopPlaying(); });
  }
}

void Transport::PauseResume() {
  Trap trap(dialogs_, Trap::Form1("PushButton4_Click"));
  bool stop = false;
  if (state_ != PlayState::Paused) {
    trap([&] {
      if (!IsPlaying()) {
        dialogs_.MessageBox(QStringLiteral("Please start playing first."), kStyleOk);
        stop = true;
      }
    });
    if (stop) {
      return;
    }
    trap([&] { Music().Pause(); });
    trap([&] { SetState(PlayState::Paused); });
  } else {
    trap([&] { SetState(PlayState::Playing); });
    trap([&] { Music().Play(); });
  }
}

void Transport::Previous() {
  Trap trap(dialogs_, Trap::Form1("PushButton6_Click"));
  trap([&] { PlayTheFile(true, true); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::Next() {
  Trap trap(dialogs_, Trap::Form1("PushButton7_Click"));
  trap([&] { PlayTheFile(false, true); });
  trap([&] { ShowStopAndPause(); });
}

void Transport::PickEntry(int position) {
  keepCurrentEntry_ = true;
  pickedIndex_ = position;
  StartStop();
}

void Transport::KeepCurrentEntry() {
  keepCurrentEntry_ = true;
}

void Transport::SetMode(PlayMode mode) {
  mode_ = mode;
}

void Transport::SetVolume(int hundredthsDb) {
  levels_.volume = hundredthsDb;
  if (music_) {
    music_->Volume(hundredthsDb);
  }
}

void Transport::SetBalance(int balance) {
  levels_.balance = balance;
  if (music_) {
    music_->Balance(balance);
  }
}

void Transport::SetSpeed(double rate) {
  levels_.speed = rate;
  if (music_) {
    music_->Speed(rate);
  }
}

// Each opened file starts with the media object's defaults; a listener expects the track to play
// at the level, balance and speed that were set.
void Transport::ApplyLevels() {
  MediaObject& music = Music();
  music.Volume(levels_.volume);
  music.Balance(levels_.balance);
  music.Speed(levels_.speed);
}

}  // namespace plinkora
