#pragma once

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeDialogs.h"
#include "FakeMusic.h"
#include "FakeTrayPlatform.h"
#include "app/Form1.h"
#include "common/SettingsStore.h"

namespace plinkora::test {

// A main window on fakes: its own settings file and program folder in a temporary folder,
// scripted dialogs and a fake media object.
class Form1Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    QDir(temp.path()).mkpath(QStringLiteral("program"));
    settings = std::make_unique<SettingsStore>(SettingsPath());
  }

  QString SettingsPath() const { return temp.filePath(QStringLiteral("Morvanta.ini")); }
  QString ProgramFolder() const { return temp.filePath(QStringLiteral("program")); }

  // Writes a setting before the window is made.
  void Preset(const QString& key, const QString& value) { settings->SaveSetting(key, value); }

  Form1& MakeForm() {
    form = std::make_unique<Form1>(Form1Services{dialogs, *settings, ProgramFolder(),
                                                 [this] {
                                                   auto m = std::make_unique<FakeMusic>();
                                                   music = m.get();
                                                   return m;
                                                 },
                                                 [this] {
                                                   auto t = std::make_unique<FakeTrayPlatform>();
                                                   tray = t.get();
                                                   return t;
                                                 },
                                                 [this] { ++programEnds; }, makeHotkeys});
    return *form;
  }

  Form1& LoadForm() {
    MakeForm().Form_Load();
    return *form;
  }

  QTemporaryDir temp;
  FakeDialogs dialogs;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Form1> form;
  FakeMusic* music = nullptr;        // owned by the form; gone once the program has ended
  FakeTrayPlatform* tray = nullptr;  // owned by the form
  int programEnds = 0;               // how often the shut-down ended the program
  // The hotkeys the first tick gets; empty for the desktop's (none, offscreen).
  std::function<std::unique_ptr<HotkeyBackend>()> makeHotkeys;
};

}  // namespace plinkora::test
