#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/Dialogs.h"
#include "common/ErrorReport.h"
#include "common/Wording.h"
#include "loudness/LoudnessGains.h"
#include "media/MediaObject.h"
#include "media/UpNext.h"
#include "playback/FolderShuffle.h"
#include "playback/ListEntry.h"
#include "playback/ListRound.h"
#include "playback/TrackSelector.h"

namespace plinkora {

class PathList;

// What the transport buttons show. Armed: the start button reads stop, but nothing was started
// (a start that ended at a message); the next Start/Stop returns to Idle.
enum class PlayState { Idle, Armed, Playing, Paused };

// The levels every newly opened file receives, in the media object's units.
struct PlayLevels {
  int volume = 0;      // 1/100 dB, -10000..0
  int balance = 0;     // -10000..10000
  double speed = 1.0;  // rate, 1.0 = normal
};

// The player: the media object, the choice of the next entry, the play state and the end of a
// track. It holds no widget; it reads the playable list it is given (entries 1-based, the current
// entry is its selection, which it moves). What it has to tell the user (a message, an error
// report) it signals (Told) and goes on: no command waits for a box. Its commands are the
// transport buttons', whichever front end asks for them (through the session); their errors are
// reported under the locations of the buttons (report_location::kStartStop and the others), so
// the reports read as they always have.
//
// A lost sound output is the media object's to bridge (it keeps the track's place and goes on
// once the output is back): it is no end of a track and no failure, and the play state stays. A
// start by the user (Start, Previous, Next, a click) that finds no output at all is told once in
// a box; a start by the end of a track never is.
//
// All calls and signals are on the UI thread. A command runs to its end before the next one. The
// end of a track is an event of the media object (nothing is polled); when the start it makes
// stops at a message, the next one is tried once that message has been answered, so a run of
// missing files shows one box at a time. The state always says what the buttons show.
class Transport : public QObject {
  Q_OBJECT

 public:
  Transport(PathList& playable, std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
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

  // Starts an entry of the playable list: the picked one, else by the play mode. goBack steps
  // back in order; fromNavigation means Previous or Next; automatic, the end of a track. Stops at
  // a message when the list is empty, the entry is empty or its file is missing.
  void StartTrack(bool goBack, bool fromNavigation, bool automatic = false);
  void StartStop();    // Start/Stop button
  void PauseResume();  // Pause/Resume button
  void Previous();     // Previous button
  void Next();         // Next button
  // An entry clicked in the file list (1-based): it plays at the next start, and this command
  // then acts as Start/Stop.
  void PickEntry(int position);
  // The next in-order start plays the current entry instead of moving on.
  void KeepCurrentEntry();
  void SetMode(PlayMode mode);
  // The playable list is being rebuilt: nothing is chosen to follow the playing track until it
  // has been; then the choice is made again from the new list.
  void PlayListRebuilding();
  void PlayListChanged();
  // Each is handed to the open file at once and to every file opened later.
  void SetVolume(int hundredthsDb);
  void SetBalance(int balance);
  void SetSpeed(double rate);

  // Shuffle each track once: with "Play randomly", the next entry comes from the shuffle round
  // (see ShuffleRound) instead of a free draw, and so does the choice made ahead. Off, the round
  // is dropped; on again, a new one begins.
  void SetShuffleEachOnce(bool on);
  bool ShufflesEachOnce() const { return shuffleEachOnce_; }
  const ShuffleRound& Round() const { return round_.Round(); }
  // A round kept from an earlier run takes the place of the round, unless one has begun in this
  // run or the choice is off; false when it was not taken.
  bool RestoreRound(RoundState state);

  // Shuffle whole folders: with "Play randomly", folders are picked at random and each plays
  // through in list order (see FolderShuffle); with shuffle each track once as well, each folder
  // once per round. Matched loudness then gives every file its folder's gain. Off, random play
  // goes on from the playing track.
  void SetShuffleFolders(bool on);
  bool ShufflesFolders() const { return shuffleFolders_; }
  const ShuffleRound& FolderRound() const { return folders_.Round(); }
  // As RestoreRound, for the round of folders.
  bool RestoreFolderRound(RoundState state);

  // Stop after this track: when the playing track ends, playback stops (Idle) and the mark is
  // cleared; nothing follows it without a gap. Next, Previous and Stop clear it too.
  void SetStopAfterTrack(bool on);
  bool StopsAfterTrack() const { return stopAfter_; }

  // The next Start (not Previous, Next or a picked entry) plays this entry from this position,
  // whatever the play mode; the entry is the current one meanwhile. Every start drops it; an entry
  // that is not listed changes nothing.
  void ResumeAt(const ResumePoint& point);
  const std::optional<ResumePoint>& PendingResume() const { return resume_; }
  // The entry playing or paused, and where it stands; none when nothing plays.
  std::optional<ResumePoint> PlayingPoint();

  // Moves the playing or paused track to the position (seconds, from 0); returns where it stands
  // then, as the media object answers. Nothing moves while the player is stopped.
  double Seek(double seconds);

  // Matched loudness: every file starts at the gain that `gains` works out for it (its own in
  // random play, its folder's in order); one whose gain is not known yet starts at the fallback
  // gain and keeps it to its end. The choice, on or off, takes effect from the next track: the
  // one playing keeps its level. `gains` is not owned and must outlive its use here; null: none.
  void SetLoudness(LoudnessGains* gains);
  void SetMatchLoudness(bool on);
  bool MatchesLoudness() const { return matchLoudness_; }

  // The end of the open track: the next entry starts. Does nothing when the player was stopped,
  // or while the message of the last try is not answered yet.
  void OnTrackEnded();
  // The entries chosen, while a track plays, to follow it without a gap, with their gains; the
  // media object holds a copy of it, but for files that went missing (their turn shows a box).
  const UpNext& Next() const { return upNext_; }
  // The entry chosen to follow the playing track; 0 when none is chosen.
  int ChosenAhead() const { return upNext_.Ahead().entry; }
  // The entry chosen to follow that one; 0 when none is chosen.
  int ChosenAfter() const { return upNext_.After().entry; }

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
  PlayMode Mode() const { return mode_; }
  bool KeepsCurrentEntry() const { return keepCurrentEntry_; }
  int PickedEntry() const { return pickedIndex_; }

 signals:
  void StateChanged(PlayState state);
  // A file was opened and started; the window shows its entry.
  void TrackStarted(const QString& fileName);
  // The open file's tags changed, or it has opened and its length is known.
  void TagsChanged();
  // The shuffle round changed (an entry played, the list was rebuilt, a new round began).
  void RoundChanged();
  // The round of folders changed, as above.
  void FolderRoundChanged();
  void StopAfterTrackChanged(bool on);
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
  // Matched loudness (TransportLoudness.cpp).
  bool Matching() const { return matchLoudness_ && gains_ != nullptr; }
  LoudnessGains::Kind GainKind() const;
  // The file's gain as known now; an unknown one is asked for, and nullopt.
  std::optional<double> KnownGain(const QString& file) const;
  // Queues the entries chosen to follow, with their gains (0 dB when not matching).
  void QueueAhead();
  // The entry chosen ahead is the one the media object holds queued: it has not started yet.
  bool AheadStillQueued() const;
  void OnGainKnown(const QString& path, LoudnessGains::Kind kind);
  // While nothing plays in order or with whole folders shuffled, the entry a start would play has
  // its gain worked out already (in random play the background measurement of the list gives
  // every file's own gain).
  void PrepareStart();
  // The entry a start plays (StartTrack's choice), and where in it; the choice made ahead is
  // not among them.
  int ChooseEntry(const TrackRequest& request, bool fromNavButton, bool automatic,
                  const std::optional<ResumePoint>& resume, double& startAt);
  bool UsesRound() const {
    return shuffleEachOnce_ && mode_ == PlayMode::Random && !shuffleFolders_;
  }
  bool UsesFolders() const { return shuffleFolders_ && mode_ == PlayMode::Random; }
  // Both ways of random play that follow what was heard learn of every start.
  void Played(int position);
  // A kept round into `round` (the round of tracks or of folders), which `matchAgain` has matched
  // with the list at its next use.
  bool RestoreInto(ShuffleRound& round, RoundState state, const std::function<void()>& matchAgain);
  // Tells listeners when either round changed since they were last told.
  void ReportRound();
  void SelectResumed();
  // The marked track has ended: stop, as the Stop button does.
  void StopAfterTheTrack();
  // Gapless changes. While a track plays, the entry that its end would start is chosen by the
  // same rules ahead of time and its file is queued in the media object. The choice is made
  // again whenever what it was made from changes, and used by the end-of-track step.
  TrackRequest AutomaticRequest() const;
  void ChooseAhead();
  void DropChoiceAhead();
  void OnMediaEnded();
  void OnNextStarted(const QString& fileName, int entry);
  // The sound output: a start that the user asked for while there is none is told once.
  void OnOutputChanged(bool available);
  void TellNoOutput();
  // A file whose decoder is missing: the package to install is told once per run, in a box when
  // the user started the file, else on stderr.
  void TellMissingDecoder(const QString& file, bool automatic);

  PathList& playable_;
  TrackSelector selector_;
  ListRound round_;
  FolderShuffle folders_;
  bool shuffleEachOnce_ = false;
  bool shuffleFolders_ = false;
  std::uint64_t roundReported_ = 0;  // the round's serial listeners were last told of
  std::uint64_t folderRoundReported_ = 0;
  bool stopAfter_ = false;
  std::optional<ResumePoint> resume_;
  std::unique_ptr<MediaObject> media_;
  PlayState state_ = PlayState::Idle;
  PlayMode mode_ = PlayMode::Neither;
  PlayLevels levels_;
  bool keepCurrentEntry_ = false;
  int pickedIndex_ = 0;
  quint64 startEpoch_ = 0;  // counts the starts: a message's answer knows whether one came since
  // The start whose message, told at the end of a track, is not answered yet (0: none): until it
  // is, or another start comes, the end of the track waits.
  quint64 waitingAnswerOf_ = 0;
  UpNext upNext_;              // what plays next: the one place that says it
  TrackRequest aheadRequest_;  // what the entry ahead was chosen from
  TrackRequest afterRequest_;  // what the entry after it was chosen from
  bool trackEnded_ = false;    // the media object reported the end; no track started since
  bool userStart_ = false;     // the user started a track that has not reached the output yet
  bool decoderTold_ = false;   // a missing decoder has been told in this run
  LoudnessGains* gains_ = nullptr;
  bool matchLoudness_ = false;
  bool aheadGainKnown_ = true;  // the files queued ahead got their own gains, not the fallback
};

}  // namespace plinkora
