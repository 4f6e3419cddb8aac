// Our own measurement of real files, decoded by GStreamer: loudness, true peak, length and the
// ReplayGain tags as GStreamer reads them.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "Mp4Files.h"
#include "ToneFiles.h"
#include "loudness/IdlePriority.h"
#include "loudness/LoudnessMeter.h"
#include "media/GstreamerPlayer.h"

namespace plinkora::test {
namespace {

double Db(double linear) {
  return 20.0 * std::log10(linear);
}

class LoudnessMeterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  LoudnessMeterTest() : pool_(NewIdleTaskPool()), meter_(pool_) { gst_object_unref(pool_); }

  std::optional<Measurement> Measure(const QString& path) { return meter_.Measure(path, stop_); }

  QString Make(const QString& name, const Tone& tone) {
    const QString path = MakeToneMp3(dir.path(), name, tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  QTemporaryDir dir;
  std::atomic<bool> stop_{false};

 private:
  GstTaskPool* pool_;
  LoudnessMeter meter_;
};

// A 997 Hz sine in both channels reads, by the definition of the scale, as loud in LUFS as its
// peak in dBFS; its true peak is its peak. (The encoder takes about half a decibel off every
// tone; the steps between the levels stay exact.)
TEST_F(LoudnessMeterTest, TonesReadTheirLevel) {
  std::optional<Measurement> previous;
  for (double level : {-30.0, -22.0, -14.0, -6.0}) {
    SCOPED_TRACE(level);
    const QString tone =
        Make(QStringLiteral("t%1.mp3").arg(-level),
             {.seconds = 3.0, .leftHz = 997, .rightHz = 997, .amplitude = AmplitudeOf(level)});
    const std::optional<Measurement> m = Measure(tone);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->measured);
    EXPECT_NEAR(m->loudness, level, 0.7);
    EXPECT_NEAR(Db(m->truePeak), m->loudness, 0.2);
    EXPECT_NEAR(m->seconds, 3.0, 0.05);
    EXPECT_FALSE(m->tags.HasTrack());
    EXPECT_FALSE(m->tags.HasAlbum());
    if (previous) {
      EXPECT_NEAR(m->loudness - previous->loudness, 8.0, 0.1);
      EXPECT_NEAR(Db(m->truePeak / previous->truePeak), 8.0, 0.1);
    }
    previous = m;
  }
}

// The gains and peaks that the tagged files of these tests carry: -6.50 dB and 0.512 for the
// track, +2.25 dB and 0.9 for the album. With all four there, the file is not decoded.
void ExpectEveryGainAndPeakFromTheTags(const Measurement& m) {
  EXPECT_NEAR(m.tags.trackGain, -6.5, 1e-6);
  EXPECT_NEAR(m.tags.trackPeak, 0.512, 1e-6);
  EXPECT_NEAR(m.tags.albumGain, 2.25, 1e-6);
  EXPECT_NEAR(m.tags.albumPeak, 0.9, 1e-6);
  EXPECT_FALSE(m.measured) << "the tags said everything";
}

// Tags written as ID3v2 TXXX frames.
TEST_F(LoudnessMeterTest, ReplayGainTagsAreReadAsGStreamerReadsThem) {
  const QString all = Make(QStringLiteral("all.mp3"),
                           {.seconds = 2.0,
                            .frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-6.50 dB"),
                                       QStringLiteral("TXXX=REPLAYGAIN_TRACK_PEAK=0.512000"),
                                       QStringLiteral("TXXX=REPLAYGAIN_ALBUM_GAIN=+2.25 dB"),
                                       QStringLiteral("TXXX=REPLAYGAIN_ALBUM_PEAK=0.900000")}});
  const std::optional<Measurement> tagged = Measure(all);
  ASSERT_TRUE(tagged.has_value());
  ExpectEveryGainAndPeakFromTheTags(*tagged);

  // A track gain alone: the rest comes from the measurement.
  const QString track = Make(QStringLiteral("track.mp3"),
                             {.seconds = 2.0,
                              .amplitude = AmplitudeOf(-12),
                              .frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-3.00 dB")}});
  const std::optional<Measurement> partly = Measure(track);
  ASSERT_TRUE(partly.has_value());
  EXPECT_NEAR(partly->tags.trackGain, -3.0, 1e-6);
  EXPECT_FALSE(partly->tags.HasAlbum());
  EXPECT_TRUE(partly->measured);
  EXPECT_NEAR(Db(partly->truePeak), -12.0, 0.7);
}

// MP4 files keep ReplayGain in iTunes' free-form atoms.
TEST_F(LoudnessMeterTest, ReplayGainAtomsOfAnMp4FileAreRead) {
  if (!CanMakeAac()) {
    GTEST_SKIP() << "no AAC encoder or decoder (gstreamer1.0-libav)";
  }
  const QString file = MakeAacFile(dir.path(), QStringLiteral("tagged.m4a"), 1.0);
  ASSERT_FALSE(file.isEmpty());
  ASSERT_TRUE(WriteMp4Tags(file, {.freeform = {QStringLiteral("replaygain_track_gain=-6.50 dB"),
                                               QStringLiteral("replaygain_track_peak=0.512000"),
                                               QStringLiteral("replaygain_album_gain=+2.25 dB"),
                                               QStringLiteral("replaygain_album_peak=0.900000")}}));
  const std::optional<Measurement> m = Measure(file);
  ASSERT_TRUE(m.has_value());
  ExpectEveryGainAndPeakFromTheTags(*m);
}

// Opus keeps its own gain (towards -23 LUFS) apart from ReplayGain's; it counts as ReplayGain's
// 5 dB higher.
TEST_F(LoudnessMeterTest, AnOpusFilesOwnGainIsReadAsATrackGain) {
  const QString opus = dir.filePath(QStringLiteral("r128.opus"));
  ASSERT_TRUE(RunTool(
      QStringLiteral("gst-launch-1.0"),
      {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=100"),
       QStringLiteral("!"), QStringLiteral("audio/x-raw,rate=48000,channels=2"),
       QStringLiteral("!"), QStringLiteral("taginject"),
       QStringLiteral("tags=extended-comment=\"R128_TRACK_GAIN=-1280\""), QStringLiteral("!"),
       QStringLiteral("opusenc"), QStringLiteral("!"), QStringLiteral("oggmux"),
       QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + opus}));
  const std::optional<Measurement> m = Measure(opus);
  ASSERT_TRUE(m.has_value());
  EXPECT_NEAR(m->tags.trackGain, 0.0, 1e-9);
  EXPECT_FALSE(m->tags.HasAlbum());
  EXPECT_TRUE(m->measured) << "no peak in the tags: the file is decoded";
}

TEST_F(LoudnessMeterTest, FilesWithoutSoundGiveNothingToTakeAGainFrom) {
  QFile random(dir.filePath(QStringLiteral("random.mp3")));
  ASSERT_TRUE(random.open(QIODevice::WriteOnly));
  for (int i = 0; i < 4096; ++i) {
    const char byte = static_cast<char>((i * 7919 + 13) % 251);
    random.write(&byte, 1);
  }
  random.close();
  const QString silent = Make(QStringLiteral("silent.mp3"), {.seconds = 1.0, .amplitude = 0.0});
  for (const QString& path :
       {random.fileName(), dir.filePath(QStringLiteral("missing.mp3")), silent}) {
    SCOPED_TRACE(path.toStdString());
    const std::optional<Measurement> m = Measure(path);
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(m->Usable());
  }
}

TEST_F(LoudnessMeterTest, AStopEndsTheMeasurement) {
  const QString tone = Make(QStringLiteral("long.mp3"), {.seconds = 20.0});
  stop_ = true;
  EXPECT_FALSE(Measure(tone).has_value());
}

}  // namespace
}  // namespace plinkora::test
