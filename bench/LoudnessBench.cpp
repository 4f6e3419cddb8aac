// Matched loudness, measured (bench/bench-loudness runs it in the test bed):
//   speed FILE        CPU time to measure FILE, against its length and against decoding it alone
//                     through the same decoder; then each part alone on the decoded samples
//   cache N           the size on disk of the cache for N files
//   heard FOLDER      10 untagged files spanning 24 dB in random play, heard on the null sink and
//                     measured there with libebur128, with Match Loudness on and off
//   first FOLDER      the first track played right after a folder of untagged files is added
//   play FILE on|off  plays FILE through the media object, with a gain of its own or without;
//                     prints the CPU seconds it took
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gst/app/gstappsink.h>
#include <sys/resource.h>
#include <time.h>

#include <ebur128.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "HeardTracks.h"
#include "ListPlayer.h"
#include "SeededRandom.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"
#include "common/SettingsStore.h"
#include "loudness/GainChoice.h"
#include "loudness/IdlePriority.h"
#include "loudness/Loudness.h"
#include "loudness/LoudnessBlocks.h"
#include "loudness/LoudnessCache.h"
#include "loudness/LoudnessMeter.h"
#include "loudness/TruePeak.h"
#include "media/GstreamerPlayer.h"
#include "playlist/PathList.h"
#include "session/Session.h"

using namespace plinkora;
using namespace plinkora::test;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until `done` holds (looked at every 10 ms) or the time is up.
bool RunUntil(const std::function<bool()>& done, int limitMs) {
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (done()) {
      QCoreApplication::exit(0);
    }
  });
  QTimer::singleShot(limitMs, [] { QCoreApplication::exit(1); });
  look.start();
  return done() || QCoreApplication::exec() == 0;
}

// The integrated loudness of one channel pair of a recording.
double HeardLoudness(const SoundClip& clip) {
  ebur128_state* state = ebur128_init(static_cast<unsigned>(clip.Channels()),
                                      static_cast<unsigned long>(clip.Rate()), EBUR128_MODE_I);
  std::vector<float> interleaved;
  const size_t frames = clip.Samples(0).size();
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < clip.Channels(); ++c) {
      interleaved.push_back(clip.Samples(c)[i]);
    }
  }
  ebur128_add_frames_float(state, interleaved.data(), frames);
  double loudness = 0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

// Ten untagged files, 3 s each, from -30 to -6 dBFS, each its own pitch.
const std::vector<double> kPitches{262, 294, 330, 370, 415, 466, 523, 587, 659, 740};
QStringList MakeSpread(const QString& folder, double seconds) {
  QStringList files;
  for (size_t i = 0; i < kPitches.size(); ++i) {
    const double level = -30.0 + 24.0 * static_cast<double>(i) / (kPitches.size() - 1);
    files << MakeToneMp3(folder, QStringLiteral("spread%1.mp3").arg(i),
                         {.seconds = seconds,
                          .leftHz = kPitches[i],
                          .rightHz = kPitches[i],
                          .amplitude = AmplitudeOf(level),
                          .bitrate = 192});
  }
  return files;
}

// The loudness of each track heard, by pitch.
std::vector<std::pair<int, double>> TracksHeard(const SoundClip& clip) {
  std::vector<std::pair<int, double>> heard;
  for (const HeardTrack& track : HearTracks(clip, kPitches)) {
    if (track.Length() > 1.0) {
      heard.emplace_back(track.tone, HeardLoudness(clip.Slice(track.start + 0.1, track.end - 0.1)));
    }
  }
  return heard;
}

// The measurer's own decoder (LoudnessMeter.cpp) with nothing behind it: what measuring costs is
// told against this.
constexpr char kDecoder[] =
    "filesrc name=file ! decodebin ! audioconvert ! "
    "audio/x-raw,format=F32LE,layout=interleaved ! appsink name=sink sync=false async=false";

// What the decoder handed over, when kept: its samples and the frames of each buffer, in order.
struct Decoded {
  bool keep = false;
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;
  std::vector<size_t> blocks;
};

GstFlowReturn OnDecoded(GstAppSink* sink, gpointer data) {
  Decoded& decoded = *static_cast<Decoded*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (sample == nullptr) {
    return GST_FLOW_EOS;
  }
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    if (decoded.keep && decoded.channels == 0) {
      const GstStructure* s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
      gst_structure_get_int(s, "channels", &decoded.channels);
      gst_structure_get_int(s, "rate", &decoded.rate);
    }
    if (decoded.keep && decoded.channels > 0) {
      const auto* samples = reinterpret_cast<const float*>(map.data);
      const size_t count = map.size / sizeof(float);
      decoded.samples.insert(decoded.samples.end(), samples, samples + count);
      decoded.blocks.push_back(count / static_cast<size_t>(decoded.channels));
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

// Decodes the file to its end as the measurer does (its streaming threads from the same pool,
// PAUSED before PLAYING) and measures nothing.
bool Decode(const QString& file, GstTaskPool* pool, Decoded& decoded) {
  GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_parse_launch(kDecoder, nullptr)));
  UseIdleTasks(pipeline, pool);
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "file");
  g_object_set(source, "location", QFile::encodeName(file).constData(), nullptr);
  gst_object_unref(source);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &OnDecoded;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &decoded, nullptr);
  gst_object_unref(sink);
  GstBus* bus = gst_element_get_bus(pipeline);
  bool ended = false;
  bool decodedAll = false;
  const GstStateChangeReturn paused = gst_element_set_state(pipeline, GST_STATE_PAUSED);
  if (paused == GST_STATE_CHANGE_FAILURE) {
    ended = true;
  } else if (paused != GST_STATE_CHANGE_ASYNC) {
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
  }
  while (!ended) {
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE));
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE) {
      gst_element_set_state(pipeline, GST_STATE_PLAYING);
    } else {
      ended = true;
      decodedAll = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    }
    gst_message_unref(message);
  }
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return decodedAll;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU of `add` over the decoded samples in blocks of `frames` (0: the decoder's own buffers),
// the least of three tries.
double EachBlock(const Decoded& decoded, size_t frames,
                 const std::function<void(const float*, size_t)>& add) {
  const auto channels = static_cast<size_t>(decoded.channels);
  const size_t total = decoded.samples.size() / channels;
  double least = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double before = ThreadCpuSeconds();
    size_t at = 0;
    for (size_t i = 0; at < total; ++i) {
      const size_t block = std::min(frames == 0 ? decoded.blocks[i] : frames, total - at);
      add(decoded.samples.data() + at * channels, block);
      at += block;
    }
    least = std::min(least, ThreadCpuSeconds() - before);
  }
  return least;
}

// Each part of the measurement alone, on the samples once decoded, in the decoder's buffers.
void Parts(const QString& file, GstTaskPool* pool, double decoding) {
  Decoded decoded;
  decoded.keep = true;
  if (!Decode(file, pool, decoded) || decoded.channels <= 0 || decoded.rate <= 0) {
    std::fprintf(stderr, "bench-loudness: %s was not decoded\n", qPrintable(file));
    return;
  }
  const auto channels = static_cast<unsigned>(decoded.channels);
  const auto rate = static_cast<unsigned long>(decoded.rate);
  // libebur128's, as the reference the meter of our own is held to.
  double reference = 0;
  ebur128_state* state = ebur128_init(channels, rate, EBUR128_MODE_I);
  const double library = EachBlock(decoded, 0, [&](const float* samples, size_t n) {
    ebur128_add_frames_float(state, samples, n);
  });
  ebur128_loudness_global(state, &reference);
  ebur128_destroy(&state);
  LoudnessBlocks blocks(decoded.channels, decoded.rate);
  const double loudness =
      EachBlock(decoded, 0, [&](const float* samples, size_t n) { blocks.Add(samples, n); });
  TruePeak peak(decoded.channels);
  const double truePeak =
      EachBlock(decoded, 0, [&](const float* samples, size_t n) { peak.Add(samples, n); });
  std::printf(
      "  alone, on the decoded samples in the decoder's %zu buffers: loudness %.3f s (%.2fx "
      "decoding; %.2f LUFS), libebur128's %.3f s (%.2f LUFS), true peak %.3f s (%.2fx decoding)\n",
      decoded.blocks.size(), loudness, loudness / decoding, blocks.Integrated(), library, reference,
      truePeak, truePeak / decoding);
}

// The middle one of an odd number of figures.
double Median(std::vector<double> figures) {
  std::nth_element(figures.begin(), figures.begin() + figures.size() / 2, figures.end());
  return figures[figures.size() / 2];
}

int Speed(const QString& file) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  GstTaskPool* pool = NewIdleTaskPool();
  LoudnessMeter meter(pool);
  const std::atomic<bool> stop{false};
  std::vector<double> measuring;
  std::vector<double> decoding;
  std::vector<double> ratios;
  double seconds = 0;
  // Each measurement right after decoding alone, so that what else the machine does weighs on
  // both alike; the medians of five.
  for (int run = 0; run < 5; ++run) {
    double before = CpuSeconds();
    Decoded nothingKept;
    const bool decoded = Decode(file, pool, nothingKept);
    const double decode = CpuSeconds() - before;
    before = CpuSeconds();
    const std::optional<Measurement> m = meter.Measure(file, stop);
    const double measure = CpuSeconds() - before;
    if (!decoded || !m || !m->measured) {
      std::fprintf(stderr, "bench-loudness: %s was not decoded or not measured\n",
                   qPrintable(file));
      gst_object_unref(pool);
      return 1;
    }
    seconds = m->seconds;
    measuring.push_back(measure);
    decoding.push_back(decode);
    ratios.push_back(measure / decode);
    std::printf(
        "  run %d: %.1f s of audio (%.2f LUFS, true peak %.6f) measured in %.3f s of CPU (%.0fx "
        "real time), decoded alone in %.3f s: %.2fx\n",
        run + 1, m->seconds, m->loudness, m->truePeak, measure, m->seconds / measure, decode,
        measure / decode);
  }
  Parts(file, pool, Median(decoding));
  gst_object_unref(pool);
  const double speed = seconds / Median(measuring);
  const double ratio = Median(ratios);
  std::printf(
      "measurement speed, one core, 192 kb/s MP3 of %.0f s, median of 5: %.0fx real time (target "
      ">= 200x); CPU %.3f s against %.3f s decoding alone: %.2fx (goal <= 1.3x)\n",
      seconds, speed, Median(measuring), Median(decoding), ratio);
  return speed >= 200 ? 0 : 1;
}

int Cache(int count) {
  QTemporaryDir dir;
  LoudnessCache cache(dir.filePath(QStringLiteral("loudness")));
  std::mt19937_64 random(1);
  Measurement m;
  m.measured = true;
  m.loudness = -14;
  m.truePeak = 0.9;
  m.seconds = 240;
  // The blocks of a song of 4 minutes whose level wanders over about 12 LU, as music does.
  BlockHistogram blocks;
  double lufs = -16;
  for (int block = 0; block < 2400; ++block) {
    lufs = std::clamp(lufs + std::normal_distribution<double>(0, 0.4)(random), -26.0, -10.0);
    blocks.Add(std::pow(10.0, (lufs + 0.691) / 10.0));
  }
  m.blocks = blocks.Compact();
  std::printf("the blocks of a song of 4 minutes: %lld bytes\n",
              static_cast<long long>(m.blocks.size()));
  for (int i = 0; i < count; ++i) {
    cache.Store({random(), 5'000'000 + i, 1'700'000'000'000'000'000LL + i}, m);
  }
  if (!cache.Save()) {
    return 1;
  }
  const double mb = static_cast<double>(QFileInfo(cache.FileName()).size()) / 1e6;
  // 60 bytes a file, and the blocks that albums are gated by.
  std::printf("the cache for %d files: %.2f MB on disk (target <= 64 MB)\n", count, mb);
  return mb <= 64 ? 0 : 1;
}

// Random play of the ten files, every one once (shuffle each track once), heard and measured.
std::vector<std::pair<int, double>> HearRandomPlay(const QStringList& files, bool on,
                                                   const QString& cache) {
  Loudness loudness(cache);
  ListPlayer player(std::make_unique<SeededRandom>(7));
  player.Assign(files);
  Transport& transport = player.transport;
  transport.SetMedia(std::make_unique<GstreamerPlayer>());
  player.gains.SetSource(&loudness);
  player.queue.SetMode(PlayMode::Random);
  player.queue.SetShuffleEachOnce(true);
  player.gains.SetMatching(on);
  if (on) {
    loudness.MeasureList(&player.list);
    RunUntil([&] { return loudness.IsIdle(); }, 60000);
  }
  SoundRecorder recorder;
  int started = 0;
  QObject::connect(&transport, &Transport::TrackStarted, [&] {
    if (++started == files.size()) {
      player.queue.SetStopAfterTrack(true);
    }
  });
  transport.StartStop();
  RunUntil([&] { return transport.State() == PlayState::Idle; }, 120000);
  recorder.RecordMore(0.3);
  const std::optional<SoundClip> clip = recorder.Stop();
  return clip ? TracksHeard(*clip) : std::vector<std::pair<int, double>>{};
}

int Heard(const QString& folder) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  const QStringList files = MakeSpread(folder, 3.0);
  if (files.contains(QString())) {
    return 1;
  }
  int status = 0;
  for (bool on : {false, true}) {
    const auto heard = HearRandomPlay(files, on, QDir(folder).filePath(QStringLiteral("cache")));
    double low = 1e9;
    double high = -1e9;
    std::printf("  %s:", on ? "on " : "off");
    for (const auto& [tone, lufs] : heard) {
      std::printf(" %.1f", lufs);
      low = std::min(low, lufs);
      high = std::max(high, lufs);
    }
    std::printf(" LUFS\n");
    const double spread = high - low;
    std::printf(
        "loudness heard per track, 10 untagged files spanning 24 dB, random play, %s: "
        "%zu tracks, spread %.2f LU (%s)\n",
        on ? "on" : "off", heard.size(), spread,
        on ? "target <= 1 LU" : "about 24 LU, as without the choice");
    if (heard.size() != 10 || (on && spread > 1.0)) {
      status = 1;
    }
  }
  return status;
}

// The player plays a short track; meanwhile a folder of untagged files is added. The next track
// comes from it: chosen ahead and measured at once, it is heard at the reference level.
int First(const QString& folder) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  const QString added = QDir(folder).filePath(QStringLiteral("added"));
  QDir().mkpath(added);
  const QStringList files = MakeSpread(added, 3.0);
  const QString intro = MakeToneMp3(folder, QStringLiteral("intro.mp3"),
                                    {.seconds = 3.0, .leftHz = 1000, .rightHz = 1000});
  if (files.contains(QString()) || intro.isEmpty()) {
    return 1;
  }
  SettingsStore settings(QDir(folder).filePath(QStringLiteral("Morvanta.ini")));
  Session session({.settings = settings,
                   .programFolder = folder,
                   .makeMedia = [] { return std::make_unique<GstreamerPlayer>(); },
                   .makeLoudness =
                       [&] {
                         return std::make_unique<Loudness>(
                             QDir(folder).filePath(QStringLiteral("cache")));
                       }});
  session.CreateMedia();
  session.SetVolumeLevel(100);
  session.ChooseMode(PlayMode::Random);
  session.Choose(Choice::MatchLoudness, true);
  session.AddFiles({intro});
  RunUntil([&] { return session.IsSettled(); }, 10000);
  SoundRecorder recorder;
  int started = 0;
  QString second;
  QObject::connect(&session, &Session::TrackStarted, [&](const QString& file) {
    if (++started == 2) {
      second = file;
      session.Choose(Choice::StopAfterTrack, true);
    }
  });
  session.Run(Command::StartStop);
  RunUntil([&] { return session.Position() > 0.5; }, 10000);
  session.AddFolder(added);
  RunUntil([&] { return session.State() == PlayState::Idle; }, 30000);
  recorder.RecordMore(0.3);
  const std::optional<SoundClip> clip = recorder.Stop();
  const auto heard = clip ? TracksHeard(*clip) : std::vector<std::pair<int, double>>{};
  if (heard.empty() || !second.startsWith(added)) {
    std::fprintf(stderr, "bench-loudness: the track after the folder was not heard\n");
    return 1;
  }
  const double lufs = heard.back().second;
  std::printf(
      "the first track played right after a folder of untagged files is added (%s, at "
      "%.0f dBFS): %.2f LUFS, %.2f LU from the reference (target within 2 LU)\n",
      qPrintable(QFileInfo(second).fileName()),
      -30.0 + 24.0 * heard.back().first / (kPitches.size() - 1), lufs, lufs - kReferenceLufs);
  return std::abs(lufs - kReferenceLufs) <= 2.0 ? 0 : 1;
}

// Wall time to measure every MP3 of a folder from an empty cache, on one core and on every core.
int Cores(const QString& folder) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  QStringList files;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files)) {
    files << QDir(folder).filePath(name);
  }
  PathList list;
  list.Assign(files);
  double seconds[2] = {};
  const int cores = Loudness::EveryCore();
  for (const int threads : {1, cores}) {
    QTemporaryDir cache;
    Loudness loudness(cache.filePath(QStringLiteral("loudness")), AudioFiles::Mp3(), threads);
    QElapsedTimer clock;
    clock.start();
    loudness.MeasureList(&list);
    if (!RunUntil([&] { return loudness.IsIdle(); }, 600000) ||
        loudness.Measured() != files.size()) {
      std::fprintf(stderr, "bench-loudness: the folder was not measured\n");
      return 1;
    }
    seconds[threads == 1 ? 0 : 1] = static_cast<double>(clock.elapsed()) / 1000.0;
  }
  std::printf(
      "%lld files of a folder measured from scratch: %.2f s on one core, %.2f s on %d cores "
      "(%.2fx)\n",
      static_cast<long long>(files.size()), seconds[0], seconds[1], cores, seconds[0] / seconds[1]);
  return 0;
}

int Play(const QString& file, bool on) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  GstreamerPlayer music;
  music.Open(file);
  if (on) {
    music.SetTrackGain(-7.5);
  }
  bool ended = false;
  QObject::connect(&music, &MediaObject::Ended, [&] { ended = true; });
  music.Play();
  RunUntil([&] { return ended; }, 600000);
  std::printf("%.3f\n", CpuSeconds());
  return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString what = args.value(0);
  if (what == QLatin1String("speed") && args.size() == 2) {
    return Speed(args[1]);
  }
  if (what == QLatin1String("cache") && args.size() == 2) {
    return Cache(args[1].toInt());
  }
  if (what == QLatin1String("heard") && args.size() == 2) {
    return Heard(args[1]);
  }
  if (what == QLatin1String("first") && args.size() == 2) {
    return First(args[1]);
  }
  if (what == QLatin1String("cores") && args.size() == 2) {
    return Cores(args[1]);
  }
  if (what == QLatin1String("play") && args.size() == 3) {
    return Play(args[1], args[2] == QLatin1String("on"));
  }
  std::fprintf(stderr,
               "usage: bench_loudness speed FILE | cache N | heard FOLDER | first FOLDER "
               "| cores FOLDER | play FILE on|off\n");
  return 2;
}
