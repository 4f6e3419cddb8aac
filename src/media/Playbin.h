#pragma once

#include <QtGui/qwindowdefs.h>
#include <QSize>
#include <QString>

#include <memory>

#include "media/GstPtr.h"

namespace plinkora {

// Where a pipeline sends its sound and pictures, in gst-launch syntax. Tests replace the audio
// sink ("fakesink sync=true"); the program uses the platform's defaults. An empty video sink
// leaves the choice to playbin, which makes one only for files with pictures (a video sink made
// up front would connect to the display for every MP3).
struct MediaSinks {
  QString audio = QStringLiteral("autoaudiosink");
  QString video;
};

// One opened file: a playbin pipeline, prerolled in PAUSED, whose audio runs through the
// program's own chain (scaletempo keeps the pitch at other rates, audiopanorama sets the
// balance). It answers position and length the way the media object promises them: the length
// is known from the moment the file is open (estimated where the stream gives none yet), and
// once the stream has ended the position is exactly the length until the next seek.
//
// Threads and ownership: a Playbin and its pipeline belong to the thread that opened it (the UI
// thread). GStreamer streams on threads of its own; their bus messages wait on the pipeline's bus
// until one of this object's calls takes them (Poll), so they are all handled on the owning
// thread and nothing here needs a lock. The one exception is the video sink's request for a
// window, which comes on a streaming thread: the bus's sync handler answers it with the window
// handle fixed when the file was opened. Every wait is bounded.
class Playbin {
 public:
  // Builds and prerolls the pipeline for a local file. Null when the file is not a regular file
  // (fifos and devices are never opened, so nothing can block on them), cannot be decoded, or
  // does not preroll within the time limit. window 0 lets the video sink open its own window.
  static std::unique_ptr<Playbin> Open(const QString& path, const MediaSinks& sinks, WId window);
  ~Playbin();
  Playbin(const Playbin&) = delete;
  Playbin& operator=(const Playbin&) = delete;

  void Run();   // to PLAYING
  void Hold();  // to PAUSED: stays prerolled and keeps its position

  double Position();
  double Duration();
  // Flushing seek at the current rate; returns when the pipeline has settled (bounded).
  void Seek(double seconds);
  double Rate() const { return rate_; }
  // A flushing seek from the current position with the new rate; kept for the next start when
  // the stream has already ended.
  void SetRate(double rate);
  void SetGain(double gain);
  void SetPanorama(double panorama);

  bool HasAudio() const { return hasAudio_; }
  bool HasVideo() const { return hasVideo_; }
  QSize VideoSize() const { return videoSize_; }

 private:
  explicit Playbin(WId window) : window_(window) {}
  bool Build(const QString& path, const MediaSinks& sinks);
  bool Preroll();
  bool Reload();
  void LevelsChanged();
  void UpdatePanoramaPassthrough(double panorama);
  bool WaitUntilSettled(gint64 limitMicroseconds);
  bool SeekTo(double seconds);
  void Poll();
  void Handle(GstMessage* message);
  void ReadStreams();
  double EstimateDuration() const;
  bool QueryDuration(double& seconds) const;
  static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);

  const WId window_;
  gst::ElementPtr pipeline_;
  gst::BusPtr bus_;
  gst::ElementPtr panorama_;
  bool hasAudio_ = false;
  bool hasVideo_ = false;
  QSize videoSize_;
  double duration_ = 0;
  gint64 durationQueriedAt_ = 0;    // monotonic microseconds
  bool durationDirty_ = false;      // the stream said its length changed
  bool durationEstimated_ = false;  // from size and bit rate: the stream has not told it yet
  double position_ = 0;             // the last position answered
  double anchorPosition_ = 0;       // the last position the pipeline gave, and when (0: none)
  gint64 anchorTime_ = 0;
  double rate_ = 1.0;
  bool ended_ = false;   // end of stream (or an error) seen since the last seek
  bool broken_ = false;  // an error stopped the stream: the pipeline is in NULL until reloaded
  bool playing_ = false;
  bool stale_ = false;  // the prerolled sound was made with old levels or rate
};

}  // namespace plinkora
