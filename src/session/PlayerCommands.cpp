/*
 * Turns the front ends' commands into Transport calls. Run wraps each transport command in a Trap
 * reporting at the hotkey location. Play, Pause, PlayPause and Stop read the PlayState first and
 * issue zero, one or two Runs. OpenAndPlay filters the paths, hands them to the list edits and,
 * once they are added, starts from the first playable file.
 */
#include "session/PlayerCommands.h"

#include <cstdio>
#include <utility>

#include "common/Wording.h"
#include "playlist/FileChecks.h"

namespace plinkora {

PlayerCommands::PlayerCommands(Transport& player, ListEdits& lists, ReportSink reports)
    : player_(player), lists_(lists), reports_(std::move(reports)) {}

void PlayerCommands::Run(Command command) {
  // Each command runs inside the trap, so its error reports go to `reports_` with the hotkey
  // location.
  Trap trap(reports_, Trap::WindowLocation(report_location::kHotkey));
  trap([&] {
    switch (command) {
      case Command::StartStop:
        player_.StartStop();
        break;
      case Command::PauseResume:
        player_.PauseResume();
        break;
      case Command::Previous:
        player_.Previous();
        break;
      case Command::Next:
        player_.Next();
        break;
    }
  });
}

void PlayerCommands::PickEntry(int position) {
  player_.PickEntry(position);
}

void PlayerCommands::Play() {
  switch (player_.State()) {
    case PlayState::Playing:
      return;
    case PlayState::Paused:
      Run(Command::PauseResume);
      return;
    case PlayState::Armed:
      // A start that ended at a message left the button on stop: one press brings it back to
      // idle, the next one starts.
      Run(Command::StartStop);
      Run(Command::StartStop);
      return;
    case PlayState::Idle:
      Run(Command::StartStop);
      return;
  }
}

void PlayerCommands::Pause() {
  if (player_.State() == PlayState::Playing) {
    Run(Command::PauseResume);
  }
}

void PlayerCommands::PlayPause() {
  if (player_.State() == PlayState::Playing) {
    Pause();
  } else {
    Play();
  }
}

void PlayerCommands::Stop() {
  // From Paused or Armed one StartStop is issued, as from Playing.
  if (player_.State() != PlayState::Idle) {
    Run(Command::StartStop);
  }
}

void PlayerCommands::OpenAndPlay(const QStringList& paths, std::function<void()> finished) {
  QStringList leftOut;
  // `leftOut` gets one line for each path dropped; each is written to stderr below.
  const QStringList usable = ExistingPaths(paths, leftOut);
  for (const QString& line : leftOut) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
  }
  if (usable.isEmpty()) {
    if (finished) {
      finished();
    }
    return;
  }
  lists_.Open(usable, [this, finished = std::move(finished)](int firstAdded) {
    // A `firstAdded` of 0 skips playing, but `finished` still runs.
    if (firstAdded != 0) {
      PlayFrom(firstAdded);
    }
    if (finished) {
      finished();
    }
  });
}

// Plays the first playable file added, as a click on its entry would.
void PlayerCommands::PlayFrom(int firstAdded) {
  if (player_.State() != PlayState::Idle) {
    player_.StartStop();  // a click on the list while playing would only stop
  }
  PathList& files = lists_.Files();
  int first = firstAdded;
  const AudioFiles playable = AudioFiles::AllFormats();
  // Indexes are 1-based up to Count. Example: `firstAdded` 3, entry 3 not audio, entry 4 audio: 4
  // is selected. With no playable entry, `first` stays `firstAdded`.
  for (int index = firstAdded; index <= files.Count(); ++index) {
    if (playable.TakesPath(files.Item(index))) {
      first = index;
      break;
    }
  }
  files.Select(first);
  // Only a selection that took (index above 0) is picked.
  if (files.SelectedIndex() > 0) {
    PickEntry(files.SelectedIndex());
  }
}

}  // namespace plinkora
