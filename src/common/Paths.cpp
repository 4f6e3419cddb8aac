#include "common/Paths.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace plinkora {

bool PathExists(const QString& path) {
  if (path.isEmpty()) {
    return false;
  }
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('/'))) {
    return folder + name;
  }
  return folder + QLatin1Char('/') + name;
}

QString UserStateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return JoinPath(base, QStringLiteral("plinkora"));
}

}  // namespace plinkora
