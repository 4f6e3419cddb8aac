// The media object's events on real GStreamer: the end of a track, an error mid-way, the queued
// file that follows without a gap, the file's tags, and the window's events while a file opens.
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>

#include <sys/stat.h>

#include "MediaFixture.h"
#include "Mp4Files.h"
#include "ToneFiles.h"

namespace plinkora::test {
namespace {

class MediaEventsTest : public MediaFixture {
 protected:
  // Ten seconds bounds every signal wait and qWaitFor in this file, so an event that never comes
  // fails its assertion instead of hanging the run.
  static constexpr int kLimitMs = 10000;
  // Each test gets a fresh player on QuietSinks, whose sync=true fakesinks keep real time: a 0.5 s
  // tone takes about half a second to reach its end.
  GstreamerPlayer music{QuietSinks()};
};

TEST_F(MediaEventsTest, TheEndOfATrackIsAnEvent) {
  music.Open(MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5}));
  // The spies are made after Open and before Play, so only signals raised by playback are counted.
  QSignalSpy ended(&music, &MediaObject::Ended);
  QSignalSpy started(&music, &MediaObject::NextStarted);
  music.Play();
  ASSERT_TRUE(ended.wait(kLimitMs));
  EXPECT_EQ(ended.size(), 1);
  EXPECT_EQ(started.size(), 0);
  // Exact equality, not EXPECT_NEAR: once the track has ended, Position must report the very value
  // Duration does.
  EXPECT_EQ(music.Position(), music.Duration()) << "a finished track stands at its end";
}

TEST_F(MediaEventsTest, AQueuedFileFollowsWithTheSameLevels) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0, .leftHz = 880});
  music.Open(first);
  // These levels are set before the file is queued and are checked again after the hand-over,
  // which shows the queued file does not reset them.
  music.SetVolume(-600);
  music.SetBalance(2000);
  music.Queue(UpNext({second}));
  // Queue takes effect at once: Ahead reports the queued path before playback has begun.
  EXPECT_EQ(music.Queued().Ahead().path, second);
  QSignalSpy ended(&music, &MediaObject::Ended);
  QSignalSpy started(&music, &MediaObject::NextStarted);
  music.Play();

  // The first tone lasts 0.5 s, so NextStarted is due after about half a second; an Ended instead
  // would mean the hand-over did not happen.
  ASSERT_TRUE(started.wait(kLimitMs));
  // NextStarted's first argument is the path of the file now playing.
  EXPECT_EQ(started.first().first().toString(), second);
  EXPECT_EQ(ended.size(), 0) << "the first track's end is the second one's start";
  EXPECT_EQ(music.File(), second);
  // Once the queued file has started, the queue is empty again.
  EXPECT_TRUE(music.Queued().Ahead().path.isEmpty());
  EXPECT_NEAR(music.Duration(), 1.0, 0.05);
  // Position starts over for the new file, so shortly after the hand-over it is still under half
  // of the new 1.0 s.
  EXPECT_LT(music.Position(), 0.5);
  EXPECT_EQ(music.State(), MediaState::Playing);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_EQ(music.Balance(), 2000);

  ASSERT_TRUE(ended.wait(kLimitMs));
  // Still one NextStarted: the emptied queue started nothing more before the second file ended.
  EXPECT_EQ(started.size(), 1);
  EXPECT_EQ(music.Position(), music.Duration());
}

// A seek throws away what playbin was handed; the file follows all the same.
TEST_F(MediaEventsTest, AQueuedFileStillFollowsWhenThePositionIsSetMeanwhile) {
  // The first tone is a full second, leaving room to seek inside it before its end.
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.5, .leftHz = 880});
  // This Open waits for Opened, so the later Seek acts on a file that has finished opening.
  ASSERT_TRUE(Open(music, first));
  music.Queue(UpNext({second}));
  QSignalSpy ended(&music, &MediaObject::Ended);
  QSignalSpy started(&music, &MediaObject::NextStarted);
  music.Play();
  // A second of sound is read to its end at once: the hand-over has happened by now.
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, kLimitMs));
  // Seeking to 0.6 of the 1.0 s file: Position must show at least that at once, and the queue must
  // still hold the second file.
  music.Seek(0.6);
  EXPECT_GE(music.Position(), 0.6);
  EXPECT_EQ(music.Queued().Ahead().path, second);
  // The remaining 0.4 s play out, and the queued file still follows with NextStarted and no Ended.
  ASSERT_TRUE(started.wait(kLimitMs));
  EXPECT_EQ(started.first().first().toString(), second);
  EXPECT_EQ(ended.size(), 0);
  EXPECT_EQ(music.File(), second);
  ASSERT_TRUE(ended.wait(kLimitMs));
  EXPECT_EQ(music.Position(), music.Duration());
}

// Whatever was chosen, the track then ends the ordinary way and its owner opens what comes next.
TEST_F(MediaEventsTest, ChoicesThatLetTheTrackEnd) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.5, .leftHz = 880});
  // A named pipe in the temporary folder; mkfifo returns 0 on success, and one case queues it in
  // place of an ordinary file.
  const QString fifo = dir.filePath(QStringLiteral("fifo.mp3"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Each case carries a name for failure messages and a step that sets the queue or the rate on
  // the freshly opened first file.
  struct Case {
    const char* what;
    std::function<void(GstreamerPlayer&)> choose;
  };
  const Case cases[] = {
      {"nothing chosen", [&](GstreamerPlayer& m) { m.Queue({}); }},
      {"a choice dropped",
       [&](GstreamerPlayer& m) {
         m.Queue(UpNext({second}));
         // An empty UpNext queued after a real one drops the earlier choice.
         m.Queue({});
       }},
      {"a missing file",
       [&](GstreamerPlayer& m) { m.Queue(UpNext({dir.filePath(QStringLiteral("x.mp3"))})); }},
      {"a fifo", [&](GstreamerPlayer& m) { m.Queue(UpNext({fifo})); }},
      {"another speed",
       [&](GstreamerPlayer& m) {
         m.Queue(UpNext({second}));
         // A queued file together with a rate other than 1.0; the expectations below require that
         // it does not follow.
         m.SetRate(1.5);
       }},
  };
  // One player runs every case: each Open of the first file starts over, and the spies made anew
  // in each pass count only that case's signals.
  for (const Case& c : cases) {
    music.Open(first);
    c.choose(music);
    QSignalSpy ended(&music, &MediaObject::Ended);
    QSignalSpy started(&music, &MediaObject::NextStarted);
    music.Play();
    // EXPECT rather than ASSERT, so one failing case still lets the others run, each tagged with
    // its name.
    EXPECT_TRUE(ended.wait(kLimitMs)) << c.what;
    EXPECT_EQ(started.size(), 0) << c.what;
    // The player stays on the first file; nothing in these cases moves it on.
    EXPECT_EQ(music.File(), first) << c.what;
  }
}

TEST_F(MediaEventsTest, AnErrorMidwayEndsTheTrackAndGoesToStderrOnce) {
  // identity's error-after makes the pipeline raise an error once ten buffers have passed, well
  // inside the 2 s tone.
  GstreamerPlayer failing(
      {QStringLiteral("identity error-after=10 ! fakesink sync=true"), QString()});
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  ASSERT_TRUE(Open(failing, tone));
  // The error must not come while the file opens, or Open would end before Play is ever reached.
  ASSERT_TRUE(failing.HasAudio()) << "it opens: the error comes later";
  QSignalSpy failed(&failing, &MediaObject::Failed);
  QSignalSpy ended(&failing, &MediaObject::Ended);
  // Stderr is captured across both plays, so the lines naming the file can be counted in total.
  testing::internal::CaptureStderr();
  failing.Play();
  // Kept in a variable instead of asserted here, so GetCapturedStderr always runs before an ASSERT
  // can return early with the capture still open.
  const bool reported = failed.wait(kLimitMs);
  failing.Play();  // starts again from the top and fails again: no second line
  // The second failure is watched for as Position reaching Duration, since an error counts as the
  // end.
  const bool failedAgain =
      QTest::qWaitFor([&] { return failing.Position() == failing.Duration(); }, kLimitMs);
  // Delivers Qt events still posted, so anything they write to stderr falls inside the capture.
  QCoreApplication::sendPostedEvents();
  const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());
  ASSERT_TRUE(reported);
  EXPECT_TRUE(failedAgain);
  const QString error = failed.first().first().toString();
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(failing.Position(), failing.Duration()) << "an error counts as the end";
  // An error is not an end: Failed is raised and Ended never is.
  EXPECT_EQ(ended.size(), 0);
  // Exactly one line names the file, across both failures.
  EXPECT_EQ(stderrText.count(tone), 1) << stderrText.toStdString();
  EXPECT_TRUE(stderrText.contains(error)) << stderrText.toStdString();
}

TEST_F(MediaEventsTest, AFileThatCannotBeOpenedSaysWhyOnStderrAndRaisesNothing) {
  const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 4096 'j' bytes: a file with the .mp3 name and no audio in it.
  file.write(QByteArray(4096, 'j'));
  file.close();
  QSignalSpy failed(&music, &MediaObject::Failed);
  testing::internal::CaptureStderr();
  // Opened is raised even when opening fails, so this wait still returns true.
  const bool opened = Open(music, junk);
  const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());
  ASSERT_TRUE(opened) << "it has finished opening, if only to fail";
  EXPECT_EQ(music.Duration(), 0.0);
  // A file that fails to open raises no Failed; its reason reaches only stderr, once.
  EXPECT_EQ(failed.size(), 0);
  EXPECT_EQ(stderrText.count(junk), 1) << stderrText.toStdString();
}

TEST_F(MediaEventsTest, TagsAndTheCoverAreRead) {
  const QString cover = dir.filePath(QStringLiteral("cover.png"));
  // A 16 by 16 red PNG is saved and read back as bytes, so the cover read from the tags can be
  // compared byte for byte.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(cover));
  QFile coverFile(cover);
  ASSERT_TRUE(coverFile.open(QIODevice::ReadOnly));
  const QByteArray coverBytes = coverFile.readAll();

  const QString tagged = MakeTone(QStringLiteral("t.mp3"), {.seconds = 0.5,
                                                            .title = QStringLiteral("Blue Moon"),
                                                            .artist = QStringLiteral("Ann Ñame"),
                                                            .album = QStringLiteral("Tests"),
                                                            .cover = cover});
  const QString plain = MakeTone(QStringLiteral("p.mp3"), {.seconds = 0.5});
  music.Open(tagged);
  // Tags arrive after Open returns; a non-empty cover is taken as the sign that they have been
  // read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.Tags().cover.isEmpty(); }, kLimitMs));
  const TrackTags tags = music.Tags();
  EXPECT_EQ(tags.title, "Blue Moon");
  EXPECT_EQ(tags.artist, "Ann Ñame");
  EXPECT_EQ(tags.album, "Tests");
  EXPECT_EQ(tags.cover, coverBytes);
  EXPECT_EQ(tags.coverType, "image/png");

  music.Open(plain);
  // Delivers any tag events still posted for the tagged file, so the checks below show those tags
  // are really gone and not merely late.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(music.Tags().title, QString());
  EXPECT_TRUE(music.Tags().cover.isEmpty());
}

// FLAC, Ogg Vorbis and Opus carry their tags as Vorbis comments and the cover as a
// METADATA_BLOCK_PICTURE: read as the MP3's are.
TEST_F(MediaEventsTest, TagsAndTheCoverOfTheOtherFormatsAreRead) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QByteArray png;
  {
    // The QBuffer lives in its own block and is closed before png is read.
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
  }
  // The FLAC picture block: front cover, its type, no description, no sizes, the bytes.
  QByteArray block;
  // QDataStream writes big-endian by default, which is the byte order of the block's 32-bit
  // fields.
  QDataStream out(&block, QIODevice::WriteOnly);
  // 3 is the picture type; 9 is the byte length of the MIME string written next.
  out << quint32(3) << quint32(9);
  out.writeRawData("image/png", 9);
  // Five zeros: the description's length and the four size fields, then the length of the picture
  // data.
  out << quint32(0) << quint32(0) << quint32(0) << quint32(0) << quint32(0) << quint32(png.size());
  out.writeRawData(png.constData(), static_cast<int>(png.size()));
  // Base64 turns the binary block into text that can stand as a comment value.
  const QString comment = QStringLiteral("METADATA_BLOCK_PICTURE=") + block.toBase64();
  // Each format with the encoder chain that writes it; the two Ogg formats also need oggmux to
  // make a file.
  for (const auto& [extension, encoder] :
       {std::pair{"flac", "flacenc"}, std::pair{"ogg", "vorbisenc ! oggmux"},
        std::pair{"opus", "opusenc ! oggmux"}}) {
    SCOPED_TRACE(extension);
    const QString file = dir.filePath(QStringLiteral("tagged.") + QLatin1String(extension));
    // gst-launch joins its arguments into one line: the values hold no blanks.
    QStringList arguments{QStringLiteral("-q"),
                          QStringLiteral("audiotestsrc"),
                          QStringLiteral("num-buffers=20"),
                          QStringLiteral("!"),
                          QStringLiteral("audioconvert"),
                          QStringLiteral("!"),
                          QStringLiteral("audioresample"),
                          QStringLiteral("!"),
                          QStringLiteral("taginject"),
                          QStringLiteral("tags=title=\"Blue_Moon\",artist=\"Ann_Ñame\","
                                         "album=\"Tests\",extended-comment=\"%1\"")
                              .arg(comment),
                          QStringLiteral("!")};
    // The encoder text is split on spaces into separate arguments, so "opusenc ! oggmux" becomes
    // three.
    arguments << QString::fromLatin1(encoder).split(QLatin1Char(' ')) << QStringLiteral("!")
              << QStringLiteral("filesink") << QStringLiteral("location=") + file;
    ASSERT_TRUE(RunTool(QStringLiteral("gst-launch-1.0"), arguments));
    music.Open(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !music.Tags().cover.isEmpty(); }, kLimitMs));
    const TrackTags tags = music.Tags();
    // Underscores, just as they were injected: the values hold no blanks.
    EXPECT_EQ(tags.title, "Blue_Moon");
    EXPECT_EQ(tags.artist, "Ann_Ñame");
    EXPECT_EQ(tags.album, "Tests");
    EXPECT_EQ(tags.cover, png);
    EXPECT_EQ(tags.coverType, "image/png");
  }
}

// AAC in MP4 carries its tags and cover as iTunes' atoms.
TEST_F(MediaEventsTest, TagsAndTheCoverOfAnAacFileAreRead) {
  if (!CanMakeAac()) {
    GTEST_SKIP() << "no AAC encoder or decoder (gstreamer1.0-libav)";
  }
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  // MakeAacFile returns an empty path when it fails, which the next line catches.
  const QString file = MakeAacFile(dir.path(), QStringLiteral("tagged.m4a"), 0.5);
  ASSERT_FALSE(file.isEmpty());
  ASSERT_TRUE(WriteMp4Tags(file, {.title = QStringLiteral("Blue Moon"),
                                  .artist = QStringLiteral("Ann Ñame"),
                                  .album = QStringLiteral("Tests"),
                                  .png = png}));
  music.Open(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.Tags().cover.isEmpty(); }, kLimitMs));
  const TrackTags tags = music.Tags();
  EXPECT_EQ(tags.title, "Blue Moon");
  EXPECT_EQ(tags.artist, "Ann Ñame");
  EXPECT_EQ(tags.album, "Tests");
  EXPECT_EQ(tags.cover, png);
  EXPECT_EQ(tags.coverType, "image/png");
}

TEST_F(MediaEventsTest, TheQueuedFileBringsItsOwnTags) {
  const QString first =
      MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5, .title = QStringLiteral("First")});
  const QString second =
      MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.5, .title = QStringLiteral("Second")});
  music.Open(first);
  music.Queue(UpNext({second}));
  QSignalSpy started(&music, &MediaObject::NextStarted);
  music.Play();
  ASSERT_TRUE(started.wait(kLimitMs));
  // The second file's tags can come after NextStarted, hence the wait instead of a plain check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Tags().title == "Second"; }, kLimitMs));
}

// A stand-in for a slow file: the sink takes its time over every buffer, so the file prerolls
// late.
MediaSinks SlowSinks(int microsecondsPerBuffer) {
  // identity's sleep-time is given in microseconds per buffer and holds up each buffer on its way
  // to the sink.
  return {QStringLiteral("identity sleep-time=%1 ! fakesink sync=true").arg(microsecondsPerBuffer),
          QString()};
}

TEST_F(MediaEventsTest, TheWindowsEventsRunWhileAFileOpens) {
  // 0.4 s per buffer delays the end of opening well beyond several 10 ms ticks.
  GstreamerPlayer slow(SlowSinks(400000));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  ASSERT_TRUE(Open(slow, MakeTone(QStringLiteral("a.mp3"))));
  EXPECT_TRUE(slow.HasAudio());
  // Ticks that counted up while Open was waiting show the Qt event loop kept running.
  EXPECT_GT(ticks, 0);
}

TEST_F(MediaEventsTest, AWriteDuringAnOpeningWins) {
  GstreamerPlayer slow(SlowSinks(300000));
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  QSignalSpy opened(&slow, &MediaObject::Opened);
  // Fires 20 ms in, while the first file is still opening with 0.3 s per buffer.
  QTimer::singleShot(20, [&] { slow.Open(second); });
  slow.Open(first);
  ASSERT_TRUE(opened.wait(kLimitMs));
  EXPECT_EQ(opened.size(), 1) << "the first file never finished opening";
  EXPECT_EQ(slow.File(), second);
  // A duration of 1.0 s, not 2.0, confirms that the second file is the one that opened.
  EXPECT_NEAR(slow.Duration(), 1.0, 0.05);
}

// Given up by a timer while the event loop runs on: the window stays live, what was asked
// meanwhile is dropped, and the object stays empty.
TEST_F(MediaEventsTest, AFileThatNeverPrerollsIsGivenUp) {
  // 3.5 s per buffer keeps even the first buffer from reaching the sink for a long time, so the
  // file never finishes opening before the object gives up.
  GstreamerPlayer stuck(SlowSinks(3500000));
  const QString tone = MakeTone(QStringLiteral("a.mp3"));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  QSignalSpy opened(&stuck, &MediaObject::Opened);
  testing::internal::CaptureStderr();
  stuck.Open(tone);
  // Volume and Play are asked while the file opens; the checks below show both are dropped once it
  // is given up.
  stuck.SetVolume(-600);
  stuck.Play();
  // Opened is raised when the object gives up, too.
  const bool gaveUp = opened.wait(kLimitMs);
  const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());
  ASSERT_TRUE(gaveUp);
  EXPECT_FALSE(stuck.HasAudio());
  EXPECT_EQ(stuck.Duration(), 0.0);
  EXPECT_EQ(stuck.Position(), 0.0);
  EXPECT_EQ(stuck.Volume(), 0);
  // The given-up file is still named, though it holds no audio.
  EXPECT_EQ(stuck.File(), tone);
  // Three seconds of a 10 ms timer: a loop that waited inside would have let far fewer run.
  EXPECT_GT(ticks, 100);
  EXPECT_EQ(stderrText.count(tone), 1) << stderrText.toStdString();
}

}  // namespace
}  // namespace plinkora::test
