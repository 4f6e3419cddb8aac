// The real program killed without warning keeps what the user changed up to a second before.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "AppProcess.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

QString StoredFiles(const QString& iniPath) {
  return SettingsStore(iniPath).GetSetting(settings_key::kFiles);
}

TEST(CrashSafetyE2E, AReorderSurvivesSigkill) {
  if (!AppProcess::InTestbed()) {
    GTEST_SKIP() << "runs inside scripts/testbed";
  }
  QTemporaryDir temp;
  const QString configHome = temp.filePath("config");
  const QString ini = AppProcess::SettingsFile(configHome);
  ASSERT_FALSE(ini.isEmpty());
  SettingsStore(ini).SaveSetting(
      settings_key::kFiles, SavedListText({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, kFilesSeparator));

  AppProcess app(PLINKORA_PROGRAM_DIR "/plinkora", configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();

  // Drag the first entry slowly down over the other two rows: it walks to the end of the list.
  // The pauses keep the window system from folding the moves into one jump.
  QStringList drag{"mousemove", "--window", app.WindowId(), "60", "40", "mousedown", "1"};
  for (int y = 44; y <= 84; y += 4) {
    drag << "sleep"
         << "0.05"
         << "mousemove"
         << "--window" << app.WindowId() << "60" << QString::number(y);
  }
  drag << "sleep"
       << "0.05"
       << "mouseup"
       << "1";
  ASSERT_TRUE(AppProcess::Xdotool(drag));

  const QString reordered = SavedListText({"/m/b.mp3", "/m/c.mp3", "/m/a.mp3"}, kFilesSeparator);
  ASSERT_TRUE(WaitFor([&] { return StoredFiles(ini) == reordered; }, 5000))
      << StoredFiles(ini).toStdString() << "\n"
      << app.Log().toStdString();

  ASSERT_EQ(::kill(static_cast<pid_t>(app.Pid()), SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return !app.IsRunning(); }, 5000));
  EXPECT_EQ(StoredFiles(ini), reordered);
}

}  // namespace
}  // namespace plinkora::test
