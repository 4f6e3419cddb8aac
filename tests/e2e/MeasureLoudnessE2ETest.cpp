// `plinkora --measure-loudness` of the real program, with no display: the figures it prints for
// tone files against what the meter reads of them, a broken file named, and the results kept in
// the cache that the player reads, where a second run finds them all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <optional>

#include "ToneFiles.h"
#include "loudness/IdlePriority.h"
#include "loudness/LoudnessCache.h"
#include "loudness/LoudnessMeter.h"
#include "media/GstreamerPlayer.h"

namespace plinkora::test {
namespace {

const QString kProgram = QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora");

struct Call {
  int exitCode = -1;
  QByteArray out;
  QString errors;
};

// One line of the output, split into its fields.
struct Line {
  std::optional<double> lufs;
  std::optional<double> dbtp;
  std::optional<double> track;
  std::optional<double> folder;
  QString path;
};

// "<figure><suffix>" of a field that begins with `prefix`; nullopt for "-"; a figure that is not a
// number with '.' as its decimal point fails the test.
std::optional<double> Figure(const QByteArray& field, const char* prefix, const char* suffix) {
  const QByteArray figure = field.mid(qstrlen(prefix)).chopped(qstrlen(suffix));
  EXPECT_TRUE(field.startsWith(prefix) && field.endsWith(suffix)) << field.toStdString();
  if (figure == "-") {
    return std::nullopt;
  }
  bool ok = false;
  const double value = figure.toDouble(&ok);  // the C locale's number
  EXPECT_TRUE(ok && !figure.contains(',')) << field.toStdString();
  return value;
}

std::vector<Line> Lines(const QByteArray& out) {
  std::vector<Line> lines;
  for (const QByteArray& text : out.split('\n')) {
    if (text.isEmpty()) {
      continue;
    }
    const QList<QByteArray> fields = text.split('\t');
    EXPECT_EQ(fields.size(), 5) << text.toStdString();
    if (fields.size() != 5) {
      continue;
    }
    lines.push_back({Figure(fields[0], "", " LUFS"), Figure(fields[1], "", " dBTP"),
                     Figure(fields[2], "track ", " dB"), Figure(fields[3], "folder ", " dB"),
                     QString::fromUtf8(fields[4])});
  }
  return lines;
}

double Db(double linear) {
  return 20.0 * std::log10(linear);
}

// Printed to two decimals.
constexpr double kRounding = 0.0051;

class MeasureLoudnessE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    const QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("music/album")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("music/silence")));
    music = dir.filePath(QStringLiteral("music"));
    const auto tone = [&](const QString& folder, const QString& name, const Tone& t) {
      const QString path = MakeToneMp3(QDir(music).filePath(folder), name, t);
      EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
      return QDir::cleanPath(path);
    };
    const QString album = QStringLiteral("album");
    loud = tone(album, QStringLiteral("loud.mp3"),
                {.seconds = 3.0, .leftHz = 997, .rightHz = 997, .amplitude = AmplitudeOf(-10)});
    quiet = tone(album, QStringLiteral("quiet.mp3"),
                 {.seconds = 3.0, .leftHz = 997, .rightHz = 997, .amplitude = AmplitudeOf(-20)});
    silence =
        tone(QStringLiteral("silence"), QStringLiteral("silence.mp3"), {.leftHz = 0, .rightHz = 0});
    // Its tags say everything: it is known by them alone.
    tagged = tone(QStringLiteral("."), QStringLiteral("tagged.mp3"),
                  {.frames = {QStringLiteral("TXXX=REPLAYGAIN_TRACK_GAIN=-6.50 dB"),
                              QStringLiteral("TXXX=REPLAYGAIN_TRACK_PEAK=0.512000"),
                              QStringLiteral("TXXX=REPLAYGAIN_ALBUM_GAIN=+2.25 dB"),
                              QStringLiteral("TXXX=REPLAYGAIN_ALBUM_PEAK=0.500000")}});
    broken = QDir(music).filePath(QStringLiteral("broken.mp3"));
    Write(broken, QByteArray("no sound in here\n").repeated(200));
    // Not audio: a folder's tree gives only its audio files.
    Write(QDir(music).filePath(QStringLiteral("notes.txt")), "not music\n");
    cacheHome = dir.filePath(QStringLiteral("cache"));
    cacheFile = cacheHome + QStringLiteral("/plinkora/loudness");
  }

  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The program with no display, its cache below cacheHome; `variables` ("NAME=value") added.
  Call Measure(const QStringList& paths, const QStringList& variables = {}) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    for (const QString& variable : variables) {
      env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(music);
    process.start(kProgram, QStringList{QStringLiteral("--measure-loudness")} + paths);
    Call call;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      call.errors = QStringLiteral("did not end");
      return call;
    }
    call.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    call.out = process.readAllStandardOutput();
    call.errors = QString::fromUtf8(process.readAllStandardError());
    return call;
  }

  // What the meter reads of the file itself.
  static Measurement Read(const QString& path) {
    GstTaskPool* pool = NewIdleTaskPool();
    LoudnessMeter meter(pool);
    gst_object_unref(pool);
    const std::atomic<bool> stop{false};
    const std::optional<Measurement> m = meter.Measure(path, stop);
    EXPECT_TRUE(m && m->measured) << path.toStdString();
    return m.value_or(Measurement{});
  }

  QTemporaryDir temp;
  QString music;
  QString loud;
  QString quiet;
  QString silence;
  QString tagged;
  QString broken;
  QString cacheHome;
  QString cacheFile;
};

// A file alone is measured with the rest of its folder, for the gain they share; the whole folder
// then gives each audio file its line, in order, with '.' decimals under a German locale (whose
// decimal point is a comma), and names the broken file on stderr, where no progress bar is drawn.
TEST_F(MeasureLoudnessE2E, PrintsTheFiguresOfEachFile) {
  const Call alone = Measure({QStringLiteral("album/loud.mp3")});
  ASSERT_EQ(alone.exitCode, 0) << alone.errors.toStdString();
  const std::vector<Line> first = Lines(alone.out);
  ASSERT_EQ(first.size(), 1U) << alone.out.toStdString();
  EXPECT_EQ(first[0].path, loud);
  ASSERT_TRUE(first[0].folder.has_value());

  // A German locale of its own, so the comma would show whatever locales the machine has.
  QTemporaryDir locales;
  ASSERT_TRUE(RunTool(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("de_DE.UTF-8"))}))
      << "localedef (package locales) failed";
  const Call all =
      Measure({music}, {QStringLiteral("LOCPATH=") + locales.path(),
                        QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_ALL=de_DE.UTF-8")});
  EXPECT_EQ(all.exitCode, 1);
  EXPECT_TRUE(all.errors.contains(broken)) << all.errors.toStdString();
  EXPECT_FALSE(all.errors.contains(u'\r') || all.errors.contains(u'[')) << all.errors.toStdString();
  const std::vector<Line> lines = Lines(all.out);
  ASSERT_EQ(lines.size(), 4U) << all.out.toStdString();

  // Folder by folder, breadth-first, as the player adds them.
  EXPECT_EQ(lines[0].path, tagged);
  EXPECT_EQ(lines[1].path, loud);
  EXPECT_EQ(lines[2].path, quiet);
  EXPECT_EQ(lines[3].path, silence);

  // -18 LUFS less the track gain; the peak and both gains as tagged (the ceiling is not reached).
  EXPECT_NEAR(lines[0].lufs.value_or(0), -11.5, 1e-9);
  EXPECT_NEAR(lines[0].dbtp.value_or(0), -5.81, 1e-9);
  EXPECT_NEAR(lines[0].track.value_or(0), -6.5, 1e-9);
  EXPECT_NEAR(lines[0].folder.value_or(0), 2.25, 1e-9);

  for (const Line& line : {lines[1], lines[2]}) {
    SCOPED_TRACE(line.path.toStdString());
    const Measurement m = Read(line.path);
    EXPECT_NEAR(line.lufs.value_or(0), m.loudness, kRounding);
    EXPECT_NEAR(line.dbtp.value_or(0), Db(m.truePeak), kRounding);
    EXPECT_NEAR(line.track.value_or(0), -18.0 - m.loudness, kRounding);
    // The folder's one gain, the same as when the file was given alone.
    EXPECT_EQ(line.folder, first[0].folder);
  }
  EXPECT_NEAR(lines[1].lufs.value_or(0), -10.0, 0.7);
  EXPECT_NEAR(lines[2].lufs.value_or(0), -20.0, 0.7);
  EXPECT_GT(lines[1].folder.value_or(0), lines[1].track.value_or(0));
  EXPECT_LT(lines[1].folder.value_or(0), lines[2].track.value_or(0));

  // Silence has no loudness, so no gain either.
  EXPECT_FALSE(lines[3].lufs.has_value());
  EXPECT_FALSE(lines[3].track.has_value());
  EXPECT_FALSE(lines[3].folder.has_value());
}

// The results go to the cache that the player reads, beside what another writer kept there; a
// second run decodes nothing (the cache is not written again) and prints the same.
TEST_F(MeasureLoudnessE2E, KeepsTheResultsInThePlayersCache) {
  Measurement elsewhere;
  elsewhere.measured = true;
  elsewhere.loudness = -9.0;
  elsewhere.truePeak = 0.5;
  elsewhere.seconds = 100;
  const FileStamp other{PathKey(QStringLiteral("/elsewhere/x.flac")), 1234, 5678};
  {
    LoudnessCache cache(cacheFile);
    cache.Store(other, elsewhere);
    ASSERT_TRUE(cache.Save());
  }

  const Call first = Measure({music});
  EXPECT_EQ(first.exitCode, 1) << first.errors.toStdString();
  ASSERT_EQ(Lines(first.out).size(), 4U) << first.out.toStdString();

  LoudnessCache cache(cacheFile);
  ASSERT_TRUE(cache.Load());
  for (const QString& path : {tagged, loud, quiet, silence, broken}) {
    const std::optional<FileStamp> stamp = StampOf(path);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_TRUE(cache.Find(*stamp).has_value()) << path.toStdString();
  }
  const std::optional<Measurement> kept = cache.Find(other);
  ASSERT_TRUE(kept.has_value());
  EXPECT_NEAR(kept->loudness, -9.0, 1e-6);

  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(cacheFile).constData(), &before), 0);
  const Call second = Measure({music});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_TRUE(second.errors.contains(broken)) << second.errors.toStdString();
  EXPECT_EQ(second.out, first.out);
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(cacheFile).constData(), &after), 0);
  // Every save puts a new file in place.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the cache was written again";
}

}  // namespace
}  // namespace plinkora::test
