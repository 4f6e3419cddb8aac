#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "BigSetting.h"
#include "common/PathText.h"
#include "common/SettingsStore.h"
#include "common/SettingsText.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

// What a settings file on disk holds, read apart from the store and from Qt's in-process copy of
// the file (which still holds what a failed write could not write).
struct OnDisk {
  explicit OnDisk(const QString& file) {
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    exists = QFile::copy(file, copy);
    QSettings settings(copy, QSettings::IniFormat);
    parses = settings.status() == QSettings::NoError;
    settings.beginGroup(QStringLiteral("Plinkora"));
    for (const QString& key : settings.allKeys()) {
      values.insert(key, settings.value(key).toString());
    }
  }
  bool exists = false;
  bool parses = false;
  SettingsValues values;
};

QByteArray FileBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SettingsStore, ValuesSurviveANewStoreOnTheSameFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  {
    SettingsStore store(file);
    store.SaveSetting(settings_key::kVolumeLevel, "75");
    store.SaveSetting(settings_key::kFiles, "/a b/c;d.mp3||MySeparator12||");
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetSetting(settings_key::kVolumeLevel), "75");
  EXPECT_EQ(again.GetSetting(settings_key::kFiles), "/a b/c;d.mp3||MySeparator12||");
  EXPECT_EQ(again.GetSetting(settings_key::kRandom, "1"), "1");
  EXPECT_EQ(again.GetSetting(settings_key::kLastFolder), "");
}

TEST(SettingsStore, TheFirstWriteMakesTheFolder) {
  QTemporaryDir dir;
  const QString file = dir.filePath("config/Morvanta/Morvanta.ini");
  SettingsStore store(file);
  store.SaveSetting(settings_key::kRandom, "0");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(OnDisk(file).values.value(settings_key::kRandom), "0");
}

TEST(SettingsStore, KeysLiveInTheProgramsSection) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  SettingsStore(file).SaveSetting(settings_key::kInOrder, "1");
  QSettings raw(file, QSettings::IniFormat);
  EXPECT_EQ(raw.value("Plinkora/Option2").toString(), "1");
}

TEST(SettingsStore, TheFileIsThePlainIniFileItAlwaysWas) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  const QString plain = dir.filePath("plain.ini");
  const QList<std::pair<QString, QString>> values = {{settings_key::kVolumeLevel, "75"},
                                                     {settings_key::kInOrder, "1"},
                                                     {settings_key::kFolders, "/m/a;/m/b;"},
                                                     {settings_key::kFiles, "/m/Ärger ♫.mp3"}};
  SettingsStore store(file);
  QSettings written(plain, QSettings::IniFormat);
  for (const auto& [key, value] : values) {
    store.SaveSetting(key, value);
    written.setValue("Plinkora/" + key, value);
  }
  ASSERT_TRUE(store.Flush());
  written.sync();
  EXPECT_EQ(FileBytes(file),
            "[Plinkora]\nFiles=/m/Ärger ♫.mp3\nListView3=\"/m/a;/m/b;\"\nOption2=1\n"
            "Volume%20Level=75\n");
  EXPECT_EQ(FileBytes(file), FileBytes(plain)) << "byte for byte what QSettings writes";
}

// QSettings writes a lone surrogate as U+FFFD: the stray bytes of a name (PathText.h) go through
// the file in a form of their own and come back exactly, in a store that reads the file afresh;
// a name that is valid UTF-8 beside them is written as it always was.
TEST(SettingsStore, NamesThatAreNotUtf8ComeBackByteForByte) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  const QString latin = PathText("/m/caf\xe9.mp3");
  const QString odd = PathText("/m/\xff\xfe-\x80\n.mp3");
  const QString files = latin + "||MySeparator12||" + odd + "||MySeparator12||";
  const QString withNul = QStringLiteral("a") + QChar(0) + QChar(0xE9) + QChar(0) + QChar(0);
  {
    SettingsStore store(file);
    store.SaveSetting(settings_key::kFiles, files);
    store.SaveSetting(settings_key::kFolders, "/m/Ärger ♫/;");
    store.SaveSetting("Other", withNul);
    ASSERT_TRUE(store.Flush());
  }
  const QByteArray bytes = FileBytes(file);
  EXPECT_TRUE(bytes.contains("\nListView3=\"/m/\xc3\x84rger \xe2\x99\xab/;\"\n"))
      << bytes.constData();
  EXPECT_TRUE(bytes.contains("/m/caf\\0\xc3\xa9.mp3")) << "readable: " << bytes.constData();
  // A copy under another name: read from the disk, not from Qt's copy of the file in memory.
  ASSERT_TRUE(QFile::copy(file, dir.filePath("copy.ini")));
  SettingsStore again(dir.filePath("copy.ini"));
  EXPECT_EQ(again.GetSetting(settings_key::kFiles), files);
  EXPECT_EQ(PathBytes(again.GetSetting(settings_key::kFiles).split("||MySeparator12||").at(1)),
            "/m/\xff\xfe-\x80\n.mp3");
  EXPECT_EQ(again.GetSetting(settings_key::kFolders), "/m/Ärger ♫/;");
  EXPECT_EQ(again.GetSetting("Other"), withNul);
}

struct StoredCase {
  const char* what;
  QString text;
  QString stored;
};

TEST(SettingsText, OnlyStrayBytesAndNulAreWrittenInAFormOfTheirOwn) {
  const QChar nul(0);
  const StoredCase cases[] = {
      {"empty", "", ""},
      {"valid names", "/m/Ärger ♫;/m/\U0001F3B5 ÿ", "/m/Ärger ♫;/m/\U0001F3B5 ÿ"},
      {"a stray byte", PathText("caf\xe9"), QStringLiteral("caf") + nul + QChar(0xE9)},
      {"a stray byte before its own character", PathText("\xe9\xc3\xa9"),
       QString(nul) + QChar(0xE9) + QChar(0xE9)},
      {"stray bytes 80 and FF", PathText("\x80\xff"),
       QString(nul) + QChar(0x80) + nul + QChar(0xFF)},
      {"a NUL", QStringLiteral("a") + nul + "b", QStringLiteral("a") + nul + nul + "b"},
      {"a NUL before Latin-1", QString(nul) + QChar(0xE9), QString(nul) + nul + QChar(0xE9)},
      {"a surrogate pair ending in DCE9", QString(QChar(0xD83C)) + QChar(0xDCE9),
       QString(QChar(0xD83C)) + QChar(0xDCE9)},
  };
  for (const StoredCase& c : cases) {
    EXPECT_EQ(SettingsFileText(c.text), c.stored) << c.what;
    EXPECT_EQ(TextFromSettingsFile(c.stored), c.text) << c.what;
  }
  // What a hand-edited file may hold beyond that is read as it stands.
  const QString handMade = QStringLiteral("a") + nul + "b" + nul;
  EXPECT_EQ(TextFromSettingsFile(handMade), handMade);
}

TEST(SettingsStore, ACorruptFileGivesTheDefaultsAndIsWrittenAnew) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  QFile corrupt(file);
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write(QByteArray("\x00\xff[[[Plinkora\n=\n\x01garbage=\"unterminated\n", 38));
  corrupt.close();

  SettingsStore store(file);
  QSignalSpy failed(&store, &SettingsStore::WriteFailed);
  EXPECT_EQ(store.GetSetting(settings_key::kVolumeLevel, "50"), "50");
  store.SaveSetting(settings_key::kVolumeLevel, "60");
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.LastWriteSucceeded());
  EXPECT_EQ(failed.count(), 0);
  EXPECT_EQ(SettingsStore(file).GetSetting(settings_key::kVolumeLevel), "60");
}

TEST(SettingsStore, AnUnwritableStoreKeepsValuesInMemoryAndTellsOnce) {
  QTemporaryDir dir;
  // The folder that should hold the file is a plain file: nothing can be written there, even
  // by root.
  QFile blocker(dir.filePath("Morvanta"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  SettingsStore store(dir.filePath("Morvanta/Morvanta.ini"));
  QSignalSpy failed(&store, &SettingsStore::WriteFailed);
  store.SaveSetting(settings_key::kRandom, "0");
  store.SaveSetting(settings_key::kInOrder, "1");
  ASSERT_TRUE(failed.wait(5000));
  // Another change and another try in the same spell of failures.
  store.SaveSetting(settings_key::kInOrder, "0");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(store.GetSetting(settings_key::kRandom), "0");
  EXPECT_EQ(store.GetSetting(settings_key::kInOrder), "0");
}

TEST(SettingsStore, ABurstOfChangesIsReadAtOnceAndWrittenOnceAfterwards) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  SettingsStore store(file);
  QSignalSpy saved(&store, &SettingsStore::Saved);
  for (int level = 0; level <= 100; ++level) {
    store.SaveSetting(settings_key::kVolumeLevel, QString::number(level));
    ASSERT_EQ(store.GetSetting(settings_key::kVolumeLevel), QString::number(level));
  }
  store.SaveSetting(settings_key::kRandom, "0");
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_FALSE(QFile::exists(file)) << "saving a value does not write the file";

  ASSERT_TRUE(saved.wait(5000));
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.LastWriteSucceeded());
  const OnDisk disk(file);
  EXPECT_EQ(disk.values.value(settings_key::kVolumeLevel), "100");
  EXPECT_EQ(disk.values.value(settings_key::kRandom), "0");
  EXPECT_FALSE(saved.wait(300));
  EXPECT_EQ(saved.count(), 1) << "one write for the whole burst";

  // Saving what the store already holds writes nothing.
  store.SaveSetting(settings_key::kRandom, "0");
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_FALSE(saved.wait(300));
}

// A small file system that a test fills and frees: a tmpfs of its own where the test may mount
// one (as root), else the process's file size limit stands in for it (a write past the limit
// fails as it does on a full disk, with EFBIG instead of ENOSPC).
class TinyDisk {
 public:
  explicit TinyDisk(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs",
                       MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
  }
  ~TinyDisk() {
    Free();
    if (mounted_) {
      ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  const char* Kind() const { return mounted_ ? "a 256 KiB tmpfs" : "the file size limit"; }

  // Leaves room for `room` bytes more, at most.
  bool Fill(qint64 room) {
    if (mounted_) {
      QFile filler(Filler());
      if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
      }
      const QByteArray block(4096, 'x');
      while (filler.write(block) == block.size()) {
      }
      filled_ = filler.resize(std::max<qint64>(0, filler.size() - room));
    } else {
      oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
      const rlimit tiny{static_cast<rlim_t>(4096 + room), oldLimit_.rlim_max};
      filled_ = ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    return filled_;
  }

  void Free() {
    if (!filled_) {
      return;
    }
    filled_ = false;
    if (mounted_) {
      QFile::remove(Filler());
    } else {
      ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
      std::signal(SIGXFSZ, oldHandler_);
    }
  }

 private:
  QString Filler() const { return folder_ + QStringLiteral("/filler"); }

  QString folder_;
  bool mounted_ = false;
  bool filled_ = false;
  rlimit oldLimit_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// Room for nothing, and room for part of the new file: the write fails at its start or in its
// middle.
TEST(SettingsStore, AFullDiskKeepsTheChangesUntilThereIsRoomAgainAndThenWritesThemAll) {
  for (const qint64 room : {0, 12 * 1024}) {
    SCOPED_TRACE(room);
    QTemporaryDir dir;
    TinyDisk disk(dir.filePath("disk"));
    std::printf("filled, %lld bytes left: %s\n", static_cast<long long>(room), disk.Kind());
    const QString file = dir.filePath("disk/Morvanta.ini");
    SettingsStore store(file);
    store.SaveSetting(settings_key::kVolumeLevel, "50");
    ASSERT_TRUE(store.Flush());
    QSignalSpy failed(&store, &SettingsStore::WriteFailed);
    QSignalSpy recovered(&store, &SettingsStore::WriteRecovered);

    ASSERT_TRUE(disk.Fill(room));
    const QString files = QStringLiteral("/music/a track.mp3||MySeparator12||").repeated(600);
    store.SaveSetting(settings_key::kFiles, files);
    store.SaveSetting(settings_key::kVolumeLevel, "75");
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(store.GetSetting(settings_key::kVolumeLevel), "75");
    EXPECT_EQ(store.GetSetting(settings_key::kFiles), files);
    // Another change and another try in the same spell are not told again.
    store.SaveSetting(settings_key::kRandom, "0");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(failed.count(), 1);
    const OnDisk full(file);
    EXPECT_TRUE(full.parses);
    EXPECT_EQ(full.values, (SettingsValues{{settings_key::kVolumeLevel, "50"}}))
        << "the old file stays whole";

    disk.Free();
    ASSERT_TRUE(recovered.wait(10000)) << "the store tries again by itself";
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.LastWriteSucceeded());
    EXPECT_EQ(OnDisk(file).values, (SettingsValues{{settings_key::kVolumeLevel, "75"},
                                                   {settings_key::kFiles, files},
                                                   {settings_key::kRandom, "0"}}));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(recovered.count(), 1);
  }
}

// The last number after `word` on a line of the writer's output; 0 when there is none.
int LastNumber(const QByteArray& output, const QByteArray& word) {
  int last = 0;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith(word + ' ')) {
      last = line.mid(word.size() + 1).toInt();
    }
  }
  return last;
}

TEST(SettingsStore, AWriterKilledMidWayLeavesTheOldFileOrTheNewOneWhole) {
  constexpr int kSize = 4 << 20;  // characters of each value: a write takes a while
  constexpr int kRounds = 30;
  QTemporaryDir dir;
  const QString file = dir.filePath("Morvanta.ini");
  {
    SettingsStore store(file);
    store.SaveSetting("Big", BigSetting(0, kSize));
  }
  QRandomGenerator random(20240605);
  int held = 0;
  int midWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    QProcess writer;
    QSignalSpy finished(&writer, &QProcess::finished);
    writer.start(PLINKORA_SETTINGS_WRITER, {file, QString::number(kSize)});
    ASSERT_TRUE(writer.waitForStarted());
    // From its first saved value on, the writer does nothing but write: kill it at a random
    // moment of that.
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          output += writer.readAllStandardOutput();
          return output.contains("saved ");
        },
        20000))
        << writer.readAllStandardError().toStdString();
    QTimer::singleShot(random.bounded(80), &writer, &QProcess::kill);
    ASSERT_TRUE(finished.wait(10000));
    output += writer.readAllStandardOutput();
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
        << writer.readAllStandardError().toStdString();

    const int set = LastNumber(output, "set");
    const int saved = LastNumber(output, "saved");
    const OnDisk disk(file);
    ASSERT_TRUE(disk.exists);
    ASSERT_TRUE(disk.parses);
    const int now = BigSettingNumber(disk.values.value("Big"), kSize);
    ASSERT_GE(now, 0) << "the value is whole";
    // The value saved last, or the one whose write was cut short if it got through.
    EXPECT_TRUE(now == saved || now == set)
        << "file " << now << ", set " << set << ", saved " << saved << ", before " << held;
    midWrite += set != saved ? 1 : 0;
    held = now;
  }
  std::printf("killed in the middle of a write: %d of %d\n", midWrite, kRounds);
  EXPECT_GE(midWrite, kRounds / 2) << "the kills land in the middle of writes";
}

}  // namespace
}  // namespace plinkora::test
