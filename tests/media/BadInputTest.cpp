// Files that cannot be played leave an empty object at once; none of them blocks or crashes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/stat.h>

#include <random>

#include "MediaFixture.h"
#include "ToneFiles.h"

namespace plinkora::test {
namespace {

class BadInputTest : public MediaFixture {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }

  static QByteArray RandomBytes(int size) {
    std::mt19937 generator(20210831);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(generator());
    }
    return bytes;
  }

  // An ID3v2 header announcing a tag of `size` bytes (sizes are 7 bits per byte).
  static QByteArray Id3Header(quint32 size) {
    QByteArray h("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) {
      h.append(static_cast<char>((size >> shift) & 0x7f));
    }
    return h;
  }

  // Each opens in one media object without a hang, and leaves it empty.
  template <typename Paths>
  void ExpectEachOpensEmpty(const Paths& paths) {
    GstreamerPlayer music(QuietSinks());
    for (const QString& path : paths) {
      QElapsedTimer timer;
      timer.start();
      EXPECT_TRUE(Open(music, path)) << path.toStdString();
      EXPECT_LT(timer.elapsed(), 3000) << "opening must not hang on " << path.toStdString();
      EXPECT_EQ(music.File(), path);
      ExpectEmpty(music, path);
    }
  }

  void ExpectEmpty(GstreamerPlayer& music, const QString& what) {
    EXPECT_FALSE(music.HasAudio()) << what.toStdString();
    EXPECT_FALSE(music.HasVideo()) << what.toStdString();
    EXPECT_EQ(music.Duration(), 0.0) << what.toStdString();
    EXPECT_EQ(music.Position(), 0.0) << what.toStdString();
    music.Play();
    music.SetVolume(-600);
    EXPECT_EQ(music.Position(), 0.0) << what.toStdString();
    EXPECT_EQ(music.Volume(), 0) << what.toStdString();
    music.Stop();
  }
};

TEST_F(BadInputTest, UnplayableFilesLeaveAnEmptyObject) {
  const QByteArray mp3 = [&] {
    QFile f(MakeTone(QStringLiteral("good.mp3"), {.seconds = 1.0}));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }();
  ASSERT_GT(mp3.size(), 1000);
  QDir(dir.path()).mkdir(QStringLiteral("folder.mp3"));
  const QString cases[] = {
      dir.filePath(QStringLiteral("missing.mp3")),
      Write(QStringLiteral("empty.mp3"), {}),
      Write(QStringLiteral("x.mp3"), RandomBytes(64 * 1024)),
      Write(QStringLiteral("truncated.mp3"), mp3.left(300)),
      Write(QStringLiteral("tagonly.mp3"), Id3Header(200'000'000) + mp3),
      dir.filePath(QStringLiteral("folder.mp3")),
      QString(),
  };
  ExpectEachOpensEmpty(cases);
}

// The same for the other audio formats: empty, random bytes, cut short, and a container that
// holds no sound. (No AAC encoder is at hand: an .m4a is tried empty and as random bytes.)
TEST_F(BadInputTest, UnplayableFilesOfEveryFormatLeaveAnEmptyObject) {
  QStringList cases;
  for (const char* extension : {"flac", "ogg", "opus", "wav", "m4a"}) {
    const QString ext = QLatin1String(extension);
    cases << Write(QStringLiteral("empty.") + ext, {})
          << Write(QStringLiteral("random.") + ext, RandomBytes(64 * 1024));
    if (ext == QLatin1String("m4a")) {
      continue;
    }
    const QStringList good = MakeSplitSineFiles(
        dir.path(), {{QStringLiteral("good.") + ext, 48000, 48000, false}}, 440.0);
    ASSERT_EQ(good.size(), 1) << extension;
    QFile file(good[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cases << Write(QStringLiteral("cut.") + ext, file.read(20));  // within the first header
  }
  // An Ogg file with a picture track and no sound.
  const QString pictures = dir.filePath(QStringLiteral("pictures.ogg"));
  ASSERT_TRUE(RunTool(QStringLiteral("gst-launch-1.0"),
                      QStringLiteral("-q videotestsrc num-buffers=10 ! theoraenc ! oggmux ! "
                                     "filesink location=%1")
                          .arg(pictures)
                          .split(QLatin1Char(' '))));
  cases << pictures;
  ExpectEachOpensEmpty(cases);
}

TEST_F(BadInputTest, AFifoIsNeverOpened) {
  const QString fifo = dir.filePath(QStringLiteral("x.mp3"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  GstreamerPlayer music(QuietSinks());
  // Opening a fifo for reading would block until a writer came.
  ASSERT_TRUE(Open(music, fifo));
  ExpectEmpty(music, fifo);
}

TEST_F(BadInputTest, AHugeTagBeforeTheSoundIsSkipped) {
  QFile tone(MakeTone(QStringLiteral("tone.mp3"), {.seconds = 1.0, .lengthHeader = false}));
  ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
  const int tagSize = 4 * 1024 * 1024;
  const QString path = Write(QStringLiteral("tagged.mp3"),
                             Id3Header(tagSize) + QByteArray(tagSize, '\0') + tone.readAll());
  GstreamerPlayer music(QuietSinks());
  ASSERT_TRUE(Open(music, path));
  EXPECT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.Duration(), 1.0, 0.1) << "the tag is no part of the length";
}

}  // namespace
}  // namespace plinkora::test
