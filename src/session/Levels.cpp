/*
 * Keeps the volume slider's level in the settings and turns it into the player's volume in
 * hundredths of a decibel. Volume, balance and speed pass straight to the player. Each setter
 * emits Changed. Until a level is set or restored, the constructor gives the player the volume of
 * level 0, which is -10000.
 */
#include "session/Levels.h"

#include "common/ErrorReport.h"
#include "common/NumberText.h"
#include "common/Wording.h"

namespace plinkora {

Levels::Levels(SettingsStore& settings, Transport& player, QObject* parent)
    : QObject(parent), settings_(settings), player_(player) {
  player_.SetVolume(VolumeOfLevel(volumeLevel_));
}

int Levels::VolumeOfLevel(int level) {
  if (level == 0) {
    // Level 0 is its own case: by the formula it would give -1000, not this.
    return -10000;
  }
  if (level == 100) {
    return 0;
  }
  // For example, level 50 gives (50 - 100) x 10 = -500, and level 99 gives -10.
  return (level - 100) * 10;
}

void Levels::SetVolumeLevel(int level) {
  volumeLevel_ = level;
  settings_.SaveSetting(settings_key::kVolumeLevel, QString::number(level));
  player_.SetVolume(VolumeOfLevel(level));
  emit Changed();
}

void Levels::RestoreVolumeLevel() {
  const long long level =
      RoundHalfEven(LeadingNumber(settings_.GetSetting(settings_key::kVolumeLevel, "50")));
  // The stored text is rounded first and only then checked against 0..100, so the check applies to
  // the rounded number.
  if (level < 0 || level > 100) {
    throw Failure("Invalid property value");
  }
  SetVolumeLevel(static_cast<int>(level));
}

void Levels::SetVolume(int hundredthsDb) {
  player_.SetVolume(hundredthsDb);
  emit Changed();
}

void Levels::SetBalance(int balance) {
  player_.SetBalance(balance);
  emit Changed();
}

void Levels::SetSpeed(double rate) {
  player_.SetSpeed(rate);
  emit Changed();
}

}  // namespace plinkora
