#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "FakeDialogs.h"
#include "FakeMusic.h"
#include "FakeTrayPlatform.h"
#include "PlaylistBench.h"
#include "app/MainWindow.h"
#include "session/Session.h"

namespace plinkora::bench {

// The main window on the tests' fakes, shown, with its settings in `folder`.
struct BenchWindow {
  explicit BenchWindow(const QString& folder)
      : settings(folder + QStringLiteral("/bench.ini")),
        session({settings, folder, [] { return std::make_unique<test::FakeMusic>(); }}),
        form(session, dialogs,
             MainWindowServices{[] { return std::make_unique<test::FakeTrayPlatform>(); }}) {
    form.show();
  }
  // Lets the pickers' answers arrive, then serves the event loop until the list work has ended.
  void Settle() {
    dialogs.AnswerAll();
    while (!session.IsSettled()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  test::FakeDialogs dialogs;
  SettingsStore settings;
  Session session;
  MainWindow form;
};

// Draws offscreen when there is no display.
inline void UseOffscreenWithoutDisplay() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// Makes the tree of 20 files a folder (100,000 files in 5,000 folders unless told otherwise)
// under --root (or in `scratch`) and says so; returns its root and the number of files.
inline std::pair<QString, int> MakeBenchTree(const QApplication& app, const QTemporaryDir& scratch,
                                             int folders = 5000) {
  QCommandLineParser options;
  options.addOption({"root", "folder for the generated tree", "path"});
  options.process(app);
  const QString root =
      options.value("root").isEmpty() ? scratch.filePath("tree") : options.value("root");
  const int files = MakeMusicTree(root, folders, 20);
  std::printf("tree: %d MP3 files in %d folders at %s\n", files, folders, qPrintable(root));
  return {root, files};
}

}  // namespace plinkora::bench
