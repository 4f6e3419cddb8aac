#pragma once

#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "common/TrackGain.h"
#include "media/MediaObject.h"

namespace plinkora::test {

// A media object that plays nothing and moves only when told: a test sets how long each file
// is and where the position stands, makes it report the end of a track, an error or the start of
// the queued file, and reads back what the program asked for. Every file opens at once, but as
// the real object does, it says so with Opened from the event loop.
class FakeMusic : public MediaObject {
 public:
  int VideoWidth() const override { return 0; }
  int VideoHeight() const override { return 0; }
  void SetVideoWindow(WId window) override { window_ = window; }
  WId VideoWindow() const override { return window_; }
  QString File() const override { return fileName_; }
  void Open(const QString& path) override {
    fileName_ = path;
    opened << path;
    queued_ = {};
    tags_ = tags.value(path);
    state_ = MediaState::Stopped;
    position_ = 0;
    duration_ = lengths.value(path, defaultLength);
    // Every file is built afresh, at full volume, centred, at normal speed, at 0 dB of its own.
    volume_ = 0;
    balance_ = 0;
    speed_ = 1.0;
    trackGain_ = 0;
    ++openSerial_;
    if (!output_) {
      openPending_ = true;  // as the real object, it opens once the output is back
      return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, serial = openSerial_] {
          if (serial == openSerial_) {
            emit Opened();
          }
        },
        Qt::QueuedConnection);
  }
  void Play() override {
    if (fileName_.isEmpty()) {
      return;
    }
    if (position_ == duration_) {
      position_ = 0;
    }
    state_ = MediaState::Playing;
    ++plays;
  }
  void Pause() override {
    if (!fileName_.isEmpty()) {
      state_ = MediaState::Paused;
    }
  }
  void Stop() override {
    if (!fileName_.isEmpty()) {
      state_ = MediaState::Stopped;
    }
  }
  void Seek(double seconds) override { position_ = std::clamp(seconds, 0.0, duration_); }
  double Position() const override { return position_; }
  MediaState State() const override { return state_; }
  double Rate() const override { return speed_; }
  void SetRate(double rate) override { speed_ = std::max(rate, 0.1); }
  double Duration() const override { return duration_; }
  int Volume() const override { return volume_; }
  void SetVolume(int v) override { volume_ = std::clamp(v, -10000, 0); }
  int Balance() const override { return balance_; }
  void SetBalance(int b) override { balance_ = std::clamp(b, -10000, 10000); }
  bool HasAudio() const override { return duration_ > 0; }
  bool HasVideo() const override { return false; }
  void SetTrackGain(double decibels) override {
    trackGain_ = std::clamp(decibels, kLeastTrackGainDb, kMostTrackGainDb);
  }
  double TrackGain() const override { return trackGain_; }
  void Queue(const UpNext& next) override {
    const auto clamped = [](QueuedTrack track) {
      track.gainDb = std::clamp(track.gainDb, kLeastTrackGainDb, kMostTrackGainDb);
      return track;
    };
    queued_ = UpNext(clamped(next.Ahead()), clamped(next.After()));
    queuedHistory << next.Ahead().path;
  }
  UpNext Queued() const override { return queued_; }
  // The parts of what is queued, for short.
  QString QueuedNext() const { return queued_.Ahead().path; }
  double QueuedGain() const { return queued_.Ahead().gainDb; }
  int QueuedEntry() const { return queued_.Ahead().entry; }
  QString QueuedAfterNext() const { return queued_.After().path; }
  double QueuedAfterGain() const { return queued_.After().gainDb; }
  int QueuedAfterEntry() const { return queued_.After().entry; }
  TrackTags Tags() const override { return tags_; }
  QString MissingDecoder(const QString& path) const override { return missingDecoders.value(path); }
  bool OutputAvailable() const override { return output_; }

  // The sound output goes away or comes back; a file opened while it was away opens then.
  void SetOutput(bool available) {
    if (output_ == available) {
      return;
    }
    output_ = available;
    emit OutputChanged(available);
    if (available && std::exchange(openPending_, false)) {
      emit Opened();
    }
  }

  // Puts the open track at its end, as a finished track stands.
  void FinishTrack() { position_ = duration_; }
  // The track plays to its end with nothing queued: it stands at its end and says so. A file of
  // length zero (one that could not be opened) never ends.
  void EndTrack() {
    if (duration_ == 0) {
      return;
    }
    FinishTrack();
    emit Ended();
  }
  // The track stops at an error mid-way.
  void FailTrack(const QString& error) {
    FinishTrack();
    emit Failed(error);
  }
  // The open file's tags have been read.
  void ReadTags(const TrackTags& read) {
    tags_ = read;
    emit TagsChanged();
  }
  // The queued file takes over without a gap, keeping the levels and bringing its own gain;
  // false when none was queued.
  bool StartQueued() {
    if (queued_.IsEmpty() || duration_ == 0) {
      return false;
    }
    // The entry ahead starts: the one after it moves up, and nothing is chosen behind it yet.
    const QueuedTrack started = queued_.Ahead();
    queued_ = UpNext(queued_.After());
    fileName_ = started.path;
    trackGain_ = started.gainDb;
    const int entry = started.entry;
    opened << fileName_;
    position_ = 0;
    duration_ = lengths.value(fileName_, defaultLength);
    tags_ = tags.value(fileName_);
    emit NextStarted(fileName_, entry);
    return true;
  }

  QMap<QString, double> lengths;  // per path; defaultLength for the others
  double defaultLength = 100.0;
  QMap<QString, TrackTags> tags;           // per path; none for the others
  QMap<QString, QString> missingDecoders;  // per path: the package that holds its decoder
  QStringList opened;         // every file opened: written to FileName, or queued and started
  QStringList queuedHistory;  // the file ahead of every Queue, in order ("" when dropped)
  int plays = 0;

 private:
  WId window_ = 0;
  int openSerial_ = 0;  // counts Opens: only the latest one says Opened
  QString fileName_;
  MediaState state_ = MediaState::Stopped;
  double position_ = 0;
  double duration_ = 0;
  double speed_ = 1.0;
  int volume_ = 0;
  int balance_ = 0;
  double trackGain_ = 0;
  UpNext queued_;
  TrackTags tags_;
  bool output_ = true;
  bool openPending_ = false;
};

}  // namespace plinkora::test
