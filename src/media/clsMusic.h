#pragma once

#include <atomic>
#include <memory>

#include "media/MediaObject.h"
#include "media/Playbin.h"

namespace plinkora {

// The media object on GStreamer: one playbin pipeline per opened file (see Playbin for threads
// and ownership). Every call returns promptly and never fails: a file that cannot be played
// leaves an empty object that answers zero.
//
// The levels (Volume, Balance, Speed) belong to the open file: a new file starts at full volume,
// centre and normal speed, and writes before any file is open do nothing. A caller that keeps
// levels across files writes them after each FileName write; a queued file that follows
// without a gap keeps them.
//
// Signals come from a queued call that a streaming thread posts when the pipeline has news (no
// polling); GStreamer's error text for a file goes to stderr once.
class clsMusic : public MediaObject {
  Q_OBJECT

 public:
  // Initialises GStreamer once for the program; without it every file stays empty.
  static void Initialize(int* argc, char*** argv);

  explicit clsMusic(MediaSinks sinks = {});
  ~clsMusic() override;

  int Width() const override;
  int Height() const override;
  void Window(WId window) override { window_ = window; }  // used by the next file opened
  WId Window() const override { return window_; }
  QString FileName() const override { return fileName_; }
  void FileName(const QString& path) override;
  void Play() override;
  void Pause() override;
  void StopPlaying() override;
  void Position(double seconds) override;
  double Position() const override;
  int State() const override;
  double Speed() const override;
  void Speed(double rate) override;
  double duration() const override;
  int Volume() const override;
  void Volume(int hundredthsDb) override;
  int Balance() const override;
  void Balance(int balance) override;
  bool HasAudio() const override { return hasAudio_; }
  bool HasVideo() const override { return hasVideo_; }
  void QueueNext(const QString& path) override;
  QString QueuedNext() const override;
  TrackTags Tags() const override;

 private:
  void Wake();     // any thread
  void Deliver();  // UI thread: emits what the pipeline reported
  void ReportError(const QString& error);
  void SetHasAudio(bool value) { hasAudio_ = value; }
  void SetHasVideo(bool value) { hasVideo_ = value; }

  MediaSinks sinks_;
  WId window_ = 0;
  QString fileName_;
  bool opened_ = false;             // a file name has been written: the transport calls count
  std::unique_ptr<Playbin> graph_;  // null before the first file and for unplayable files
  int openSerial_ = 0;              // counts FileName writes: a newer one may run while one opens
  bool errorReported_ = false;      // the open file's error went to stderr
  std::atomic<bool> wakePosted_{false};
  bool hasAudio_ = false;
  bool hasVideo_ = false;
  int state_ = 0;  // what was last asked for: 0 stopped, 1 playing, 2 paused
  int volume_ = 0;
  int balance_ = 0;
};

}  // namespace plinkora
