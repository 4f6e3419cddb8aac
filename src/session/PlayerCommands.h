#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

#include "common/Commands.h"
#include "common/ErrorReport.h"
#include "playback/Transport.h"
#include "session/ListEdits.h"

namespace plinkora {

// The player's commands as the front ends give them: the transport commands, run as the buttons
// and hotkeys run them; a media player's play, pause and stop, which never meet a message where
// there is nothing to do; and files handed over from outside, which play at once.
//
// UI thread only; the player and the lists must outlive it.
class PlayerCommands {
 public:
  // `reports` takes the error reports of the commands.
  PlayerCommands(Transport& player, ListEdits& lists, ReportSink reports);

  // A transport command, reported as the hotkeys' own.
  void Run(Command command);
  void PickEntry(int position);
  // Play starts when stopped and resumes when paused; Pause pauses while playing; PlayPause
  // does the one or the other; Stop stops while playing or paused.
  void Play();
  void Pause();
  void PlayPause();
  void Stop();
  // Dropped onto the file list as a drop from a file manager would be (a folder adds its tree),
  // then the first audio file added plays, as a click on its entry would play it. Paths that
  // name nothing, and folders in which the drop would find no audio file, are left out with a
  // line on stderr; when nothing is left nothing changes. `finished` runs once it plays (at once
  // when nothing was left).
  void OpenAndPlay(const QStringList& paths, std::function<void()> finished);

 private:
  void PlayFrom(int firstAdded);

  Transport& player_;
  ListEdits& lists_;
  ReportSink reports_;
};

}  // namespace plinkora
