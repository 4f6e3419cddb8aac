#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "media/UpNext.h"
#include "playback/NextEntry.h"
#include "playback/PlayListIndex.h"
#include "playback/PlayPlace.h"
#include "playback/RandomSource.h"

namespace plinkora {

class PathList;

// What a start plays: the entry, its file and where in it to begin (seconds).
struct Chosen {
  int entry = 0;  // 0: nothing (an empty list, or no current entry to play)
  QString file;
  double startAt = 0;
};

// Where play stands in the play list, and what plays next: the current entry, the rounds and
// the tracks heard, the user's marks (a picked entry, the current entry kept, a point to resume,
// stop after this track), the choices that steer it, and the entries chosen ahead to follow the
// playing track without a gap. Every choice is NextEntry's, made from the place kept here; a
// start (Take), the choice made ahead and the start a Start button would make (PeekStart) all
// take it from there, and the step that was chosen ahead is the one that plays when its turn
// comes.
//
// The play list belongs to the caller, which tells each change of it here, right after making it
// (Replacing before a change of the whole list, Replaced once it is whole again): the current
// entry, the rounds and the tracks heard survive every change; when the current entry leaves the
// list, the next entry in order is the one that followed it. Whatever the choice depended on
// goes with a change, and is chosen again.
//
// UI thread only, with the list, which must outlive it. Plays nothing itself: the player takes
// the entries and hands the media object what it says.
class PlayQueue : public QObject {
  Q_OBJECT

 public:
  PlayQueue(const PathList& list, std::unique_ptr<RandomSource> random, FileCheck exists,
            QObject* parent = nullptr);
  ~PlayQueue() override;

  // --- the choices ---
  const PlayRules& Rules() const { return rules_; }
  void SetMode(PlayMode mode);
  // Shuffle each track once: off, the rounds go; on, new ones begin, and the track playing
  // counts as played in them.
  void SetShuffleEachOnce(bool on);
  // Shuffle whole folders: the folder playing is where the folders begin.
  void SetShuffleFolders(bool on);
  // Stop after this track: while it is set nothing is chosen to follow the playing track.
  void SetStopAfterTrack(bool on);
  bool StopsAfterTrack() const { return stopAfter_; }

  // --- the user's marks ---
  // The entry (1-based) plays at the next start, whatever the mode; in order, play goes on from
  // it.
  void Pick(int position);
  int PickedEntry() const { return place_.picked; }
  // The next in-order start plays the current entry instead of moving on.
  void KeepCurrentEntry();
  bool KeepsCurrentEntry() const { return place_.keepCurrent; }
  // The next Start (not Previous, Next or a pick) plays this entry from this position; the entry
  // is the current one meanwhile. Every start drops it; an entry that is not listed changes
  // nothing.
  void ResumeAt(const ResumePoint& point);
  const std::optional<ResumePoint>& PendingResume() const { return place_.resume; }

  // --- the play list's changes ---
  void EntriesAdded(int at, int count);    // now at positions at .. at + count - 1
  void EntriesRemoved(int at, int count);  // were at positions at .. at + count - 1
  void EntriesSwapped(int a, int b);       // two entries traded places
  // A run of changes (a live update of many folders): what follows is chosen again once, at
  // its end.
  void BeginChanges() { ++changing_; }
  void EndChanges();
  // The whole list is being replaced (a rebuild): nothing is chosen ahead until it is whole
  // again. A second Replacing before Replaced (a rebuild dropped for another) changes nothing.
  void Replacing();
  void Replaced();

  // --- playing ---
  // A start: the entry the move plays, which becomes current. Nothing is chosen ahead any more
  // until the player says a track is under way again.
  Chosen Take(Move move);
  // Whether a track plays that something may follow without a gap: while it does, the entry to
  // follow it and the one after that are chosen ahead (see Ahead).
  void SetUnderway(bool underway);
  // The entry chosen ahead started without a gap: play stands there, and the entry after it
  // comes ahead. False (and nothing changes) when that entry was not the one chosen.
  bool AheadStarted(int entry, const QString& file);
  // The entries chosen ahead, with their files (gains 0: the player sets them); empty while no
  // track is under way or nothing may follow.
  const UpNext& Ahead() const { return ahead_; }
  // What a Start would play now; chosen once and kept for that Start, so that what it needs can
  // be made ready while nothing plays.
  Chosen PeekStart();

  int Current() const { return place_.current; }
  int ListCount() const { return index_.Count(); }
  // The entry at the current position; empty when there is none or it left the list.
  ListEntry CurrentEntry() const;

  // The rounds of "Shuffle Each Track Once", of tracks and of folders.
  const ShuffleRound& Round() const { return place_.round; }
  const ShuffleRound& FolderRound() const { return place_.folders.round; }
  // A round kept from an earlier run takes the place of the round, unless one has begun in this
  // run or the choice is off; false when it was not taken.
  bool RestoreRound(RoundState state);
  bool RestoreFolderRound(RoundState state);

 signals:
  // What plays next may have changed: the entries chosen ahead, or the start a Start would make.
  void NextChanged();
  // A round changed (an entry played, the list changed, a new round began).
  void RoundChanged();
  void FolderRoundChanged();
  void StopAfterTrackChanged(bool on);

 private:
  Step Decide(const PlayPlace& from, Move move);
  // The entry at a position plays, other than by a choice here: the rounds count it.
  void PlayedHere(int position);
  // Matches the rounds in use with the list, where either changed since.
  void Sync();
  // The list changed: its look-ups and the rounds' matches go.
  void ListChanged();
  // What the choices depended on changed: what was chosen goes, and is chosen again.
  void Changed();
  void ChooseAhead();
  void Commit(PlayPlace place);
  void ReportRounds();
  // Tells the look-up of what plays next, once it stands.
  void Publish();
  void SelectResumed();

  const PathList& list_;
  PlayListIndex index_;
  std::unique_ptr<RandomSource> random_;
  FileCheck exists_;
  PlayRules rules_;
  PlayPlace place_;
  bool roundMatched_ = false;
  bool folderRoundMatched_ = false;
  bool stopAfter_ = false;
  bool underway_ = false;
  bool replacing_ = false;
  int changing_ = 0;  // BeginChanges not ended yet
  bool changedMeanwhile_ = false;
  // The steps chosen ahead: the entry to follow the playing track, and the one after it.
  std::optional<Step> next_;
  std::optional<Step> afterNext_;
  std::optional<Step> start_;  // what a Start plays, once PeekStart asked
  UpNext ahead_;               // next_ and afterNext_ as the player takes them
  // While the list is replaced: the current entry, and the ones that followed it (text, copy).
  std::vector<std::pair<QString, int>> held_;
  std::uint64_t roundReported_ = 0;
  std::uint64_t folderRoundReported_ = 0;
};

}  // namespace plinkora
