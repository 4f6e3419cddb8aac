// The real dialogs' folder opener: the desktop's xdg-open, as found on PATH.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/QtDialogs.h"

namespace plinkora::test {
namespace {

class QtDialogsOpenFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bin.isValid()); }
  void TearDown() override { qputenv("PATH", oldPath); }

  // PATH holds only an xdg-open that notes its argument and ends with `exitCode`, or no
  // xdg-open at all when exitCode is negative.
  void UseOpener(int exitCode) {
    if (exitCode >= 0) {
      QFile script(bin.filePath("xdg-open"));
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral(
                       "#!/bin/sh\nprintf %s \"$1\" > '%1.part'; /bin/mv '%1.part' '%1'\nexit %2\n")
                       .arg(NoteFile())
                       .arg(exitCode)
                       .toUtf8());
      script.close();
      ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    qputenv("PATH", bin.path().toLocal8Bit());
  }
  QString NoteFile() const { return bin.filePath("opened"); }

  QTemporaryDir bin;
  const QByteArray oldPath = qgetenv("PATH");
  QtDialogs dialogs;
};

TEST_F(QtDialogsOpenFolder, AFailedOrMissingOpenerIsReportedAndOneThatOpenedIsNot) {
  struct Case {
    int exitCode;
    bool reported;
  };
  for (const Case c : {Case{3, true}, Case{-1, true}, Case{0, false}}) {
    QFile::remove(NoteFile());
    UseOpener(c.exitCode);
    bool reported = false;
    dialogs.OpenFolder("/opt/plinkora/Samples/", [&] { reported = true; });
    if (c.reported) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return reported; }, 10000)) << c.exitCode;
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(NoteFile()); }, 10000));
      // The opener has ended by now or very soon; it must not count as a failure.
      EXPECT_FALSE(QTest::qWaitFor([&] { return reported; }, 1000));
    }
    if (c.exitCode >= 0) {
      QFile note(NoteFile());
      ASSERT_TRUE(QTest::qWaitFor([&] { return note.exists(); }, 10000));
      ASSERT_TRUE(note.open(QIODevice::ReadOnly));
      EXPECT_EQ(note.readAll(), "/opt/plinkora/Samples/");
    }
  }
}

}  // namespace
}  // namespace plinkora::test
