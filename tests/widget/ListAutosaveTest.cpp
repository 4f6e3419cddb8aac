/*
 * Checks that ListAutosave collects changes to the lists it watches and calls its save function
 * once after a delay. It also checks that, in the main window, list changes reach the ini file
 * without a shut-down.
 */
#include <QSettings>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/SavedLists.h"
#include "common/Wording.h"
#include "session/ListAutosave.h"

namespace plinkora::test {
namespace {

TEST(ListAutosave, ChangesWithinTheDelayAreSavedByOneWrite) {
  PathList files;
  PathList folders;
  int saves = 0;
  // Four changes across both lists within the delay of 50 must end in one call. The extra 200 ms
  // wait shows no second call follows.
  ListAutosave autosave(
      {&files, &folders}, [&] { ++saves; }, 50);
  files.Add("/a.mp3");
  files.Add("/b.mp3");
  folders.Add("/music/");
  files.SetItem(1, "/c.mp3");
  EXPECT_TRUE(autosave.Pending());
  EXPECT_EQ(saves, 0) << "nothing is written at once";
  ASSERT_TRUE(QTest::qWaitFor([&] { return saves > 0; }, 2000));
  EXPECT_FALSE(QTest::qWaitFor([&] { return saves > 1; }, 200));
  EXPECT_EQ(saves, 1);

  folders.Remove(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return saves == 2; }, 2000));
}

using MainWindowAutosave = MainWindowFixture;

// A fresh QSettings reads the file itself, so only what has reached the disk is seen.
QString StoredText(const QString& iniFile, const QString& key) {
  return QSettings(iniFile, QSettings::IniFormat).value("Plinkora/" + key).toString();
}

TEST_F(MainWindowAutosave, ListChangesReachTheStoreWithoutAShutDown) {
  Preset(settings_key::kFiles, "/m/old.mp3" + kFilesSeparator);
  LoadForm();
  session->AddFiles({"/m/new one.mp3"});
  session->AddFolder("/m/folder");
  const QString files = "/m/old.mp3" + kFilesSeparator + "/m/new one.mp3" + kFilesSeparator;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return StoredText(SettingsPath(), settings_key::kFiles) == files; }, 3000))
      << StoredText(SettingsPath(), settings_key::kFiles).toStdString();
  // The folder is stored with a slash added and a semicolon after it.
  EXPECT_EQ(StoredText(SettingsPath(), settings_key::kFolders), "/m/folder/;");
}

}  // namespace
}  // namespace plinkora::test
