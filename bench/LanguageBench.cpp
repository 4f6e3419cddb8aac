// Start-up in one language: the time from main() to the main window shown on the display, and
// the program's resident memory then. bench-language runs it in turns for English and German.
// Usage: bench_language [LANGUAGE]   (none: English); prints "<ms> <MiB>".
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>

#include "FakeGains.h"
#include "FakeMusic.h"
#include "PlaylistBench.h"
#include "app/QtDialogs.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "program/Program.h"

int main(int argc, char* argv[]) {
  const auto start = std::chrono::steady_clock::now();
  plinkora::Language language(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
  int ownArgc = 1;
  QApplication app(ownArgc, argv);
  language.InstallQtTranslations();
  QTemporaryDir config;
  plinkora::SettingsStore settings(config.filePath(QStringLiteral("plinkora.ini")));
  plinkora::QtDialogs dialogs;
  plinkora::Program program(
      {.session = {.settings = settings,
                   .programFolder = QCoreApplication::applicationDirPath(),
                   .makeMedia = [] { return std::make_unique<plinkora::test::FakeMusic>(); },
                   .makeLoudness = [] { return std::make_unique<plinkora::test::FakeGains>(); }},
       .dialogs = dialogs});
  plinkora::MainWindow& window = program.Window();
  dialogs.SetOwner(&window);
  program.Start();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 10000)) {
    std::fprintf(stderr, "bench_language: the window was not shown\n");
    return 1;
  }
  const std::chrono::duration<double, std::milli> shown = std::chrono::steady_clock::now() - start;
  std::printf("%.2f %.3f\n", shown.count(), plinkora::bench::ResidentMiB());
  return 0;
}
