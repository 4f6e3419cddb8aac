/*
 * Drives the main window's list commands through the fixture's scripted dialogs: adding files,
 * folders and subfolders, clearing and removing entries, drops and drag acceptance, and loading
 * the sample files. Each test first queues the results and answers the dialogs will give, then
 * calls the form's command, then calls Settle so that queued work is done before the lists are
 * compared. The file and folder lists feed the play list, so most checks ask whether it was
 * rebuilt or left alone. MarkPlayList and Rebuilt detect a rebuild, and MakeBusy starts one that
 * stays busy.
 */
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include "FileTree.h"
#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/Wording.h"
#include "playlist/SampleFiles.h"

namespace plinkora::test {
namespace {

class MainWindowListCommands : public MainWindowFixture {
 protected:
  // Marks the play list so that a rebuild shows: a rebuild selects entry 1 again.
  void MarkPlayList(MainWindow&) {
    // Two entries are needed so that index 2 exists to be selected.
    SessionTestAccess::PlayList(*session).AddMany({"/mark1.mp3", "/mark2.mp3"});
    SessionTestAccess::PlayList(*session).Select(2);
  }
  bool Rebuilt(MainWindow&) const { return PlayListView()->Items().SelectedIndex() != 2; }
  // Starts a rebuild, which reads the chosen folders aside: the busy mark shows until it ends.
  void MakeBusy(MainWindow& form) {
    // With no folders there is nothing to read aside, so the rebuild would not stay busy and the
    // busy checks after it would prove nothing.
    ASSERT_GT(FolderList()->Items().Count(), 0) << "a rebuild with folders to read";
    form.RebuildPlayList();
    ASSERT_TRUE(session->IsBusy());
    ASSERT_EQ(form.MousePointer(), kPointerBusy);
  }

  FileTree tree;
};

TEST_F(MainWindowListCommands, AddMp3FilesTakesOnePathOrAFolderWithNames) {
  MainWindow& form = MakeForm();
  // QStringLiteral keeps the embedded null characters, where a plain C string would stop at the
  // first one. A result with nulls is a folder followed by names: "/m" with a.mp3 gives
  // "/m/a.mp3", and the root "/" gives "/a.mp3", not "//a.mp3".
  dialogs.fileResults = {{"/music/one.mp3", false},
                         {QStringLiteral("/m\0a.mp3\0b.mp3"), false},
                         {QStringLiteral("/\0a.mp3\0b.mp3\0c.mp3"), false}};
  for (int i = 0; i < 3; ++i) {
    form.AddFiles();
    Settle();
  }
  EXPECT_EQ(FileList()->Items().Texts(),
            (QStringList{"/music/one.mp3", "/m/a.mp3", "/m/b.mp3", "/a.mp3", "/b.mp3", "/c.mp3"}));
  EXPECT_EQ(PlayListView()->Items().Texts(), FileList()->Items().Texts());
  ASSERT_EQ(dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(dialogs.fileRequests[0].title,
            "Add File(s) - Hold Ctrl or Shift to select multiple files");
  EXPECT_EQ(dialogs.fileRequests[0].filter, "MP3 Files (*.mp3)|*.mp3|");
  EXPECT_TRUE(dialogs.fileRequests[0].multiple);
}

// While every audio format plays, the add dialog offers them as a second filter, after MP3.
TEST_F(MainWindowListCommands, WithAllAudioFormatsTheAddDialogOffersThemAsASecondFilter) {
  MainWindow& form = MakeForm();
  session->Choose(Choice::AllAudioFormats, true);
  Settle();
  dialogs.fileResults = {{"/music/one.flac", false}};
  form.AddFiles();
  Settle();
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].filter,
            "MP3 Files (*.mp3)|*.mp3|"
            "Audio Files (*.mp3 *.flac *.ogg *.oga *.opus *.m4a *.wav)|"
            "*.mp3;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.wav|");
  EXPECT_EQ(FileList()->Items().Texts(), QStringList{"/music/one.flac"});
}

TEST_F(MainWindowListCommands, TooManyFilesAddsNothingAndDoesNotRebuildButCancelDoes) {
  MainWindow& form = MakeForm();
  MarkPlayList(form);
  // A result with an empty path and the flag set must bring the too-many-files message, add
  // nothing and leave the play list unrebuilt.
  dialogs.fileResults = {{{}, true}};
  form.AddFiles();
  Settle();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
            "button.");
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Ok);
  EXPECT_EQ(dialogs.shown[0].title, "");
  EXPECT_FALSE(Rebuilt(form));
  // No prepared result is left for this call. After AnswerAll the play list is expected to be
  // rebuilt, even though nothing was added.
  form.AddFiles();  // cancelled
  dialogs.AnswerAll();
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(FileList()->Items().Count(), 0);
}

TEST_F(MainWindowListCommands, AddAllInFolderTakesTheTreeBreadthFirstAndRemembersTheFolder) {
  // The expected list shows the rules. M's own files come first, in name order, with the
  // capitalised extension accepted. Names starting with ~ or . and the .wav file are left out.
  // Then Other comes before Sub, and Sub/Deep comes a level later.
  for (const char* name : {"M/b.mp3", "M/a.MP3", "M/~t.mp3", "M/.h.mp3", "M/x.wav", "M/Sub/c.mp3",
                           "M/Sub/Deep/d.mp3", "M/Other/e.mp3"}) {
    tree.File(name);
  }
  MainWindow& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.AddFolderFiles();
  Settle();
  EXPECT_EQ(FileList()->Items().Texts(),
            (QStringList{tree.Path("M/a.MP3"), tree.Path("M/b.mp3"), tree.Path("M/Other/e.mp3"),
                         tree.Path("M/Sub/c.mp3"), tree.Path("M/Sub/Deep/d.mp3")}));
  EXPECT_EQ(PlayListView()->Items().Texts(), FileList()->Items().Texts());
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  EXPECT_EQ(settings->GetSetting(settings_key::kLastFolder), tree.Path("M"));

  MarkPlayList(form);
  form.AddFolderFiles();  // cancelled: no change, no rebuild
  ASSERT_EQ(dialogs.folderRequests.size(), 2u);
  EXPECT_EQ(dialogs.folderRequests[1],
            std::make_pair(QString("Please select folder:"), tree.Path("M")));
  EXPECT_FALSE(Rebuilt(form));
  EXPECT_EQ(FileList()->Items().Count(), 5);
}

TEST_F(MainWindowListCommands, AddFoldersAddsTheFolderWithItsSeparatorAndRemembersIt) {
  tree.File("M/a.mp3");
  MainWindow& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.AddFolders();
  Settle();
  // A folder is stored with a trailing separator, so M becomes M/.
  EXPECT_EQ(FolderList()->Items().Texts(), QStringList{tree.Path("M/")});
  EXPECT_EQ(PlayListView()->Items().Texts(), QStringList{tree.Path("M/a.mp3")});
  MarkPlayList(form);
  form.AddSubfolders();  // cancelled: still rebuilds, at the remembered folder
  dialogs.AnswerAll();
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(dialogs.folderRequests.back().second, tree.Path("M"));
  form.close();
  // The new form reads the remembered folder back from settings, so the folder outlives the closed
  // window.
  MainWindow& again = MakeForm();
  again.AddFolders();
  Settle();
  EXPECT_EQ(dialogs.folderRequests.back().second, tree.Path("M")) << "also after a restart";
}

TEST_F(MainWindowListCommands, AddAllSubfoldersListsEveryFolderBreadthFirst) {
  tree.Folder("M/A/C");
  tree.Folder("M/B");
  tree.File("M/A/C/x.mp3");
  MainWindow& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.AddSubfolders();
  Settle();
  // Worked order: M/, then its children A and B, then A's child C. Each level is finished before
  // the next one starts.
  EXPECT_EQ(FolderList()->Items().Texts(), (QStringList{tree.Path("M/"), tree.Path("M/A/"),
                                                        tree.Path("M/B/"), tree.Path("M/A/C/")}));
  // x.mp3 lies under M/, M/A/ and M/A/C/ but not under M/B/, which gives the count of 3.
  EXPECT_EQ(PlayListView()->Items().Count(), 3) << "once per listed folder above it and itself";
}

TEST_F(MainWindowListCommands, ClearListsAndTheBusyMark) {
  MainWindow& form = MakeForm();
  SessionTestAccess::Files(*session).AddMany({"/a.mp3"});
  SessionTestAccess::Folders(*session).AddMany({"/m/"});
  // While busy, clearing files changes nothing but still ends in a rebuild. Clearing folders works
  // even while busy and puts the pointer back to the default.
  MakeBusy(form);
  MarkPlayList(form);
  form.ClearFiles();
  Settle();
  EXPECT_EQ(FileList()->Items().Count(), 1) << "busy: nothing cleared";
  EXPECT_TRUE(Rebuilt(form));
  MakeBusy(form);
  form.ClearFolders();
  Settle();
  EXPECT_EQ(FolderList()->Items().Count(), 0) << "the folders clear even while busy";
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.ClearFiles();
  Settle();
  EXPECT_EQ(FileList()->Items().Count(), 0);
  EXPECT_EQ(PlayListView()->Items().Count(), 0);
}

TEST_F(MainWindowListCommands, RemovalFromTheFolderList) {
  tree.File("M/a.mp3");
  MainWindow& form = MakeForm();
  SessionTestAccess::Folders(*session).AddMany({tree.Path("M/"), "/x/", "/y/"});
  // Selection indexes start at 1, so index 1 is M/, the folder holding a.mp3. The A key leaves it
  // alone, and a double-click removes it.
  session->Select(UserList::Folders, 1);
  form.FolderListKeyPressed(Qt::Key_A);
  Settle();
  EXPECT_EQ(FolderList()->Items().Count(), 3);
  form.FolderListDoubleClicked();
  Settle();
  EXPECT_EQ(FolderList()->Items().Texts(), (QStringList{"/x/", "/y/"}));
  EXPECT_EQ(PlayListView()->Items().Count(), 0) << "its files left the play list";
  // With /x/ and /y/ left, index 2 is /y/. The first Delete, made while busy, removes nothing; the
  // second removes /y/.
  session->Select(UserList::Folders, 2);
  MakeBusy(form);
  MarkPlayList(form);
  form.FolderListKeyPressed(Qt::Key_Delete);
  Settle();
  EXPECT_EQ(FolderList()->Items().Count(), 2) << "busy: nothing removed";
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.FolderListKeyPressed(Qt::Key_Delete);
  Settle();
  EXPECT_EQ(FolderList()->Items().Texts(), QStringList{"/x/"});
}

TEST_F(MainWindowListCommands, DropsOfFilesAndFolders) {
  for (const char* name :
       {"D/a.mp3", "D/b.jpg", "D/~c.mp3", "D/.h.mp3", "D/sub/e.mp3", "E/f.mp3"}) {
    tree.File(name);
  }
  tree.Folder("D/locked/in");
  tree.File("D/locked/z.mp3");
  tree.Forbid("D/locked");
  MainWindow& form = MakeForm();
  SessionTestAccess::Files(*session).Add("/first.mp3");
  StartSettingsWriter();
  // The exact file list is compared only when user.Works() is true. The play list is matched
  // against the file list either way.
  Unprivileged user;
  // Paths that are not folders go in as they are, even /c/a.txt and the missing "gone". Folders
  // are expanded to every file beneath them, not only MP3s, leaving out names that start with ~ or
  // . and the forbidden folder's contents.
  form.DropOnFileList({"/c/a.txt", tree.Path("D"), tree.Path("gone"), tree.Path("E")});
  Settle();
  const QStringList expected{"/first.mp3",
                             "/c/a.txt",
                             tree.Path("D/a.mp3"),
                             tree.Path("D/b.jpg"),
                             tree.Path("D/sub/e.mp3"),
                             tree.Path("gone"),
                             tree.Path("E/f.mp3")};
  if (user.Works()) {
    EXPECT_EQ(FileList()->Items().Texts(), expected);
  }
  EXPECT_EQ(PlayListView()->Items().Texts(), FileList()->Items().Texts());
  form.DropOnFolderList({tree.Path("E")});
  Settle();
  EXPECT_EQ(FolderList()->Items().Texts(), QStringList{tree.Path("E/f.mp3")});
  EXPECT_EQ(PlayListView()->Items().Texts(), FileList()->Items().Texts())
      << "file paths in the folder list add nothing";
  EXPECT_EQ(dialogs.Texts(), QStringList{});

  QStringList many;
  // Ten thousand dropped paths: the play list must keep pace with the file list. Item takes a
  // 1-based index, so Item(Count) is the last entry.
  for (int i = 0; i < 10000; ++i) {
    many << QStringLiteral("/dropped/%1.mp3").arg(i);
  }
  form.DropOnFileList(many);
  Settle();
  EXPECT_EQ(PlayListView()->Items().Count(), FileList()->Items().Count());
  EXPECT_EQ(PlayListView()->Items().Item(PlayListView()->Items().Count()), "/dropped/9999.mp3");
}

TEST_F(MainWindowListCommands, OnlyListsOfLocalFilesCanBeDragged) {
  tree.File("a.mp3");
  MakeForm();
  QMimeData text;
  text.setText("/a.mp3");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(tree.Path("a.mp3"))});
  for (ListView* list : {FileList(), FolderList()}) {
    // Drag events are sent to the viewport, where an item view receives them. For both lists, a
    // plain-text payload is refused and a list of local file URLs is accepted.
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragEnterEvent taken(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &taken);
    EXPECT_TRUE(taken.isAccepted());
  }
}

TEST(SampleText, EncodeAndDecodeRoundTrip) {
  EXPECT_EQ(EncodeText("a", kSampleKey), QString(QChar(97 + 102)));
  EXPECT_EQ(EncodeText(QString(QChar(200)), kSampleKey).size(), 2) << "UTF-8 bytes";
  // Each case must encode to characters between 1 and 255 and decode back unchanged, including the
  // empty string, non-ASCII text and character 255.
  for (const QString& text : {QString("/opt/plinkora/Samples/a.mp3|/b.mp3"), QString(),
                              QString::fromUtf8("Ärger ♪ \x7f~|"), QString(QChar(255))}) {
    const QString encoded = EncodeText(text, kSampleKey);
    for (const QChar c : encoded) {
      EXPECT_TRUE(c.unicode() >= 1 && c.unicode() <= 255);
    }
    EXPECT_EQ(DecodeText(encoded, kSampleKey), text);
  }
}

class MainWindowSamples : public MainWindowFixture {
 protected:
  // Creates three empty files: opening a QFile for writing creates the file, and the temporary
  // object closes it at once.
  void MakeSamples() {
    QDir(ProgramFolder()).mkpath("Samples");
    for (const char* name : {"One.mp3", "Two.mp3", "Three.mp3"}) {
      QFile(ProgramFolder() + "/Samples/" + name).open(QIODevice::WriteOnly);
    }
  }
  QString Sample(const char* name) const { return ProgramFolder() + "/Samples/" + name; }
};

TEST_F(MainWindowSamples, FirstStartRecordsTheSamplesAndTheButtonAddsThemOnce) {
  MakeSamples();
  MainWindow& form = LoadForm();
  // The snapshot holds the paths in name order (One, Three, Two), joined by '|' and encoded with
  // the sample key.
  const QStringList recorded{Sample("One.mp3"), Sample("Three.mp3"), Sample("Two.mp3")};
  EXPECT_EQ(DecodeText(settings->GetSetting(settings_key::kSnapshot), kSampleKey),
            recorded.join('|'));
  // Answers are used in order: Yes to the first question opens the folder, and No to the second
  // opens nothing.
  dialogs.answers = {Answer::Yes, Answer::No};
  form.LoadSamples();
  Settle();
  EXPECT_EQ(FileList()->Items().Texts(), recorded);
  EXPECT_EQ(PlayListView()->Items().Texts(), recorded);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "Would you like this software to open the folder where these sample files are stored "
            "(so that you can view them before working with them)?");
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::YesNo);
  EXPECT_EQ(dialogs.openedFolders, QStringList{ProgramFolder() + "/Samples/"});
  // With Two removed, the button adds only the recorded samples that still exist, and it asks its
  // question again.
  QFile::remove(Sample("Two.mp3"));
  SessionTestAccess::Files(*session).Clear();
  form.LoadSamples();
  Settle();
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{Sample("One.mp3"), Sample("Three.mp3")}));
  EXPECT_EQ(dialogs.shown.size(), 2u) << "asked again";
  EXPECT_EQ(dialogs.openedFolders.size(), 1);
}

TEST_F(MainWindowSamples, AnEmptySampleFolderIsRecordedAgainAtTheNextStart) {
  LoadForm();
  // With no Samples folder yet, the snapshot stays empty, so the next start records the samples.
  EXPECT_EQ(settings->GetSetting(settings_key::kSnapshot), "");
  MakeSamples();
  MainWindow& form = LoadForm();
  EXPECT_NE(settings->GetSetting(settings_key::kSnapshot), "");
  // A moved program folder: nothing recorded exists any more, the question still comes.
  Preset(settings_key::kSnapshot, EncodeText("/moved/away/Samples/One.mp3", kSampleKey));
  form.LoadSamples();
  Settle();
  EXPECT_EQ(FileList()->Items().Count(), 0);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(MainWindowSamples, WhenNothingCanOpenTheFolderTheUserIsToldWhereTheSamplesAre) {
  MakeSamples();
  MainWindow& form = LoadForm();
  // When no folder can be opened, a Yes brings a second message that ends with a line break and
  // the Samples folder's path.
  dialogs.nothingOpensFolders = true;
  dialogs.answers = {Answer::Yes};
  form.LoadSamples();
  Settle();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.endsWith("\r\n" + ProgramFolder() + "/Samples/"))
      << dialogs.shown[1].text.toStdString();
  EXPECT_EQ(dialogs.shown[1].style, MessageStyle::Ok);
  EXPECT_EQ(dialogs.shown[1].title, "");
  dialogs.answers = {Answer::No};
  form.LoadSamples();
  Settle();
  EXPECT_EQ(dialogs.shown.size(), 3u) << "a No opens nothing and tells nothing";
}

}  // namespace
}  // namespace plinkora::test
