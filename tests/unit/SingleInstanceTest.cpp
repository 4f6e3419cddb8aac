/*
 * Exercises SingleInstance, which gives one player per settings-file key a lock file and a local
 * socket under a runtime directory. Claim succeeds for the first holder; a later Claim on the same
 * key returns false after passing its request to the holder, which emits ShowRequested,
 * CommandRequested or OpenRequested. SendToRunning delivers a request without ever taking the key.
 * The tests cover release on destruction, leftovers of a killed process, malformed input on the
 * socket, and refusal of a peer that runs as another user.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/PathText.h"
#include "remote/SingleInstance.h"

namespace plinkora::test {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh temporary runtime directory, so lock files and sockets of one test cannot
// reach another.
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
  // Given no request, the losing Claim still reaches first as a show request, so shown fires
  // exactly once.
  EXPECT_FALSE(second.Claim(2s));
  ASSERT_TRUE(shown.wait(5000));
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(SingleInstanceTest, PlayersOfDifferentSettingsStoresRunSideBySide) {
  SingleInstance first(QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini"), runtime.path());
  // The key is the settings path, so a different path gives a different socket under the same
  // runtime directory and both claims succeed.
  SingleInstance second(QStringLiteral("/tmp/other/Morvanta/Morvanta.ini"), runtime.path());
  EXPECT_TRUE(first.Claim());
  EXPECT_TRUE(second.Claim());
  EXPECT_NE(first.SocketPath(), second.SocketPath());
}

TEST_F(SingleInstanceTest, TheNextStartRunsOnceTheFirstHasEnded) {
  const QString key = QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini");
  {
    // Leaving this scope destroys first, which has to give the key up for next to claim it.
    SingleInstance first(key, runtime.path());
    ASSERT_TRUE(first.Claim());
  }
  SingleInstance next(key, runtime.path());
  EXPECT_TRUE(next.Claim(1s));
  // A failing third proves next really holds the key.
  SingleInstance third(key, runtime.path());
  EXPECT_FALSE(third.Claim(1s));
}

// A player killed outright leaves its lock file and socket behind; the next start must run.
TEST_F(SingleInstanceTest, LeftoversOfAKilledPlayerDoNotBlockTheNextStart) {
  // A fresh config directory makes the child's settings path, and so its key, known to the test.
  QTemporaryDir config;
  QProcess player;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  // The offscreen platform lets the child start its windows without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));  // also runs without a session bus
  player.setProcessEnvironment(env);
  player.start(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), {});
  ASSERT_TRUE(player.waitForStarted(5000));

  // The same key the program uses: its settings file.
  const QString key = QDir(config.path()).filePath(QStringLiteral("Morvanta/Morvanta.ini"));
  SingleInstance probe(key, runtime.path());
  // Waits until the child has made its socket; probe computes the same socket path from the same
  // key and runtime directory.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(probe.SocketPath()); }, 10000));
  EXPECT_FALSE(probe.Claim(1s)) << "the running player was not found";

  ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
  ASSERT_TRUE(player.waitForFinished(5000));
  // SIGKILL gives the child no chance to clean up, so both files must still be there for the next
  // claim to test anything.
  ASSERT_TRUE(QFileInfo::exists(probe.LockPath()));
  ASSERT_TRUE(QFileInfo::exists(probe.SocketPath()));

  // next has to take over despite the leftovers, and then serve later like any running player.
  SingleInstance next(key, runtime.path());
  EXPECT_TRUE(next.Claim(2s));
  SingleInstance later(key, runtime.path());
  QSignalSpy shown(&next, &SingleInstance::ShowRequested);
  EXPECT_FALSE(later.Claim(2s));
  EXPECT_TRUE(shown.wait(5000));
}

const QString kKey = QStringLiteral("/home/u/.config/Morvanta/Morvanta.ini");

TEST_F(SingleInstanceTest, CommandsAndFilesReachTheRunningPlayer) {
  SingleInstance running(kKey, runtime.path());
  ASSERT_TRUE(running.Claim());
  QSignalSpy commands(&running, &SingleInstance::CommandRequested);
  QSignalSpy opens(&running, &SingleInstance::OpenRequested);

  SingleInstance remote(kKey, runtime.path());
  EXPECT_EQ(remote.SendToRunning(RemoteRequest::Command(RemoteCommand::Previous)),
            SingleInstance::Delivery::Sent);
  ASSERT_TRUE(commands.wait(5000));
  // Each spy entry is one emission, and front().front() is its first argument, the command.
  EXPECT_EQ(commands.front().front().value<RemoteCommand>(), RemoteCommand::Previous);

  // A name that is not valid UTF-8 crosses the channel byte for byte.
  const QStringList files{QStringLiteral("/m/a b.mp3"), QStringLiteral("/m/Live"),
                          PathText("/m/caf\xe9\n-x.mp3")};
  SingleInstance later(kKey, runtime.path());
  // Claim with a request hands over an Open request instead of a show when the key is already
  // held.
  EXPECT_FALSE(later.Claim(2s, RemoteRequest::Open(files)));
  ASSERT_TRUE(opens.wait(5000));
  EXPECT_EQ(opens.front().front().toStringList(), files);
}

TEST_F(SingleInstanceTest, ACommandWithNoPlayerRunningSaysSoAndStartsNone) {
  SingleInstance remote(kKey, runtime.path());
  // With nobody holding the key, the send reports NoPlayer and does not claim the key itself, as
  // the claim below shows.
  EXPECT_EQ(remote.SendToRunning(RemoteRequest::Command(RemoteCommand::Next), 1s),
            SingleInstance::Delivery::NoPlayer);
  SingleInstance player(kKey, runtime.path());
  EXPECT_TRUE(player.Claim(1s)) << "the command left the lock taken";
}

// Raw bytes on the socket, as any program of the user could write them.
void SendRaw(const QString& socketPath, const QByteArray& bytes) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  ASSERT_TRUE(socket.waitForConnected(2000));
  socket.write(bytes);
  // Keeps flushing until the buffer is empty or a wait fails, so the bytes leave before the
  // disconnect.
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
  }
  socket.disconnectFromServer();
}

TEST_F(SingleInstanceTest, MalformedAndOverlongRequestsDoNothingAndTheChannelStaysUsable) {
  SingleInstance running(kKey, runtime.path());
  ASSERT_TRUE(running.Claim());
  QSignalSpy shown(&running, &SingleInstance::ShowRequested);
  QSignalSpy commands(&running, &SingleInstance::CommandRequested);
  QSignalSpy opens(&running, &SingleInstance::OpenRequested);

  // Each piece goes on its own connection; the last is 1024 bytes over kMaxRequestBytes.
  for (const QByteArray& junk :
       {QByteArray("command rm -rf\n"), QByteArray("open ../etc/passwd\n"),
        QByteArray("\x00\xff\xfe\n", 4), QByteArray("show"),  // no end of line: never taken
        QByteArray(SingleInstance::kMaxRequestBytes + 1024, 'x')}) {
    SendRaw(running.SocketPath(), junk);
  }
  // A well-formed request after the junk is the only one taken.
  SendRaw(running.SocketPath(), RemoteRequest::Command(RemoteCommand::Next).Encode());
  ASSERT_TRUE(commands.wait(5000));
  // A count of one shows none of the junk was read as a command.
  EXPECT_EQ(commands.size(), 1);
  EXPECT_EQ(commands.front().front().value<RemoteCommand>(), RemoteCommand::Next);
  EXPECT_EQ(shown.size(), 0);
  EXPECT_EQ(opens.size(), 0);
}

// Even when the socket file is opened to everyone, a peer of another user is refused on the
// connection itself. Needs root, to be "nobody" in a child.
TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  SingleInstance running(kKey, runtime.path());
  ASSERT_TRUE(running.Claim());
  QSignalSpy commands(&running, &SingleInstance::CommandRequested);
  // Letting others enter the runtime directory and opening the socket to all rules out file
  // permissions as the reason for a refusal.
  ASSERT_TRUE(QFile::setPermissions(
      runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ExeOther | QFileDevice::ReadOther));
  ASSERT_EQ(::chmod(QFile::encodeName(running.SocketPath()).constData(), 0777), 0);

  // The peer: a child that becomes "nobody", connects and writes a well-formed command. Only
  // system calls after the fork, as a child of a threaded process must.
  const QByteArray path = QFile::encodeName(running.SocketPath());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The path is copied by hand and cut one byte short of sun_path, which keeps the zeroed last
    // byte as the terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(),
                std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    const char request[] = "command next\n";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Groups, then group id, then user id are dropped in that order, since after setresuid the
    // process can no longer change the others; the child exits 0 only if it connected and wrote
    // the whole request.
    const bool sent = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                      ::setresuid(65534, 65534, 65534) == 0 && fd >= 0 &&
                      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::write(fd, request, sizeof request - 1) == sizeof request - 1;
    ::_exit(sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the peer could not send";
  // The same request from this user is taken, so the refusal was about the user alone.
  SendRaw(running.SocketPath(), RemoteRequest::Command(RemoteCommand::Previous).Encode());
  ASSERT_TRUE(commands.wait(5000));
  // One command here means the child's request, though its write succeeded, was never emitted.
  ASSERT_EQ(commands.size(), 1);
  EXPECT_EQ(commands.front().front().value<RemoteCommand>(), RemoteCommand::Previous);
}

}  // namespace
}  // namespace plinkora::test
