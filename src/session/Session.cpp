#include "session/Session.h"

#include <QFile>

#include <cstdio>
#include <utility>

#include "common/ErrorReport.h"
#include "common/NumberText.h"
#include "common/Paths.h"
#include "common/SavedLists.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "playlist/ListScans.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"
#include "session/StateFiles.h"

namespace plinkora {

namespace {

QString OptionKey(PlayMode mode) {
  return mode == PlayMode::Random ? settings_key::kRandom : settings_key::kInOrder;
}

std::unique_ptr<RandomSource> MakeRandom(const SessionServices& services) {
  return services.makeRandom ? services.makeRandom() : std::make_unique<ClockRandom>();
}

QString StateFolderOf(const SessionServices& services) {
  return services.stateFolder.isEmpty() ? UserStateFolder() : services.stateFolder;
}

std::size_t IndexOf(Choice choice) {
  return static_cast<std::size_t>(&RowOf(choice) - kChoices.data());
}

}  // namespace

Session::Session(SessionServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      queue_(playList_, MakeRandom(services_), FileExists),
      transport_(queue_, gains_),
      work_(Reports(), services_.scanStep),
      stateFolder_(StateFolderOf(services_)),
      roundKeeper_(stateFolder_, kRoundOrderFile, kRoundPlaceFile),
      folderRoundKeeper_(stateFolder_, kFolderRoundOrderFile, kFolderRoundPlaceFile) {
  connect(&work_, &ListWork::BusyChanged, this, &Session::BusyChanged);
  connect(&work_, &ListWork::Idle, this, &Session::RunWhenSettled);
  connect(&roundKeeper_, &RoundKeeper::Idle, this, &Session::RunWhenSettled);
  connect(&folderRoundKeeper_, &RoundKeeper::Idle, this, &Session::RunWhenSettled);
  connect(&queue_, &PlayQueue::RoundChanged, this, [this] { roundKeeper_.Keep(queue_.Round()); });
  connect(&queue_, &PlayQueue::FolderRoundChanged, this,
          [this] { folderRoundKeeper_.Keep(queue_.FolderRound()); });
  connect(&queue_, &PlayQueue::StopAfterTrackChanged, this,
          [this](bool on) { SetChosen(Choice::StopAfterTrack, on); });
  connect(&transport_, &Transport::StateChanged, this, &Session::StateChanged);
  connect(&transport_, &Transport::TrackStarted, this, &Session::TrackStarted);
  connect(&transport_, &Transport::TagsChanged, this, &Session::TagsChanged);
  connect(&transport_, &Transport::Told, this, &Session::Told);
  transport_.SetVolume(VolumeOfLevel(volumeLevel_));
  files_.SetColumnCaptions({Shown(text::kFilesHeader)});
  // The folder list has a second, empty column, as narrow as the view makes it.
  folders_.SetColumnCaptions({Shown(text::kFoldersHeader), QString()});
}

Session::~Session() {
  gains_.SetSource(nullptr);
}

ReportSink Session::Reports() {
  return [this](const QString& text) { emit Told(ReportNotice(text)); };
}

double Session::Length() const {
  return transport_.Length();
}

TrackTags Session::Tags() const {
  return transport_.Tags();
}

void Session::CreateMedia() {
  transport_.SetMedia(services_.makeMedia());
}

void Session::RecordSamples() {
  if (!services_.settings.GetSetting(settings_key::kSnapshot).isEmpty()) {
    return;
  }
  // One folder, read once at the first start: no need to go aside.
  SaveSampleSnapshot(services_.settings, services_.programFolder);
}

void Session::RestoreFiles() {
  files_.AddMany(
      RestoredList(services_.settings.GetSetting(settings_key::kFiles), kFilesSeparator));
}

void Session::RestoreFolders() {
  folders_.AddMany(
      RestoredList(services_.settings.GetSetting(settings_key::kFolders), kFoldersSeparator));
}

void Session::RestoreMode(PlayMode mode) {
  const QString fallback = mode == PlayMode::Random ? QStringLiteral("1") : QStringLiteral("0");
  if (StrictNumber(services_.settings.GetSetting(OptionKey(mode), fallback)) == 1) {
    queue_.SetMode(mode);
    emit ModeChanged(mode);
  }
}

void Session::RestoreVolumeLevel() {
  const long long level =
      RoundHalfEven(LeadingNumber(services_.settings.GetSetting(settings_key::kVolumeLevel, "50")));
  if (level < 0 || level > 100) {
    throw Failure("Invalid property value");
  }
  SetVolumeLevel(static_cast<int>(level));
}

void Session::StartAutosave() {
  autosave_ =
      std::make_unique<ListAutosave>(std::initializer_list<PathList*>{&files_, &folders_}, [this] {
        SaveFiles();
        SaveFolders();
      });
}

void Session::KeepCurrentEntry() {
  queue_.KeepCurrentEntry();
}

void Session::BeginShutDown() {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kShutDown));
  trap([&] { KeepResumePoint(); });
  trap([&] { transport_.Silence(); });
}

void Session::FinishShutDown(std::function<void()> done) {
  Settle([this, done = std::move(done)]() mutable {
    Trap trap(Reports(), Trap::WindowLocation(report_location::kShutDown));
    trap([&] { SaveLists(); });
    SaveSettingsOrAsk([this, done = std::move(done)] {
      // The pipeline goes down here: every setting has been written, or the user chose to close
      // without.
      transport_.ReleaseMedia();
      done();
    });
  });
}

void Session::ShutDownNow() {
  SaveLists();
  services_.settings.Flush();
  transport_.ReleaseMedia();
}

void Session::SaveLists() {
  autosave_.reset();
  SaveFiles();
  SaveFolders();
}

// The lists are in memory only while the settings cannot be written: the user chooses whether to
// try again (after freeing space, say) or to close without them.
void Session::SaveSettingsOrAsk(std::function<void()> then) {
  SettingsStore& settings = services_.settings;
  if (settings.Flush()) {
    then();
    return;
  }
  emit Told({Shown(text::kSettingsUnsavedOnClose).arg(settings.FileName()),
             MessageStyle::RetryCancel,
             {},
             [this, then = std::move(then)](Answer answer) mutable {
               if (answer == Answer::Retry) {
                 SaveSettingsOrAsk(std::move(then));
               } else {
                 then();
               }
             }});
}

// A store that cannot be written tells the user (the settings store does); the lists stay.
void Session::SaveFiles() {
  services_.settings.SaveSetting(settings_key::kFiles,
                                 SavedListText(files_.Texts(), kFilesSeparator));
}

void Session::SaveFolders() {
  services_.settings.SaveSetting(settings_key::kFolders,
                                 SavedListText(folders_.Texts(), kFoldersSeparator));
}

void Session::Settle(std::function<void()> then) {
  work_.DropRebuilds();
  whenSettled_.push_back(std::move(then));
  if (IsQuiet()) {
    // Events already waiting run first, as they do while list work ends.
    QMetaObject::invokeMethod(this, &Session::RunWhenSettled, Qt::QueuedConnection);
  }
}

void Session::RunWhenSettled() {
  if (!IsQuiet()) {
    return;  // more work came meanwhile: its end runs this again
  }
  for (auto& then : std::exchange(whenSettled_, {})) {
    then();
  }
}

void Session::QueueScan(UserList list, bool busy, ListWork::Scan scan) {
  ListWork::Job job;
  job.kind = ListWork::Kind::Add;
  job.busy = busy;
  job.start = [scan = std::move(scan)] { return scan; };
  job.batch = [this, list](const PathBatch& found) { ListOf(list).AddMany(found); };
  work_.Queue(std::move(job));
}

void Session::AddFiles(const QStringList& paths) {
  files_.AddMany(paths);
  Rebuild();
}

void Session::AddTreeFiles(const QString& folder) {
  QueueScan(UserList::Files, true, [folder, playable = playable_](ScanContext& context) {
    ScanTreeFiles(folder, Trap::WindowLocation(report_location::kAddFolderFiles), playable,
                  context);
  });
  Rebuild();
}

void Session::AddFolder(const QString& folder) {
  // The root "/" stays "/"; any other folder gets its trailing separator.
  folders_.Add(NormalizePath(folder + u'/'));
  Rebuild();
}

void Session::AddSubfolders(const QString& folder) {
  const QString path = folder + u'/';
  folders_.Add(NormalizePath(path));
  QueueScan(UserList::Folders, true,
            [path](ScanContext& context) { ScanSubfolders(path, context); });
  Rebuild();
}

void Session::Drop(UserList list, const QStringList& paths) {
  QueueScan(list, false, [paths](ScanContext& context) { ScanDrop(paths, context); });
  Rebuild();
}

void Session::Open(const QStringList& paths, std::function<void(int firstAdded)> then) {
  auto firstAdded = std::make_shared<int>(0);
  ListWork::Job job;
  job.start = [this, paths, firstAdded]() -> ListWork::Scan {
    *firstAdded = files_.Count() + 1;
    // Files named from outside are taken in any format the player plays, whatever the choice.
    return [paths](ScanContext& context) {
      QStringList leftOut;
      ScanOpened(paths, AudioFiles::AllFormats(), context, leftOut);
      for (const QString& line : leftOut) {
        std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
      }
    };
  };
  job.batch = [this](const PathBatch& found) { files_.AddMany(found); };
  job.done = [this, firstAdded] {
    if (files_.Count() < *firstAdded) {
      *firstAdded = 0;  // nothing came: nothing changes
    }
  };
  work_.Queue(std::move(job));
  Rebuild();
  // After the rebuild, so that the entry's position in the play list is its own.
  ListWork::Job play;
  play.done = [firstAdded, then = std::move(then)] { then(*firstAdded); };
  work_.Queue(std::move(play));
}

void Session::OpenAndPlay(const QStringList& paths, std::function<void()> finished) {
  QStringList leftOut;
  const QStringList usable = ExistingPaths(paths, leftOut);
  for (const QString& line : leftOut) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
  }
  if (usable.isEmpty()) {
    if (finished) {
      finished();
    }
    return;
  }
  Open(usable, [this, finished = std::move(finished)](int firstAdded) {
    if (firstAdded != 0) {
      PlayFrom(firstAdded);
    }
    if (finished) {
      finished();
    }
  });
}

// Plays the first playable file added, as a click on its entry would.
void Session::PlayFrom(int firstAdded) {
  if (transport_.State() != PlayState::Idle) {
    transport_.StartStop();  // a click on the list while playing would only stop
  }
  int first = firstAdded;
  const AudioFiles playable = AudioFiles::AllFormats();
  for (int index = firstAdded; index <= files_.Count(); ++index) {
    if (playable.TakesPath(files_.Item(index))) {
      first = index;
      break;
    }
  }
  files_.Select(first);
  if (files_.SelectedIndex() > 0) {
    PickEntry(files_.SelectedIndex());
  }
}

void Session::ClearFiles() {
  if (!IsBusy()) {
    files_.Clear();
  }
  Rebuild();
}

void Session::ClearFolders() {
  folders_.Clear();
  Rebuild();
}

void Session::RemoveSelectedFolder() {
  if (!IsBusy() && folders_.Count() > 0 && folders_.SelectedIndex() > 0) {
    folders_.Remove(folders_.SelectedIndex());
  }
  Rebuild();  // also while busy
}

void Session::Select(UserList list, int index) {
  ListOf(list).Select(index);
}

void Session::MoveFile(int from, int to) {
  const QString moved = files_.Item(from);
  const QString other = files_.Item(to);
  files_.Swap(from, to);
  if (playList_.Item(from) == moved && playList_.Item(to) == other) {
    playList_.Swap(from, to);
    queue_.EntriesSwapped(from, to);  // the current entry goes with its file
  }
  files_.Select(to);
}

void Session::LoadSamples() {
  LoadSampleFiles(services_.settings, files_);
}

void Session::Rebuild() {
  work_.DropRebuilds();
  ListWork::Job job;
  job.kind = ListWork::Kind::Rebuild;
  job.busy = true;
  job.start = [this]() -> ListWork::Scan {
    queue_.Replacing();
    playList_.AssignFrom(files_);
    const QStringList folders = folders_.Texts();
    if (folders.isEmpty()) {
      return {};
    }
    return [folders, playable = playable_](ScanContext& context) {
      ScanPlayListFolders(folders, playable, context);
    };
  };
  job.batch = [this](const PathBatch& found) { playList_.AddMany(found); };
  job.done = [this] {
    queue_.Replaced();
    if (loudness_ && IsChosen(Choice::MatchLoudness)) {
      loudness_->MeasureList(&playList_);  // from its first entry, after what plays next
    }
  };
  work_.Queue(std::move(job));
}

void Session::PickEntry(int position) {
  transport_.PickEntry(position);
}

void Session::Run(Command command) {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kHotkey));
  trap([&] {
    switch (command) {
      case Command::StartStop:
        transport_.StartStop();
        break;
      case Command::PauseResume:
        transport_.PauseResume();
        break;
      case Command::Previous:
        transport_.Previous();
        break;
      case Command::Next:
        transport_.Next();
        break;
    }
  });
}

void Session::Play() {
  switch (transport_.State()) {
    case PlayState::Playing:
      return;
    case PlayState::Paused:
      Run(Command::PauseResume);
      return;
    case PlayState::Armed:
      // A start that ended at a message left the button on stop: one press brings it back to
      // idle, the next one starts.
      Run(Command::StartStop);
      Run(Command::StartStop);
      return;
    case PlayState::Idle:
      Run(Command::StartStop);
      return;
  }
}

void Session::Pause() {
  if (transport_.State() == PlayState::Playing) {
    Run(Command::PauseResume);
  }
}

void Session::PlayPause() {
  if (transport_.State() == PlayState::Playing) {
    Pause();
  } else {
    Play();
  }
}

void Session::Stop() {
  if (transport_.State() != PlayState::Idle) {
    Run(Command::StartStop);
  }
}

double Session::Seek(double seconds) {
  return transport_.Seek(seconds);
}

void Session::ChooseMode(PlayMode mode) {
  queue_.SetMode(mode);
  auto& settings = services_.settings;
  settings.SaveSetting(settings_key::kRandom,
                       mode == PlayMode::Random ? QStringLiteral("1") : QStringLiteral("0"));
  settings.SaveSetting(settings_key::kInOrder,
                       mode == PlayMode::InOrder ? QStringLiteral("1") : QStringLiteral("0"));
  emit ModeChanged(mode);
}

bool Session::IsChosen(Choice choice) const {
  return chosen_[IndexOf(choice)];
}

bool Session::SetChosen(Choice choice, bool on) {
  if (chosen_[IndexOf(choice)] == on) {
    return false;
  }
  chosen_[IndexOf(choice)] = on;
  emit ChoiceChanged(choice, on);
  return true;
}

void Session::Choose(Choice choice, bool on) {
  const ChoiceRow& row = RowOf(choice);
  if (row.key != nullptr) {
    services_.settings.SaveSetting(*row.key, on ? QStringLiteral("1") : QStringLiteral("0"));
  }
  SetChosen(choice, on);
  Apply(choice, on);
}

void Session::Apply(Choice choice, bool on) {
  switch (choice) {
    case Choice::ShuffleEachOnce:
      queue_.SetShuffleEachOnce(on);
      break;
    case Choice::Resume:
      // Used at the close and at the next start; a point kept before must not come back when
      // the choice is made again.
      if (!on) {
        QFile::remove(ResumeFile());
      }
      break;
    case Choice::StopAfterTrack:
      queue_.SetStopAfterTrack(on);
      break;
    case Choice::ShuffleFolders:
      queue_.SetShuffleFolders(on);
      break;
    case Choice::ShowTrackChanges:
      break;  // the front ends that tell the track read it
    case Choice::MatchLoudness:
      MatchLoudness(on);
      break;
    case Choice::AllAudioFormats:
      PlayAllFormats(on);
      break;
  }
}

// The folders are scanned again by the new rule; the files the user named stay, whatever they are.
void Session::PlayAllFormats(bool on) {
  AudioFiles playable = on ? AudioFiles::AllFormats() : AudioFiles::Mp3();
  if (playable == playable_) {
    return;
  }
  playable_ = std::move(playable);
  if (loudness_) {
    loudness_->SetAlbumFiles(playable_);
  }
  Rebuild();
}

// From the next track on; the play list is measured in the background only while it is chosen.
void Session::MatchLoudness(bool on) {
  if (on && !loudness_ && services_.makeLoudness) {
    loudness_ = services_.makeLoudness();
    loudness_->SetAlbumFiles(playable_);
    gains_.SetSource(loudness_.get());
  }
  gains_.SetMatching(on);
  if (loudness_) {
    loudness_->MeasureList(on ? &playList_ : nullptr);
  }
}

void Session::RestoreChoices() {
  for (const ChoiceRow& row : kChoices) {
    if (row.key != nullptr && services_.settings.GetSetting(*row.key) == QLatin1String("1")) {
      SetChosen(row.choice, true);
      Apply(row.choice, true);
    }
  }
  if (IsChosen(Choice::ShuffleEachOnce)) {
    roundKeeper_.Load([this](std::optional<RoundState> kept) {
      if (kept && queue_.RestoreRound(std::move(*kept))) {
        roundKeeper_.Adopt(queue_.Round().OrderSerial());
      }
    });
    folderRoundKeeper_.Load([this](std::optional<RoundState> kept) {
      if (kept && queue_.RestoreFolderRound(std::move(*kept))) {
        folderRoundKeeper_.Adopt(queue_.FolderRound().OrderSerial());
      }
    });
  }
  if (IsChosen(Choice::Resume)) {
    if (const std::optional<QByteArray> text = ReadStateFile(ResumeFile())) {
      if (const std::optional<ResumePoint> point = ParseResume(*text)) {
        queue_.ResumeAt(*point);
      }
    }
  }
}

QString Session::ResumeFile() const {
  return JoinPath(stateFolder_, QLatin1String(kResumeFile));
}

void Session::KeepResumePoint() {
  if (!IsChosen(Choice::Resume)) {
    return;
  }
  if (const std::optional<ResumePoint> point = transport_.PlayingPoint()) {
    WriteStateFile(ResumeFile(), ResumeText(*point));
  } else {
    QFile::remove(ResumeFile());
  }
}

int Session::VolumeOfLevel(int level) {
  if (level == 0) {
    return -10000;
  }
  if (level == 100) {
    return 0;
  }
  return (level - 100) * 10;
}

void Session::SetVolumeLevel(int level) {
  volumeLevel_ = level;
  services_.settings.SaveSetting(settings_key::kVolumeLevel, QString::number(level));
  transport_.SetVolume(VolumeOfLevel(level));
  emit LevelsChanged();
}

void Session::SetVolume(int hundredthsDb) {
  transport_.SetVolume(hundredthsDb);
  emit LevelsChanged();
}

void Session::SetBalance(int balance) {
  transport_.SetBalance(balance);
  emit LevelsChanged();
}

void Session::SetSpeed(double rate) {
  transport_.SetSpeed(rate);
  emit LevelsChanged();
}

}  // namespace plinkora
