#include "desktop/MprisRoot.h"

#include <QMetaObject>

#include "common/ProgramInfo.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/OpenedUri.h"

namespace plinkora {

MprisRoot::MprisRoot(QObject* object, DesktopPlayer& player)
    : QDBusAbstractAdaptor(object), player_(player) {}

QString MprisRoot::Identity() const {
  return kProductName;
}

QString MprisRoot::DesktopEntry() const {
  return QStringLiteral("plinkora");
}

QStringList MprisRoot::SupportedMimeTypes() const {
  return OpenedMimeTypes();
}

// The caller gets its answer at once; the window does the work on its next turn.
void MprisRoot::Raise() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Raise, Qt::QueuedConnection);
}

void MprisRoot::Quit() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Quit, Qt::QueuedConnection);
}

}  // namespace plinkora
