#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/Dialogs.h"
#include "common/ErrorReport.h"
#include "common/Wording.h"
#include "media/MediaObject.h"
#include "playback/ListEntry.h"
#include "playback/PlayQueue.h"
#include "playback/TrackGains.h"

namespace plinkora {

// What the transport buttons show. Armed: the start button reads stop, but nothing was started
// (a start that ended at a message); the next Start/Stop returns to Idle.
enum class PlayState { Idle, Armed, Playing, Paused };

// The levels every newly opened file receives, in the media object's units.
struct PlayLevels {
  int volume = 0;      // 1/100 dB, -10000..0
  int balance = 0;     // -10000..10000
  double speed = 1.0;  // rate, 1.0 = normal
};

// The player: carries the transport commands to the media object and its answers back. What
// plays is the queue's to say (PlayQueue); the transport starts it, hands the media object what
// the queue chose to follow (with the gains of matched loudness, TrackGains), and keeps the play
// state the buttons show. What it has to tell the user (a message, an error report) it signals
// (Told) and goes on: no command waits for a box. Its errors are reported under the locations of
// the buttons (report_location::kStartStop and the others), so the reports read as they always
// have.
//
// A lost sound output is the media object's to bridge (it keeps the track's place and goes on
// once the output is back): it is no end of a track and no failure, and the play state stays. A
// start by the user (Start, Previous, Next, a click) that finds no output at all is told once in
// a box; a start by the end of a track never is.
//
// All calls and signals are on the UI thread. A command runs to its end before the next one. The
// end of a track is an event of the media object (nothing is polled); when the start it makes
// stops at a message, the next one is tried once that message has been answered, so a run of
// missing files shows one box at a time. The state always says what the buttons show. The queue
// and the gains must outlive the transport.
class Transport : public QObject {
  Q_OBJECT

 public:
  Transport(PlayQueue& queue, TrackGains& gains, QObject* parent = nullptr);
  ~Transport() override;

  // Takes the media object; the levels reach it with the next level set or file opened.
  void SetMedia(std::unique_ptr<MediaObject> music);
  // Lets the media object go (the pipeline goes down).
  void ReleaseMedia();
  // Stops the sound at once, leaving the play state as it is: the program is closing.
  void Silence();
  bool HasMedia() const { return media_ != nullptr; }
  // The media object; throws Failure when there is none.
  MediaObject& Media();

  // Starts the entry that the queue chooses for the move. Stops at a message when the list is
  // empty, the entry is empty or its file is missing.
  void StartTrack(Move move);
  void StartStop();    // Start/Stop button
  void PauseResume();  // Pause/Resume button
  void Previous();     // Previous button
  void Next();         // Next button
  // An entry clicked in the file list (1-based): it plays at the next start, and this command
  // then acts as Start/Stop.
  void PickEntry(int position);
  // Files that may go from the play list by themselves (those of followed folders): one that is
  // missing when the end of a track comes to it is passed over without a box, as it will leave
  // the list. Empty: none may.
  void SetMayGo(std::function<bool(const QString& file)> mayGo) { mayGo_ = std::move(mayGo); }
  // Each is handed to the open file at once and to every file opened later.
  void SetVolume(int hundredthsDb);
  void SetBalance(int balance);
  void SetSpeed(double rate);

  // The entry playing or paused, and where it stands; none when nothing plays.
  std::optional<ResumePoint> PlayingPoint() const;
  // Moves the playing or paused track to the position (seconds, from 0); returns where it stands
  // then, as the media object answers. Nothing moves while the player is stopped.
  double Seek(double seconds);

  // The end of the open track: the next entry starts, or the player stops after the marked
  // track. Does nothing when the player was stopped, or while the message of the last try is not
  // answered yet.
  void OnTrackEnded();

  PlayState State() const { return state_; }
  bool IsPlaying() const { return state_ == PlayState::Playing || state_ == PlayState::Paused; }
  // The file open in the media object; empty when none is.
  QString CurrentFile() const;
  // The open file's length in seconds, and its tags as far as read; 0 and none when none is open.
  double Length() const;
  TrackTags Tags() const;
  // Where the open track stands, in seconds; 0 when none is open.
  double Position() const;
  const PlayLevels& Levels() const { return levels_; }

 signals:
  void StateChanged(PlayState state);
  // A file was opened and started; the window shows its entry.
  void TrackStarted(const QString& fileName);
  // The open file's tags changed, or it has opened and its length is known.
  void TagsChanged();
  // Something to tell the user: a message or an error report. The player has gone on already.
  void Told(const Notice& notice);

 private:
  void SetState(PlayState state);
  // The error reports of the commands, as notices.
  ReportSink Reports();
  // A message; one of an automatic start tries the end of the track again once it is answered.
  void Tell(const Text& words, bool automatic);
  // The buttons read stop and pause: playing if a track was started, else armed.
  void ShowStopAndPause();
  // The levels, and the gain of matched loudness, of the file just opened.
  void ApplyLevels();
  // What plays next changed: while a track plays, the media object takes it; while nothing does,
  // the gain of what a start would play is made ready.
  void OnNextChanged();
  // Hands the media object what the queue chose to follow, but for files it could not play in
  // the middle of a join (missing, or without their decoder): their turn shows what is wrong.
  void HandOverAhead();
  // The entry chosen ahead is the one the media object holds queued: it has not started yet.
  bool AheadStillQueued() const;
  void OnGainKnown(const QString& path, LoudnessGains::Kind kind);
  void PrepareStart();
  // The marked track has ended: stop, as the Stop button does.
  void StopAfterTheTrack();
  void OnMediaEnded();
  void OnNextStarted(const QString& fileName, int entry);
  // The sound output: a start that the user asked for while there is none is told once.
  void OnOutputChanged(bool available);
  void TellNoOutput();
  // A file whose decoder is missing: the package to install is told once per run, in a box when
  // the user started the file, else on stderr.
  void TellMissingDecoder(const QString& file, bool automatic);
  // Whether the file can follow in the middle of a join.
  bool Joinable(const QString& file) const;

  PlayQueue& queue_;
  TrackGains& gains_;
  std::function<bool(const QString& file)> mayGo_;
  std::unique_ptr<MediaObject> media_;
  PlayState state_ = PlayState::Idle;
  PlayLevels levels_;
  quint64 startEpoch_ = 0;  // counts the starts: a message's answer knows whether one came since
  // The start whose message, told at the end of a track, is not answered yet (0: none): until it
  // is, or another start comes, the end of the track waits.
  quint64 waitingAnswerOf_ = 0;
  bool starting_ = false;       // a start is choosing its entry
  bool trackEnded_ = false;     // the media object reported the end; no track started since
  bool userStart_ = false;      // the user started a track that has not reached the output yet
  bool decoderTold_ = false;    // a missing decoder has been told in this run
  bool aheadGainKnown_ = true;  // the files queued ahead got their own gains, not the fallback
};

}  // namespace plinkora
