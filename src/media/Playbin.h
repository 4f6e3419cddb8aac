#pragma once

#include <QtGui/qwindowdefs.h>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/Balance.h"
#include "media/BusInbox.h"
#include "media/GainStage.h"
#include "media/GstPtr.h"
#include "media/Handover.h"
#include "media/MediaSinks.h"
#include "media/OutputFormat.h"
#include "media/SampleJoins.h"
#include "media/Timeline.h"
#include "media/TrackTags.h"

namespace plinkora {

// What happened to a pipeline, in the order it happened; read by the owner on its thread.
struct PlaybinEvent {
  enum class Kind {
    Opened,
    OpenFailed,
    Ended,
    Failed,
    NextStarted,
    TagsChanged,
    OutputLost,  // the sound output refused or dropped the stream; Reconnect tries again
    OutputBack,  // a stream reached the output again after OutputLost
    Rebuilt      // the pipeline, rebuilt at its file (an error, a seek past a hand-over), is back
  };
  Kind kind;
  // OpenFailed, Failed, OutputLost: GStreamer's error text (may be empty); NextStarted: the path
  // now playing.
  QString text;
  int entry = 0;      // NextStarted: the owner's number for the entry it was chosen for
  double gainDb = 0;  // NextStarted: the gain it starts with
};

// One file in a playbin pipeline (see PlaybinBuild for its audio chain). Nothing it does waits
// for GStreamer: it starts the preroll and returns, and the pipeline tells when it is done.
//
// States: prerolling into PAUSED (Opened or OpenFailed follows), then open: held in PAUSED or
// running in PLAYING. A seek is a flushing seek that settles later, a change of rate likewise;
// Timeline answers for the position meanwhile. Rebuilt: after an error the pipeline stands in
// NULL, and the next Run or Seek prerolls it again from the start of the file; a seek made after
// the next file was handed over prerolls the open file again and then seeks (see Handover). What
// is asked meanwhile is done once it has prerolled.
//
// The sound output is not the file: an error of the audio sink itself (the sound server went
// away, or none runs) is OutputLost, neither OpenFailed nor Failed nor an end. The pipeline then
// waits, broken, and keeps its place: the position it had reached (frozen), whether it plays, the
// levels and the files to follow; Run, Hold and Seek only change what it keeps. A pipeline whose
// sink failed does not try its sink again, so the owner tries the output with a new pipeline for
// the same file that takes over that place (ContinueFrom): OutputBack follows once the output
// takes its stream (then Opened, for a file that had not opened yet), else OutputLost again.
//
// Gapless: a file chosen with Queue follows in the same pipeline (see Handover), behind the
// same audio chain, so the levels carry over; a file of another sample rate or channels is
// converted to the format the output opened with (see OutputFormat). MP3 encoder delay and padding
// named in a LAME/Xing header are cut by GStreamer's own parser and decoder (mpegaudioparse and
// mpg123audiodec), so the samples of one file meet those of the next.
//
// Threads and ownership: a Playbin and its pipeline belong to the thread that started it (the UI
// thread), which makes every call. GStreamer streams on threads of its own; what the owner must
// hear of waits in the BusInbox, which wakes the owner, until TakeEvents (or any query) handles
// it on the owner's thread. A preroll into PAUSED is started on GStreamer's own thread pool
// (gst_element_call_async), since the way there opens the file and connects to the sound server.
// The owner takes the pipeline down by destroying this object, which waits for the streaming
// threads: for one that is not open, use DisposeAside instead.
class Playbin {
 public:
  using Wake = BusInbox::Wake;

  // Builds the pipeline for a local file, left in NULL. Null when the file is not a regular file
  // (fifos and devices are never opened, so nothing can block on them) or an element is missing.
  // window 0 lets the video sink open its own window.
  static std::unique_ptr<Playbin> Make(const QString& path, const MediaSinks& sinks, WId window,
                                       Wake wake);
  // Starts the preroll, once, and returns; Opened or OpenFailed follows. The levels, the rate and
  // the file to follow may be set before: the first sound is then made with them.
  void Preroll();
  ~Playbin();
  Playbin(const Playbin&) = delete;
  Playbin& operator=(const Playbin&) = delete;

  // Opened has been reported: the streams and the length are known, and the calls below act.
  bool IsOpen() const { return opened_; }
  // On its way to PAUSED, at opening or rebuilt after an error: its streaming may be held up.
  bool Prerolling() const { return prerolling_; }
  // The owner has set the opened file going as it was asked to (or left it paused): what follows
  // it may be handed over from now on. Not before: playbin sets up the next file as soon as it
  // has its name, and set up while the pipeline changes state, the open file fails.
  void LetHandOver();
  // Nobody is woken any more and nothing waits for a choice: any thread may now take it down.
  void Orphan();
  // OutputLost was reported and no stream has reached the output since.
  bool WaitsForOutput() const { return outputLost_; }
  // For a new pipeline of the same file, before its preroll: takes over the place where `lost`
  // waits for the output (position, length, streams, whether it plays, the levels, the files to
  // follow, the tags) and starts the preroll that tries the output again. `lost` is left as it
  // was, to be taken down.
  void ContinueFrom(Playbin& lost);

  // For an open pipeline only, but for the levels, SetRate and Queue, which also serve one that
  // has not opened yet.
  void Run();   // to PLAYING
  void Hold();  // to PAUSED: stays prerolled and keeps its position
  double Position();
  double Duration();
  // Starts a flushing seek at the current rate and returns.
  void Seek(double seconds);
  double Rate() const { return rate_; }
  // Starts a flushing seek from the current position with the new rate; kept for the next start
  // when the stream is not playing.
  void SetRate(double rate);
  void SetGain(double gain);
  void SetPanorama(double panorama);
  // The open file's gain of matched loudness (linear), on top of SetGain's (see GainStage).
  void SetTrackGain(double gain);
  // The sound already made for the output was made with the old balance: while playing, it is
  // thrown away (a flushing seek where the stream is) so that the new one is heard at once.
  void HearLevelsNow();
  // The end watch. A sink that has played everything may wait for its clock in vain (it stalls
  // after the last sample now and then, more often right after a seek near the end), and no
  // end-of-stream comes. The owner looks at the stream once it should have ended, and again when
  // it asks, never at a steady pace.
  // Seconds from now until the stream should have played to its end; none while it does not play,
  // has ended, waits for its output, has no known length, or was found standing still short of
  // its last second (no end to look for until it moves again: a seek, a start).
  std::optional<double> EndDue();
  // A look at the position: when it has not moved since the last look at the same track, within
  // its last second, the stream has ended: Ended follows. True when it did.
  bool EndIfStalled();
  // The next look starts a new count: the stream was started, sought, or changed its rate.
  void ForgetLooks();

  bool HasAudio() const { return hasAudio_; }
  bool HasVideo() const { return hasVideo_; }
  QSize VideoSize() const { return videoSize_; }

  // The regular files to follow this one without a gap, each with its gain of matched loudness,
  // which takes over at its first sample, and the owner's entry (see Handover); empty: nothing
  // follows (the stream ends). A change after a file was already handed over makes its start
  // count as an end (Ended), so the owner's new choice is opened the ordinary way.
  void Queue(const UpNext& next) {
    handover_.Choose(next.Ahead());
    handover_.ChooseAfter(next.After());
  }
  // What is queued and has not started yet.
  UpNext Queued() const { return UpNext(handover_.Chosen(), handover_.ChosenAfter()); }
  // The events since the last call; handles what the pipeline said first.
  std::vector<PlaybinEvent> TakeEvents();
  // The tags read so far (they come while it prerolls and plays).
  const TrackTags& Tags() const { return tags_; }

 private:
  struct PrerollGate;
  explicit Playbin(gst::ElementPtr pipeline);
  void StartPreroll();
  static void PrerollOnPool(GstElement* pipeline, gpointer gate);
  bool SeekTo(double seconds);
  void Reload();
  // To NULL by way of READY, so that every streaming thread has stopped before the sink lets go
  // of its sound server connection: pulsesink frees its shared main loop on the way to NULL, and a
  // caps query that reaches it from a thread still running upstream would then abort.
  void TakeDown();
  void Rebuild(double seconds);
  void LevelsChanged();
  void ReadStreams();
  // PlaybinMessages.cpp: what the pipeline said.
  void Poll();
  void Handle(GstMessage* message);
  void HandlePrerolled();
  void HandleEnd(GstMessage* message);
  void HandleError(GstMessage* message);
  void HandleOutputError(const QString& text);
  void HandleStreamStart();

  const gst::ElementPtr pipeline_;
  std::string uri_;  // of the file playing (the pipeline's own "uri" names the next once handed)
  std::unique_ptr<Balance> balance_;
  gst::ElementPtr tempo_;
  double panoramaPosition_ = 0;        // as last set
  std::optional<double> gain_;         // as last set
  std::shared_ptr<PrerollGate> gate_;  // shared with the preroll's start on GStreamer's pool
  std::unique_ptr<BusInbox> inbox_;
  std::unique_ptr<GainStage> trackGain_;  // before handover_, which uses it
  std::unique_ptr<OutputFormat> outputFormat_;
  std::unique_ptr<SampleJoins> sampleJoins_;
  Handover handover_;
  Timeline timeline_;
  std::vector<PlaybinEvent> events_;
  TrackTags tags_;
  bool hasAudio_ = false;
  bool hasVideo_ = false;
  QSize videoSize_;

  double rate_ = 1.0;
  bool opened_ = false;      // prerolled once: Opened reported
  bool prerolling_ = false;  // a preroll into PAUSED is under way (the first, or after an error)
  bool started_ = false;     // a stream of this preroll has begun: the next one is a queued file
  guint32 prerollFrom_ = 0;  // its ASYNC_DONE comes with a later sequence number
  double reloadTarget_ = 0;  // where a rebuilt pipeline goes once it has prerolled
  guint32 seekFrom_ = 0;     // the last seek's sequence number: its ASYNC_DONE comes later
  bool endOwed_ = false;     // sent to the end while playing: its end-of-stream is still news
  bool playing_ = false;     // PLAYING was asked for
  bool broken_ = false;      // an error stopped the stream: the pipeline is in NULL until reloaded
  bool stale_ = false;       // the prerolled sound was made with old levels or rate
  bool failed_ = false;      // Failed was reported for this file
  gint64 lastLook_ = -1;     // the position at the last EndIfStalled, in ns
  bool standingShort_ = false;  // the last look found it still there, short of the last second
  bool outputLost_ = false;     // the output dropped the stream: broken_ until it takes one again
  double keptPosition_ = 0;     // where a stream lost by the output goes on
};

}  // namespace plinkora
