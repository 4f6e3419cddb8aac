#include "common/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/ProgramInfo.h"
#include "common/SettingsText.h"

namespace plinkora {

namespace {

// Qt writes one line per key and one per section header, with an empty line between two
// sections, each line ended by '\n' (values and keys never hold a bare line break).
qsizetype IniLineCount(const QStringList& keys) {
  QSet<QString> sections;
  for (const QString& key : keys) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    sections.insert(slash < 0 ? QString() : key.left(slash));
  }
  return keys.size() + sections.size() + std::max<qsizetype>(0, sections.size() - 1);
}

// The file holds all the lines it should: Qt's QSaveFile (6.4) commits a file whose last
// buffered bytes could not be written (a full disk, a file size limit), so a write that
// reports success may still have lost its end.
bool IsWhole(const QString& path, qsizetype lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  if (file.size() == 0) {
    return lines == 0;
  }
  const uchar* data = file.map(0, file.size());
  if (data == nullptr) {
    return false;
  }
  const auto* end = data + file.size();
  return end[-1] == '\n' && std::count(data, end, '\n') == lines;
}

// A second name for the file, without copying it; where the file system has no hard links, a
// copy written and checked in full.
bool Duplicate(const QString& from, const QString& to) {
  if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
    return true;
  }
  QFile source(from);
  QSaveFile copy(to);
  if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) {
    return false;
  }
  const QByteArray bytes = source.readAll();
  return copy.write(bytes) == bytes.size() && copy.flush() && copy.commit();
}

}  // namespace

SettingsFile::SettingsFile() : userScope_(true), fileName_(Open()->fileName()) {}

SettingsFile::SettingsFile(const QString& iniFile) : userScope_(false), fileName_(iniFile) {}

// A QSettings object belongs to one thread; each load makes its own. Objects on the same file
// share Qt's parsed copy of it, so this costs no second parse.
std::unique_ptr<QSettings> SettingsFile::Open() const {
  auto settings = userScope_
                      ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                    kSettingsApplication, kSettingsApplication)
                      : std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
  settings->beginGroup(kSettingsSection);
  return settings;
}

SettingsValues SettingsFile::Load() const {
  const auto settings = Open();
  SettingsValues values;
  for (const QString& key : settings->allKeys()) {
    values.insert(key, TextFromSettingsFile(settings->value(key).toString()));
  }
  return values;
}

// QSettings writes the new file beside the old one, under a name of its own: it merges the
// changes into what the file holds (a second name of the same file) and writes the whole to a
// new file it renames to that name. Only a new file checked to be whole is renamed over the
// old one, so a failure or a kill at any moment leaves the old file or the new one.
bool SettingsFile::Write(const SettingsValues& changes) {
  const QMutexLocker serialised(&writing_);
  // The folder is made on the first write, as QSettings makes it (~/.config/Morvanta on a first
  // start).
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  // The lock QSettings takes for this file too: one writer at a time across processes.
  QLockFile lock(fileName_ + QStringLiteral(".lock"));
  if (!lock.lock()) {
    return false;
  }
  const QString scratch = fileName_ + QStringLiteral(".new");
  QFile::remove(scratch);
  if (QFile::exists(fileName_) && !Duplicate(fileName_, scratch)) {
    QFile::remove(scratch);
    return false;
  }
  bool written = false;
  qsizetype lines = 0;
  {
    QSettings settings(scratch, QSettings::IniFormat);
    // No writing in place as a fallback: the scratch file is replaced whole or not at all.
    settings.setAtomicSyncRequired(true);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
      settings.setValue(kSettingsSection + QLatin1Char('/') + it.key(),
                        SettingsFileText(it.value()));
    }
    settings.sync();
    // A file that could be read but not parsed reports a format error; it is written anew,
    // whole, so only an access error means the values did not reach the disk.
    written = settings.status() != QSettings::AccessError;
    lines = IniLineCount(settings.allKeys());
  }
  if (!written || !IsWhole(scratch, lines) ||
      std::rename(QFile::encodeName(scratch).constData(),
                  QFile::encodeName(fileName_).constData()) != 0) {
    QFile::remove(scratch);
    return false;
  }
  return true;
}

}  // namespace plinkora
