// What the media object really plays through the platform's default sink, recorded from the
// test bed's null sink.
#include <QFileInfo>
#include <QSignalSpy>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>

#include "MediaFixture.h"
#include "SineJoins.h"
#include "SoundRecorder.h"

namespace plinkora::test {
namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

class HeardSoundTest : public MediaFixture {
 protected:
  // Plays the file to its end with the levels that `setLevels` writes after opening, and
  // returns everything the sink played meanwhile.
  SoundClip Hear(const QString& path, const std::function<void(GstreamerPlayer&)>& setLevels = {}) {
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    music.Open(path);
    if (setLevels) {
      setLevels(music);
    }
    music.Play();
    EXPECT_TRUE(WaitForEnd(music));
    recorder.RecordMore(0.3);  // what the sound server still buffered
    auto clip = recorder.Stop();
    EXPECT_TRUE(clip.has_value());
    return clip.value_or(SoundClip(SoundRecorder::kRate, {{}, {}}));
  }

  // The steady middle of the one stretch of sound in the clip.
  static SoundClip Middle(const SoundClip& clip) {
    const auto spans = clip.SoundSpans();
    EXPECT_EQ(spans.size(), 1u);
    if (spans.empty()) {
      return clip;
    }
    return clip.Slice(spans[0].start + 0.1, spans[0].end - 0.1);
  }

  // One second of 440 Hz, then one of 880 Hz, in both channels at half of full scale.
  QString MakeTwoTones(const QString& name) {
    QStringList parts;
    for (const char* hz : {"440", "880"}) {
      const QString part = dir.filePath(name + QString::fromLatin1(hz) + QStringLiteral(".wav"));
      EXPECT_TRUE(RunTool(
          QStringLiteral("sox"),
          {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
           QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"),
           part, QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"),
           QString::fromLatin1(hz), QStringLiteral("vol"), QStringLiteral("0.5")}));
      parts << part;
    }
    const QString wav = dir.filePath(name + QStringLiteral(".wav"));
    const QString mp3 = dir.filePath(name);
    EXPECT_TRUE(RunTool(QStringLiteral("sox"), parts + QStringList{wav}));
    EXPECT_TRUE(RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                                 QStringLiteral("128"), wav, mp3}));
    return mp3;
  }

  // From the first sound heard to the last.
  static SoundClip Heard(const SoundClip& clip) {
    const auto spans = clip.SoundSpans();
    EXPECT_FALSE(spans.empty()) << "nothing heard";
    return spans.empty() ? clip : clip.Slice(spans.front().start, spans.back().end);
  }

  // Plays the pieces of one sine back to back in one media object and returns what was heard. The
  // caller queues the two pieces after each one when it has started; or (busy) it queues the two
  // that follow the first at once and then is too busy to hear of anything until all have played.
  static std::optional<SoundClip> HearPieces(const QStringList& pieces, bool busyCaller) {
    GstreamerPlayer music;
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    QSignalSpy started(&music, &MediaObject::NextStarted);
    QSignalSpy ended(&music, &MediaObject::Ended);
    if (busyCaller) {
      EXPECT_TRUE(Open(music, pieces[0]));
      music.Queue(UpNext({pieces[1]}, {pieces[2]}));
      music.Play();
      // The UI thread is held up for the whole time: nothing it would do reaches the pipeline.
      std::this_thread::sleep_for(std::chrono::seconds(3));
    } else {
      music.Open(pieces[0]);
      // Two ahead, as the player queues them: a piece read to its end at once (a WAV file) asks
      // for the one after it before its own start is told.
      // Held by the connection, which outlives this block.
      const auto queueAfter = [&music, &pieces](qsizetype at) {
        const auto piece = [&](qsizetype i) { return i < pieces.size() ? pieces[i] : QString(); };
        music.Queue(UpNext({piece(at + 1)}, {piece(at + 2)}));
      };
      queueAfter(0);
      QObject::connect(&music, &MediaObject::NextStarted, &music,
                       [&pieces, queueAfter](const QString& path) {
                         if (const qsizetype at = pieces.indexOf(path); at >= 0) {
                           queueAfter(at);
                         }
                       });
      music.Play();
    }
    const bool done = ended.size() > 0 || ended.wait(15000);
    EXPECT_TRUE(done) << "the last piece never ended";
    EXPECT_EQ(started.size(), pieces.size() - 1);
    recorder.RecordMore(0.3);
    return done ? recorder.Stop() : std::nullopt;
  }

  // How many frames GStreamer makes of the file at `rate`, decoded and resampled by itself; 0 when
  // that failed.
  qint64 ResampledFrames(const QString& mp3, int rate) {
    const QString raw = dir.filePath(QStringLiteral("resampled.raw"));
    if (!RunTool(
            QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + mp3,
             QStringLiteral("!"), QStringLiteral("decodebin"), QStringLiteral("!"),
             QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("audioresample"),
             QStringLiteral("!"),
             QStringLiteral("audio/x-raw,format=F32LE,channels=1,rate=%1").arg(rate),
             QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + raw})) {
      return 0;
    }
    return QFileInfo(raw).size() / static_cast<qint64>(sizeof(float));
  }

  // Plays the pieces of one sine of `kHz` back to back and expects the unbroken sine: no sample
  // added or lost but what the resampler of a piece of another rate drops, no gap, no click.
  void ExpectUnbrokenSine(const std::vector<SinePiece>& pieces, double kHz);

  GstreamerPlayer music;  // the platform's default sinks
};

TEST_F(HeardSoundTest, PlaysTheToneOfTheFile) {
  const SoundClip heard =
      Middle(Hear(MakeTone(QStringLiteral("a.mp3"),
                           {.seconds = 0.8, .leftHz = 440, .rightHz = 1000, .amplitude = 0.5})));
  EXPECT_NEAR(heard.DominantFrequency(kLeft), 440, 3);
  EXPECT_NEAR(heard.DominantFrequency(kRight), 1000, 3);
  // A sine of peak 0.5 has an RMS of 0.5/sqrt(2): -9 dB.
  EXPECT_NEAR(heard.RmsDb(kLeft), -9.0, 1.0);
  EXPECT_NEAR(heard.RmsDb(kRight), -9.0, 1.0);
}

TEST_F(HeardSoundTest, VolumeAttenuatesInHundredthsOfADecibel) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.8});
  const SoundClip full = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetVolume(0); }));
  const SoundClip lower = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetVolume(-600); }));
  for (int channel : {kLeft, kRight}) {
    EXPECT_NEAR(full.RmsDb(channel) - lower.RmsDb(channel), 6.0, 0.5) << "channel " << channel;
  }
  const SoundClip silent = Hear(tone, [](GstreamerPlayer& m) { m.SetVolume(-10000); });
  EXPECT_TRUE(silent.IsSilent()) << silent.RmsDb(kLeft) << " dB";
}

TEST_F(HeardSoundTest, BalanceTurnsDownTheOtherChannel) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.8});
  const SoundClip left = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetBalance(-10000); }));
  EXPECT_NEAR(left.RmsDb(kLeft), -9.0, 1.0);
  EXPECT_LT(left.RmsDb(kRight), -90.0);

  const SoundClip right = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetBalance(10000); }));
  EXPECT_LT(right.RmsDb(kLeft), -90.0);
  EXPECT_NEAR(right.RmsDb(kRight), -9.0, 1.0);

  const SoundClip slight = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetBalance(-600); }));
  EXPECT_NEAR(slight.RmsDb(kLeft), -9.0, 1.0) << "the near channel keeps its level";
  EXPECT_NEAR(slight.RmsDb(kLeft) - slight.RmsDb(kRight), 6.0, 0.5);
}

// A slider moved while the track plays: the sound already made for the output (the sink holds
// 0.4 s) is not played out with the old balance first (how soon is bench-controls' figure).
TEST_F(HeardSoundTest, ABalanceMovedWhilePlayingIsHeardAtOnce) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 4.0});
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
  music.Open(tone);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.8; }, 5000));
  music.SetBalance(-10000);
  const double moved = recorder.RecordedSeconds();
  recorder.RecordMore(2.0);
  music.Stop();
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const SoundClip after = clip->Slice(moved + 0.35, moved + 1.5);
  EXPECT_NEAR(after.RmsDb(kLeft), -9.0, 1.0);
  EXPECT_LT(after.RmsDb(kRight), -90.0) << "the right channel is off";
}

TEST_F(HeardSoundTest, MonoSoundComesOutOfBothChannelsAndFollowsTheBalance) {
  const QString tone = MakeTone(QStringLiteral("mono.mp3"), {.seconds = 0.8, .mono = true});
  const SoundClip centre = Middle(Hear(tone));
  EXPECT_GT(centre.RmsDb(kLeft), -20.0);
  EXPECT_NEAR(centre.RmsDb(kLeft), centre.RmsDb(kRight), 0.1);
  const SoundClip left = Middle(Hear(tone, [](GstreamerPlayer& m) { m.SetBalance(-10000); }));
  EXPECT_NEAR(left.RmsDb(kLeft), centre.RmsDb(kLeft), 0.5);
  EXPECT_LT(left.RmsDb(kRight), -90.0);
}

TEST_F(HeardSoundTest, DoubleSpeedHalvesThePlayingTimeAndKeepsThePitch) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const SoundClip heard = Hear(tone, [](GstreamerPlayer& m) { m.SetRate(2.0); });
  const auto spans = heard.SoundSpans();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].Length(), 1.0, 0.1);
  EXPECT_NEAR(heard.Slice(spans[0].start + 0.1, spans[0].end - 0.1).DominantFrequency(kLeft), 440,
              5);
}

TEST_F(HeardSoundTest, OpeningAnotherFileSilencesThePlayingOne) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 5.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0, .leftHz = 1000});
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
  music.Open(first);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.5; }, 5000));
  music.Open(second);
  EXPECT_EQ(music.State(), MediaState::Stopped);
  const double switched = recorder.RecordedSeconds();
  recorder.RecordMore(0.6);
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  EXPECT_FALSE(clip->Slice(switched - 0.4, switched - 0.1).IsSilent()) << "the first file played";
  EXPECT_TRUE(clip->Slice(switched + 0.2, clip->Seconds()).IsSilent())
      << "the first file stopped and the second waits for Play";
}

// The player's way: the file is named, and its levels, position and start asked for at once,
// while it is still opening. All of it is heard.
TEST_F(HeardSoundTest, WhatIsAskedWhileTheFileOpensIsHeard) {
  const QString tones = MakeTwoTones(QStringLiteral("two.mp3"));
  const SoundClip heard = Heard(Hear(tones, [](GstreamerPlayer& m) {
    m.SetVolume(-600);
    m.SetBalance(-10000);
    m.Seek(1.0);
  }));
  EXPECT_NEAR(heard.Seconds(), 1.0, 0.1) << "it started at the position asked";
  const SoundClip middle = heard.Slice(0.1, heard.Seconds() - 0.1);
  EXPECT_NEAR(middle.DominantFrequency(kLeft), 880, 3) << "the second half, at once";
  EXPECT_NEAR(middle.RmsDb(kLeft), -15.0, 1.0) << "6 dB down";
  EXPECT_LT(middle.RmsDb(kRight), -90.0) << "balanced to the left";
}

TEST_F(HeardSoundTest, ALaterFileWhileOneOpensWinsAndOnlyItIsHeard) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0});
  const QString second =
      MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.8, .leftHz = 1000, .rightHz = 1000});
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
  music.Open(first);
  music.Play();
  music.Open(second);
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  recorder.RecordMore(0.3);
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const SoundClip heard = Heard(*clip);
  EXPECT_NEAR(heard.Seconds(), 0.8, 0.1);
  EXPECT_NEAR(heard.Slice(0, 0.2).DominantFrequency(kLeft), 1000, 10) << "not a moment of 440 Hz";
  EXPECT_NEAR(heard.DominantFrequency(kRight), 1000, 3);
}

TEST_F(HeardSoundTest, SettingThePositionWhilePlayingGoesOnFromThere) {
  const QString tones = MakeTwoTones(QStringLiteral("two.mp3"));
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
  music.Open(tones);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.3; }, 5000));
  music.Seek(1.2);
  EXPECT_GE(music.Position(), 1.2) << "the target, at once";
  EXPECT_LT(music.Position(), 1.25);
  ASSERT_TRUE(WaitForEnd(music));
  recorder.RecordMore(0.3);
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const SoundClip heard = Heard(*clip);
  // About 0.3 s of the first tone, then the last 0.8 s of the second: much less than the 2 s.
  EXPECT_GT(heard.Seconds(), 0.9);
  EXPECT_LT(heard.Seconds(), 1.6);
  EXPECT_NEAR(heard.Slice(0.05, 0.25).DominantFrequency(kLeft), 440, 10);
  EXPECT_NEAR(heard.Slice(heard.Seconds() - 0.6, heard.Seconds() - 0.1).DominantFrequency(kLeft),
              880, 5);
}

// The sound server's sink, given the last samples at once by a seek near the end, may wait for
// its clock in vain: the track ends all the same.
TEST_F(HeardSoundTest, ASeekNearTheEndWhilePlayingStillEnds) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  for (const double target : {1.7, 1.85, 1.95}) {
    SCOPED_TRACE(target);
    QSignalSpy ended(&music, &MediaObject::Ended);
    ASSERT_TRUE(Open(music, tone));
    music.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.3; }, 5000));
    music.Seek(target);
    ASSERT_TRUE(ended.wait(10000)) << "the track never ended";
    EXPECT_EQ(music.Position(), music.Duration());
  }
}

// Pieces cut from one continuous sine, each following the one before in the same pipeline, are
// heard as the unbroken sine: nothing added between them (the encoder's delay and padding are cut
// away) and no jump in the wave at the joins, at 1 ms resolution.
TEST_F(HeardSoundTest, PiecesOfOneSineJoinWithoutAGapOrAClick) {
  constexpr double kHz = 440.0;
  // None a whole number of MP3 frames.
  const QStringList pieces = MakeSplitSineFiles(
      dir.path(), {{"p1.mp3", 30011}, {"p2.mp3", 25013}, {"p3.mp3", 40009}}, kHz);
  ASSERT_EQ(pieces.size(), 3);
  for (const bool busyCaller : {false, true}) {
    SCOPED_TRACE(busyCaller ? "the two that follow queued at once, the caller busy"
                            : "each queued when the one before starts");
    const std::optional<SoundClip> clip = HearPieces(pieces, busyCaller);
    ASSERT_TRUE(clip.has_value());
    const std::optional<HeardSine> heard = HearSine(*clip, kLeft, kHz);
    ASSERT_TRUE(heard.has_value()) << "far too little heard";
    // Not one sample added or lost anywhere between: the wave near the end is in the phase that
    // the unbroken sine has there (within 5 samples; a millisecond is 44).
    EXPECT_LT(std::abs(heard->addedSamples), 5.0)
        << "samples were added or lost between the first and the last";
    // No window inside the sound falls silent, and the wave never jumps much further from one
    // sample to the next than a sine of this pitch and level can (a click). MP3 cannot rebuild the
    // sharp edges of a cut exactly: GStreamer's own decodes of two such pieces, joined sample for
    // sample, jump up to 2.6 times the sine's steepest step at the join. A lost or added
    // millisecond makes jumps of up to 30 times.
    EXPECT_GT(heard->quietestDb, -10.0) << "a 1 ms window fell far below the tone's level";
    EXPECT_LT(heard->worstJump, 4.0) << "a click";
  }
}

// Tracks shorter than the sink's buffer follow each other for longer than it takes to tell a
// stalled sink (the position standing still over two looks a second apart): the sink holds each
// track's first samples before it plays them, its position standing at 0 meanwhile, which is no
// stall. Every piece is heard, sample for sample, and only the last one ends.
TEST_F(HeardSoundTest, ManyShortPiecesOfOneSineJoinWithoutEndingEarly) {
  constexpr double kHz = 440.0;
  std::vector<SinePiece> pieces;
  double seconds = 0;
  for (int i = 0; i < 14; ++i) {
    pieces.push_back({QStringLiteral("s%1.mp3").arg(i), 13231 + 2 * i});  // 0.3 s
    seconds += pieces.back().samples / 44100.0;
  }
  const QStringList files = MakeSplitSineFiles(dir.path(), pieces, kHz);
  ASSERT_EQ(files.size(), 14);
  const std::optional<SoundClip> clip = HearPieces(files, false);
  ASSERT_TRUE(clip.has_value());
  const std::optional<HeardSine> heard = HearSine(*clip, kLeft, kHz);
  ASSERT_TRUE(heard.has_value()) << "far too little heard";
  EXPECT_NEAR(heard->seconds, seconds, 0.01);
  EXPECT_NEAR(heard->addedSamples, 0, 0.33);
  EXPECT_GT(heard->quietestDb, -10.0) << "a 1 ms window fell far below the tone's level";
  EXPECT_LT(heard->worstJump, 4.0) << "a click";
}

// The same across files of other sample rates and channels than the first: the output keeps the
// first file's format, so the sink never opens its stream afresh between them (which was heard as
// up to 150 ms of silence), and what is converted to it still joins sample for sample. Each case
// changes the rate, the channels or both, each way.
TEST_F(HeardSoundTest, PiecesOfOtherRatesAndChannelsJoinWithoutAGapOrAClick) {
  constexpr double kHz = 440.0;
  const struct {
    const char* name;
    std::vector<SinePiece> pieces;  // near 0.7 s each, none a whole number of MP3 frames
  } cases[] = {
      {"44.1 kHz stereo, 48 kHz mono, 44.1 kHz stereo",
       {{"a1.mp3", 30011, 44100}, {"a2.mp3", 33013, 48000, true}, {"a3.mp3", 30029, 44100}}},
      {"48 kHz stereo, 44.1 kHz stereo, 44.1 kHz mono",
       {{"b1.mp3", 33013, 48000}, {"b2.mp3", 30011, 44100}, {"b3.mp3", 30029, 44100, true}}},
      {"44.1 kHz mono, 48 kHz mono, 48 kHz stereo",
       {{"c1.mp3", 30011, 44100, true}, {"c2.mp3", 33013, 48000, true}, {"c3.mp3", 33029, 48000}}},
  };
  for (const auto& [name, pieces] : cases) {
    SCOPED_TRACE(name);
    ExpectUnbrokenSine(pieces, kHz);
  }
}

// Gapless across formats: FLAC, Opus, Ogg Vorbis and WAV say their own length exactly, as the
// gapless header of an MP3 does, at their own rates and channels.
TEST_F(HeardSoundTest, PiecesOfEveryFormatJoinWithoutAGapOrAClick) {
  ExpectUnbrokenSine({{"d1.flac", 30011, 44100},
                      {"d2.opus", 33600, 48000},
                      {"d3.ogg", 30029, 44100, true},
                      {"d4.wav", 33013, 48000},
                      {"d5.mp3", 30011, 44100},
                      {"d6.flac", 30011, 44100}},
                     440.0);
}

void HeardSoundTest::ExpectUnbrokenSine(const std::vector<SinePiece>& pieces, double kHz) {
  const QStringList files = MakeSplitSineFiles(dir.path(), pieces, kHz);
  ASSERT_EQ(files.size(), static_cast<qsizetype>(pieces.size()));
  // The output takes the first piece's rate. A piece brought to it keeps whole samples, as many
  // as GStreamer's resampler makes of it alone: what is left over, less than a sample or about
  // one, is lost, and what follows comes that much early. Nothing more may be.
  const int outputRate = pieces.front().rate;
  double seconds = 0;
  double lost = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const double exact = static_cast<double>(pieces[i].samples) * outputRate / pieces[i].rate;
    seconds += exact / outputRate;
    if (i + 1 < pieces.size()) {
      const qint64 made = ResampledFrames(files[qsizetype(i)], outputRate);
      ASSERT_GT(made, 0) << "gst-launch-1.0 failed";
      lost += (exact - static_cast<double>(made)) / outputRate;
    }
  }
  const std::optional<SoundClip> clip = HearPieces(files, false);
  ASSERT_TRUE(clip.has_value());
  for (const int channel : {kLeft, kRight}) {
    SCOPED_TRACE(channel == kLeft ? "left" : "right");
    const std::optional<HeardSine> heard = HearSine(*clip, channel, kHz);
    ASSERT_TRUE(heard.has_value()) << "far too little heard";
    EXPECT_NEAR(heard->seconds, seconds, 0.005);
    // Exact to a third of a sample: a sample of silence at a join, or one written over, is a
    // click.
    EXPECT_NEAR(heard->addedSamples, -lost * clip->Rate(), 0.33)
        << "samples were added or lost between the first and the last";
    EXPECT_GT(heard->quietestDb, -10.0) << "a 1 ms window fell far below the tone's level";
    EXPECT_LT(heard->worstJump, 4.0) << "a click";
  }
}

}  // namespace
}  // namespace plinkora::test
