// Files whose names the file system allows but UTF-8 does not (a Latin-1 name), or that hold a
// line break or begin with a dash, open and play on real GStreamer, one after the other.
#include <QFile>
#include <QSignalSpy>

#include <stdio.h>

#include "MediaFixture.h"
#include "common/PathText.h"

namespace plinkora::test {
namespace {

class OddNamesTest : public MediaFixture {
 protected:
  // The temporary folder cannot remove names that are not valid UTF-8: they go byte for byte.
  void TearDown() override {
    for (const QString& path : made) {
      ::remove(PathBytes(path).constData());
    }
  }

  // A tone under a plain name, then renamed to name (raw bytes) beside it; its path text.
  QString ToneNamed(const QByteArray& name, const Tone& tone) {
    const QString plain = MakeTone(QStringLiteral("plain.mp3"), tone);
    const QByteArray bytes = QFile::encodeName(dir.path()) + '/' + name;
    EXPECT_EQ(::rename(QFile::encodeName(plain).constData(), bytes.constData()), 0);
    made << PathText(bytes);
    return made.back();
  }

  static constexpr int kLimitMs = 10000;
  QStringList made;
  GstreamerPlayer music{QuietSinks()};
};

TEST_F(OddNamesTest, FilesWithAnyNameOpenAndPlayOneAfterTheOther) {
  const QString latin = ToneNamed("caf\xe9.mp3", {.seconds = 0.6});
  const QString newline = ToneNamed("new\nline.mp3", {.seconds = 0.8, .leftHz = 880});
  const QString dash = ToneNamed("-dash \xff.mp3", {.seconds = 0.5, .leftHz = 660});

  QSignalSpy opened(&music, &MediaObject::Opened);
  music.Open(latin);
  EXPECT_EQ(music.File(), latin);
  ASSERT_TRUE(opened.wait(kLimitMs));
  ASSERT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.Duration(), 0.6, 0.05);
  music.Queue(UpNext({newline}));
  EXPECT_EQ(music.Queued().Ahead().path, newline);
  QSignalSpy started(&music, &MediaObject::NextStarted);
  QSignalSpy ended(&music, &MediaObject::Ended);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, kLimitMs));
  ASSERT_TRUE(started.wait(kLimitMs)) << "the queued file follows";
  EXPECT_EQ(started.first().first().toString(), newline);
  EXPECT_NEAR(music.Duration(), 0.8, 0.05);
  ASSERT_TRUE(ended.wait(kLimitMs));

  ASSERT_TRUE(Open(music, dash));
  ASSERT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.Duration(), 0.5, 0.05);
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_EQ(music.File(), dash);
}

}  // namespace
}  // namespace plinkora::test
