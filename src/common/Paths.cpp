/*
 * Path helpers that pass a path's bytes to the system and read its answers back as path texts.
 */
#include "common/Paths.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "common/PathText.h"

namespace plinkora {

bool PathExists(const QString& path) {
  if (path.isEmpty()) {
    return false;
  }
  struct stat info {};
  return ::stat(PathBytes(path).constData(), &info) == 0;
}

QString WorkingFolder() {
  // getcwd with a null buffer and size 0 allocates the text itself, and free releases it when the
  // pointer goes.
  const std::unique_ptr<char, decltype(&::free)> folder(::getcwd(nullptr, 0), &::free);
  return folder ? PathText(folder.get()) : QString();
}

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('/'))) {
    return folder + name;
  }
  return folder + QLatin1Char('/') + name;
}

QString UserStateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // An unset variable reads as empty, which is not absolute, so it falls back as well.
  if (!QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return JoinPath(base, QStringLiteral("plinkora"));
}

}  // namespace plinkora
