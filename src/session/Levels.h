#pragma once

#include <QObject>

#include "common/SettingsStore.h"
#include "playback/Transport.h"

namespace plinkora {

// The levels the user sets: the volume slider's level (kept in the settings as "Volume Level"),
// the volume, the balance and the speed, each handed to the player at once.
//
// UI thread only; the settings and the player must outlive it.
class Levels : public QObject {
  Q_OBJECT

 public:
  Levels(SettingsStore& settings, Transport& player, QObject* parent = nullptr);

  // The volume slider's position, 0 to 100.
  int VolumeLevel() const { return volumeLevel_; }
  // The volume slider: sets the volume and is saved.
  void SetVolumeLevel(int level);
  // Sets the level kept in the settings (50 when none is); throws Failure for one outside
  // 0..100.
  void RestoreVolumeLevel();
  void SetVolume(int hundredthsDb);
  void SetBalance(int balance);
  void SetSpeed(double rate);

  // The volume of a volume slider position: 0 is silence, 100 full, otherwise (v - 100) x 10.
  static int VolumeOfLevel(int level);

 signals:
  // The volume level, the volume, the balance or the speed changed.
  void Changed();

 private:
  SettingsStore& settings_;
  Transport& player_;
  int volumeLevel_ = 0;
};

}  // namespace plinkora
