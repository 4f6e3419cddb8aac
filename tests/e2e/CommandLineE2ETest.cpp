// The command line of the real program: the remote commands heard through the null sink, files
// and folders handed to a running player and to a new one, and arguments that name nothing
// playable.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/PathText.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const QString kProgram = QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora");
const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr double kToneSeconds = 4.0;

struct CallResult {
  int exitCode = -1;
  QString errors;
};

// One call of `plinkora` with the arguments (a shell word list when `shell` is set, for bytes a
// QProcess argument cannot carry), as the user would type it in `workingFolder`.
CallResult Call(const QString& configHome, const QStringList& arguments,
                const QString& workingFolder = {}, const QString& shell = {}) {
  QProcess call;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  call.setProcessEnvironment(env);
  call.setWorkingDirectory(workingFolder);
  if (shell.isEmpty()) {
    call.start(kProgram, arguments);
  } else {
    call.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shell, kProgram});
  }
  CallResult result;
  if (!call.waitForFinished(15000)) {
    call.kill();
    call.waitForFinished();
    result.errors = QStringLiteral("did not end");
    return result;
  }
  result.exitCode = call.exitStatus() == QProcess::NormalExit ? call.exitCode() : -1;
  result.errors = QString::fromUtf8(call.readAllStandardError());
  return result;
}

// Tone tracks in a temporary folder and a settings file that lists the first `listed` of them
// in list order at full volume.
class CommandLineE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("music/Live")));
    for (size_t i = 0; i < kPitches.size(); ++i) {
      const QString folder =
          temp.filePath(i == 2 ? QStringLiteral("music/Live") : QStringLiteral("music"));
      const QString path = MakeTrackMp3(folder, QStringLiteral("track%1.mp3").arg(i + 1),
                                        kPitches[i], kToneSeconds, 0.3);
      ASSERT_FALSE(path.isEmpty()) << "sox or lame failed";
      tracks << path;
    }
    configHome = temp.filePath(QStringLiteral("config"));
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
  }

  void ListFiles(const QStringList& files) {
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    ini.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    ini.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
    ini.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
  }

  QString SavedFiles() const { return SettingsStore(iniPath).GetSetting(settings_key::kFiles); }

  std::vector<HeardTrack> Hear(SoundRecorder& recorder) {
    const std::optional<SoundClip> clip = recorder.Stop();
    EXPECT_TRUE(clip.has_value());
    if (!clip) {
      return {};
    }
    seconds = clip->Seconds();
    HearingOptions options;
    options.splitSilence = 0.2;
    return HearTracks(*clip, kPitches, options);
  }

  QTemporaryDir temp;
  QStringList tracks;
  QString configHome;
  QString iniPath;
  double seconds = 0;
};

TEST_F(CommandLineE2E, RemoteCommandsAreHeardInTheRunningPlayer) {
  ListFiles(tracks);
  AppProcess app(kProgram, configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  const auto command = [&](const char* option) {
    const CallResult result = Call(configHome, {QString::fromLatin1(option)});
    EXPECT_EQ(result.exitCode, 0) << option << ": " << result.errors.toStdString();
  };
  command("--start-stop");  // track 1
  recorder.RecordMore(0.8);
  command("--next");  // track 2
  recorder.RecordMore(0.8);
  command("--pause");
  recorder.RecordMore(1.0);
  command("--pause");  // resume
  recorder.RecordMore(0.6);
  command("--previous");  // track 1
  recorder.RecordMore(0.8);
  command("--start-stop");  // stop
  recorder.RecordMore(1.2);
  const std::vector<HeardTrack> heard = Hear(recorder);

  ASSERT_EQ(Tones(heard), (std::vector<int>{0, 1, 1, 0})) << Describe(heard);
  EXPECT_GE(heard[2].start - heard[1].end, 0.7) << "paused: " << Describe(heard);
  EXPECT_LE(heard.back().end, seconds - 0.8) << "stopped: " << Describe(heard);
  EXPECT_TRUE(app.IsRunning());
}

TEST_F(CommandLineE2E, AFileGivenToTheRunningPlayerIsAddedAndPlays) {
  ListFiles({tracks[0], tracks[1]});
  AppProcess app(kProgram, configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();
  ASSERT_EQ(Call(configHome, {QStringLiteral("--start-stop")}).exitCode, 0);  // track 1 plays

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  recorder.RecordMore(0.5);
  // Relative to the caller's folder, not the player's.
  const CallResult open =
      Call(configHome, {QStringLiteral("Live/track3.mp3")}, temp.filePath(QStringLiteral("music")));
  EXPECT_EQ(open.exitCode, 0) << open.errors.toStdString();
  recorder.RecordMore(1.0);
  // A start without arguments only brings the window back: the file plays on.
  const CallResult plain = Call(configHome, {});
  EXPECT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
  recorder.RecordMore(1.0);
  const std::vector<HeardTrack> heard = Hear(recorder);

  ASSERT_EQ(Tones(heard), (std::vector<int>{0, 2})) << Describe(heard);
  EXPECT_GE(heard[1].Length(), 1.5) << Describe(heard);
  ASSERT_EQ(app.Stop(), 0) << app.Log().toStdString();
  EXPECT_EQ(SavedFiles(), SavedListText(tracks, kFilesSeparator));
}

// The player started by the call itself takes a file, or a folder as a drop would.
TEST_F(CommandLineE2E, AFileOrFolderGivenToANewPlayerIsAddedAndPlays) {
  for (const QString& argument : {QStringLiteral("Live/track3.mp3"), QStringLiteral("Live")}) {
    SCOPED_TRACE(argument.toStdString());
    ListFiles({tracks[0]});
    SoundRecorder recorder;
    ASSERT_TRUE(recorder.IsRecording());
    AppProcess app(kProgram, configHome);
    app.SetArguments({argument}, temp.filePath(QStringLiteral("music")));
    ASSERT_TRUE(app.Start()) << app.Log().toStdString();
    recorder.RecordMore(1.5);
    const std::vector<HeardTrack> heard = Hear(recorder);

    ASSERT_FALSE(heard.empty()) << "nothing was heard";
    EXPECT_EQ(Tones(heard), (std::vector<int>{2})) << Describe(heard);
    ASSERT_EQ(app.Stop(), 0) << app.Log().toStdString();
    EXPECT_EQ(SavedFiles(), SavedListText({tracks[0], tracks[2]}, kFilesSeparator));
  }
}

TEST_F(CommandLineE2E, BadArgumentsAddNothingAndBreakNothing) {
  ListFiles({tracks[0]});
  const QString music = temp.filePath(QStringLiteral("music"));
  ASSERT_TRUE(QDir(music).mkpath(QStringLiteral("NoMusic/Deeper")));
  {
    QFile note(QDir(music).filePath(QStringLiteral("NoMusic/Deeper/notes.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not music\n");
  }
  ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(music).filePath(QStringLiteral("pipe.mp3"))), 0600), 0);

  AppProcess app(kProgram, configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();
  struct Case {
    const char* what;
    QStringList arguments;
    QString shell;
    int exitCode;
    const char* says = "";  // a part of what the call writes to stderr (UTF-8)
  };
  // A name that holds the byte 0xFF, which is no UTF-8, given by the shell: no such file.
  const QString notUtf8 = QStringLiteral("exec \"$0\" \"$(printf 'gone\\377.mp3')\"");
  for (const Case& c : {
           Case{"missing file", {QStringLiteral("gone.mp3")}, {}, 1},
           Case{"fifo", {QStringLiteral("pipe.mp3")}, {}, 1},
           Case{"missing file not UTF-8", {}, notUtf8, 1, "gone\uFFFD.mp3: no such file"},
           Case{"folder without MP3 files", {QStringLiteral("NoMusic")}, {}, 0},
       }) {
    const CallResult result = Call(configHome, c.arguments, music, c.shell);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.errors.toStdString();
    if (c.exitCode != 0) {
      EXPECT_FALSE(result.errors.isEmpty()) << c.what;
    }
    EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.says)))
        << c.what << ": " << result.errors.toStdString();
  }
  // Requests run in order: the start below comes after the folder's, and plays the one track.
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  ASSERT_EQ(Call(configHome, {QStringLiteral("--start-stop")}).exitCode, 0);
  recorder.RecordMore(1.0);
  const std::vector<HeardTrack> heard = Hear(recorder);
  EXPECT_EQ(Tones(heard), (std::vector<int>{0})) << Describe(heard);
  ASSERT_EQ(app.Stop(), 0) << app.Log().toStdString();
  EXPECT_EQ(SavedFiles(), SavedListText({tracks[0]}, kFilesSeparator));
  EXPECT_TRUE(app.Log().contains(QStringLiteral("no audio files in this folder")))
      << app.Log().toStdString();
}

// Names the command line can carry but UTF-8 cannot, and one that begins with a dash, go to the
// running player byte for byte: added, played, and saved as they are.
TEST_F(CommandLineE2E, ANameThatIsNotUtf8GoesToTheRunningPlayerAndPlays) {
  ListFiles({tracks[0]});
  AppProcess app(kProgram, configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();
  const QString music = temp.filePath(QStringLiteral("music"));
  const QByteArray latin = QFile::encodeName(music) + "/caf\xe9.mp3";
  const QByteArray dash = QFile::encodeName(music) + "/-dash.mp3";

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  // The byte 0xE9 (a Latin-1 "é"), written by the shell; "--" lets the dash name be a path.
  const CallResult open = Call(configHome, {}, music,
                               QStringLiteral("name=\"$(printf 'caf\\351.mp3')\"; "
                                              "cp Live/track3.mp3 \"$name\" && "
                                              "cp track2.mp3 -- -dash.mp3 && "
                                              "exec \"$0\" -- -dash.mp3 \"$name\""));
  EXPECT_EQ(open.exitCode, 0) << open.errors.toStdString();
  recorder.RecordMore(1.0);
  ASSERT_EQ(Call(configHome, {QStringLiteral("--next")}).exitCode, 0);
  recorder.RecordMore(1.0);
  const std::vector<HeardTrack> heard = Hear(recorder);

  EXPECT_EQ(Tones(heard), (std::vector<int>{1, 2})) << Describe(heard);
  ASSERT_EQ(app.Stop(), 0) << app.Log().toStdString();
  QList<QByteArray> saved;
  for (const QString& path : RestoredList(SavedFiles(), kFilesSeparator)) {
    saved << PathBytes(path);
  }
  EXPECT_EQ(saved, (QList<QByteArray>{QFile::encodeName(tracks[0]), dash, latin}));
  ::unlink(latin.constData());  // the temporary folder cannot remove a name that is not UTF-8
}

// These need no display: they end before any window or sound.
TEST(CommandLineWithoutPlayer, CommandsSayThatNoPlayerRunsAndStartNone) {
  QTemporaryDir config;
  for (const char* option : {"--start-stop", "--pause", "--previous", "--next"}) {
    const CallResult result = Call(config.path(), {QString::fromLatin1(option)});
    EXPECT_NE(result.exitCode, 0) << option;
    EXPECT_TRUE(result.errors.contains(QStringLiteral("not running")))
        << result.errors.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(config.path()).filePath(QStringLiteral("Morvanta"))))
      << "a player was started";
}

TEST(CommandLineWithoutPlayer, HelpVersionAndUnknownOptions) {
  QTemporaryDir config;
  QProcess help;
  help.start(kProgram, {QStringLiteral("--help")});
  ASSERT_TRUE(help.waitForFinished(10000));
  EXPECT_EQ(help.exitCode(), 0);
  const QString text = QString::fromUtf8(help.readAllStandardOutput());
  for (const char* option :
       {"--start-stop", "--pause", "--previous", "--next", "--help", "--version"}) {
    EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
  }
  QProcess version;
  version.start(kProgram, {QStringLiteral("--version")});
  ASSERT_TRUE(version.waitForFinished(10000));
  EXPECT_EQ(version.exitCode(), 0);
  const QByteArray versionText = version.readAllStandardOutput();
  EXPECT_TRUE(versionText.startsWith("plinkora " PLINKORA_VERSION "\n"));
  EXPECT_TRUE(versionText.contains("GNU GPL version 3 or later")) << versionText.toStdString();
  EXPECT_TRUE(versionText.contains("NO WARRANTY")) << versionText.toStdString();

  const CallResult unknown = Call(config.path(), {QStringLiteral("--shuffle")});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.errors.contains(QStringLiteral("unknown option '--shuffle'")))
      << unknown.errors.toStdString();
}

}  // namespace
}  // namespace plinkora::test
