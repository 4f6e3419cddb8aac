#include "session/SavedState.h"

#include <QFile>

#include <utility>

#include "common/ErrorReport.h"
#include "common/Paths.h"
#include "common/SavedLists.h"
#include "common/Wording.h"
#include "playlist/SampleFiles.h"
#include "session/StateFiles.h"

namespace plinkora {

SavedState::SavedState(SettingsStore& settings, QString programFolder, QString stateFolder,
                       ListEdits& lists, PlayQueue& queue, Transport& player, QObject* parent)
    : QObject(parent),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      stateFolder_(std::move(stateFolder)),
      lists_(lists),
      queue_(queue),
      player_(player),
      roundKeeper_(stateFolder_, kRoundOrderFile, kRoundPlaceFile),
      folderRoundKeeper_(stateFolder_, kFolderRoundOrderFile, kFolderRoundPlaceFile) {
  connect(&lists_, &ListEdits::Idle, this, &SavedState::RunWhenSettled);
  connect(&roundKeeper_, &RoundKeeper::Idle, this, &SavedState::RunWhenSettled);
  connect(&folderRoundKeeper_, &RoundKeeper::Idle, this, &SavedState::RunWhenSettled);
  connect(&queue_, &PlayQueue::RoundChanged, this, [this] { roundKeeper_.Keep(queue_.Round()); });
  connect(&queue_, &PlayQueue::FolderRoundChanged, this,
          [this] { folderRoundKeeper_.Keep(queue_.FolderRound()); });
}

SavedState::~SavedState() = default;

ReportSink SavedState::Reports() {
  return [this](const QString& text) { emit Told(ReportNotice(text)); };
}

void SavedState::RecordSamples() {
  if (!settings_.GetSetting(settings_key::kSnapshot).isEmpty()) {
    return;
  }
  // One folder, read once at the first start: no need to go aside.
  SaveSampleSnapshot(settings_, programFolder_);
}

void SavedState::RestoreFiles() {
  lists_.Files().AddMany(RestoredList(settings_.GetSetting(settings_key::kFiles), kFilesSeparator));
}

void SavedState::RestoreFolders() {
  lists_.Folders().AddMany(
      RestoredList(settings_.GetSetting(settings_key::kFolders), kFoldersSeparator));
}

void SavedState::RestoreKept(bool rounds, bool resume) {
  if (rounds) {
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
  if (resume) {
    if (const std::optional<QByteArray> text = ReadStateFile(ResumeFile())) {
      if (const std::optional<ResumePoint> point = ParseResume(*text)) {
        queue_.ResumeAt(*point);
      }
    }
  }
}

void SavedState::StartAutosave() {
  autosave_ = std::make_unique<ListAutosave>(
      std::initializer_list<PathList*>{&lists_.Files(), &lists_.Folders()}, [this] {
        SaveFiles();
        SaveFolders();
      });
}

QString SavedState::ResumeFile() const {
  return JoinPath(stateFolder_, QLatin1String(kResumeFile));
}

// A point kept before must not come back when the choice is made again.
void SavedState::ForgetResumePoint() {
  QFile::remove(ResumeFile());
}

void SavedState::KeepResumePoint() {
  if (const std::optional<ResumePoint> point = player_.PlayingPoint()) {
    WriteStateFile(ResumeFile(), ResumeText(*point));
  } else {
    ForgetResumePoint();
  }
}

void SavedState::BeginShutDown(bool keepResumePoint) {
  Trap trap(Reports(), Trap::WindowLocation(report_location::kShutDown));
  trap([&] {
    if (keepResumePoint) {
      KeepResumePoint();
    }
  });
  trap([&] { player_.Silence(); });
}

void SavedState::FinishShutDown(std::function<void()> done) {
  Settle([this, done = std::move(done)]() mutable {
    Trap trap(Reports(), Trap::WindowLocation(report_location::kShutDown));
    trap([&] { SaveLists(); });
    SaveSettingsOrAsk([this, done = std::move(done)] {
      // The pipeline goes down here: every setting has been written, or the user chose to close
      // without.
      player_.ReleaseMedia();
      done();
    });
  });
}

void SavedState::ShutDownNow() {
  SaveLists();
  settings_.Flush();
  player_.ReleaseMedia();
}

void SavedState::SaveLists() {
  autosave_.reset();
  SaveFiles();
  SaveFolders();
}

// The lists are in memory only while the settings cannot be written: the user chooses whether to
// try again (after freeing space, say) or to close without them.
void SavedState::SaveSettingsOrAsk(std::function<void()> then) {
  if (settings_.Flush()) {
    then();
    return;
  }
  emit Told({Shown(text::kSettingsUnsavedOnClose).arg(settings_.FileName()),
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
void SavedState::SaveFiles() {
  settings_.SaveSetting(settings_key::kFiles,
                        SavedListText(lists_.Files().Texts(), kFilesSeparator));
}

void SavedState::SaveFolders() {
  settings_.SaveSetting(settings_key::kFolders,
                        SavedListText(lists_.Folders().Texts(), kFoldersSeparator));
}

void SavedState::Settle(std::function<void()> then) {
  lists_.DropRebuilds();
  whenSettled_.push_back(std::move(then));
  if (IsQuiet()) {
    // Events already waiting run first, as they do while list work ends.
    QMetaObject::invokeMethod(this, &SavedState::RunWhenSettled, Qt::QueuedConnection);
  }
}

void SavedState::RunWhenSettled() {
  if (!IsQuiet()) {
    return;  // more work came meanwhile: its end runs this again
  }
  for (auto& then : std::exchange(whenSettled_, {})) {
    then();
  }
}

}  // namespace plinkora
