#pragma once

#include <QSettings>
#include <QString>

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

 private:
  mutable QSettings settings_;
  bool lastWriteOk_ = true;
};

}  // namespace plinkora
