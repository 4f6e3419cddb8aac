#pragma once

#include <QSettings>
#include <QString>

#include <functional>

namespace plinkora {

// The per-user settings store: text values under application "Morvanta", section "Plinkora".
// On disk: $XDG_CONFIG_HOME/Morvanta/Morvanta.ini, group [Plinkora].
class SettingsStore {
 public:
  SettingsStore();
  // A store in the given INI file, for tests and tools.
  explicit SettingsStore(const QString& iniFile);

  QString GetSetting(const QString& key, const QString& defaultValue = {}) const;
  // Creates or overwrites the value and writes it through to disk.
  void SaveSetting(const QString& key, const QString& value);

  // False when the last write could not reach the disk (read-only or broken file).
  bool LastWriteSucceeded() const { return lastWriteOk_; }
  QString FileName() const { return settings_.fileName(); }

  // Called once per run, at the first write that cannot reach the disk, so the user hears about
  // it once instead of at every change. The program goes on with the values in memory.
  void OnFirstWriteFailure(std::function<void()> notify) {
    onFirstWriteFailure_ = std::move(notify);
  }

 private:
  mutable QSettings settings_;
  bool lastWriteOk_ = true;
  bool writeFailureTold_ = false;
  std::function<void()> onFirstWriteFailure_;
};

// The text that tells the user the settings cannot be saved.
QString SettingsNotSavedText(const QString& fileName);

}  // namespace plinkora
