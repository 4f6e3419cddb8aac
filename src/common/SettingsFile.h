#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

class QSettings;

namespace plinkora {

// Text values of the program's section, by key.
using SettingsValues = QHash<QString, QString>;

// The INI file behind the settings store: reads the program's section whole and merges changes
// into it. A write replaces the file whole (a new file, synced and checked, then renamed over the
// old one), so a failure, a crash or a kill in the middle leaves the old file or the new one,
// never a part of either. Thread-safe: any thread may load or write; writes are serialised, also
// with other processes that write the file through QSettings. Every text comes back exactly as
// it was written, the stray bytes of path texts included (see SettingsText.h); only a lone
// surrogate that stands for no byte comes back as U+FFFD.
class SettingsFile {
 public:
  // The user's file: $XDG_CONFIG_HOME/Morvanta/Morvanta.ini (with the system-wide fallbacks that
  // QSettings reads for a user-scope file).
  SettingsFile();
  // The given INI file, for tests and tools.
  explicit SettingsFile(const QString& iniFile);

  QString FileName() const { return fileName_; }

  SettingsValues Load() const;
  // Merges the changes into the file, beside it under the file's name + ".new" first. False when
  // they did not reach the disk (the file is then as it was).
  bool Write(const SettingsValues& changes);

 private:
  std::unique_ptr<QSettings> Open() const;

  const bool userScope_;
  QString fileName_;
  QMutex writing_;
};

}  // namespace plinkora
