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
  lastWriteOk_ = settings_.status() == QSettings::NoError;
}

}  // namespace plinkora
