#include <QApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <vector>

#include "app/QtDialogs.h"
#include "common/Language.h"
#include "common/Paths.h"
#include "common/SettingsStore.h"
#include "loudness/Loudness.h"
#include "media/GstreamerPlayer.h"
#include "program/LoudnessCommand.h"
#include "program/Program.h"
#include "program/ShutdownTriggers.h"
#include "remote/CommandLine.h"
#include "remote/Launcher.h"
#include "remote/SingleInstance.h"

int main(int argc, char* argv[]) {
  // The desktop's language, before anything is said (--help and the command line's messages too).
  plinkora::Language language(plinkora::PickLanguage(QLocale::system().uiLanguages()));
  // The arguments are the program's own (none are Qt's or GStreamer's), read before any window
  // system is needed, so --help and the remote commands work anywhere.
  const std::vector<QByteArray> arguments(argv + std::min(argc, 1), argv + argc);
  const plinkora::CommandLine commandLine =
      plinkora::ParseCommandLine(arguments, plinkora::WorkingFolder());
  // The measuring needs no display and no player: it runs beside a running one.
  if (commandLine.action == plinkora::CommandLine::Action::MeasureLoudness) {
    return plinkora::RunLoudnessCommand(commandLine);
  }
  QStringList files;
  if (const auto exitCode = plinkora::ActBeforePlayer(commandLine, files)) {
    return *exitCode;
  }
  int ownArgc = std::min(argc, 1);
  QApplication app(ownArgc, argv);
  language.InstallQtTranslations();
  // The program ends through its shut-down, which saves the lists first, not when its window
  // goes.
  QApplication::setQuitOnLastWindowClosed(false);
  plinkora::SettingsStore settings;
  // A second player would grab the same keys and overwrite the same lists: hand the first one
  // the request (show the window, or take the files) instead.
  plinkora::SingleInstance instance(settings.FileName());
  if (!instance.Claim(std::chrono::seconds(5), files.isEmpty()
                                                   ? plinkora::RemoteRequest::Show()
                                                   : plinkora::RemoteRequest::Open(files))) {
    return 0;
  }
  plinkora::GstreamerPlayer::Initialize(&ownArgc, &argv);
  plinkora::QtDialogs dialogs;
  plinkora::Program program(
      {.session = {.settings = settings,
                   .programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath()),
                   .makeMedia = [] { return std::make_unique<plinkora::GstreamerPlayer>(); },
                   .makeLoudness = [] { return std::make_unique<plinkora::Loudness>(); }},
       .dialogs = dialogs,
       .instance = &instance});
  dialogs.SetOwner(&program.Window());
  program.Start();
  // Installed once the lists are restored, so an early signal never saves half-loaded lists.
  plinkora::ShutdownTriggers shutdownTriggers([&program] { program.ShutDown(); });
  program.Open(files);
  const int code = QApplication::exec();
  // The event loop ended before the shut-down did (the session manager quit the program).
  program.FinishShutDown();
  return code;
}
