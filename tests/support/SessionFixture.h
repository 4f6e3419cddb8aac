#pragma once

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeDialogs.h"
#include "FakeGains.h"
#include "FakeMusic.h"
#include "SessionTestAccess.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"
#include "session/Session.h"

namespace plinkora::test {

// Spins the event loop until the session's list work has ended (its scans run aside and reach
// the lists through the loop). False when it has not ended within the time.
inline bool WaitSettled(Session& session, int timeoutMs = 10000) {
  return QTest::qWaitFor([&] { return session.IsSettled(); }, timeoutMs);
}

// A session on fakes: its own settings file and program folder in a temporary folder, scripted
// dialogs and a fake media object.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    QDir(temp.path()).mkpath(QStringLiteral("program"));
    settings = std::make_unique<SettingsStore>(SettingsPath());
    // The play list is made by the rebuilds alone, as the tests of the lists expect; the tests
    // of following the folders turn it on.
    Preset(settings_key::kFollowFolders, QStringLiteral("0"));
  }

  QString SettingsPath() const { return temp.filePath(QStringLiteral("Morvanta.ini")); }
  QString ProgramFolder() const { return temp.filePath(QStringLiteral("program")); }
  // Where the session keeps its state between runs.
  QString StateFolder() const { return temp.filePath(QStringLiteral("state")); }

  // The settings are written on a thread of their own, which takes the file access of the thread
  // that starts it. A test that reads files as another user (Unprivileged) writes once first, so
  // that the settings are still written as the user the program runs as.
  void StartSettingsWriter() {
    QSignalSpy saved(settings.get(), &SettingsStore::Saved);
    settings->SaveSetting(QStringLiteral("Test Writer Started"), QStringLiteral("1"));
    ASSERT_TRUE(saved.wait(10000));
  }

  // Writes a setting before the session is made.
  void Preset(const QString& key, const QString& value) { settings->SaveSetting(key, value); }
  // Makes an empty file of each name in the temporary folder and presets the file list to them,
  // played at random or in order; returns their paths.
  QStringList PresetFiles(const QStringList& names, bool random = false) {
    QStringList files;
    for (const QString& name : names) {
      QFile file(temp.filePath(name));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      files << file.fileName();
    }
    Preset(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    Preset(settings_key::kRandom, random ? QStringLiteral("1") : QStringLiteral("0"));
    Preset(settings_key::kInOrder, random ? QStringLiteral("0") : QStringLiteral("1"));
    return files;
  }

  // What a session of the fixture is made with.
  SessionServices Services() {
    return SessionServices{*settings,
                           ProgramFolder(),
                           [this] {
                             auto m = std::make_unique<FakeMusic>();
                             music = m.get();
                             return m;
                           },
                           makeRandom,
                           scanStep,
                           StateFolder(),
                           makeLoudness};
  }

  Session& MakeSession() {
    dialogs.DropAnswers();  // a session made before goes, with what it asked
    madeSession = std::make_unique<Session>(Services());
    session = madeSession.get();
    // The window shows what the session tells; without one, the fake dialogs take it.
    if (!showsNotices) {
      QObject::connect(session, &Session::Told,
                       [this](const Notice& notice) { dialogs.MessageBox(notice); });
    }
    return *session;
  }

  // The session goes, as at the end of a run.
  void DropSession() {
    madeSession.reset();
    session = nullptr;
  }

  // Lets the answers given so far arrive and the list work end; fails the test when it does not.
  void Settle() {
    dialogs.AnswerAll();
    ASSERT_TRUE(WaitSettled(*session)) << "the list work did not end";
  }

  QTemporaryDir temp;
  FakeDialogs dialogs;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Session> madeSession;  // a session of the fixture's own, without a program
  Session* session = nullptr;            // the session under test
  FakeMusic* music = nullptr;            // owned by the session's player, once made
  // Where random play gets its numbers; empty for the clock-seeded generator.
  std::function<std::unique_ptr<RandomSource>()> makeRandom;
  // Runs at each step of the session's folder scans, on their thread.
  ListWork::StepHook scanStep;
  // Where matched loudness gets its gains; empty: none.
  std::function<std::unique_ptr<LoudnessGains>()> makeLoudness;
  // The session's loudness, once made, when a test asks for fake gains (UseFakeGains).
  FakeGains* fakeGains = nullptr;
  void UseFakeGains() {
    makeLoudness = [this] {
      auto made = std::make_unique<FakeGains>();
      fakeGains = made.get();
      return made;
    };
  }
  // A window shows the session's notices (MainWindowFixture): the fixture does not.
  bool showsNotices = false;
};

}  // namespace plinkora::test
