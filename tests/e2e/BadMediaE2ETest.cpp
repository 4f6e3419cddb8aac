// Files that are not music, or stop being files, in the list of the real program: Next walks
// over all of them without a crash or a hang, and the one good file is heard.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <iostream>
#include <optional>

#include "AppProcess.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

constexpr double kGoodHz = 880.0;
constexpr double kDoomedHz = 440.0;  // the file deleted while it plays

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ID3v2.3 tag of `size` bytes of padding (its size in 7-bit groups) in front of the sound.
QByteArray HugeId3Tag(int size) {
  QByteArray tag("ID3\x03\x00\x00", 6);
  for (int shift : {21, 14, 7, 0}) {
    tag += static_cast<char>((size >> shift) & 0x7f);
  }
  tag += QByteArray(size, '\0');
  return tag;
}

class BadMediaE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
  }

  QString Path(const char* name) const { return temp.filePath(QString::fromUtf8(name)); }

  // Windows of the program other than those it had at start-up (message boxes).
  QStringList NewWindows() const {
    const QSet<QString> shown = app->VisibleWindows() - startWindows;
    return {shown.begin(), shown.end()};
  }

  // Closes every message box that shows up within a moment with the Return key; false when one
  // does not go away (the program no longer answers).
  bool CloseMessageBoxes() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600) {
      const QStringList boxes = NewWindows();
      for (const QString& box : boxes) {
        AppProcess::Xdotool(
            {QStringLiteral("key"), QStringLiteral("--window"), box, QStringLiteral("Return")});
        AppProcess::Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        app->Keys(QStringLiteral("Return"));
        QElapsedTimer closing;
        closing.start();
        while (NewWindows().contains(box)) {
          if (closing.elapsed() > 3000) {
            return false;
          }
          QThread::msleep(50);
        }
        ++boxesClosed;
      }
      QThread::msleep(100);
    }
    return true;
  }

  QTemporaryDir temp;
  std::optional<AppProcess> app;
  QSet<QString> startWindows;
  int boxesClosed = 0;
};

TEST_F(BadMediaE2E, NextWalksOverBadFilesAndPlaysTheGoodOne) {
  const QString tones = temp.filePath(QStringLiteral("tones"));
  ASSERT_TRUE(QDir().mkpath(tones));
  const QString good = MakeToneMp3(tones, QStringLiteral("good.mp3"),
                                   {.seconds = 3.0, .leftHz = kGoodHz, .rightHz = kGoodHz});
  const QString doomedTone =
      MakeToneMp3(tones, QStringLiteral("doomed.mp3"),
                  {.seconds = 3.0, .leftHz = kDoomedHz, .rightHz = kDoomedHz});
  const QString other = MakeToneMp3(tones, QStringLiteral("other.mp3"),
                                    {.seconds = 1.0, .leftHz = 1320.0, .rightHz = 1320.0});
  ASSERT_FALSE(good.isEmpty() || doomedTone.isEmpty() || other.isEmpty()) << "sox or lame failed";
  const QByteArray otherBytes = ReadFile(other);
  ASSERT_GT(otherBytes.size(), 1000);

  QByteArray noise(64 * 1024, '\0');
  QRandomGenerator random(20261212);
  for (char& c : noise) {
    c = static_cast<char>(random.bounded(256));
  }
  ASSERT_TRUE(WriteFile(Path("x1.mp3"), {}));
  ASSERT_TRUE(WriteFile(Path("truncated.mp3"), otherBytes.left(otherBytes.size() / 3 + 7)));
  ASSERT_TRUE(WriteFile(Path("x.mp3"), noise));
  ASSERT_TRUE(WriteFile(Path("text.mp3"), "These are not the sounds you are looking for.\n"));
  ASSERT_TRUE(WriteFile(Path("tagged.mp3"), HugeId3Tag(200 * 1000 * 1000 / 8) + otherBytes));
  ASSERT_TRUE(QDir().mkpath(Path("d.mp3")));
  ASSERT_EQ(mkfifo(Path("f.mp3").toLocal8Bit().constData(), 0644), 0);
  ASSERT_TRUE(QFile::copy(doomedTone, Path("doomed.mp3")));
  ASSERT_TRUE(QFile::copy(good, Path("good.mp3")));
  const QStringList files = {Path("x1.mp3"),   Path("truncated.mp3"), Path("x.mp3"),
                             Path("text.mp3"), Path("tagged.mp3"),    Path("d.mp3"),
                             Path("f.mp3"),    Path("doomed.mp3"),    Path("good.mp3")};

  const QString configHome = temp.filePath(QStringLiteral("config"));
  const QString iniPath = AppProcess::SettingsFile(configHome);
  ASSERT_FALSE(iniPath.isEmpty());
  {
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    ini.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    ini.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
  }

  app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  for (const QString& id : (NewWindows())) {
    startWindows.insert(id);
  }

  // Every press: the program is still there and answers; the tone of each press says which of
  // the playable files it reached.
  bool doomedDeleted = false;
  bool goodHeard = false;
  std::string trace;  // per press: message boxes closed so far, and the tone heard
  for (int press = 0; press < 2 * files.size() && !goodHeard; ++press) {
    SoundRecorder recorder;
    ASSERT_TRUE(recorder.IsRecording());
    ASSERT_TRUE(app->Click(MainWindowPoints::Next())) << "press " << press;
    ASSERT_TRUE(CloseMessageBoxes()) << "press " << press << ": a message box stays open\n"
                                     << app->Log().toStdString();
    recorder.RecordMore(0.4);
    const std::optional<SoundClip> clip = recorder.Stop();
    ASSERT_TRUE(clip.has_value());
    ASSERT_TRUE(app->IsRunning()) << "press " << press << "\n" << app->Log().toStdString();
    ASSERT_FALSE(app->WindowId().isEmpty());
    ASSERT_TRUE(app->WindowIsVisible()) << "press " << press;
    const SoundClip tail = clip->Slice(clip->Seconds() - 0.3, clip->Seconds());
    const double hz = tail.IsSilent() ? 0.0 : tail.DominantFrequency(0);
    trace += "press " + std::to_string(press) + ": boxes " + std::to_string(boxesClosed) + ", " +
             std::to_string(static_cast<int>(hz)) + " Hz\n";
    if (hz == 0.0) {
      continue;
    }
    if (!doomedDeleted && std::abs(hz - kDoomedHz) < 20.0) {
      // Pulled away while it plays: the program goes on playing or stops, but does not fall.
      ASSERT_TRUE(QFile::remove(Path("doomed.mp3")));
      doomedDeleted = true;
      SoundRecorder after;
      after.RecordMore(0.5);
      ASSERT_TRUE(app->IsRunning()) << app->Log().toStdString();
    }
    goodHeard = std::abs(hz - kGoodHz) < 20.0;
  }
  EXPECT_TRUE(doomedDeleted) << "the file to delete was never heard\n" << trace;
  EXPECT_TRUE(goodHeard) << trace << app->Log().toStdString();
  std::cerr << trace;
  EXPECT_GE(boxesClosed, 1) << "the folder and the deleted file are no files to play";
  EXPECT_TRUE(app->IsRunning());
}

}  // namespace
}  // namespace plinkora::test
