#include <QApplication>
#include <QDir>

#include "app/Form1.h"
#include "app/QtDialogs.h"
#include "app/ShutdownTriggers.h"
#include "common/SettingsStore.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/SingleInstance.h"
#include "media/clsMusic.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  plinkora::SettingsStore settings;
  // A second player would grab the same keys and overwrite the same lists: show the first one.
  plinkora::SingleInstance instance(settings.FileName());
  if (!instance.Claim()) {
    return 0;
  }
  plinkora::clsMusic::Initialize(&argc, &argv);
  plinkora::QtDialogs dialogs;
  plinkora::Form1 form({dialogs, settings, QDir::cleanPath(QCoreApplication::applicationDirPath()),
                        [] { return std::make_unique<plinkora::clsMusic>(); }});
  dialogs.SetOwner(&form);
  plinkora::DesktopIntegration desktop(form, instance);
  form.Form_Load();
  // Installed once the lists are restored, so an early signal never saves half-loaded lists.
  plinkora::ShutdownTriggers shutdownTriggers([&form] { form.Form_QueryUnload(); });
  return QApplication::exec();
}
