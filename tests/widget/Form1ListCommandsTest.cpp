/*
 * Drives Form1's list commands through fake dialogs and a temporary FileTree: adding files, whole
 * folders and subfolders, clearing and removing, drops, and the sample files. ListView1 holds the
 * added files, ListView3 the chosen folders, and ListView2 the play list built from both.
 * MarkPlayList and Rebuilt tell whether a command rebuilt the play list, and MakeBusy starts a
 * rebuild so that commands can be tried while it runs. The sample tests check EncodeText and
 * DecodeText and how the Snapshot setting records the Samples folder.
 */
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include "FileTree.h"
#include "Form1Fixture.h"
#include "app/ListView.h"
#include "playlist/SampleFiles.h"

namespace plinkora::test {
namespace {

class Form1ListCommands : public Form1Fixture {
 protected:
  // Marks the play list so that a rebuild shows: a rebuild selects entry 1 again.
  void MarkPlayList(Form1& form) {
    form.ListView2->Items().AddMany({"/mark1.mp3", "/mark2.mp3"});
    form.ListView2->Items().Select(2);
  }
  bool Rebuilt(Form1& form) const { return form.ListView2->Items().SelectedIndex() != 2; }
  // Starts a rebuild, which reads the chosen folders aside: the busy mark shows until it ends.
  void MakeBusy(Form1& form) {
    ASSERT_GT(form.ListView3->Items().Count(), 0) << "a rebuild with folders to read";
    form.CorrelateListviewsWrapper();
    ASSERT_TRUE(form.IsBusy());
    ASSERT_EQ(form.MousePointer(), kPointerBusy);
  }

  FileTree tree;
};

TEST_F(Form1ListCommands, AddMp3FilesTakesOnePathOrAFolderWithNames) {
  Form1& form = MakeForm();
  // The second and third results are a folder followed by NUL-separated names, as the dialog gives
  // several files; folder "/" yields "/a.mp3" with no doubled slash.
  dialogs.fileResults = {{"/music/one.mp3", false},
                         {QStringLiteral("/m\0a.mp3\0b.mp3"), false},
                         {QStringLiteral("/\0a.mp3\0b.mp3\0c.mp3"), false}};
  for (int i = 0; i < 3; ++i) {
    form.PushButton5_Click();
    Settle();
  }
  EXPECT_EQ(form.ListView1->Items().Texts(),
            (QStringList{"/music/one.mp3", "/m/a.mp3", "/m/b.mp3", "/a.mp3", "/b.mp3", "/c.mp3"}));
  EXPECT_EQ(form.ListView2->Items().Texts(), form.ListView1->Items().Texts());
  ASSERT_EQ(dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(dialogs.fileRequests[0].title,
            "Add File(s) - Hold Ctrl or Shift to select multiple files");
  EXPECT_EQ(dialogs.fileRequests[0].filter, "MP3 Files (*.mp3)|*.mp3|");
  EXPECT_TRUE(dialogs.fileRequests[0].multiple);
}

TEST_F(Form1ListCommands, TooManyFilesAddsNothingAndDoesNotRebuildButCancelDoes) {
  Form1& form = MakeForm();
  MarkPlayList(form);
  // An empty result with the flag set is the too-many-files answer; the list is then used up, so
  // the second click below is a cancel.
  dialogs.fileResults = {{{}, true}};
  form.PushButton5_Click();
  Settle();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
            "button.");
  EXPECT_EQ(dialogs.shown[0].style, kStyleOk);
  EXPECT_EQ(dialogs.shown[0].title, "");
  EXPECT_FALSE(Rebuilt(form));
  form.PushButton5_Click();  // cancelled
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(form.ListView1->Items().Count(), 0);
}

TEST_F(Form1ListCommands, AddAllInFolderTakesTheTreeBreadthFirstAndRemembersTheFolder) {
  for (const char* name : {"M/b.mp3", "M/a.MP3", "M/~t.mp3", "M/.h.mp3", "M/x.wav", "M/Sub/c.mp3",
                           "M/Sub/Deep/d.mp3", "M/Other/e.mp3"}) {
    tree.File(name);
  }
  Form1& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.PushButton2_Click();
  Settle();
  // a.MP3 is kept despite its upper-case extension, while ~t.mp3, .h.mp3 and x.wav are left out;
  // the folder's own files come first, then each deeper level, with Other before Sub.
  EXPECT_EQ(form.ListView1->Items().Texts(),
            (QStringList{tree.Path("M/a.MP3"), tree.Path("M/b.mp3"), tree.Path("M/Other/e.mp3"),
                         tree.Path("M/Sub/c.mp3"), tree.Path("M/Sub/Deep/d.mp3")}));
  EXPECT_EQ(form.ListView2->Items().Texts(), form.ListView1->Items().Texts());
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  EXPECT_EQ(settings->GetSetting("LastFolder"), tree.Path("M"));

  MarkPlayList(form);
  form.PushButton2_Click();  // cancelled: no change, no rebuild
  ASSERT_EQ(dialogs.folderRequests.size(), 2u);
  // The second request starts at the folder remembered from the first.
  EXPECT_EQ(dialogs.folderRequests[1],
            std::make_pair(QString("Please select folder:"), tree.Path("M")));
  EXPECT_FALSE(Rebuilt(form));
  EXPECT_EQ(form.ListView1->Items().Count(), 5);
}

TEST_F(Form1ListCommands, AddFoldersAddsTheFolderWithItsSeparatorAndRemembersIt) {
  tree.File("M/a.mp3");
  Form1& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.PushButton15_Click();
  Settle();
  EXPECT_EQ(form.ListView3->Items().Texts(), QStringList{tree.Path("M/")});
  EXPECT_EQ(form.ListView2->Items().Texts(), QStringList{tree.Path("M/a.mp3")});
  MarkPlayList(form);
  form.PushButton21_Click();  // cancelled: still rebuilds, at the remembered folder
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(dialogs.folderRequests.back().second, tree.Path("M"));
  form.close();
  // A new form over the same settings still starts the dialog at M, so the folder is kept in the
  // settings and not only in the form.
  Form1& again = MakeForm();
  again.PushButton15_Click();
  Settle();
  EXPECT_EQ(dialogs.folderRequests.back().second, tree.Path("M")) << "also after a restart";
}

TEST_F(Form1ListCommands, AddAllSubfoldersListsEveryFolderBreadthFirst) {
  tree.Folder("M/A/C");
  tree.Folder("M/B");
  tree.File("M/A/C/x.mp3");
  Form1& form = MakeForm();
  dialogs.folderResults = {tree.Path("M")};
  form.PushButton21_Click();
  Settle();
  // Breadth first: M, then its children A and B, then A's child C.
  EXPECT_EQ(form.ListView3->Items().Texts(), (QStringList{tree.Path("M/"), tree.Path("M/A/"),
                                                          tree.Path("M/B/"), tree.Path("M/A/C/")}));
  EXPECT_EQ(form.ListView2->Items().Count(), 3) << "once per listed folder above it and itself";
}

TEST_F(Form1ListCommands, ClearListsAndTheBusyMark) {
  Form1& form = MakeForm();
  form.ListView1->Items().AddMany({"/a.mp3"});
  form.ListView3->Items().AddMany({"/m/"});
  MakeBusy(form);
  MarkPlayList(form);
  // While busy the file list keeps its entry, yet by the time Settle returns the play list has
  // been rebuilt, which resets the mark set after MakeBusy.
  form.PushButton11_Click();
  Settle();
  EXPECT_EQ(form.ListView1->Items().Count(), 1) << "busy: nothing cleared";
  EXPECT_TRUE(Rebuilt(form));
  MakeBusy(form);
  form.PushButton10_Click();
  Settle();
  EXPECT_EQ(form.ListView3->Items().Count(), 0) << "the folders clear even while busy";
  // Clearing the folders also ends the busy mark.
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.PushButton11_Click();
  Settle();
  EXPECT_EQ(form.ListView1->Items().Count(), 0);
  EXPECT_EQ(form.ListView2->Items().Count(), 0);
}

TEST_F(Form1ListCommands, RemovalFromTheFolderList) {
  tree.File("M/a.mp3");
  Form1& form = MakeForm();
  form.ListView3->Items().AddMany({tree.Path("M/"), "/x/", "/y/"});
  form.ListView3->Items().Select(1);
  // Select counts from 1, so entry 1 is M/; the A key removes nothing, and the double-click below
  // removes it.
  form.ListView3_KeyDown(Qt::Key_A);
  Settle();
  EXPECT_EQ(form.ListView3->Items().Count(), 3);
  form.ListView3_DblClick();
  Settle();
  EXPECT_EQ(form.ListView3->Items().Texts(), (QStringList{"/x/", "/y/"}));
  EXPECT_EQ(form.ListView2->Items().Count(), 0) << "its files left the play list";
  // Entry 2 is now /y/, the folder the second Delete removes once the busy mark is gone.
  form.ListView3->Items().Select(2);
  MakeBusy(form);
  MarkPlayList(form);
  form.ListView3_KeyDown(Qt::Key_Delete);
  Settle();
  EXPECT_EQ(form.ListView3->Items().Count(), 2) << "busy: nothing removed";
  EXPECT_TRUE(Rebuilt(form));
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.ListView3_KeyDown(Qt::Key_Delete);
  Settle();
  EXPECT_EQ(form.ListView3->Items().Texts(), QStringList{"/x/"});
}

TEST_F(Form1ListCommands, DropsOfFilesAndFolders) {
  for (const char* name :
       {"D/a.mp3", "D/b.jpg", "D/~c.mp3", "D/.h.mp3", "D/sub/e.mp3", "E/f.mp3"}) {
    tree.File(name);
  }
  tree.Folder("D/locked/in");
  tree.File("D/locked/z.mp3");
  tree.Forbid("D/locked");
  Form1& form = MakeForm();
  form.ListView1->Items().Add("/first.mp3");
  Unprivileged user;
  form.ListView1_OLEDragDrop({"/c/a.txt", tree.Path("D"), tree.Path("gone"), tree.Path("E")});
  Settle();
  // Dropped paths that are not folders go in as they are, whatever their type and whether they
  // exist, as /c/a.txt and gone show; a folder becomes its files, with the ~ and dot names left
  // out but b.jpg kept. D/locked/z.mp3 is absent, so the list is compared only when user.Works().
  const QStringList expected{"/first.mp3",
                             "/c/a.txt",
                             tree.Path("D/a.mp3"),
                             tree.Path("D/b.jpg"),
                             tree.Path("D/sub/e.mp3"),
                             tree.Path("gone"),
                             tree.Path("E/f.mp3")};
  if (user.Works()) {
    EXPECT_EQ(form.ListView1->Items().Texts(), expected);
  }
  EXPECT_EQ(form.ListView2->Items().Texts(), form.ListView1->Items().Texts());
  form.ListView3_OLEDragDrop({tree.Path("E")});
  Settle();
  EXPECT_EQ(form.ListView3->Items().Texts(), QStringList{tree.Path("E/f.mp3")});
  EXPECT_EQ(form.ListView2->Items().Texts(), form.ListView1->Items().Texts())
      << "file paths in the folder list add nothing";
  EXPECT_TRUE(dialogs.shown.empty());

  // Ten thousand dropped paths: the play list reaches the same count, and its last entry, at index
  // Count() since Item counts from 1, is the last one dropped.
  QStringList many;
  for (int i = 0; i < 10000; ++i) {
    many << QStringLiteral("/dropped/%1.mp3").arg(i);
  }
  form.ListView1_OLEDragDrop(many);
  Settle();
  EXPECT_EQ(form.ListView2->Items().Count(), form.ListView1->Items().Count());
  EXPECT_EQ(form.ListView2->Items().Item(form.ListView2->Items().Count()), "/dropped/9999.mp3");
}

TEST_F(Form1ListCommands, OnlyListsOfLocalFilesCanBeDragged) {
  tree.File("a.mp3");
  Form1& form = MakeForm();
  // Plain text naming a path is refused by both lists; only URLs of local files are taken.
  QMimeData text;
  text.setText("/a.mp3");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(tree.Path("a.mp3"))});
  for (ListView* list : {form.ListView1, form.ListView3}) {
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
  // A character above 127 encodes to two characters, one per UTF-8 byte.
  EXPECT_EQ(EncodeText(QString(QChar(200)), kSampleKey).size(), 2) << "UTF-8 bytes";
  for (const QString& text : {QString("/opt/plinkora/Samples/a.mp3|/b.mp3"), QString(),
                              QString::fromUtf8("Ärger ♪ \x7f~|"), QString(QChar(255))}) {
    const QString encoded = EncodeText(text, kSampleKey);
    // Every encoded character lies in 1 to 255, so none is NUL.
    for (const QChar c : encoded) {
      EXPECT_TRUE(c.unicode() >= 1 && c.unicode() <= 255);
    }
    EXPECT_EQ(DecodeText(encoded, kSampleKey), text);
  }
}

class Form1Samples : public Form1Fixture {
 protected:
  void MakeSamples() {
    QDir(ProgramFolder()).mkpath("Samples");
    for (const char* name : {"One.mp3", "Two.mp3", "Three.mp3"}) {
      QFile(ProgramFolder() + "/Samples/" + name).open(QIODevice::WriteOnly);
    }
  }
  QString Sample(const char* name) const { return ProgramFolder() + "/Samples/" + name; }
};

TEST_F(Form1Samples, FirstStartRecordsTheSamplesAndTheButtonAddsThemOnce) {
  MakeSamples();
  Form1& form = LoadForm();
  // Recorded in name order, Three before Two, joined with | and encoded into Snapshot.
  const QStringList recorded{Sample("One.mp3"), Sample("Three.mp3"), Sample("Two.mp3")};
  EXPECT_EQ(DecodeText(settings->GetSetting("Snapshot"), kSampleKey), recorded.join('|'));
  // Yes opens the folder on this click; the No is left for the second click.
  dialogs.answers = {Answer::Yes, Answer::No};
  form.PushButton3_Click();
  Settle();
  EXPECT_EQ(form.ListView1->Items().Texts(), recorded);
  EXPECT_EQ(form.ListView2->Items().Texts(), recorded);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "Would you like this software to open the folder where these sample files are stored "
            "(so that you can view them before working with them)?");
  EXPECT_EQ(dialogs.shown[0].style, kStyleYesNo);
  EXPECT_EQ(dialogs.openedFolders, QStringList{ProgramFolder() + "/Samples/"});
  // With Two.mp3 deleted, the second click adds only the recorded samples that still exist.
  QFile::remove(Sample("Two.mp3"));
  form.ListView1->Items().Clear();
  form.PushButton3_Click();
  Settle();
  EXPECT_EQ(form.ListView1->Items().Texts(), (QStringList{Sample("One.mp3"), Sample("Three.mp3")}));
  EXPECT_EQ(dialogs.shown.size(), 2u) << "asked again";
  EXPECT_EQ(dialogs.openedFolders.size(), 1);
}

TEST_F(Form1Samples, AnEmptySampleFolderIsRecordedAgainAtTheNextStart) {
  LoadForm();
  // No samples at the first start leaves Snapshot empty, so the next start records them.
  EXPECT_EQ(settings->GetSetting("Snapshot"), "");
  MakeSamples();
  Form1& form = LoadForm();
  EXPECT_NE(settings->GetSetting("Snapshot"), "");
  // A moved program folder: nothing recorded exists any more, the question still comes.
  Preset("Snapshot", EncodeText("/moved/away/Samples/One.mp3", kSampleKey));
  form.PushButton3_Click();
  Settle();
  EXPECT_EQ(form.ListView1->Items().Count(), 0);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(Form1Samples, WhenNothingCanOpenTheFolderTheUserIsToldWhereTheSamplesAre) {
  MakeSamples();
  Form1& form = LoadForm();
  // With no folder opened by the fake, a Yes leads to a second OK box that ends with the Samples
  // path.
  dialogs.nothingOpensFolders = true;
  dialogs.answers = {Answer::Yes};
  form.PushButton3_Click();
  Settle();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.endsWith("\r\n" + ProgramFolder() + "/Samples/"))
      << dialogs.shown[1].text.toStdString();
  EXPECT_EQ(dialogs.shown[1].style, kStyleOk);
  EXPECT_EQ(dialogs.shown[1].title, "");
  dialogs.answers = {Answer::No};
  form.PushButton3_Click();
  Settle();
  EXPECT_EQ(dialogs.shown.size(), 3u) << "a No opens nothing and tells nothing";
}

}  // namespace
}  // namespace plinkora::test
