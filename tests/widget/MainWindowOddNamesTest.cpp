// Names the file system allows but UTF-8 does not: scanned into the lists, shown with U+FFFD,
// played, and saved and restored byte for byte through the shut-down and the next start.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "FileTree.h"
#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/PathText.h"
#include "common/SavedLists.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

using MainWindowOddNames = MainWindowFixture;

QList<QByteArray> Bytes(const QStringList& paths) {
  QList<QByteArray> bytes;
  for (const QString& path : paths) {
    bytes << PathBytes(path);
  }
  return bytes;
}

TEST_F(MainWindowOddNames, ANameThatIsNotUtf8IsListedPlayedAndComesBackByteForByte) {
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
  Preset(settings_key::kRandom, "0");
  Preset(settings_key::kInOrder, "1");

  QStringList savedFiles;
  QStringList savedFolders;
  {
    MainWindow& form = LoadFormSettled();
    dialogs.folderResults = {tree.Path("M")};
    form.AddFolderFiles();  // "Add All MP3 File(s) In Folder"
    Settle();
    dialogs.folderResults = {album};
    form.AddFolders();  // "Add Folder(s)"
    Settle();
    EXPECT_EQ(Bytes(FileList()->Items().Texts()), files);
    EXPECT_EQ(Bytes(FolderList()->Items().Texts()), QList<QByteArray>{tree.Raw("Alb\xe9/")});
    EXPECT_EQ(Bytes(PlayListView()->Items().Texts()),
              files + QList<QByteArray>{tree.Raw("Alb\xe9/x\xff.mp3")});

    // Shown with U+FFFD for the stray byte, to the eye and to a screen reader.
    const QModelIndex cafe = FileList()->model()->index(1, 0);
    const QString shown = tree.Path(QStringLiteral("M/caf\uFFFD.mp3"));
    EXPECT_EQ(cafe.data().toString(), shown);
    EXPECT_EQ(cafe.data(Qt::AccessibleTextRole).toString(), shown);

    form.StartStop();  // Start, in list order
    EXPECT_EQ(PathBytes(music->File()), files[0]);
    form.Next();  // Next
    EXPECT_EQ(PathBytes(music->File()), files[1]);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();

    savedFiles = FileList()->Items().Texts();
    savedFolders = FolderList()->Items().Texts();
    program->ShutDown();
    ASSERT_TRUE(WaitEnded());
  }
  program.reset();

  // The file on disk holds the bytes: a copy read by a store of its own gives them back.
  ASSERT_TRUE(QFile::copy(SettingsPath(), temp.filePath("copy.ini")));
  const SettingsStore copy(temp.filePath("copy.ini"));
  EXPECT_EQ(Bytes(RestoredList(copy.GetSetting(settings_key::kFiles), kFilesSeparator)), files);
  EXPECT_EQ(Bytes(RestoredList(copy.GetSetting(settings_key::kFolders), kFoldersSeparator)),
            QList<QByteArray>{tree.Raw("Alb\xe9/")});

  settings = std::make_unique<SettingsStore>(SettingsPath());
  MainWindow& again = LoadFormSettled();
  EXPECT_EQ(FileList()->Items().Texts(), savedFiles);
  EXPECT_EQ(FolderList()->Items().Texts(), savedFolders);
  EXPECT_EQ(Bytes(PlayListView()->Items().Texts()),
            files + QList<QByteArray>{tree.Raw("Alb\xe9/x\xff.mp3")});
  again.StartStop();
  EXPECT_EQ(PathBytes(music->File()), files[0]);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();
}

// A file manager hands a dropped file over as a URL of its bytes, percent-encoded.
TEST_F(MainWindowOddNames, ADroppedNameThatIsNotUtf8KeepsItsBytes) {
  FileTree tree;
  tree.RawFile("caf\xe9.mp3");
  LoadFormSettled();
  QMimeData files;
  files.setUrls({QUrl::fromEncoded(FileUrl(PathText(tree.Raw("caf\xe9.mp3"))))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(FileList()->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(FileList()->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  Settle();
  EXPECT_EQ(Bytes(FileList()->Items().Texts()), QList<QByteArray>{tree.Raw("caf\xe9.mp3")});
}

}  // namespace
}  // namespace plinkora::test
