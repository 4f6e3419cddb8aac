#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/SettingsStore.h"

namespace plinkora {
namespace {

TEST(SettingsStore, ValuesSurviveANewStoreOnTheSameFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  {
    SettingsStore store(file);
    store.SaveSetting("Volume Level", "75");
    store.SaveSetting("Files", "/a b/c;d.mp3||MySeparator12||");
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetSetting("Volume Level"), "75");
  EXPECT_EQ(again.GetSetting("Files"), "/a b/c;d.mp3||MySeparator12||");
  EXPECT_EQ(again.GetSetting("Option1", "1"), "1");
  EXPECT_EQ(again.GetSetting("LastFolder"), "");
}

TEST(SettingsStore, KeysLiveInTheProgramsSection) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  SettingsStore(file).SaveSetting("Option2", "1");
  QSettings raw(file, QSettings::IniFormat);
  EXPECT_EQ(raw.value("Plinkora/Option2").toString(), "1");
}

TEST(SettingsStore, ACorruptFileGivesTheDefaultsAndIsWrittenAnew) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  QFile corrupt(file);
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write(QByteArray("\x00\xff[[[Plinkora\n=\n\x01garbage=\"unterminated\n", 38));
  corrupt.close();

  int told = 0;
  SettingsStore store(file);
  store.OnFirstWriteFailure([&] { ++told; });
  EXPECT_EQ(store.GetSetting("Volume Level", "50"), "50");
  store.SaveSetting("Volume Level", "60");
  EXPECT_TRUE(store.LastWriteSucceeded());
  EXPECT_EQ(told, 0);
  EXPECT_EQ(SettingsStore(file).GetSetting("Volume Level"), "60");
}

TEST(SettingsStore, AnUnwritableStoreKeepsValuesInMemoryAndTellsOnce) {
  QTemporaryDir dir;
  // The folder that should hold the file is a plain file: nothing can be written there, even
  // by root.
  QFile blocker(dir.filePath("Morvanta"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  int told = 0;
  SettingsStore store(dir.filePath("Morvanta/Morvanta.ini"));
  store.OnFirstWriteFailure([&] { ++told; });
  store.SaveSetting("Option1", "0");
  store.SaveSetting("Option2", "1");
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(store.GetSetting("Option2"), "1");
}

}  // namespace
}  // namespace plinkora
