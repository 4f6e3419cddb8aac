#pragma once

#include <QTimer>

#include <atomic>
#include <memory>

#include "media/MediaObject.h"
#include "media/MediaSinks.h"
#include "media/OpenRequests.h"
#include "media/OutputWatch.h"

namespace plinkora {

class Playbin;

// The media object on GStreamer: one playbin pipeline per opened file (see Playbin). Every call
// returns at once and never fails: a file that cannot be played leaves an empty object that
// answers zero.
//
// Opening is a state. Open starts the new file's preroll and returns; the object is
// opening until the pipeline has prerolled, has failed, or has not prerolled within 3 s, when it
// is given up (taken down on a thread of its own, so nothing waits for it) and the object stays
// empty. Either way Opened follows. While it opens, Play, Pause, Stop and Seek are remembered and
// done, in the order asked, as soon as the file is open; the levels and the queue go to the
// pipeline at once, which needs them before it is open: the preroll starts from the event loop,
// after the handler that called Open, so that the first sound is made at the levels set there, and
// a short file may be read to its end, where the hand-over looks for the file to follow, before it
// has opened. Reads answer what is known: File, State, the levels and Queued as asked, Tags as
// far as read; Position, duration, Width and Height 0, HasAudio and HasVideo false. A later Open
// discards the file that is still opening.
//
// A seek is under way until the pipeline has settled at its target; Position answers the target
// meanwhile.
//
// The sound output (see OutputAvailable): a file whose stream the output dropped, or that opens
// while no output takes it, waits where it is (a file that waits for the output while opening is
// not given up); OutputWatch says so once on stderr and tries again after a growing pause, and the
// stream goes on by itself once the output takes it. The program's own sink (MediaSinks) is the
// PulseAudio protocol's, which both PipeWire and the PulseAudio daemon speak, so that the output's
// failures are seen: a sink chosen for whatever is there would fall back to one that plays into
// nothing.
//
// The levels (Volume, Balance, Speed) belong to the open file: a new file starts at full volume,
// centre and normal speed, and calls before the first Open do nothing. A caller that
// keeps levels across files sets them after each Open; a queued file that follows
// without a gap keeps them. TrackGain too belongs to the open file and starts at 0 dB, but a
// queued file brings its own (see GainStage).
//
// Threads: every call on the UI thread. Signals come from a queued call that a streaming thread
// posts when the pipeline has news (no polling); GStreamer's error text for a file goes to stderr
// once. Nothing wakes the object at a steady pace while a track plays: its timers are single
// shots (the opening's limit, the balance's flush, the end watch, the output's retries), and
// they are its children. The object owns its pipeline, but for one given up or discarded while it
// opens, which the thread that takes it down owns from then on.
class GstreamerPlayer : public MediaObject {
  Q_OBJECT

 public:
  // Initialises GStreamer once for the program; without it every file stays empty.
  static void Initialize(int* argc, char*** argv);

  explicit GstreamerPlayer(MediaSinks sinks = {});
  ~GstreamerPlayer() override;

  int VideoWidth() const override;
  int VideoHeight() const override;
  void SetVideoWindow(WId window) override { window_ = window; }  // used by the next file opened
  WId VideoWindow() const override { return window_; }
  QString File() const override { return fileName_; }
  void Open(const QString& path) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Seek(double seconds) override;
  double Position() const override;
  MediaState State() const override;
  double Rate() const override;
  void SetRate(double rate) override;
  double Duration() const override;
  int Volume() const override;
  void SetVolume(int hundredthsDb) override;
  int Balance() const override;
  void SetBalance(int balance) override;
  bool HasAudio() const override { return hasAudio_; }
  bool HasVideo() const override { return hasVideo_; }
  void SetTrackGain(double decibels) override;
  double TrackGain() const override { return trackGain_; }
  void Queue(const UpNext& next) override;
  UpNext Queued() const override;
  TrackTags Tags() const override;
  bool OutputAvailable() const override { return output_.Available(); }
  QString MissingDecoder(const QString& path) const override;

 private:
  bool Opening() const { return opening_; }
  void Discard();
  void FinishOpening();
  void GiveUp(const QString& error);
  void Wake();     // any thread
  void Deliver();  // UI thread: handles what the pipeline reported and emits it
  void ReportError(const QString& error);
  void Reconnect();
  // Arms the end watch for where the stream now stands (a start, a seek, a new rate, a track
  // that followed): one look once the track should have ended, and more only while it has not.
  void WatchEnd();
  void LookAtEnd();
  bool Running() const;  // a file is open and playing: it has an end to watch for
  // The next look, `lateMs` after the track should have ended; none when that is unknown.
  void LookAfterEnd(int lateMs);
  void Hold(MediaState state, OpenRequests::Step whileOpening);
  void SetHasAudio(bool value) { hasAudio_ = value; }
  void SetHasVideo(bool value) { hasVideo_ = value; }

  MediaSinks sinks_;
  WId window_ = 0;
  QString fileName_;
  bool named_ = false;              // a file has been opened: the transport calls count
  std::unique_ptr<Playbin> graph_;  // null before the first file and for unplayable files
  bool opening_ = false;            // graph_ has not said yet whether it opens
  OpenRequests requests_;           // asked while the file opens
  QTimer openLimit_{this};          // a file that has not opened by then is given up
  QTimer endWatch_{this};        // while playing: once the track should have ended (see WatchEnd)
  QTimer balanceHeard_{this};    // a change of balance within it is heard at its end
  bool balancePending_ = false;  // the balance changed since the last flush
  int openSerial_ = 0;           // counts Open calls: a receiver may make one
  bool errorReported_ = false;   // the open file's error went to stderr
  std::atomic<bool> wakePosted_{false};
  bool hasAudio_ = false;
  bool hasVideo_ = false;
  MediaState state_ = MediaState::Stopped;  // what was last asked for
  int volume_ = 0;
  int balance_ = 0;
  double trackGain_ = 0;  // dB, of the open file
  OutputWatch output_{[this] { Reconnect(); }, this};
};

}  // namespace plinkora
