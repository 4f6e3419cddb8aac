// Our own measurement of real files, decoded by GStreamer: loudness, true peak, length and the
// ReplayGain tags as GStreamer reads them.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ebur128.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "Mp4Files.h"
#include "ToneFiles.h"
#include "loudness/IdlePriority.h"
#include "loudness/LoudnessMeter.h"
#include "media/GstreamerPlayer.h"

namespace plinkora::test {
namespace {

// Turns a linear amplitude into decibels of full scale, e.g. 0.5 gives about -6.02 and a linear 0
// gives minus infinity, which is why the true-peak check further down tests for zero before
// calling it.
double Db(double linear) {
  return 20.0 * std::log10(linear);
}

// Each test gets a fresh temporary directory, a stop flag that starts false, and a meter built on
// a task pool from NewIdleTaskPool.
class LoudnessMeterTest : public ::testing::Test {
 protected:
  // Sets up GStreamer once for the whole suite, before any fixture builds its meter or any test
  // decodes a file.
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  // pool_ is declared before meter_, and members are initialised in declaration order, so meter_
  // is built from an already-set pointer; reordering the two fields would hand the meter an
  // uninitialised pool. The reference that NewIdleTaskPool returned is dropped as soon as meter_
  // exists.
  LoudnessMeterTest() : pool_(NewIdleTaskPool()), meter_(pool_) { gst_object_unref(pool_); }

  // Passes the shared stop_ flag, so a test that sets it before calling sees the stopped result.
  std::optional<Measurement> Measure(const QString& path) { return meter_.Measure(path, stop_); }

  // An empty path is what marks a failed sox or lame run; it is still returned, so the test
  // carries on and fails where the file is used.
  QString Make(const QString& name, const Tone& tone) {
    const QString path = MakeToneMp3(dir.path(), name, tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  QTemporaryDir dir;
  // Read by the meter during Measure; only AStopEndsTheMeasurement sets it.
  std::atomic<bool> stop_{false};

 private:
  GstTaskPool* pool_;
  LoudnessMeter meter_;
};

// A 997 Hz sine in both channels reads, by the definition of the scale, as loud in LUFS as its
// peak in dBFS; its true peak is its peak. (The encoder takes about half a decibel off every
// tone; the steps between the levels stay exact.)
TEST_F(LoudnessMeterTest, TonesReadTheirLevel) {
  // Holds the last level's measurement so each tone can be compared with the one 8 dB below it
  // (-30, -22, -14, -6).
  std::optional<Measurement> previous;
  for (double level : {-30.0, -22.0, -14.0, -6.0}) {
    SCOPED_TRACE(level);
    // The name carries the level without its sign, e.g. -14 gives "t14.mp3".
    const QString tone =
        Make(QStringLiteral("t%1.mp3").arg(-level),
             {.seconds = 3.0, .leftHz = 997, .rightHz = 997, .amplitude = AmplitudeOf(level)});
    const std::optional<Measurement> m = Measure(tone);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->measured);
    // The 0.7 tolerance covers the half decibel the encoder takes off.
    EXPECT_NEAR(m->loudness, level, 0.7);
    EXPECT_NEAR(Db(m->truePeak), m->loudness, 0.2);
    EXPECT_NEAR(m->seconds, 3.0, 0.05);
    EXPECT_FALSE(m->tags.HasTrack());
    EXPECT_FALSE(m->tags.HasAlbum());
    if (previous) {
      // The encoder's loss is the same for every tone, so the steps hold to 0.1 dB although the
      // absolute levels only hold to 0.7.
      EXPECT_NEAR(m->loudness - previous->loudness, 8.0, 0.1);
      EXPECT_NEAR(Db(m->truePeak / previous->truePeak), 8.0, 0.1);
    }
    previous = m;
  }
}

// What libebur128 (loudness, and its true-peak mode) makes of the file as GStreamer decodes it to
// float; nullopt when it could not be decoded.
struct Reference {
  double loudness = 0;
  double truePeak = 0;  // linear
};
// Decodes the file to interleaved float without resampling, so `channels` and `rate` must be those
// the file was made with. It feeds every frame to libebur128 and returns the integrated loudness
// and the largest true peak over all channels.
std::optional<Reference> ReferenceOf(const QString& file, const QString& raw, int channels,
                                     int rate) {
  if (!RunTool(QStringLiteral("gst-launch-1.0"),
               {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + file,
                QStringLiteral("!"), QStringLiteral("decodebin"), QStringLiteral("!"),
                QStringLiteral("audioconvert"), QStringLiteral("!"),
                QStringLiteral("audio/x-raw,format=F32LE,layout=interleaved"), QStringLiteral("!"),
                QStringLiteral("filesink"), QStringLiteral("location=") + raw})) {
    return std::nullopt;
  }
  QFile in(raw);
  if (!in.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = in.readAll();
  // The integer division drops any trailing bytes short of a whole float.
  std::vector<float> samples(static_cast<size_t>(bytes.size()) / sizeof(float));
  std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
  ebur128_state* state =
      ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  // Frames are samples per channel, e.g. 4 s of 48 kHz stereo is 384000 floats, that is 192000
  // frames.
  ebur128_add_frames_float(state, samples.data(), samples.size() / static_cast<size_t>(channels));
  Reference reference;
  // For the silent case this comes out infinite, and the comparison below expects the meter to
  // agree.
  ebur128_loudness_global(state, &reference.loudness);
  for (int c = 0; c < channels; ++c) {
    double peak = 0;
    ebur128_true_peak(state, static_cast<unsigned>(c), &peak);
    // truePeak starts at 0, so a file with no sound at all keeps a true peak of exactly 0.
    reference.truePeak = std::max(reference.truePeak, peak);
  }
  ebur128_destroy(&state);
  return reference;
}

// Files of each format, rate and channel count, of several signals, read as libebur128 reads the
// same decoded samples: loudness within 0.1 LU, true peak within 0.1 dB (0.3 dB at 96 kHz, where
// the library oversamples only twice).
TEST_F(LoudnessMeterTest, FilesOfEachFormatReadAsTheReferenceReadsThem) {
  const struct {
    const char* name;
    int rate;
    int channels;
    // Split on spaces and appended to sox's synth arguments, after the length of 4 seconds.
    const char* signal;  // sox's synth effect
  } cases[] = {
      {"sine.wav", 44100, 2, "sine 997 vol 0.5"},
      {"noise.flac", 48000, 2, "whitenoise vol 0.3"},
      {"high.flac", 96000, 2, "sine 11000 vol 0.7"},
      {"mono.wav", 44100, 1, "sine 220 vol 0.4"},
      {"pulses.flac", 44100, 2, "square 3 vol 0.9"},
      {"silence.wav", 48000, 2, "sine 0 vol 0"},
      {"vorbis.ogg", 44100, 2, "sine 440-3000 vol 0.5"},
      {"noise.mp3", 44100, 2, "pinknoise vol 0.4"},
      {"tone.opus", 48000, 2, "sine 1500 vol 0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(QString::fromLatin1(c.name));
    // sox writes WAV, FLAC and Ogg itself, so those are made in place. MP3 and Opus are made from
    // an intermediate source.wav, which the encoders below turn into the named file.
    const QString made = file.endsWith(QLatin1String(".wav")) ||
                                 file.endsWith(QLatin1String(".flac")) ||
                                 file.endsWith(QLatin1String(".ogg"))
                             ? file
                             : dir.filePath(QStringLiteral("source.wav"));
    QStringList sox{QStringLiteral("-n"),        QStringLiteral("-r"),
                    QString::number(c.rate),     QStringLiteral("-c"),
                    QString::number(c.channels), QStringLiteral("-b"),
                    QStringLiteral("16"),        made,
                    QStringLiteral("synth"),     QStringLiteral("4")};
    sox << QString::fromLatin1(c.signal).split(u' ');
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), sox));
    // lame keeps the WAV's rate and channels, so the case's rate and channels still describe the
    // decoded MP3.
    if (file.endsWith(QLatin1String(".mp3"))) {
      ASSERT_TRUE(RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), made, file}));
    } else if (file.endsWith(QLatin1String(".opus"))) {
      ASSERT_TRUE(RunTool(
          QStringLiteral("gst-launch-1.0"),
          {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + made,
           QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"),
           QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("opusenc"),
           QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"),
           QStringLiteral("filesink"), QStringLiteral("location=") + file}));
    }
    // The reference reads the very file the meter reads, decoded the same way, so any difference
    // lies in the meter's own sums.
    const std::optional<Reference> reference =
        ReferenceOf(file, dir.filePath(QStringLiteral("decoded.raw")), c.channels, c.rate);
    ASSERT_TRUE(reference.has_value());
    const std::optional<Measurement> m = Measure(file);
    ASSERT_TRUE(m && m->measured);
    // Silence has no finite loudness, so an exact match with negative infinity is required instead
    // of a tolerance.
    if (std::isinf(reference->loudness)) {
      EXPECT_TRUE(std::isinf(m->loudness) && m->loudness < 0) << m->loudness;
    } else {
      EXPECT_NEAR(m->loudness, reference->loudness, 0.1);
    }
    // A zero peak would make Db give minus infinity, so it is compared linearly and must be
    // exactly 0.
    if (reference->truePeak > 0) {
      // At 96 kHz the library oversamples only twice, hence the wider 0.3 dB.
      EXPECT_NEAR(Db(m->truePeak), Db(reference->truePeak), c.rate > 48000 ? 0.3 : 0.1);
    } else {
      EXPECT_EQ(m->truePeak, 0.0);
    }
  }
}

// The gains and peaks that the tagged files of these tests carry: -6.50 dB and 0.512 for the
// track, +2.25 dB and 0.9 for the album. With all four there, the file is not decoded.
void ExpectEveryGainAndPeakFromTheTags(const Measurement& m) {
  // The tolerances are tiny because these values are parsed from the tags, not measured.
  EXPECT_NEAR(m.tags.trackGain, -6.5, 1e-6);
  EXPECT_NEAR(m.tags.trackPeak, 0.512, 1e-6);
  EXPECT_NEAR(m.tags.albumGain, 2.25, 1e-6);
  EXPECT_NEAR(m.tags.albumPeak, 0.9, 1e-6);
  EXPECT_FALSE(m.measured) << "the tags said everything";
}

// Tags written as ID3v2 TXXX frames.
TEST_F(LoudnessMeterTest, ReplayGainTagsAreReadAsGStreamerReadsThem) {
  // All four tags present: the meter must take everything from them and skip decoding.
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
  // Only the track gain is in the tags, so the peak and album values must come from decoding; the
  // tone is made at -12 dBFS, and its true peak must read near that.
  const std::optional<Measurement> partly = Measure(track);
  ASSERT_TRUE(partly.has_value());
  EXPECT_NEAR(partly->tags.trackGain, -3.0, 1e-6);
  EXPECT_FALSE(partly->tags.HasAlbum());
  EXPECT_TRUE(partly->measured);
  EXPECT_NEAR(Db(partly->truePeak), -12.0, 0.7);
}

// MP4 files keep ReplayGain in iTunes' free-form atoms.
TEST_F(LoudnessMeterTest, ReplayGainAtomsOfAnMp4FileAreRead) {
  // Without AAC support the file can be neither made nor read.
  if (!CanMakeAac()) {
    GTEST_SKIP() << "no AAC encoder or decoder (gstreamer1.0-libav)";
  }
  const QString file = MakeAacFile(dir.path(), QStringLiteral("tagged.m4a"), 1.0);
  ASSERT_FALSE(file.isEmpty());
  // The same four values as in the ID3 test, written as free-form atoms with lower-case names,
  // must give the same result.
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
  // R128 gains are stored as Q7.8 fixed point in the Opus standard, so -1280 is -1280/256 = -5 dB.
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
  // -5 dB of R128 gain plus ReplayGain's 5 dB higher reference gives exactly 0.
  EXPECT_NEAR(m->tags.trackGain, 0.0, 1e-9);
  EXPECT_FALSE(m->tags.HasAlbum());
  EXPECT_TRUE(m->measured) << "no peak in the tags: the file is decoded";
}

TEST_F(LoudnessMeterTest, FilesWithoutSoundGiveNothingToTakeAGainFrom) {
  // A byte pattern that cannot be decoded as MP3, the same on every run.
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
    // None of these yields nullopt: an unreadable, missing or silent file still gives a
    // Measurement, only one not Usable, while nullopt is what the stopped measurement below gives.
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(m->Usable());
  }
}

TEST_F(LoudnessMeterTest, AStopEndsTheMeasurement) {
  const QString tone = Make(QStringLiteral("long.mp3"), {.seconds = 20.0});
  // The flag is set before Measure starts, so the meter must give up and return nullopt rather
  // than a result.
  stop_ = true;
  EXPECT_FALSE(Measure(tone).has_value());
}

}  // namespace
}  // namespace plinkora::test
