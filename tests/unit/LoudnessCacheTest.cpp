// The cache of measurements: found again by path, size and modification time, kept across runs,
// and never trusted when its file is not exactly what was written.
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "loudness/LoudnessCache.h"

namespace plinkora {
namespace {

class LoudnessCacheTest : public ::testing::Test {
 protected:
  QString CacheFile() const { return dir.filePath(QStringLiteral("cache/plinkora/loudness")); }

  static Measurement Loud(double lufs) {
    Measurement m;
    m.measured = true;
    m.loudness = lufs;
    m.truePeak = 0.5;
    m.seconds = 180.25;
    m.tags.trackGain = -2.5;
    return m;
  }

  QTemporaryDir dir;
};

TEST_F(LoudnessCacheTest, WhatIsStoredIsFoundAgainAfterARestart) {
  const FileStamp a{1, 1000, 5}, b{2, 2000, 6};
  {
    LoudnessCache cache(CacheFile());
    EXPECT_FALSE(cache.Load()) << "no file yet";
    cache.Store(a, Loud(-10));
    cache.Store(b, Loud(-20));
    ASSERT_TRUE(cache.Save()) << "makes its folder";
  }
  LoudnessCache cache(CacheFile());
  ASSERT_TRUE(cache.Load());
  EXPECT_EQ(cache.Size(), 2u);
  const std::optional<Measurement> found = cache.Find(b);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->measured);
  EXPECT_FLOAT_EQ(found->loudness, -20.0f);
  EXPECT_FLOAT_EQ(found->truePeak, 0.5f);
  EXPECT_FLOAT_EQ(found->seconds, 180.25f);
  EXPECT_FLOAT_EQ(found->tags.trackGain, -2.5f);
  EXPECT_TRUE(std::isnan(found->tags.albumGain)) << "an absent tag stays absent";
}

TEST_F(LoudnessCacheTest, AChangedFileIsNotFound) {
  LoudnessCache cache(CacheFile());
  const FileStamp stamp{7, 1000, 5};
  cache.Store(stamp, Loud(-10));
  for (const FileStamp other :
       {FileStamp{7, 1001, 5}, FileStamp{7, 1000, 6}, FileStamp{8, 1000, 5}}) {
    EXPECT_FALSE(cache.Find(other));
  }
  // Measured again, the file's new stamp replaces the old one.
  cache.Store({7, 1001, 9}, Loud(-30));
  EXPECT_FALSE(cache.Find(stamp));
  EXPECT_FLOAT_EQ(cache.Find({7, 1001, 9})->loudness, -30.0f);
  EXPECT_EQ(cache.Size(), 1u);
}

// Two writers of one file (the player and the command line's measuring) keep each other's
// entries: each takes up what the other wrote, and of two entries for one path the one of the
// later modification time holds, whoever saved last.
TEST_F(LoudnessCacheTest, TwoWritersKeepEachOthersEntries) {
  LoudnessCache player(CacheFile());
  LoudnessCache command(CacheFile());
  player.Load();
  command.Load();
  player.Store({1, 100, 5}, Loud(-10));
  player.Store({3, 300, 5}, Loud(-30));
  ASSERT_TRUE(player.Save());
  EXPECT_FALSE(command.Find({1, 100, 5})) << "not read yet";
  command.Store({2, 200, 5}, Loud(-20));
  command.Store({3, 301, 9}, Loud(-31));  // the file changed since the player measured it
  ASSERT_TRUE(command.Save());
  EXPECT_TRUE(command.Find({1, 100, 5})) << "taken up as it saved";

  EXPECT_TRUE(player.TakeNewer()) << "the player picks the results up";
  EXPECT_FALSE(player.TakeNewer()) << "nothing new since";
  EXPECT_FLOAT_EQ(player.Find({2, 200, 5})->loudness, -20.0f);
  EXPECT_FLOAT_EQ(player.Find({3, 301, 9})->loudness, -31.0f);
  EXPECT_FALSE(player.Find({3, 300, 5})) << "the older measurement gave way";
  player.Store({4, 400, 5}, Loud(-40));
  ASSERT_TRUE(player.Save());

  LoudnessCache after(CacheFile());
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.Size(), 4u);
  for (const FileStamp stamp :
       {FileStamp{1, 100, 5}, FileStamp{2, 200, 5}, FileStamp{3, 301, 9}, FileStamp{4, 400, 5}}) {
    EXPECT_TRUE(after.Find(stamp)) << stamp.pathKey;
  }
}

// The blocks' loudness is kept with each entry; a file written before it was kept (records of 56
// bytes) is still read, its entries without blocks.
TEST_F(LoudnessCacheTest, BlocksAreKeptAndFilesOfTheFirstVersionAreRead) {
  Measurement withBlocks = Loud(-10);
  withBlocks.blocks = QByteArray("\x01\x05\x02\x80", 4);
  {
    LoudnessCache cache(CacheFile());
    cache.Store({1, 100, 5}, withBlocks);
    cache.Store({2, 200, 5}, Loud(-20));
    ASSERT_TRUE(cache.Save());
  }
  LoudnessCache cache(CacheFile());
  ASSERT_TRUE(cache.Load());
  EXPECT_EQ(cache.Find({1, 100, 5})->blocks, withBlocks.blocks);
  EXPECT_TRUE(cache.Find({2, 200, 5})->blocks.isEmpty());

  // As the first version wrote it: magic, record size 56, count, records, SHA-256.
  QByteArray old("plkloud\n", 8);
  const auto put = [&old](auto value) {
    old.append(reinterpret_cast<const char*>(&value), sizeof value);  // little-endian here
  };
  put(quint32{56});
  put(quint32{1});
  put(quint64{7});
  put(qint64{700});
  put(qint64{5});
  put(quint32{1});  // measured
  for (const float value : {-12.5f, 0.5f, 180.0f, NAN, NAN, NAN, NAN}) {
    put(value);
  }
  old.append(QCryptographicHash::hash(old, QCryptographicHash::Sha256));
  QFile file(CacheFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(old);
  file.close();
  LoudnessCache first(CacheFile());
  ASSERT_TRUE(first.Load());
  ASSERT_TRUE(first.Find({7, 700, 5}));
  EXPECT_FLOAT_EQ(first.Find({7, 700, 5})->loudness, -12.5f);
  EXPECT_TRUE(first.Find({7, 700, 5})->blocks.isEmpty());
}

// Any damage makes the whole file untrusted: the cache starts empty and the next save is whole.
TEST_F(LoudnessCacheTest, ADamagedFileIsIgnoredAndWrittenAnew) {
  {
    LoudnessCache cache(CacheFile());
    for (quint64 key = 1; key <= 100; ++key) {
      cache.Store({key, 1, 1}, Loud(-10));
    }
    ASSERT_TRUE(cache.Save());
  }
  QFile file(CacheFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray good = file.readAll();
  file.close();
  std::mt19937 random(3);
  QByteArray noise(good.size(), '\0');
  for (char& c : noise) {
    c = static_cast<char>(random());
  }
  QByteArray flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 1);
  const struct {
    const char* name;
    QByteArray bytes;
  } damages[] = {
      {"random bytes", noise},
      {"one bit changed", flipped},
      {"cut short", good.left(good.size() - 10)},
      {"empty", QByteArray()},
      {"only the beginning", good.left(20)},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damage.bytes);
    file.close();
    LoudnessCache cache(CacheFile());
    EXPECT_FALSE(cache.Load());
    EXPECT_EQ(cache.Size(), 0u);
    cache.Store({5, 1, 1}, Loud(-15));
    ASSERT_TRUE(cache.Save());
    LoudnessCache again(CacheFile());
    EXPECT_TRUE(again.Load()) << "rebuilt";
    EXPECT_EQ(again.Size(), 1u);
  }
}

TEST_F(LoudnessCacheTest, AFileIsKnownByItsPathSizeAndTime) {
  const QString path = dir.filePath(QStringLiteral("a.mp3"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("abc");
  file.close();
  const std::optional<FileStamp> first = StampOf(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 3);
  EXPECT_EQ(StampOf(path), first) << "the same file, the same stamp";
  EXPECT_NE(StampOf(dir.filePath(QStringLiteral("b.mp3"))), first);
  EXPECT_FALSE(StampOf(dir.path())) << "a folder";
  EXPECT_FALSE(StampOf(QString()));
}

}  // namespace
}  // namespace plinkora
