// Start-up in one language: the time from main() to the main window shown on the display, and
// the program's resident memory then. bench-language runs it in turns for English and German.
// Usage: bench_language [LANGUAGE]   (none: English); prints "<ms> <kB>".
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>

#include "FakeGains.h"
#include "FakeMusic.h"
#include "app/MainWindow.h"
#include "app/QtDialogs.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "session/Session.h"

namespace {

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto start = std::chrono::steady_clock::now();
  plinkora::Language language(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
  int ownArgc = 1;
  QApplication app(ownArgc, argv);
  language.InstallQtTranslations();
  QTemporaryDir config;
  plinkora::SettingsStore settings(config.filePath(QStringLiteral("plinkora.ini")));
  plinkora::QtDialogs dialogs;
  plinkora::Session session(
      {.settings = settings,
       .programFolder = QCoreApplication::applicationDirPath(),
       .makeMedia = [] { return std::make_unique<plinkora::test::FakeMusic>(); },
       .makeLoudness = [] { return std::make_unique<plinkora::test::FakeGains>(); }});
  plinkora::MainWindow window(session, dialogs);
  dialogs.SetOwner(&window);
  window.Load();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 10000)) {
    std::fprintf(stderr, "bench_language: the window was not shown\n");
    return 1;
  }
  const std::chrono::duration<double, std::milli> shown = std::chrono::steady_clock::now() - start;
  std::printf("%.2f %ld\n", shown.count(), ResidentKilobytes());
  return 0;
}
