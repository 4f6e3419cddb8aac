#pragma once

#include <QPoint>
#include <QString>

#include <random>

#include "AppProcess.h"
#include "PlayerWatch.h"
#include "SoakTree.h"

namespace plinkora::bench {

// The four ways a user moves from one track to another.
enum class Way { Hotkey, Button, Monitor, ListClick };
inline constexpr int kWayCount = 4;
const char* WayName(Way way);

// Drives the real program as a user does, from outside: system-wide hotkeys, clicks on its
// buttons and lists, its folder picker. Every change is confirmed by what the player then reports
// on the bus.
class SoakDriver {
 public:
  SoakDriver(test::AppProcess& app, PlayerWatch& watch, const SoakTree& tree)
      : app_(app), watch_(watch), tree_(tree) {}

  // One change of track by `way`; true once a track other than the one before plays (for a list
  // click: the clicked one).
  bool Change(Way way, std::mt19937& random);

  // "Add Folder(s)" with the folder typed into the picker.
  bool AddFolder(const QString& folder);
  // A double-click on the first entry of the folder list removes it.
  bool RemoveFirstFolder();
  // "Add Folder(s)" cancelled: the program rebuilds the play list all the same.
  bool Rescan();
  // A click on "Play randomly" or "Play in order".
  bool ChooseOrder(bool randomly);

  // Closes message boxes the program shows (OK / Enter) and pickers left open; how many.
  int CloseStrayWindows();

 private:
  bool Press(const QString& keys);
  bool StopIfPlaying(bool byHotkey);
  QString WaitForWindow(const QString& title, int timeoutMs);
  bool WaitForWindowGone(const QString& id, int timeoutMs);
  bool ClickFileRow(int row);

  test::AppProcess& app_;
  PlayerWatch& watch_;
  const SoakTree& tree_;
};

}  // namespace plinkora::bench
