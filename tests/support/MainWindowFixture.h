#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeTrayPlatform.h"
#include "SessionFixture.h"
#include "app/ChoicesMenu.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "app/MainWindow.h"
#include "common/Wording.h"
#include "program/Program.h"
#include "tray/TrayIcon.h"

namespace plinkora::test {

// The program on fakes (see SessionFixture), its window and its session: no desktop ties, no
// hotkeys but the test's, and an end of the program that the test records.
class MainWindowFixture : public SessionFixture {
 protected:
  void TearDown() override {
    program.reset();
    form = nullptr;
    session = nullptr;
  }

  MainWindow& MakeForm() {
    program.reset();  // a program made before goes with its window and session
    dialogs.DropAnswers();
    showsNotices = true;
    program = std::make_unique<Program>(ProgramServices{Services(), dialogs,
                                                        [this] {
                                                          auto t =
                                                              std::make_unique<FakeTrayPlatform>();
                                                          tray = t.get();
                                                          return t;
                                                        },
                                                        makeHotkeys, [this] { ++programEnds; }});
    form = &program->Window();
    session = &program->GetSession();
    return *form;
  }

  MainWindow& LoadForm() {
    MakeForm();
    program->Start();
    return *form;
  }

  // Loads the window and lets the list work of the load step end.
  MainWindow& LoadFormSettled() {
    LoadForm();
    Settle();
    return *form;
  }

  // Spins the event loop until the shut-down has ended the program (it saves once the events
  // waiting at its start have run).
  bool WaitEnded(int timeoutMs = 10000) {
    return QTest::qWaitFor([&] { return programEnds > 0; }, timeoutMs);
  }

  // The window's controls, found as skins and screen readers find them: by their object names.
  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = form->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  ListView* FileList() const { return Find<ListView>(object_name::kFileList); }
  ListView* PlayListView() const { return Find<ListView>(object_name::kPlayList); }
  ListView* FolderList() const { return Find<ListView>(object_name::kFolderList); }
  CommandButton* StartStopButton() const { return Find<CommandButton>(object_name::kStartStop); }
  CommandButton* PauseButton() const { return Find<CommandButton>(object_name::kPauseResume); }
  CommandButton* PreviousButton() const { return Find<CommandButton>(object_name::kPrevious); }
  CommandButton* NextButton() const { return Find<CommandButton>(object_name::kNext); }
  CommandButton* AddFilesButton() const { return Find<CommandButton>(object_name::kAddFiles); }
  CommandButton* AddFolderFilesButton() const {
    return Find<CommandButton>(object_name::kAddFolderFiles);
  }
  CommandButton* ClearFilesButton() const { return Find<CommandButton>(object_name::kClearFiles); }
  CommandButton* SamplesButton() const { return Find<CommandButton>(object_name::kLoadSamples); }
  CommandButton* AddFoldersButton() const { return Find<CommandButton>(object_name::kAddFolders); }
  CommandButton* AddSubfoldersButton() const {
    return Find<CommandButton>(object_name::kAddSubfolders);
  }
  CommandButton* ClearFoldersButton() const {
    return Find<CommandButton>(object_name::kClearFolders);
  }
  CommandButton* HelpButton() const { return Find<CommandButton>(object_name::kHelp); }
  QGroupBox* PlayModeFrame() const { return Find<QGroupBox>(object_name::kPlayModeFrame); }
  QGroupBox* SettingsFrame() const { return Find<QGroupBox>(object_name::kSettingsFrame); }
  QGroupBox* VolumeFrame() const { return Find<QGroupBox>(object_name::kVolumeFrame); }
  QRadioButton* RandomOption() const { return Find<QRadioButton>(object_name::kRandomOption); }
  QRadioButton* InOrderOption() const { return Find<QRadioButton>(object_name::kInOrderOption); }
  QSlider* VolumeLevelSlider() const { return Find<QSlider>(object_name::kVolumeLevelSlider); }
  QSlider* VolumeSlider() const { return Find<QSlider>(object_name::kVolumeSlider); }
  QSlider* BalanceSlider() const { return Find<QSlider>(object_name::kBalanceSlider); }
  QSlider* SpeedSlider() const { return Find<QSlider>(object_name::kSpeedSlider); }
  QLabel* MinLabel() const { return Find<QLabel>(object_name::kMinLabel); }
  QLabel* MaxLabel() const { return Find<QLabel>(object_name::kMaxLabel); }
  QLabel* VolumeLabel() const { return Find<QLabel>(object_name::kVolumeLabel); }
  TrayIcon* Tray() const { return Find<TrayIcon>(object_name::kTrayIcon); }
  ChoicesMenu* ChoicesPopup() const { return form->findChild<ChoicesMenu*>(); }
  // The one tick after the start-up.
  QTimer* FirstTick() const {
    return program->findChild<QTimer*>(QString::fromLatin1(object_name::kFirstTick));
  }

  std::unique_ptr<Program> program;
  MainWindow* form = nullptr;        // the program's
  FakeTrayPlatform* tray = nullptr;  // owned by the window
  int programEnds = 0;               // how often the shut-down ended the program
  // The hotkeys the first tick gets; empty for the desktop's (none, offscreen).
  std::function<std::unique_ptr<HotkeyBackend>()> makeHotkeys;
};

}  // namespace plinkora::test
