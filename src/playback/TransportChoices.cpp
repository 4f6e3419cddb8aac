// The player's choices beyond the play mode: shuffle each track once, stop after this track,
// resume where the user left off, and moving within the playing track.
#include <algorithm>

#include "playback/Transport.h"
#include "playlist/PathList.h"

namespace plinkora {

int Transport::ChooseEntry(const TrackRequest& request, bool fromNavButton, bool automatic,
                           const std::optional<ResumePoint>& resume, double& startAt) {
  int chosen = 0;
  if (request.picked == 0 && !fromNavButton && resume) {
    chosen = round_.PositionOf(resume->entry);
    startAt = chosen != 0 ? resume->seconds : 0;
  }
  if (chosen == 0 && UsesRound() && request.picked == 0) {
    return request.goBack ? round_.Previous() : round_.Next();
  }
  if (chosen == 0 && UsesFolders() && request.picked == 0) {
    // Start begins another folder; Previous, Next and the end of a track go on from this one.
    if (!fromNavButton && !automatic) {
      chosen = folders_.NewFolder(request.current);
    } else {
      chosen = request.goBack ? folders_.Previous(request.current) : folders_.Next(request.current);
    }
  }
  if (chosen == 0) {
    chosen = selector_.Choose(request);
  }
  Played(chosen);
  return chosen;
}

void Transport::Played(int position) {
  if (UsesRound()) {
    round_.Played(position);
  }
  if (UsesFolders()) {
    folders_.Played(position);
  }
}

void Transport::ReportRound() {
  const std::uint64_t serial = round_.Round().Serial();
  if (serial != roundReported_) {
    roundReported_ = serial;
    emit RoundChanged();
  }
  const std::uint64_t folderSerial = folders_.Round().Serial();
  if (folderSerial != folderRoundReported_) {
    folderRoundReported_ = folderSerial;
    emit FolderRoundChanged();
  }
}

void Transport::SetShuffleEachOnce(bool on) {
  if (shuffleEachOnce_ == on) {
    return;
  }
  shuffleEachOnce_ = on;
  round_.Round().Clear();
  round_.RoundChanged();
  folders_.SetRound(on);
  // The track playing counts as played in the new round.
  if (on && IsPlaying() && playable_.SelectedIndex() != 0) {
    Played(playable_.SelectedIndex());
  }
  ReportRound();
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
}

bool Transport::RestoreRound(RoundState state) {
  return RestoreInto(round_.Round(), std::move(state), [this] { round_.RoundChanged(); });
}

bool Transport::RestoreFolderRound(RoundState state) {
  return RestoreInto(folders_.Round(), std::move(state), [this] { folders_.RoundChanged(); });
}

bool Transport::RestoreInto(ShuffleRound& round, RoundState state,
                            const std::function<void()>& matchAgain) {
  if (!shuffleEachOnce_ || !round.IsEmpty()) {
    return false;
  }
  round.Restore(std::move(state));
  matchAgain();
  ReportRound();
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
  return true;
}

void Transport::SetShuffleFolders(bool on) {
  if (shuffleFolders_ == on) {
    return;
  }
  shuffleFolders_ = on;
  // The folder playing is where the folders begin.
  if (IsPlaying() && playable_.SelectedIndex() != 0) {
    Played(playable_.SelectedIndex());
  }
  ReportRound();
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
  PrepareStart();
}

void Transport::SetStopAfterTrack(bool on) {
  if (stopAfter_ == on) {
    return;
  }
  stopAfter_ = on;
  // The choice made ahead goes with the mark, and comes back without it.
  if (IsPlaying() && !trackEnded_) {
    ChooseAhead();
  }
  emit StopAfterTrackChanged(on);
}

void Transport::ResumeAt(const ResumePoint& point) {
  resume_ = point;
  SelectResumed();
}

void Transport::SelectResumed() {
  if (!resume_) {
    return;
  }
  if (const int position = round_.PositionOf(resume_->entry); position != 0) {
    playable_.Select(position);
  }
}

std::optional<ResumePoint> Transport::PlayingPoint() {
  if (!media_ || !IsPlaying() || media_->File().isEmpty()) {
    return std::nullopt;
  }
  const QString file = media_->File();
  // A rebuild may have moved the current entry away from the file that plays.
  const int current = playable_.SelectedIndex();
  ListEntry entry = playable_.Item(current) == file ? round_.EntryAt(current) : ListEntry{};
  if (entry.IsEmpty()) {
    entry = {file, 0};
  }
  return ResumePoint{entry, media_->Position()};
}

double Transport::Seek(double seconds) {
  if (!media_ || !IsPlaying()) {
    return Position();
  }
  media_->Seek(std::max(seconds, 0.0));
  return media_->Position();
}

}  // namespace plinkora
