#include "common/SettingsStore.h"

#include "common/ProgramInfo.h"

namespace plinkora {

SettingsStore::SettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, kSettingsApplication,
                kSettingsApplication) {}

SettingsStore::SettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

QString SettingsStore::GetSetting(const QString& key, const QString& defaultValue) const {
  return settings_.value(kSettingsSection + QLatin1Char('/') + key, defaultValue).toString();
}

void SettingsStore::SaveSetting(const QString& key, const QString& value) {
  settings_.setValue(kSettingsSection + QLatin1Char('/') + key, value);
  settings_.sync();
  // A file that could be read but not parsed reports a format error; it is written anew, whole,
  // so only an access error means the value did not reach the disk.
  lastWriteOk_ = settings_.status() != QSettings::AccessError;
  if (!lastWriteOk_ && !writeFailureTold_) {
    writeFailureTold_ = true;
    if (onFirstWriteFailure_) {
      onFirstWriteFailure_();
    }
  }
}

QString SettingsNotSavedText(const QString& fileName) {
  return QStringLiteral(
             "Your settings cannot be saved to %1.\r\nPlinkora goes on with them for "
             "this run, but your lists and choices will not be there next time.")
      .arg(fileName);
}

}  // namespace plinkora
