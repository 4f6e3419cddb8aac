#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeTrayPlatform.h"
#include "SessionFixture.h"
#include "app/MainWindow.h"

namespace plinkora::test {

// A main window on fakes, over a session on fakes (see SessionFixture).
class MainWindowFixture : public SessionFixture {
 protected:
  void TearDown() override {
    form.reset();  // the window shows the session: it goes first
    session.reset();
  }

  MainWindow& MakeForm() {
    form.reset();  // a window made before goes with its session
    showsNotices = true;
    MakeSession();
    form = std::make_unique<MainWindow>(
        *session, dialogs,
        MainWindowServices{[this] {
                             auto t = std::make_unique<FakeTrayPlatform>();
                             tray = t.get();
                             return t;
                           },
                           [this] { ++programEnds; }, makeHotkeys});
    return *form;
  }

  MainWindow& LoadForm() {
    MakeForm().Load();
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

  std::unique_ptr<MainWindow> form;
  FakeTrayPlatform* tray = nullptr;  // owned by the form
  int programEnds = 0;               // how often the shut-down ended the program
  // The hotkeys the first tick gets; empty for the desktop's (none, offscreen).
  std::function<std::unique_ptr<HotkeyBackend>()> makeHotkeys;
};

}  // namespace plinkora::test
