#include "program/Program.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/ErrorReport.h"
#include "common/ProgramInfo.h"
#include "common/Wording.h"
#include "hotkeys/MakeHotkeyBackend.h"
#include "remote/SingleInstance.h"

namespace plinkora {

Program::Program(ProgramServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      session_(services_.session),
      window_(session_, services_.dialogs, {services_.makeTrayPlatform}) {
  connect(&window_, &MainWindow::CloseRequested, this, &Program::ShutDown);
  firstTick_.setParent(this);
  firstTick_.setObjectName(QString::fromLatin1(object_name::kFirstTick));
  connect(&firstTick_, &QTimer::timeout, this, &Program::OnFirstTick);
  if (services_.instance != nullptr) {
    desktop_ = std::make_unique<DesktopIntegration>(
        session_, *services_.instance,
        WindowHooks{[this] { window_.RestoreFromTray(); }, [this] { window_.close(); },
                    [this] { return window_.isActiveWindow(); }});
  }
}

Program::~Program() = default;

QString Program::ShortTitle(const QString& productName) {
  QString title = productName;
  do {
    const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) {
      break;  // a name without a blank stays whole
    }
    title.truncate(blank);
  } while (title.size() > 40);
  return title;
}

void Program::Start() {
  Trap trap(services_.dialogs, Trap::WindowLocation(report_location::kLoad));
  trap([&] { window_.ApplySkin(); });
  trap([&] { window_.ShowTitleAndIcon(); });
  trap([&] { QGuiApplication::setApplicationDisplayName(ShortTitle(kProductName)); });
  trap([&] { window_.LoadPointerImage(); });
  trap([&] { session_.RecordSamples(); });
  trap([&] { session_.CreateMedia(); });
  trap([&] { window_.SizeColumns(); });
  trap([&] { session_.RestoreFiles(); });
  trap([&] { session_.RestoreFolders(); });
  trap([&] { window_.RebuildPlayList(); });
  trap([&] { session_.RestoreMode(PlayMode::Random); });
  trap([&] { session_.RestoreMode(PlayMode::InOrder); });
  trap([&] { session_.RestoreVolumeLevel(); });
  trap([&] { window_.ShowVolumeLevel(); });
  // The volume of the level the slider shows: silence, where the kept level could not be read.
  trap([&] { session_.SetVolume(Session::VolumeOfLevel(session_.VolumeLevel())); });
  trap([&] { session_.RestoreChoices(); });
  trap([&] { session_.KeepCurrentEntry(); });
  trap([&] { window_.PutIconInTray(); });
  trap([&] {
    firstTick_.setInterval(10);
    firstTick_.start();
  });
  // From here on every change of the two lists reaches the disk within a second.
  session_.StartAutosave();
}

void Program::Open(const QStringList& files) {
  if (files.isEmpty() || !desktop_) {
    return;
  }
  QTimer::singleShot(0, &desktop_->Remote(), [this, files] { desktop_->Remote().Open(files); });
}

// The first tick after the start-up: the system-wide hotkeys, the window, and the presses.
void Program::OnFirstTick() {
  Trap trap(services_.dialogs, Trap::WindowLocation(report_location::kFirstTick));
  // The first tick is the only one; stopping first also keeps an error box from ticking again.
  trap([&] { firstTick_.stop(); });
  trap([&] {
    hotkeys_ = std::make_unique<HotkeyControl>(
        session_, services_.makeHotkeys ? services_.makeHotkeys() : MakeHotkeyBackend());
  });
  if (hotkeys_) {
    hotkeys_->Register(trap);
  }
  trap([&] { window_.show(); });
  trap([&] {
    if (hotkeys_) {
      hotkeys_->Connect();
    }
  });
}

void Program::ShutDown() {
  if (unloading_) {
    return;  // a second request (another signal, the session's end) changes nothing
  }
  unloading_ = true;
  Trap trap(services_.dialogs, Trap::WindowLocation(report_location::kShutDown));
  // Where the track stands is kept before it stops (with "Resume Where I Left Off").
  trap([&] { session_.BeginShutDown(); });
  trap([&] { window_.LeaveTray(); });
  trap([&] { firstTick_.stop(); });
  trap([&] {
    session_.FinishShutDown([this] {
      finished_ = true;
      EndProgram();
    });
  });
}

void Program::FinishShutDown() {
  if (finished_) {
    return;
  }
  finished_ = true;
  Trap trap(services_.dialogs, Trap::WindowLocation(report_location::kShutDown));
  if (!unloading_) {
    trap([&] { session_.BeginShutDown(); });
  }
  trap([&] { session_.ShutDownNow(); });
  trap([&] { EndProgram(); });
}

void Program::EndProgram() {
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
