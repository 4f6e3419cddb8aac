// The measuring as the player uses it: files measured once and kept in the cache, measured again
// when they change, a damaged cache rebuilt, gains worked out on request, and all of it on
// threads of the lowest priority.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <gst/gst.h>
#include <sched.h>
#include <sys/stat.h>
#include <utime.h>

#include <cmath>
#include <random>

#include "ToneFiles.h"
#include "common/PathText.h"
#include "loudness/Loudness.h"
#include "media/GstreamerPlayer.h"
#include "playlist/PathList.h"

namespace plinkora::test {
namespace {

using Kind = LoudnessGains::Kind;

class LoudnessServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  QString CacheFile() const { return dir.filePath(QStringLiteral("cache/loudness")); }

  QString Make(const QString& name, const Tone& tone) {
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
    const QString path =
        MakeToneMp3(QFileInfo(dir.filePath(name)).path(), QFileInfo(name).fileName(), tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  // Measures the list in the background until nothing is left, on one thread or on several;
  // returns how many files were decoded for it.
  int MeasureAll(const QStringList& files, const QString& cacheFile, int threads) {
    PathList list;
    list.Assign(files);
    Loudness loudness(cacheFile, AudioFiles::Mp3(), threads);
    loudness.MeasureList(&list);
    EXPECT_TRUE(QTest::qWaitFor([&] { return loudness.IsIdle(); }, 30000));
    return loudness.Measured();
  }
  int MeasureAll(const QStringList& files) { return MeasureAll(files, CacheFile(), 2); }

  // The gain worked out on request.
  static std::optional<double> GainOf(Loudness& loudness, const QString& path, Kind kind) {
    QSignalSpy known(&loudness, &LoudnessGains::GainKnown);
    loudness.Prepare(path, kind);
    EXPECT_TRUE(QTest::qWaitFor([&] { return loudness.Gain(path, kind).has_value(); }, 30000));
    return loudness.Gain(path, kind);
  }

  QTemporaryDir dir;
};

TEST_F(LoudnessServiceTest, AFileIsMeasuredOnceUntilItChanges) {
  const QStringList files{Make("a.mp3", {.seconds = 1.0}), Make("b.mp3", {.seconds = 1.0}),
                          Make("c.mp3", {.seconds = 1.0})};
  EXPECT_EQ(MeasureAll(files), 3);
  EXPECT_TRUE(QFile::exists(CacheFile()));
  EXPECT_EQ(MeasureAll(files), 0) << "a second run measures nothing";

  // Touched: a new modification time.
  struct stat info {};
  ASSERT_EQ(::stat(PathBytes(files[1]).constData(), &info), 0);
  const utimbuf later{info.st_atime, info.st_mtime + 10};
  ASSERT_EQ(::utime(PathBytes(files[1]).constData(), &later), 0);
  EXPECT_EQ(MeasureAll(files), 1) << "a touched file is measured again";
  EXPECT_EQ(MeasureAll(files), 0);
}

TEST_F(LoudnessServiceTest, ACacheOfRandomBytesIsIgnoredAndRebuilt) {
  const QStringList files{Make("a.mp3", {.seconds = 1.0}), Make("b.mp3", {.seconds = 1.0})};
  EXPECT_EQ(MeasureAll(files), 2);
  QFile cache(CacheFile());
  const qint64 size = cache.size();
  ASSERT_TRUE(cache.open(QIODevice::WriteOnly | QIODevice::Truncate));
  std::mt19937 random(11);
  for (qint64 i = 0; i < size; ++i) {
    const char byte = static_cast<char>(random());
    cache.write(&byte, 1);
  }
  cache.close();
  EXPECT_EQ(MeasureAll(files), 2) << "nothing of it trusted";
  EXPECT_EQ(MeasureAll(files), 0) << "rebuilt";
}

// Files measured side by side, each on a thread of its own, come out as when measured one after
// the other; none is decoded twice.
TEST_F(LoudnessServiceTest, FilesMeasuredAtOnceGiveTheFiguresOfOneAtATime) {
  QStringList files;
  for (int i = 0; i < 6; ++i) {
    files << Make(
        QStringLiteral("t%1.mp3").arg(i),
        {.seconds = 1.0 + 0.25 * i, .leftHz = 200.0 + 150 * i, .amplitude = 0.6 - 0.08 * i});
  }
  const QString alone = dir.filePath(QStringLiteral("alone"));
  const QString together = dir.filePath(QStringLiteral("together"));
  EXPECT_EQ(MeasureAll(files, alone, 1), 6);
  EXPECT_EQ(MeasureAll(files, together, 3), 6);
  LoudnessCache one(alone);
  LoudnessCache three(together);
  ASSERT_TRUE(one.Load());
  ASSERT_TRUE(three.Load());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const auto a = one.Find(*StampOf(file));
    const auto b = three.Find(*StampOf(file));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->measured);
    EXPECT_EQ(a->loudness, b->loudness);
    EXPECT_EQ(a->truePeak, b->truePeak);
    EXPECT_EQ(a->seconds, b->seconds);
  }
}

// While files are decoded, the progress counts the list's files looked at, towards the list's
// length, and ends in nothing; a list whose files are all known shows none.
TEST_F(LoudnessServiceTest, ProgressCountsUpToTheListAndEnds) {
  const QStringList files{Make("a.mp3", {.seconds = 1.0}), Make("b.mp3", {.seconds = 1.0}),
                          Make("c.mp3", {.seconds = 1.0}), Make("d.mp3", {.seconds = 1.0})};
  const auto progressOf = [&] {
    PathList list;
    list.Assign(files);
    Loudness loudness(CacheFile());
    std::vector<std::optional<LoudnessGains::Progress>> seen;
    QObject::connect(&loudness, &LoudnessGains::ProgressChanged, &loudness,
                     [&] { seen.push_back(loudness.MeasuringProgress()); });
    loudness.MeasureList(&list);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return loudness.IsIdle() && !loudness.MeasuringProgress().has_value(); }, 30000))
        << "nothing once all are looked at";
    return seen;
  };
  const auto first = progressOf();
  ASSERT_GE(first.size(), 2u);
  EXPECT_FALSE(first.back().has_value());
  int done = 0;
  for (size_t i = 0; i + 1 < first.size(); ++i) {
    ASSERT_TRUE(first[i].has_value());
    EXPECT_EQ(first[i]->total, 4);
    EXPECT_GT(first[i]->done, done) << "it counts up";
    done = first[i]->done;
  }
  EXPECT_TRUE(progressOf().empty()) << "every file was known";
}

// A file that cannot be decoded is tried once and not again until it changes. One that wants a
// decoder this machine lacks (here: every MP3 decoder ranked out of use) is tried again each time,
// and measured once a decoder is there.
TEST_F(LoudnessServiceTest, AFailureIsKeptUnlessADecoderWasMissing) {
  QFile broken(dir.filePath(QStringLiteral("broken.mp3")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QByteArray(3000, 'x'));
  broken.close();
  EXPECT_EQ(MeasureAll({broken.fileName()}), 1);
  EXPECT_EQ(MeasureAll({broken.fileName()}), 0) << "the failure was kept";
  ASSERT_TRUE(broken.open(QIODevice::Append));
  broken.write(QByteArray(10, 'y'));
  broken.close();
  EXPECT_EQ(MeasureAll({broken.fileName()}), 1) << "a changed file is tried again";

  const QString tone = Make("tone.mp3", {.seconds = 1.0});
  std::vector<std::pair<GstPluginFeature*, guint>> ranked;
  GList* decoders = gst_element_factory_list_get_elements(
      GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_NONE);
  GstCaps* mp3 = gst_caps_from_string("audio/mpeg, mpegversion=(int)1, layer=(int)3");
  for (GList* d = decoders; d != nullptr; d = d->next) {
    auto* factory = GST_ELEMENT_FACTORY(d->data);
    if (gst_element_factory_can_sink_any_caps(factory, mp3)) {
      auto* feature = GST_PLUGIN_FEATURE(factory);
      ranked.emplace_back(feature, gst_plugin_feature_get_rank(feature));
      gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    }
  }
  gst_caps_unref(mp3);
  ASSERT_FALSE(ranked.empty()) << "no MP3 decoder to rank out of use";
  EXPECT_EQ(MeasureAll({tone}), 1);
  EXPECT_EQ(MeasureAll({tone}), 1) << "tried again: a decoder may have come";
  for (const auto& [feature, rank] : ranked) {
    gst_plugin_feature_set_rank(feature, rank);
  }
  gst_plugin_feature_list_free(decoders);
  EXPECT_EQ(MeasureAll({tone}), 1) << "measured now";
  EXPECT_EQ(MeasureAll({tone}), 0);
}

// Random play: each file's own gain; in order: the folder's shared gain, so the tracks of one
// folder keep their differences.
TEST_F(LoudnessServiceTest, GainsForATrackAndForItsFolder) {
  const QString loud = Make("one/loud.mp3", {.seconds = 2.0, .amplitude = AmplitudeOf(-10)});
  const QString quiet = Make("one/quiet.mp3", {.seconds = 2.0, .amplitude = AmplitudeOf(-20)});
  const QString alone = Make("two/alone.mp3", {.seconds = 2.0, .amplitude = AmplitudeOf(-30)});
  Loudness loudness(CacheFile());
  const double loudTrack = *GainOf(loudness, loud, Kind::Track);
  const double quietTrack = *GainOf(loudness, quiet, Kind::Track);
  EXPECT_NEAR(quietTrack - loudTrack, 10.0, 0.2);
  const double loudAlbum = *GainOf(loudness, loud, Kind::Album);
  EXPECT_NEAR(*GainOf(loudness, quiet, Kind::Album), loudAlbum, 1e-6) << "one folder, one gain";
  EXPECT_LT(loudAlbum, quietTrack);
  EXPECT_GT(loudAlbum, loudTrack);
  EXPECT_NEAR(*GainOf(loudness, alone, Kind::Album), *GainOf(loudness, alone, Kind::Track), 1e-6);
}

// A folder's loudness is that of all its tracks' blocks gated together: a track far quieter than
// the rest falls under the relative gate and leaves the folder as loud as the others (an average
// of the tracks' loudness would make it 3 dB quieter).
TEST_F(LoudnessServiceTest, AFoldersLoudnessGatesTheBlocksOfAllItsTracks) {
  const QString loud = Make("a/loud.mp3", {.seconds = 3.0, .amplitude = AmplitudeOf(-10)});
  Make("a/whisper.mp3", {.seconds = 3.0, .amplitude = AmplitudeOf(-50)});
  Loudness loudness(CacheFile());
  EXPECT_NEAR(*GainOf(loudness, loud, Kind::Album), *GainOf(loudness, loud, Kind::Track), 0.05);
}

// Tracks measured before their blocks were kept keep their entries for their own gains; they are
// measured again only when their folder's gain is asked for.
TEST_F(LoudnessServiceTest, OlderEntriesAreMeasuredAgainOnlyForTheirFolder) {
  const QStringList files{Make("b/one.mp3", {.seconds = 1.0}), Make("b/two.mp3", {.seconds = 1.0})};
  EXPECT_EQ(MeasureAll(files), 2);
  {
    LoudnessCache cache(CacheFile());
    ASSERT_TRUE(cache.Load());
    for (const QString& file : files) {
      Measurement older = *cache.Find(*StampOf(file));
      older.blocks.clear();
      cache.Store(*StampOf(file), older);
    }
    ASSERT_TRUE(cache.Save());
  }
  EXPECT_EQ(MeasureAll(files), 0) << "their own gains need no blocks";
  Loudness loudness(CacheFile());
  ASSERT_TRUE(GainOf(loudness, files[0], Kind::Album));
  EXPECT_EQ(loudness.Measured(), 2) << "the folder's gain needs both";
}

TEST_F(LoudnessServiceTest, TagsGiveTheGain) {
  const QString tagged =
      Make("t.mp3", {.seconds = 2.0,
                     .amplitude = AmplitudeOf(-12),
                     .frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-7.25 dB"),
                                QStringLiteral("TXXX=REPLAYGAIN_TRACK_PEAK=0.251189"),
                                QStringLiteral("TXXX=REPLAYGAIN_ALBUM_GAIN=+4.50 dB"),
                                QStringLiteral("TXXX=REPLAYGAIN_ALBUM_PEAK=0.251189")}});
  Loudness loudness(CacheFile());
  EXPECT_NEAR(*GainOf(loudness, tagged, Kind::Track), -7.25, 1e-4);
  EXPECT_NEAR(*GainOf(loudness, tagged, Kind::Album), 4.5, 1e-4);
}

// The policy of each of this process's threads (SCHED_IDLE = 5), read from /proc.
std::vector<int> ThreadPolicies() {
  std::vector<int> policies;
  for (const QString& task :
       QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile sched(QStringLiteral("/proc/self/task/%1/sched").arg(task));
    if (!sched.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QByteArray text = sched.readAll();
    for (const QByteArray& line : text.split('\n')) {
      if (line.startsWith("policy")) {
        policies.push_back(line.mid(line.indexOf(':') + 1).trimmed().toInt());
      }
    }
  }
  return policies;
}

// The measuring thread and the decoder's streaming threads run at SCHED_IDLE; none of the
// threads that play (GStreamer's shared ones, the UI thread) is ever lowered.
TEST_F(LoudnessServiceTest, MeasuringRunsAtTheLowestPriorityOnThreadsOfItsOwn) {
  const QString longFile = Make("long.mp3", {.seconds = 120.0});
  QFile broken(dir.filePath(QStringLiteral("broken.mp3")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QByteArray(3000, 'x'));
  broken.close();
  {
    Loudness loudness(CacheFile());
    PathList list;
    list.Assign({broken.fileName(), dir.filePath(QStringLiteral("missing.mp3")), longFile});
    loudness.MeasureList(&list);
    int idle = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const auto policies = ThreadPolicies();
          idle = static_cast<int>(std::count(policies.begin(), policies.end(), SCHED_IDLE));
          return idle >= 2;
        },
        10000))
        << "the measuring thread and a streaming thread";
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the UI thread";
  }
  // A pool's thread may take a moment to end after its pool has gone.
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        const auto policies = ThreadPolicies();
        return std::count(policies.begin(), policies.end(), SCHED_IDLE) == 0;
      },
      5000))
      << "every lowered thread ended with the measuring";
}

}  // namespace
}  // namespace plinkora::test
