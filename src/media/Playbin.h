#pragma once

#include <QtGui/qwindowdefs.h>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/GstPtr.h"
#include "media/TrackTags.h"

namespace plinkora {

// Where a pipeline sends its sound and pictures, in gst-launch syntax. Tests replace the audio
// sink ("fakesink sync=true"); the program uses the platform's defaults. An empty video sink
// leaves the choice to playbin, which makes one only for files with pictures (a video sink made
// up front would connect to the display for every MP3).
struct MediaSinks {
  QString audio = QStringLiteral("autoaudiosink");
  QString video;
};

// What happened to an open pipeline, in the order it happened; read by the owner on its thread.
struct PlaybinEvent {
  enum class Kind { Ended, Failed, NextStarted, TagsChanged };
  Kind kind;
  QString text;  // Failed: GStreamer's error text; NextStarted: the path of the file now playing
};

// One opened file: a playbin pipeline, prerolled in PAUSED, whose audio runs through the
// program's own chain (scaletempo keeps the pitch at other rates, audiopanorama sets the
// balance). It answers position and length the way the media object promises them: the length
// is known from the moment the file is open (estimated where the stream gives none yet), and
// once the stream has ended the position is exactly the length until the next seek.
//
// Gapless: a file queued with QueueNext follows in the same pipeline (playbin's about-to-finish),
// behind the same audio chain, so the levels carry over. MP3 encoder delay and padding named in
// a LAME/Xing header are cut by GStreamer's own parser and decoder (mpegaudioparse and
// mpg123audiodec), so the samples of one file meet those of the next.
//
// Threads and ownership: a Playbin and its pipeline belong to the thread that opened it (the UI
// thread). GStreamer streams on threads of its own; their bus messages wait on the pipeline's bus
// until one of this object's calls takes them (Poll), so they are all handled on the owning
// thread. Three things happen on streaming threads: the video sink's request for a window
// (answered with the handle fixed at opening); the messages the owner is told about (end of
// stream, errors, stream starts, tags), which the bus's sync handler moves into an inbox under
// `inboxLock_` before it calls `wake` (the owner then calls TakeEvents on its thread); and
// about-to-finish, which hands over the URI the owning thread chose beforehand, under
// `handover_`. Every wait is bounded.
class Playbin {
 public:
  // Called on a streaming thread; must be safe to call from any thread and must not block.
  using Wake = std::function<void()>;

  // Builds and prerolls the pipeline for a local file. Null when the file is not a regular file
  // (fifos and devices are never opened, so nothing can block on them), cannot be decoded, or
  // does not preroll within the time limit; `error` then holds GStreamer's text, if it gave one.
  // While it prerolls, the calling thread's Qt event loop is served at least every 20 ms (input
  // events stay queued), so a slow file never freezes the window. window 0 lets the video sink
  // open its own window.
  static std::unique_ptr<Playbin> Open(const QString& path, const MediaSinks& sinks, WId window,
                                       Wake wake = {}, QString* error = nullptr);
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

  // The regular file to follow this one without a gap; empty: nothing follows (the stream ends).
  // Only at normal speed: at another rate the stream ends and the owner opens the next file. A
  // change after the file was already handed over makes its start count as an end (Ended), so
  // the owner's new choice is opened the ordinary way.
  void QueueNext(const QString& path);
  QString QueuedNext() const;
  // The events since the last call; polls the bus first.
  std::vector<PlaybinEvent> TakeEvents();
  const TrackTags& Tags() const { return tags_; }

 private:
  Playbin(WId window, Wake wake) : window_(window), wake_(std::move(wake)) {}
  bool Build(const QString& path, const MediaSinks& sinks);
  bool Preroll(bool serveEvents = false);
  bool Reload();
  void LevelsChanged();
  void UpdatePanoramaPassthrough(double panorama);
  bool WaitUntilSettled(gint64 limitMicroseconds, bool serveEvents = false);
  bool SeekTo(double seconds);
  void Poll();
  void HandleInbox();
  void Handle(GstMessage* message);
  void HandleError(GstMessage* message);
  void HandleStreamStart();
  void HandleTags(GstMessage* message);
  void ReadStreams();
  void StartTrack();
  double EstimateDuration() const;
  bool QueryDuration(double& seconds) const;
  void ReleaseHandover();
  static void DisposeAside(std::unique_ptr<Playbin> graph);
  static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);
  static void OnAboutToFinish(GstElement* playbin, gpointer self);

  const WId window_;
  const Wake wake_;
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
  bool stale_ = false;   // the prerolled sound was made with old levels or rate
  bool opened_ = false;  // Open has finished: errors from now on are reported as Failed
  bool stuck_ = false;   // did not preroll in time: still on its way to PAUSED
  bool failed_ = false;  // Failed was reported for this file
  QString openError_;
  TrackTags tags_;
  std::vector<PlaybinEvent> events_;

  // End of stream, errors, stream starts and tags, taken off the bus by its sync handler.
  std::mutex inboxLock_;
  std::vector<gst::MessagePtr> inbox_;

  // The hand-over to about-to-finish. A short file is decoded to its end while it prerolls,
  // before its owner has chosen what follows: about-to-finish then waits (bounded) until the
  // choice is made, or until the owner seeks, stops or closes.
  mutable std::mutex handover_;
  std::condition_variable decidedChanged_;
  bool decided_ = false;  // the owner has said what follows (possibly nothing), or sought
  QString next_;          // the file to follow; empty: none
  std::string nextUri_;
  QString handedOver_;     // given to playbin, not yet started
  bool unwanted_ = false;  // the choice changed after handedOver_ was given
  bool flushing_ = false;  // a flushing seek is under way: what is handed over now is lost
  std::atomic<bool> normalRate_{true};
};

}  // namespace plinkora
