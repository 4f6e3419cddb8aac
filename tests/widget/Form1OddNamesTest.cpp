// Names the file system allows but UTF-8 does not: scanned into the lists, shown with U+FFFD,
// played, and saved and restored byte for byte through the shut-down and the next start.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "FileTree.h"
#include "Form1Fixture.h"
#include "app/ListView.h"
#include "common/PathText.h"
#include "common/SavedLists.h"

namespace plinkora::test {
namespace {

using Form1OddNames = Form1Fixture;

QList<QByteArray> Bytes(const QStringList& paths) {
  QList<QByteArray> bytes;
  for (const QString& path : paths) {
    bytes << PathBytes(path);
  }
  return bytes;
}

TEST_F(Form1OddNames, ANameThatIsNotUtf8IsListedPlayedAndComesBackByteForByte) {
  FileTree tree;
  // In name order: "-" before "c" before "n".
  const QList<QByteArray> names = {"M/-dash.mp3", "M/caf\xe9.mp3", "M/new\nline.mp3"};
  for (const QByteArray& name : names) {
    tree.RawFile(name);
  }
  tree.RawFile("Alb\xe9/x\xff.mp3");  // a chosen folder whose own name is not UTF-8
  QList<QByteArray> files;
  for (const QByteArray& name : names) {
    files << tree.Raw(name);
  }
  const QString album = PathText(tree.Raw("Alb\xe9"));
  Preset("Option1", "0");
  Preset("Option2", "1");

  QStringList savedFiles;
  QStringList savedFolders;
  {
    Form1& form = LoadFormSettled();
    dialogs.folderResults = {tree.Path("M")};
    form.PushButton2_Click();  // "Add All MP3 File(s) In Folder"
    Settle();
    dialogs.folderResults = {album};
    form.PushButton15_Click();  // "Add Folder(s)"
    Settle();
    EXPECT_EQ(Bytes(form.ListView1->Items().Texts()), files);
    EXPECT_EQ(Bytes(form.ListView3->Items().Texts()), QList<QByteArray>{tree.Raw("Alb\xe9/")});
    EXPECT_EQ(Bytes(form.ListView2->Items().Texts()),
              files + QList<QByteArray>{tree.Raw("Alb\xe9/x\xff.mp3")});

    // Shown with U+FFFD for the stray byte, to the eye and to a screen reader.
    const QModelIndex cafe = form.ListView1->model()->index(1, 0);
    const QString shown = tree.Path(QStringLiteral("M/caf\uFFFD.mp3"));
    EXPECT_EQ(cafe.data().toString(), shown);
    EXPECT_EQ(cafe.data(Qt::AccessibleTextRole).toString(), shown);

    form.PushButton1_Click();  // Start, in list order
    EXPECT_EQ(PathBytes(music->FileName()), files[0]);
    form.PushButton7_Click();  // Next
    EXPECT_EQ(PathBytes(music->FileName()), files[1]);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();

    savedFiles = form.ListView1->Items().Texts();
    savedFolders = form.ListView3->Items().Texts();
    form.Form_QueryUnload();
    ASSERT_TRUE(WaitEnded());
  }
  form.reset();
  session.reset();

  // The file on disk holds the bytes: a copy read by a store of its own gives them back.
  ASSERT_TRUE(QFile::copy(SettingsPath(), temp.filePath("copy.ini")));
  const SettingsStore copy(temp.filePath("copy.ini"));
  EXPECT_EQ(Bytes(RestoredList(copy.GetSetting(kFilesKey), kFilesSeparator)), files);
  EXPECT_EQ(Bytes(RestoredList(copy.GetSetting(kFoldersKey), kFoldersSeparator)),
            QList<QByteArray>{tree.Raw("Alb\xe9/")});

  settings = std::make_unique<SettingsStore>(SettingsPath());
  Form1& again = LoadFormSettled();
  EXPECT_EQ(again.ListView1->Items().Texts(), savedFiles);
  EXPECT_EQ(again.ListView3->Items().Texts(), savedFolders);
  EXPECT_EQ(Bytes(again.ListView2->Items().Texts()),
            files + QList<QByteArray>{tree.Raw("Alb\xe9/x\xff.mp3")});
  again.PushButton1_Click();
  EXPECT_EQ(PathBytes(music->FileName()), files[0]);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();
}

// A file manager hands a dropped file over as a URL of its bytes, percent-encoded.
TEST_F(Form1OddNames, ADroppedNameThatIsNotUtf8KeepsItsBytes) {
  FileTree tree;
  tree.RawFile("caf\xe9.mp3");
  Form1& form = LoadFormSettled();
  QMimeData files;
  files.setUrls({QUrl::fromEncoded(FileUrl(PathText(tree.Raw("caf\xe9.mp3"))))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form.ListView1->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form.ListView1->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  Settle();
  EXPECT_EQ(Bytes(form.ListView1->Items().Texts()), QList<QByteArray>{tree.Raw("caf\xe9.mp3")});
}

}  // namespace
}  // namespace plinkora::test
