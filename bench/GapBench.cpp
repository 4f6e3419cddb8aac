// The silence between the end of one track and the start of the next, as a listener hears it:
// the real program plays three short tones in list order into the test bed's null sink, and the
// recording of that sink is read back track by track.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"

using namespace plinkora;
using namespace plinkora::test;

namespace {

constexpr int kChanges = 20;
constexpr double kToneSeconds = 0.5;
constexpr double kTargetMs = 150.0;
const std::vector<double> kPitches{440.0, 880.0, 1760.0};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Silence the decoded file itself holds at its start and end (encoder delay and padding).
double OwnSilenceMs(const QString& mp3, const QString& folder) {
  const QString wav = QDir(folder).filePath(QStringLiteral("decoded.wav"));
  QProcess sox;
  sox.start(QStringLiteral("sox"), {mp3, wav});
  if (!sox.waitForFinished(30000) || sox.exitCode() != 0) {
    return -1;
  }
  const std::optional<SoundClip> clip = SoundClip::Load(wav);
  if (!clip) {
    return -1;
  }
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  if (heard.empty()) {
    return -1;
  }
  return (heard.front().start + (clip->Seconds() - heard.back().end)) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  if (!AppProcess::Available()) {
    std::fprintf(stderr, "bench-gap: needs the test bed (scripts/testbed)\n");
    return 2;
  }
  QTemporaryDir temp;
  QStringList files;
  for (size_t i = 0; i < kPitches.size(); ++i) {
    files << MakeTrackMp3(temp.path(), QStringLiteral("gap%1.mp3").arg(i + 1), kPitches[i],
                          kToneSeconds);
    if (files.back().isEmpty()) {
      std::fprintf(stderr, "bench-gap: sox or lame failed\n");
      return 2;
    }
  }
  const QString configHome = temp.filePath(QStringLiteral("config"));
  SettingsStore ini(AppProcess::SettingsFile(configHome));
  ini.SaveSetting(kFilesKey, SavedListText(files, kFilesSeparator));
  ini.SaveSetting(QStringLiteral("Option1"), QStringLiteral("0"));
  ini.SaveSetting(QStringLiteral("Option2"), QStringLiteral("1"));
  ini.SaveSetting(QStringLiteral("Volume Level"), QStringLiteral("100"));

  SoundRecorder recorder;
  AppProcess app(QString::fromLocal8Bit(argv[1]), configHome);
  if (!recorder.IsRecording() || !app.Start() || !app.Click(MainWindowPoints::StartStop())) {
    std::fprintf(stderr, "bench-gap: could not start recording or the program\n%s\n",
                 qPrintable(app.Log()));
    return 2;
  }
  recorder.RecordMore((kChanges + 1) * kToneSeconds + kChanges * 0.3 + 1.0);
  app.Stop();
  const std::optional<SoundClip> clip = recorder.Stop();
  if (!clip) {
    std::fprintf(stderr, "bench-gap: nothing recorded\n");
    return 2;
  }
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  std::vector<double> gaps;
  for (size_t i = 0; i + 1 < heard.size() && gaps.size() < kChanges; ++i) {
    gaps.push_back((heard[i + 1].start - heard[i].end) * 1000.0);
  }
  if (gaps.size() < kChanges) {
    std::fprintf(stderr, "bench-gap: heard only %zu track changes\n", gaps.size());
    return 1;
  }
  const double median = Median(gaps);
  std::printf(
      "track-change gap: median %.0f ms over %d changes (min %.0f, max %.0f); target <= %.0f ms\n",
      median, kChanges, *std::min_element(gaps.begin(), gaps.end()),
      *std::max_element(gaps.begin(), gaps.end()), kTargetMs);
  std::printf(
      "  of which silence inside the files themselves (end + start, decoded by sox): %.0f ms\n",
      OwnSilenceMs(files.front(), temp.path()));
  return median <= kTargetMs ? 0 : 1;
}
