#pragma once

#include <chrono>

#include "common/Dialogs.h"
#include "common/ErrorReport.h"
#include "playlist/EventLoopYield.h"
#include "playlist/PathList.h"

namespace plinkora {

// Derives the play list from the chosen files and the chosen folders: the play list holds the
// chosen files, in order, one for one (so entry i of the files is entry i of the play list),
// then the MP3 files of every chosen folder's tree, breadth-first by folder level, folders and
// files in name order. Names that begin with "~" and plain hidden files are left out; entries
// that are empty, files or missing add nothing. Nothing is sorted across folders and nothing is
// de-duplicated; every tree is read afresh.
//
// The walk yields to the event loop, so handlers run in between and may ask for another
// rebuild. Rebuilds run one at a time: a request made while one runs makes the running one go
// again when it ends, so every request is followed by a rebuild over the lists as they are then.
class PlayListRebuild {
 public:
  PlayListRebuild(Dialogs& dialogs, const PathList& files, const PathList& folders,
                  PathList& playList)
      : dialogs_(dialogs), files_(files), folders_(folders), playList_(playList) {}

  bool IsRunning() const { return running_; }

  // Rebuilds now, failures reported through trap, and again for as long as requests came in
  // meanwhile. Called while a rebuild runs, it only asks that one to go again and returns.
  void Run(Trap& trap);

  // How often the walk serves the event loop at most (tests and benchmarks).
  void SetYieldInterval(std::chrono::milliseconds interval) { yieldInterval_ = interval; }

 private:
  void RunOnce(Trap& trap);

  Dialogs& dialogs_;
  const PathList& files_;
  const PathList& folders_;
  PathList& playList_;
  std::chrono::milliseconds yieldInterval_ = EventLoopYield::kDefaultInterval;
  bool running_ = false;
  bool again_ = false;
};

}  // namespace plinkora
