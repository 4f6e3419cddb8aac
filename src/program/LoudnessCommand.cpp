#include "program/LoudnessCommand.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QHash>

#include <cstdio>
#include <optional>
#include <vector>

#include "common/PathText.h"
#include "common/Wording.h"
#include "desktop/PowerSupply.h"
#include "loudness/GainChoice.h"
#include "loudness/Loudness.h"
#include "loudness/LoudnessCache.h"
#include "loudness/LoudnessWorker.h"
#include "media/GstreamerPlayer.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderFiles.h"
#include "playlist/ListScans.h"
#include "program/LoudnessLine.h"
#include "program/MeasureFiles.h"
#include "program/ProgressBar.h"

namespace plinkora {

namespace {

void SayOnStderr(const QString& line) {
  std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
}

// The files that `plinkora PATH...` adds for the paths, in order, each once; of a folder's tree
// only the audio files, as those are what can be measured.
QStringList GivenFiles(const QStringList& paths, QStringList& leftOut) {
  const AudioFiles audio = AudioFiles::AllFormats();
  QStringList files;
  for (const QString& path : ExistingPaths(paths, leftOut)) {
    const bool folder = IsFolder(path);
    ScanContext context{.take =
                            [&](const PathBatch& found) {
                              for (const QString& file : found.Texts()) {
                                if (!folder || audio.TakesPath(file)) {
                                  files << file;
                                }
                              }
                            },
                        .report = SayOnStderr,
                        .stopRequested = [] { return false; }};
    ScanOpened({path}, audio, context, leftOut);
  }
  files.removeDuplicates();
  return files;
}

// The files of each folder that the player counts as its album, by folder (FolderOfPath); more
// than LoudnessWorker::kLargestAlbum for a folder that is no album.
using Albums = QHash<QString, QStringList>;

Albums AlbumsOf(const QStringList& files) {
  Albums albums;
  for (const QString& file : files) {
    const QString folder = FolderOfPath(file);
    if (!albums.contains(folder)) {
      albums.insert(folder, PlayableFolderFiles(file, AudioFiles::AllFormats(),
                                                LoudnessWorker::kLargestAlbum));
    }
  }
  return albums;
}

bool IsAlbum(const QStringList& folderFiles) {
  return folderFiles.size() <= LoudnessWorker::kLargestAlbum;
}

// The files given, then the other files of their albums.
QStringList FilesToMeasure(const QStringList& files, const Albums& albums) {
  QStringList all = files;
  for (const QStringList& album : albums) {
    if (IsAlbum(album)) {
      all << album;
    }
  }
  all.removeDuplicates();
  return all;
}

std::optional<Measurement> Find(const LoudnessCache& cache, const QString& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  return stamp ? cache.Find(*stamp) : std::nullopt;
}

// The gain the player gives the file with its folder, as LoudnessWorker works it out.
std::optional<double> FolderGain(const QString& path, const Measurement& file,
                                 const QStringList& folderFiles, const LoudnessCache& cache) {
  if (file.tags.HasAlbum()) {
    return AlbumGain(file, {});
  }
  if (!IsAlbum(folderFiles)) {
    return TrackGain(file);
  }
  std::vector<Measurement> folder;
  for (const QString& sibling : folderFiles) {
    if (auto m = sibling == path ? file : Find(cache, sibling)) {
      folder.push_back(std::move(*m));
    }
  }
  return AlbumGain(file, folder);
}

}  // namespace

int RunLoudnessCommand(const CommandLine& commandLine) {
  // For the system bus; no window is ever shown.
  int argc = 1;
  char name[] = "plinkora";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  GstreamerPlayer::Initialize(nullptr, nullptr);

  QStringList leftOut = commandLine.leftOut;
  const QStringList files = GivenFiles(commandLine.files, leftOut);
  for (const QString& line : leftOut) {
    SayOnStderr(line);
  }
  if (files.isEmpty()) {
    SayOnStderr(Shown(text::kNothingPlayable));
    return 1;
  }
  const Albums albums = AlbumsOf(files);
  const QStringList all = FilesToMeasure(files, albums);
  const QString cacheFile = LoudnessCache::DefaultFile();
  // On battery, as the player does: one core, so the measuring costs little of the charge.
  const int threads =
      PowerSupply::OnBatteryNow(QDBusConnection::systemBus()) ? 1 : Loudness::EveryCore();
  {
    ProgressBar bar(static_cast<int>(all.size()));
    MeasureFiles(all, cacheFile, threads, [&bar](int looked) { bar.Show(looked); });
  }

  // What was measured is read back from where the player reads it.
  LoudnessCache cache(cacheFile);
  cache.Load();
  bool everyOne = leftOut.isEmpty();
  for (const QString& path : files) {
    const std::optional<Measurement> file = Find(cache, path);
    if (!file || !HasFigures(*file)) {
      SayOnStderr(Shown(text::kNotMeasured).arg(ShownPathText(path)));
      everyOne = false;
      continue;
    }
    const QByteArray line =
        LoudnessLine(path, *file, TrackGain(*file),
                     FolderGain(path, *file, albums.value(FolderOfPath(path)), cache));
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  }
  std::fflush(stdout);
  return everyOne ? 0 : 1;
}

}  // namespace plinkora
