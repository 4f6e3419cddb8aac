/*
 * Tests SingleInstance, which lets one process hold a claim keyed by a settings-file path inside a
 * runtime folder. A later claim with the same key fails and makes the holder emit ShowRequested,
 * while a different key gets its own socket path. Ending the holder frees the claim, both by
 * destruction and by SIGKILL of a real program, whose leftover lock file and socket must not block
 * the next start.
 */
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include "desktop/SingleInstance.h"

namespace plinkora::test {
namespace {

using namespace std::chrono_literals;

// Each test gets its own temporary runtime folder, so its sockets and locks never meet those of
// other tests or of a running program.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(runtime.isValid()); }
  QTemporaryDir runtime;
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheRunningOneToShowAndStepsAside) {
  SingleInstance first(QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini"), runtime.path());
  ASSERT_TRUE(first.Claim());
  QSignalSpy shown(&first, &SingleInstance::ShowRequested);

  SingleInstance second(QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini"), runtime.path());
  EXPECT_FALSE(second.Claim(2s));
  // The wait spins the event loop for up to 5000 ms, which lets the first instance receive the
  // second's request.
  ASSERT_TRUE(shown.wait(5000));
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(SingleInstanceTest, PlayersOfDifferentSettingsStoresRunSideBySide) {
  SingleInstance first(QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini"), runtime.path());
  SingleInstance second(QStringLiteral("/tmp/other/Morvanta/Morvanta.ini"), runtime.path());
  EXPECT_TRUE(first.Claim());
  EXPECT_TRUE(second.Claim());
  // Two keys in the same runtime folder must map to distinct sockets, or the two claims above
  // would collide.
  EXPECT_NE(first.SocketPath(), second.SocketPath());
}

TEST_F(SingleInstanceTest, TheNextStartRunsOnceTheFirstHasEnded) {
  const QString key = QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini");
  {
    SingleInstance first(key, runtime.path());
    ASSERT_TRUE(first.Claim());
  }
  SingleInstance next(key, runtime.path());
  EXPECT_TRUE(next.Claim(1s));
  SingleInstance third(key, runtime.path());
  // Once next holds the claim, an instance with the same key is refused again.
  EXPECT_FALSE(third.Claim(1s));
}

// A player killed outright leaves its lock file and socket behind; the next start must run.
TEST_F(SingleInstanceTest, LeftoversOfAKilledPlayerDoNotBlockTheNextStart) {
  QTemporaryDir config;
  QProcess player;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));  // also runs without a session bus
  player.setProcessEnvironment(env);
  player.start(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), {});
  ASSERT_TRUE(player.waitForStarted(5000));

  // The same key the program uses: its settings file.
  const QString key = QDir(config.path()).filePath(QStringLiteral("Morvanta/Morvanta.ini"));
  SingleInstance probe(key, runtime.path());
  // The socket showing up is the sign that the started program holds its claim. Claiming before
  // that could succeed for the wrong reason.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(probe.SocketPath()); }, 10000));
  EXPECT_FALSE(probe.Claim(1s)) << "the running player was not found";

  ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
  ASSERT_TRUE(player.waitForFinished(5000));
  ASSERT_TRUE(QFileInfo::exists(probe.LockPath()));
  ASSERT_TRUE(QFileInfo::exists(probe.SocketPath()));

  SingleInstance next(key, runtime.path());
  EXPECT_TRUE(next.Claim(2s));
  SingleInstance later(key, runtime.path());
  // The spy is attached before later.Claim, so the request made during that call is not missed.
  QSignalSpy shown(&next, &SingleInstance::ShowRequested);
  EXPECT_FALSE(later.Claim(2s));
  EXPECT_TRUE(shown.wait(5000));
}

}  // namespace
}  // namespace plinkora::test
