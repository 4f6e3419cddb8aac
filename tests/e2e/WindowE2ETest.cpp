// The real program under the test bed: minimising into the tray and back, the saved lists at a
// signal's end, and the installed program.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "AppProcess.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

// True when `condition` stays false for the whole time.
bool StaysFalse(const std::function<bool()>& condition, int forMs) {
  return !WaitFor(condition, forMs);
}

class WindowE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    configHome = temp.filePath("config");
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
  }

  QString FindOwnWindow(const QString& titlePattern, bool onlyVisible) const {
    QStringList args{"search", "--all",     "--pid", QString::number(app->Pid()),
                     "--name", titlePattern};
    if (onlyVisible) {
      args.insert(1, "--onlyvisible");
    }
    QString out;
    AppProcess::Xdotool(args, &out);
    return out.section('\n', 0, 0).trimmed();
  }
  QString TrayIcon() const { return FindOwnWindow("^Notification area icon", true); }
  bool BalloonShown() const { return !FindOwnWindow("^Notification balloon", true).isEmpty(); }
  bool MainWindowMapped() const {
    QProcess info;
    info.start("xwininfo", {"-id", app->WindowId()});
    info.waitForFinished(5000);
    return info.readAllStandardOutput().contains("IsViewable");
  }
  bool ClickTrayIcon(const char* button) const {
    const QString icon = TrayIcon();
    // Not --sync: a move to where the pointer already is would wait for ever.
    return !icon.isEmpty() &&
           AppProcess::Xdotool({"mousemove", "--window", icon, "8", "8", "click", button});
  }

  QTemporaryDir temp;
  QString configHome;
  QString iniPath;
  std::optional<AppProcess> app;
};

TEST_F(WindowE2E, MinimiseHidesIntoTheTrayWithOneBalloonAndATrayClickBringsItBack) {
  app.emplace(PLINKORA_PROGRAM_DIR "/plinkora", configHome);
  ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  ASSERT_TRUE(WaitFor([&] { return !TrayIcon().isEmpty(); }, 5000)) << "no icon in the tray";

  ASSERT_TRUE(AppProcess::Xdotool({"windowminimize", app->WindowId()}));
  ASSERT_TRUE(WaitFor([&] { return !MainWindowMapped(); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return BalloonShown(); }, 3000)) << "the first minimise explains";
  EXPECT_TRUE(StaysFalse([&] { return MainWindowMapped(); }, 700)) << "the window came back";

  ASSERT_TRUE(ClickTrayIcon("1"));
  ASSERT_TRUE(WaitFor([&] { return MainWindowMapped(); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return !BalloonShown(); }, 3000));

  // The second minimise of the run hides the window without a balloon.
  ASSERT_TRUE(AppProcess::Xdotool({"windowminimize", app->WindowId()}));
  ASSERT_TRUE(WaitFor([&] { return !MainWindowMapped(); }, 5000));
  EXPECT_TRUE(StaysFalse([&] { return BalloonShown() || MainWindowMapped(); }, 1500));

  // The right button brings it back as well.
  ASSERT_TRUE(ClickTrayIcon("3"));
  EXPECT_TRUE(WaitFor([&] { return MainWindowMapped(); }, 5000));
  EXPECT_EQ(app->Stop(), 0);
}

TEST_F(WindowE2E, EachEndingSignalSavesTheListsBeforeTheProgramEnds) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    {
      // Stored the way a user's edits could leave them: the blank piece and the empty folder
      // piece are dropped at start-up, so what is read back must have been written at the end.
      SettingsStore ini(iniPath);
      ini.SaveSetting(settings_key::kFiles,
                      "  ||MySeparator12||/m/with blank.mp3||MySeparator12||/m/Ärger ♫.mp3");
      ini.SaveSetting(settings_key::kFolders, "/nowhere/a;;/nowhere/b;");
    }
    app.emplace(PLINKORA_PROGRAM_DIR "/plinkora", configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(app->Pid()), signal), 0);
    ASSERT_TRUE(WaitFor([&] { return !app->IsRunning(); }, 10000));
    EXPECT_EQ(app->Stop(), 0) << app->Log().toStdString();
    const SettingsStore ini(iniPath);
    EXPECT_EQ(ini.GetSetting(settings_key::kFiles),
              "/m/with blank.mp3||MySeparator12||/m/Ärger ♫.mp3||MySeparator12||");
    EXPECT_EQ(ini.GetSetting(settings_key::kFolders), "/nowhere/a;/nowhere/b;");
  }
}

TEST_F(WindowE2E, TheInstalledProgramRunsFromItsLinkAndIsInTheApplicationsMenu) {
  const QString prefix = temp.filePath("prefix");
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(PLINKORA_CMAKE_COMMAND, {"--install", PLINKORA_BINARY_DIR, "--prefix", prefix});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

  const QFileInfo link(prefix + "/bin/plinkora");
  EXPECT_TRUE(link.isSymLink());
  EXPECT_EQ(link.canonicalFilePath(),
            QFileInfo(prefix + "/lib/plinkora/plinkora").canonicalFilePath());
  for (const char* file :
       {"lib/plinkora/HAND-M.CUR", "lib/plinkora/drag.ico", "share/applications/plinkora.desktop",
        "share/icons/hicolor/16x16/apps/plinkora.png",
        "share/icons/hicolor/256x256/apps/plinkora.png",
        "share/metainfo/org.morvanta.Plinkora.metainfo.xml", "share/man/man1/plinkora.1.gz"}) {
    EXPECT_TRUE(QFileInfo(prefix + "/" + file).isFile()) << file;
  }
  QFile desktop(prefix + "/share/applications/plinkora.desktop");
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  const QByteArray entry = desktop.readAll();
  // "Open With Plinkora" in a file manager hands the files over as arguments.
  EXPECT_TRUE(entry.contains("\nExec=plinkora %F\n"));
  EXPECT_TRUE(entry.contains("\nTryExec=plinkora\n"));
  // It never offers a file the player then refuses: every format it takes from outside.
  const qsizetype types = entry.indexOf("\nMimeType=");
  ASSERT_GE(types, 0);
  const QByteArray mimeTypes = entry.mid(types + 1, entry.indexOf('\n', types + 1) - types - 1);
  for (const char* type :
       {"audio/mpeg;", "audio/flac;", "audio/ogg;", "audio/opus;", "audio/mp4;", "audio/x-wav;"}) {
    EXPECT_TRUE(mimeTypes.contains(type)) << type << " in " << mimeTypes.toStdString();
  }
  EXPECT_TRUE(entry.contains("\nIcon=plinkora\n"));

  app.emplace(prefix + "/bin/plinkora", configHome);
  ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  EXPECT_EQ(app->Stop(), 0) << app->Log().toStdString();
}

}  // namespace
}  // namespace plinkora::test
