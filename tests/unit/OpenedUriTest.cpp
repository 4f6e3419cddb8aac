// The URIs the player opens from outside (MPRIS OpenUri): local files and folders that exist, and
// nothing else.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "common/PathText.h"
#include "desktop/OpenedUri.h"

namespace plinkora::test {
namespace {

// Builds a folder whose name has a blank, a file with a non-ASCII name and a stray file named in
// raw bytes, all under a temporary folder that goes with the fixture.
class OpenedUri : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir().mkpath(temp.filePath(QStringLiteral("my music"))));
    for (const QString& name : {QStringLiteral("my music/a b.mp3"), QStringLiteral("é.mp3")}) {
      QFile file(temp.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A name that is not UTF-8: the byte 0xE9 alone.
    stray = PathBytes(temp.path()) + "/\xE9.mp3";
    // The stray file is made through fopen on its bytes, since only the byte form names it.
    std::FILE* made = std::fopen(stray.constData(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    // strayPath is the QString form of that byte name, the path LocalPathOfUri must give back for
    // %E9.
    strayPath = PathText(stray);
  }
  // Qt cannot name the file to remove it with the folder.
  void TearDown() override { std::remove(stray.constData()); }
  // rest is appended as it is, so it carries its own leading slash and percent escapes.
  QString Uri(const char* rest) const { return QStringLiteral("file://") + temp.path() + rest; }

  QTemporaryDir temp;
  QByteArray stray;
  QString strayPath;
};

TEST_F(OpenedUri, LocalFilesAndFoldersThatExistAreTakenAndNothingElse) {
  const QString base = temp.path();
  struct Case {
    QString uri;
    std::optional<QString> path;
  };
  // Taken are file URIs with no host or localhost, the scheme and host in any case of letters,
  // whose decoded path exists; escapes decode as bytes, so %E9 reaches the stray file. A missing
  // file, another host or scheme, a relative text and an empty text each give nullopt.
  const Case cases[] = {
      {Uri("/my%20music/a%20b.mp3"), base + QStringLiteral("/my music/a b.mp3")},
      {QStringLiteral("file://localhost") + base + QStringLiteral("/my%20music"),
       base + QStringLiteral("/my music")},
      {QStringLiteral("FILE://LocalHost") + base + QStringLiteral("/%C3%A9.mp3"),
       base + QStringLiteral("/é.mp3")},
      {Uri("/%E9.mp3"), strayPath},
      {Uri("/missing.mp3"), std::nullopt},
      {QStringLiteral("file://otherhost") + base + QStringLiteral("/%C3%A9.mp3"), std::nullopt},
      {QStringLiteral("http://localhost") + base + QStringLiteral("/%C3%A9.mp3"), std::nullopt},
      {QStringLiteral("smb://server/share/a.mp3"), std::nullopt},
      {QStringLiteral("my%20music/a%20b.mp3"), std::nullopt},
      {QString(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalPathOfUri(c.uri), c.path) << c.uri.toStdString();
  }
}

}  // namespace
}  // namespace plinkora::test
