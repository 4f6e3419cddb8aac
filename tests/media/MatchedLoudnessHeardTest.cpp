// Matched loudness heard on the test bed's null sink: the player (Transport) with the real media
// object and the real measurement, playing files of very different levels from track to track
// without a gap.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "FakeDialogs.h"
#include "HeardTracks.h"
#include "ListPlayer.h"
#include "SeededRandom.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"
#include "loudness/GainChoice.h"
#include "loudness/IdlePriority.h"
#include "loudness/Loudness.h"
#include "loudness/LoudnessMeter.h"
#include "media/GstreamerPlayer.h"
#include "playback/TrackGains.h"
#include "playlist/PathList.h"

namespace plinkora::test {
namespace {

constexpr int kLeft = 0;
using Kind = LoudnessGains::Kind;

double Db(double linear) {
  return 20.0 * std::log10(linear);
}

// Energy mean of levels in dB.
double EnergyMean(const std::vector<double>& levels) {
  double sum = 0;
  for (double level : levels) {
    sum += std::pow(10.0, level / 10.0);
  }
  return 10.0 * std::log10(sum / static_cast<double>(levels.size()));
}

class MatchedLoudnessHeard : public ::testing::Test {
 protected:
  // Writes raw 16-bit samples to a file of the folder; returns its path.
  QString WriteRaw(const std::vector<qint16>& samples) {
    const QString path = dir.filePath(QStringLiteral("samples.raw"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(samples.data()),
               static_cast<qint64>(samples.size() * sizeof(qint16)));
    return path;
  }

  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  QString Make(const QString& name, const Tone& tone) {
    const QFileInfo where(dir.filePath(name));
    QDir().mkpath(where.path());
    const QString path = MakeToneMp3(where.path(), where.fileName(), tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  // The player over `files`, the measurement of the list done.
  void Setup(const QStringList& files, PlayMode mode, bool on) {
    loudness = std::make_unique<Loudness>(dir.filePath(QStringLiteral("cache/loudness")));
    player = std::make_unique<ListPlayer>(std::make_unique<SeededRandom>(3));
    player->Assign(files);
    transport = &player->transport;
    transport->SetMedia(std::make_unique<GstreamerPlayer>());
    player->gains.SetSource(loudness.get());
    player->queue.SetMode(mode);
    player->queue.SetShuffleEachOnce(mode == PlayMode::Random);  // every file once, in some order
    player->queue.KeepCurrentEntry();
    player->gains.SetMatching(on);
    loudness->MeasureList(&player->list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudness->IsIdle(); }, 30000));
    // The worker is idle before its last results have reached this thread: a start made now would
    // not know the gain of its file yet. (A folder's gain is worked out when asked for.)
    const auto kind = TrackGains::KindFor(player->queue.Rules());
    ASSERT_TRUE(kind != LoudnessGains::Kind::Track ||
                QTest::qWaitFor(
                    [&] {
                      return std::ranges::all_of(files, [&](const QString& file) {
                        return loudness->Gain(file, kind).has_value();
                      });
                    },
                    30000));
  }

  // Starts playing and hears `count` tracks, one after the other without a gap, then stops.
  SoundClip Hear(int count) {
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    int started = 0;
    const auto connection = QObject::connect(transport, &Transport::TrackStarted, transport, [&] {
      if (++started == count) {
        player->queue.SetStopAfterTrack(true);
      }
    });
    transport->StartStop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return transport->State() == PlayState::Idle; }, 30000));
    QObject::disconnect(connection);
    EXPECT_EQ(started, count);
    recorder.RecordMore(0.3);
    return recorder.Stop().value_or(SoundClip(SoundRecorder::kRate, {{}, {}}));
  }

  // The level of each pitch heard (the steady middle of its track), by pitch.
  static std::map<int, double> LevelsHeard(const SoundClip& clip,
                                           const std::vector<double>& pitches) {
    std::map<int, double> levels;
    for (const HeardTrack& track : HearTracks(clip, pitches)) {
      if (track.Length() > 0.6) {
        levels[track.tone] = clip.Slice(track.start + 0.2, track.end - 0.2).RmsDb(kLeft);
      }
    }
    return levels;
  }

  QTemporaryDir dir;
  FakeDialogs dialogs;
  std::unique_ptr<Loudness> loudness;
  std::unique_ptr<ListPlayer> player;  // goes before the loudness it asks
  Transport* transport = nullptr;      // the player's
};

// Tones at -30, -22, -14 and -6 dBFS, without tags: in random play they are heard within 1 dB
// of each other with the choice on, and at their own levels with it off.
TEST_F(MatchedLoudnessHeard, UntaggedTonesAreHeardAlikeInRandomPlay) {
  const std::vector<double> levels{-30, -22, -14, -6};
  const std::vector<double> pitches{330, 440, 587, 784};
  QStringList files;
  for (size_t i = 0; i < levels.size(); ++i) {
    files << Make(QStringLiteral("t%1.mp3").arg(i), {.seconds = 1.5,
                                                     .leftHz = pitches[i],
                                                     .rightHz = pitches[i],
                                                     .amplitude = AmplitudeOf(levels[i])});
  }
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Setup(files, PlayMode::Random, on);
    const std::map<int, double> heard = LevelsHeard(Hear(4), pitches);
    ASSERT_EQ(heard.size(), 4u) << "every tone heard once";
    if (on) {
      const auto [low, high] = std::minmax_element(
          heard.begin(), heard.end(), [](auto& a, auto& b) { return a.second < b.second; });
      EXPECT_LE(high->second - low->second, 1.0)
          << "from " << low->second << " to " << high->second << " dB";
    } else {
      for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(heard.at(i) - heard.at(i - 1), 8.0, 0.5) << "as they are";
      }
    }
  }
}

// A file with ReplayGain tags plays at the tags' gain; one without, at the gain of its
// measurement: each against the same file with the choice off.
TEST_F(MatchedLoudnessHeard, TaggedFilesTakeTheTagsGain) {
  const std::vector<double> pitches{440, 660};
  const QStringList files{
      Make(QStringLiteral("tagged.mp3"),
           {.seconds = 1.5,
            .amplitude = AmplitudeOf(-6),
            .frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-9.00 dB"),
                       QStringLiteral("TXXX=REPLAYGAIN_TRACK_PEAK=0.501187")}}),
      Make(QStringLiteral("plain.mp3"),
           {.seconds = 1.5, .leftHz = 660, .rightHz = 660, .amplitude = AmplitudeOf(-6)})};
  Setup(files, PlayMode::Random, false);
  const std::map<int, double> off = LevelsHeard(Hear(2), pitches);
  Setup(files, PlayMode::Random, true);
  const std::map<int, double> on = LevelsHeard(Hear(2), pitches);
  ASSERT_EQ(off.size(), 2u);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_NEAR(on.at(0) - off.at(0), -9.0, 0.3) << "the tag's gain";
  const std::optional<double> measured = loudness->Gain(files[1], Kind::Track);
  ASSERT_TRUE(measured);
  EXPECT_LT(*measured, -10.0);
  EXPECT_NEAR(on.at(1) - off.at(1), *measured, 0.3) << "the measurement's gain";
}

// In order, the files of one folder share one gain, so their differences stay; a second folder
// is brought to the same level.
TEST_F(MatchedLoudnessHeard, InOrderAFolderKeepsItsDifferences) {
  const std::vector<double> pitches{330, 440, 587, 784};
  const struct {
    const char* name;
    double level;
  } made[] = {{"one/a.mp3", -20}, {"one/b.mp3", -10}, {"two/a.mp3", -30}, {"two/b.mp3", -26}};
  QStringList files;
  for (size_t i = 0; i < 4; ++i) {
    files << Make(QString::fromLatin1(made[i].name), {.seconds = 1.5,
                                                      .leftHz = pitches[i],
                                                      .rightHz = pitches[i],
                                                      .amplitude = AmplitudeOf(made[i].level)});
  }
  Setup(files, PlayMode::InOrder, true);
  const std::map<int, double> heard = LevelsHeard(Hear(4), pitches);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_NEAR(heard.at(1) - heard.at(0), 10.0, 0.5) << "the first folder's difference";
  EXPECT_NEAR(heard.at(3) - heard.at(2), 4.0, 0.5) << "the second folder's difference";
  EXPECT_NEAR(EnergyMean({heard.at(0), heard.at(1)}), EnergyMean({heard.at(2), heard.at(3)}), 1.0)
      << "the two folders at one level";
}

// At a gapless change the last millisecond of one file is heard at its gain and the first of the
// next at its own: a file with ReplayGain tags followed by one without, and the other way round.
// Nothing of the tagged file's gain is carried over to the untagged one.
TEST_F(MatchedLoudnessHeard, TheGainSwitchesExactlyAtTheJoin) {
  // 22 samples a period: every millisecond window (44 samples) holds whole periods.
  constexpr double kHz = 44100.0 / 22;
  const Tone taggedTone{.seconds = 1.0,
                        .leftHz = kHz,
                        .rightHz = kHz,
                        .amplitude = AmplitudeOf(-6),
                        .frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-3.00 dB"),
                                   QStringLiteral("TXXX=REPLAYGAIN_TRACK_PEAK=0.501187")}};
  const Tone plainTone{
      .seconds = 1.0, .leftHz = kHz, .rightHz = kHz, .amplitude = AmplitudeOf(-30)};
  const QString tagged = Make(QStringLiteral("tagged.mp3"), taggedTone);
  const QString plain = Make(QStringLiteral("plain.mp3"), plainTone);
  loudness = std::make_unique<Loudness>(dir.filePath(QStringLiteral("cache/loudness")));
  const auto gainOf = [&](const QString& path) {
    loudness->Prepare(path, Kind::Track);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return loudness->Gain(path, Kind::Track).has_value(); }, 30000));
    return loudness->Gain(path, Kind::Track).value_or(0.0);
  };
  const std::map<QString, double> level{{tagged, -6.0}, {plain, -30.0}};
  const std::map<QString, double> gain{{tagged, gainOf(tagged)}, {plain, gainOf(plain)}};
  EXPECT_DOUBLE_EQ(gain.at(tagged), -3.0);
  EXPECT_GT(gain.at(plain), 8.0);

  for (const auto& [first, second] : {std::pair{tagged, plain}, std::pair{plain, tagged}}) {
    SCOPED_TRACE(QFileInfo(first).fileName().toStdString() + " then " +
                 QFileInfo(second).fileName().toStdString());
    GstreamerPlayer music;
    SoundRecorder recorder;
    ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    music.Open(first);
    music.SetTrackGain(gain.at(first));
    music.Queue(UpNext({second, gain.at(second)}));
    QSignalSpy ended(&music, &MediaObject::Ended);
    music.Play();
    ASSERT_TRUE(ended.wait(15000));
    recorder.RecordMore(0.3);
    const std::optional<SoundClip> clip = recorder.Stop();
    ASSERT_TRUE(clip.has_value());

    // What each file must sound like: its level and its own gain, as RMS of a sine.
    const double expectFirst = level.at(first) + gain.at(first) - 3.01;
    const double expectSecond = level.at(second) + gain.at(second) - 3.01;
    const std::vector<float>& left = clip->Samples(kLeft);
    constexpr size_t kMs = 44;
    const auto msAt = [&](size_t at) { return RmsDb(left.data() + at, kMs); };
    size_t start = 0;
    while (start + kMs < left.size() && msAt(start) < -50) {
      ++start;
    }
    // Roughly where the second begins: the first millisecond nearer its level than the first's.
    size_t coarse = start + 22050;
    while (coarse + 100 * kMs < left.size() &&
           std::abs(msAt(coarse) - expectSecond) > std::abs(msAt(coarse) - expectFirst)) {
      ++coarse;
    }
    ASSERT_LT(coarse + 100 * kMs, left.size()) << "the second file's level was never heard";
    // Exactly: the sample that best splits the two levels, windows aligned to it.
    const auto cost = [&](size_t join) {
      double sum = 0;
      for (size_t k = 1; k <= 10; ++k) {
        sum += std::pow(msAt(join - k * kMs) - expectFirst, 2) +
               std::pow(msAt(join + (k - 1) * kMs) - expectSecond, 2);
      }
      return sum;
    };
    size_t join = coarse - 60;
    for (size_t at = coarse - 60; at <= coarse + 60; ++at) {
      join = cost(at) < cost(join) ? at : join;
    }
    EXPECT_NEAR(static_cast<double>(join - start) / 44100.0, 1.0, 0.03) << "after the first file";
    for (size_t k = 1; k <= 40; ++k) {
      EXPECT_NEAR(msAt(join - k * kMs), expectFirst, 1.0) << k << " ms before the join";
      EXPECT_NEAR(msAt(join + (k - 1) * kMs), expectSecond, 1.0) << k << " ms after the join";
    }
  }
}

// A folder that mixes sample rates and channels: each track follows the one before without a
// moment of silence (at 1 ms resolution), in order and at random, with the choice on and off. The
// files' own encoder delay and padding are cut, so any silence at a join would be the player's.
// In order, the joins change the rate, the channels or both, each way; the levels differ, so that
// matched loudness switches the gain at each join.
TEST_F(MatchedLoudnessHeard, FilesOfMixedRatesAndChannelsJoinWithoutSilence) {
  const struct {
    double hz;
    int rate;
    bool mono;
    double level;
  } made[] = {{300, 44100, false, -12}, {400, 48000, true, -18}, {500, 44100, false, -8},
              {630, 48000, false, -14}, {800, 48000, true, -10}, {1000, 44100, true, -16},
              {1260, 44100, false, -12}};
  std::vector<double> pitches;
  QStringList files;
  for (const auto& tone : made) {
    pitches.push_back(tone.hz);
    files << Make(QStringLiteral("mixed/%1.mp3").arg(files.size()),
                  {.seconds = 1.0,
                   .leftHz = tone.hz,
                   .rightHz = tone.hz,
                   .amplitude = AmplitudeOf(tone.level),
                   .mono = tone.mono,
                   .rate = tone.rate});
  }
  const auto format = [&](int tone) {
    return std::to_string(made[tone].rate) + " Hz " + (made[tone].mono ? "mono" : "stereo");
  };
  for (const PlayMode mode : {PlayMode::InOrder, PlayMode::Random}) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(mode == PlayMode::Random ? "random" : "in order") +
                   (on ? ", matched" : ", as they are"));
      Setup(files, mode, on);
      const SoundClip clip = Hear(std::ssize(files));
      const std::vector<HeardTrack> heard = HearTracks(clip, pitches);
      ASSERT_EQ(heard.size(), files.size()) << Describe(heard);
      std::vector<int> tones = Tones(heard);
      std::sort(tones.begin(), tones.end());
      EXPECT_EQ(tones, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}))
          << "each file once: " << Describe(heard);
      for (size_t i = 0; i + 1 < heard.size(); ++i) {
        EXPECT_EQ(SilentMs(clip, heard[i].end - 0.02, heard[i + 1].start + 0.02), 0)
            << "from " << format(heard[i].tone) << " to " << format(heard[i + 1].tone) << ": "
            << Describe(heard);
      }
    }
  }
}

// Whole folders shuffled: three folders of three tracks, each folder heard through in its order
// and the folders in turn, without silence at any change; matched loudness gives each folder one
// gain, so the steps of level within a folder are heard as they were made.
TEST_F(MatchedLoudnessHeard, ShuffledFoldersPlayThroughWithoutSilenceAndKeepTheirSteps) {
  const std::vector<double> pitches{300, 350, 400, 460, 530, 610, 700, 800, 920};
  const double folderLevels[] = {-28, -18, -8};
  const double steps[] = {0, -6, -3};
  QStringList files;
  for (int folder = 0; folder < 3; ++folder) {
    for (int track = 0; track < 3; ++track) {
      const double hz = pitches[folder * 3 + track];
      files << Make(QStringLiteral("f%1/%2.mp3").arg(folder).arg(track),
                    {.seconds = 1.5,
                     .leftHz = hz,
                     .rightHz = hz,
                     .amplitude = AmplitudeOf(folderLevels[folder] + steps[track])});
    }
  }
  // Listed mixed, as overlapping folders and single files leave them.
  const QStringList listed{files[3], files[0], files[6], files[4], files[1],
                           files[7], files[5], files[8], files[2]};
  Setup(listed, PlayMode::Random, true);
  player->queue.SetShuffleFolders(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loudness->IsIdle(); }, 30000));
  // A tenth track begins the next round: the ninth is heard whole, the tenth may be cut.
  const SoundClip clip = Hear(10);
  const std::vector<HeardTrack> heard = HearTracks(clip, pitches);
  ASSERT_EQ(heard.size(), 10u) << Describe(heard);
  std::set<int> folders;
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].tone % 3, static_cast<int>(i % 3)) << "in its order: " << Describe(heard);
    EXPECT_EQ(heard[i].tone / 3, heard[i - i % 3].tone / 3)
        << "a folder whole: " << Describe(heard);
    if (i < 9) {
      folders.insert(heard[i].tone / 3);
    }
    if (i + 1 < heard.size()) {
      EXPECT_EQ(SilentMs(clip, heard[i].end - 0.02, heard[i + 1].start + 0.02), 0)
          << Describe(heard);
    }
  }
  EXPECT_EQ(folders.size(), 3u) << "each folder once in the round";
  const std::map<int, double> levels = LevelsHeard(clip, pitches);
  for (int folder = 0; folder < 3; ++folder) {
    for (int track = 1; track < 3; ++track) {
      ASSERT_TRUE(levels.contains(folder * 3 + track) && levels.contains(folder * 3));
      EXPECT_NEAR(levels.at(folder * 3 + track) - levels.at(folder * 3), steps[track], 1.0)
          << "folder " << folder << ", track " << track;
    }
  }
}

// A quiet tone (-40 dBFS) with a short burst near full scale five times a second: its loudness
// asks for about +10 dB, its peak allows none. It gets only what keeps the peak at -1 dBTP, and
// nothing heard is clipped.
TEST_F(MatchedLoudnessHeard, APeakHeavyFileIsNeverClipped) {
  constexpr int kRate = 44100;
  std::vector<qint16> samples;
  for (int i = 0; i < 3 * kRate; ++i) {
    double v = AmplitudeOf(-40) * std::sin(2 * M_PI * 440 * i / kRate);
    const int inBurst = i % (kRate / 5);
    if (inBurst < 40) {  // two periods of 2205 Hz under a Hann window
      const double window = 0.5 - 0.5 * std::cos(2 * M_PI * inBurst / 40);
      v += AmplitudeOf(-0.5) * window * std::sin(2 * M_PI * inBurst / 20.0);
    }
    const auto sample = static_cast<qint16>(std::lround(v * 32767));
    samples.insert(samples.end(), {sample, sample});
  }
  const QString wav = dir.filePath(QStringLiteral("peaky.wav"));
  const QString peaky = dir.filePath(QStringLiteral("peaky.mp3"));
  ASSERT_TRUE(RunTool("sox", {"-t", "raw", "-r", "44100", "-c", "2", "-e", "signed", "-b", "16",
                              WriteRaw(samples), wav}));
  ASSERT_TRUE(RunTool("lame", {"--quiet", "-b", "192", wav, peaky}));

  GstTaskPool* pool = NewIdleTaskPool();
  const std::atomic<bool> stop{false};
  const std::optional<Measurement> measured = LoudnessMeter(pool).Measure(peaky, stop);
  gst_object_unref(pool);
  ASSERT_TRUE(measured && measured->measured);
  ASSERT_GT(kReferenceLufs - measured->loudness, Db(measured->truePeak) + 5.0)
      << "loudness alone would push the peak far beyond full scale";

  Setup({peaky}, PlayMode::Random, true);
  const std::optional<double> gain = loudness->Gain(peaky, Kind::Track);
  ASSERT_TRUE(gain);
  EXPECT_NEAR(*gain, -1.0 - Db(measured->truePeak), 0.01) << "held down by the peak, no further";
  const SoundClip heard = Hear(1);
  float top = 0;
  for (int channel = 0; channel < heard.Channels(); ++channel) {
    for (float sample : heard.Samples(channel)) {
      top = std::max(top, std::abs(sample));
    }
  }
  EXPECT_LE(Db(top), -0.9) << "the peak stays at -1 dBTP";
  EXPECT_GT(Db(top), -3.0) << "the bursts were heard";
}

}  // namespace
}  // namespace plinkora::test
