/*
 * Tests the MPRIS desktop interface end to end over a private D-Bus. A DesktopPlayer wraps the
 * fixture's session, an MprisService publishes it, and bus.Send issues calls whose replies come
 * back as printed text that tests search. A ChangeRecorder on its own connection collects
 * PropertiesChanged and Seeked signals so tests can wait for announcements. Commands that reach
 * the window arrive as queued calls, so tests flush posted MetaCall events before they check
 * state.
 */
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <functional>

#include "MainWindowFixture.h"
#include "PrivateBus.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "common/PathText.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/MprisService.h"
#include "playback/Transport.h"

namespace plinkora::test {

// Collects the PropertiesChanged signals of the player object.
class ChangeRecorder : public QObject {
  Q_OBJECT

 public:
  // Both subscriptions take any sender on the player path and are made here, so signals sent
  // before the recorder exists are never seen.
  explicit ChangeRecorder(QDBusConnection bus) {
    bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this,
                SLOT(Record(QString, QVariantMap, QStringList)));
    bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seeked"), this,
                SLOT(RecordSeeked(qlonglong)));
  }
  QList<QVariantMap> changes;
  QList<qlonglong> seeked;

 signals:
  void Recorded();

 public slots:
  // Keeps only Player-interface changes, so root-interface changes never reach the list; the
  // invalidated names are ignored.
  void Record(const QString& interface, const QVariantMap& changed, const QStringList&) {
    if (interface == QLatin1String("org.mpris.MediaPlayer2.Player")) {
      changes << changed;
      // Recorded fires for both kinds of signal, so a spy on it counts property changes and seeks
      // together.
      emit Recorded();
    }
  }
  void RecordSeeked(qlonglong position) {
    seeked << position;
    emit Recorded();
  }
};

namespace {

// The name taken by the first publisher on the bus; a second one gets a suffixed name.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.plinkora");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// Button captions with their hotkeys; tests compare the buttons' text to these to read the
// window's state.
const QString kStart = QStringLiteral("Start Playing (Ctrl+Shift+X)");
const QString kStop = QStringLiteral("Stop Playing (Ctrl+Shift+X)");
const QString kPause = QStringLiteral("Pause (Ctrl+Shift+C)");
const QString kResume = QStringLiteral("Resume (Ctrl+Shift+C)");

class Mpris : public MainWindowFixture {
 protected:
  // Order matters: the bus is checked, the files are preset, and the form is loaded and settled.
  // Only then are the player and service built on the settled session, and publishing must succeed
  // before the recorder starts listening.
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_FALSE(bus.Address().isEmpty()) << "no private bus";
    files = PresetFiles({"a.mp3", "b.mp3", "c.mp3"});
    LoadFormSettled();
    player = std::make_unique<DesktopPlayer>(*session, Hooks());
    service = std::make_unique<MprisService>(*player, bus.Connect());
    ASSERT_TRUE(service->Publish());
    recorder = std::make_unique<ChangeRecorder>(bus.Connect());
  }

  QString Call(const QString& interface, const QString& method, const QStringList& args = {}) {
    // The arguments are the destination, the path, interface.method, then the typed arguments. The
    // reply comes back as text, so a D-Bus error is text to search, not a failed call.
    return bus.Send(QStringList{QStringLiteral("--dest=") + kService, kPath,
                                interface + QLatin1Char('.') + method} +
                    args);
  }
  // Sends a Player command and lets the window carry it out.
  void Command(const QString& method) {
    Call(kPlayer, method);
    // The service hands commands to the window as queued calls; flushing MetaCall events carries
    // them out before the test reads state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  QString Status() {
    const QString reply = Get(QStringLiteral("PlaybackStatus"));
    // Skips the 8 characters of string plus quote and takes text up to the next quote. A reply
    // with string "Playing" gives Playing.
    const qsizetype from = reply.indexOf(QLatin1String("string \"")) + 8;
    return reply.mid(from, reply.indexOf(QLatin1Char('"'), from) - from);
  }
  QString Get(const QString& property, const QString& interface = kPlayer) {
    // A Properties.Get with the interface and property as string arguments; the interface defaults
    // to Player.
    return Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {QStringLiteral("string:") + interface, QStringLiteral("string:") + property});
  }

  PrivateBus bus;
  QStringList files;
  // The window's own ways, as the program hands them over.
  WindowHooks Hooks() {
    // In order: a raise restores the window from the tray, a quit closes it, and the last hook
    // reports whether the window is active.
    return {[this] { form->RestoreFromTray(); }, [this] { form->close(); },
            [this] { return form->isActiveWindow(); }};
  }

  std::unique_ptr<DesktopPlayer> player;
  std::unique_ptr<MprisService> service;
  std::unique_ptr<ChangeRecorder> recorder;
};

TEST_F(Mpris, TellsWhoItIs) {
  const QString all =
      Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"),
           {QStringLiteral("string:org.mpris.MediaPlayer2")});
  // Matched with the printed line break and indentation, so this depends on the Send helper's
  // output layout.
  EXPECT_TRUE(all.contains(
      QStringLiteral("\"Identity\"\n         variant             string \"Plinkora\"")))
      << all.toStdString();
  for (const char* expected : {"\"DesktopEntry\"\n         variant             string \"plinkora\"",
                               "\"CanRaise\"\n         variant             boolean true",
                               "\"CanQuit\"\n         variant             boolean true",
                               "\"HasTrackList\"\n         variant             boolean false"}) {
    EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected;
  }
  EXPECT_TRUE(Get(QStringLiteral("CanSeek")).contains(QStringLiteral("boolean true")));
  EXPECT_TRUE(Get(QStringLiteral("LoopStatus")).contains(QStringLiteral("string \"Playlist\"")));
  EXPECT_TRUE(Get(QStringLiteral("CanControl")).contains(QStringLiteral("boolean true")));
}

// The status is the transport's play state; a start that ended at a message plays nothing.
TEST_F(Mpris, PlaybackStatusFollowsThePlayState) {
  struct Step {
    const char* name;
    std::function<void()> run;
    PlayState state;
    const char* status;
  };
  // Steps run in order on one session, each checked for its state and status. The last removes
  // every file, so Start ends at a message: the state is Armed but the status reads Stopped.
  const Step steps[] = {
      {"idle", [] {}, PlayState::Idle, "Stopped"},
      {"Start", [&] { session->Run(Command::StartStop); }, PlayState::Playing, "Playing"},
      {"Pause", [&] { session->Run(Command::PauseResume); }, PlayState::Paused, "Paused"},
      {"Stop", [&] { session->Run(Command::StartStop); }, PlayState::Idle, "Stopped"},
      {"a start that found no file",
       [&] {
         for (const QString& file : files) {
           QFile::remove(file);
         }
         session->Run(Command::StartStop);
       },
       PlayState::Armed, "Stopped"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.run();
    ASSERT_EQ(session->State(), s.state);
    EXPECT_TRUE(Get(QStringLiteral("PlaybackStatus"))
                    .contains(QStringLiteral("string \"%1\"").arg(QLatin1String(s.status))));
  }
}

TEST_F(Mpris, MetadataNamesTheOpenFile) {
  // With nothing open, the metadata names the NoTrack path.
  EXPECT_TRUE(
      Get(QStringLiteral("Metadata"))
          .contains(QStringLiteral("object path \"/org/mpris/MediaPlayer2/TrackList/NoTrack\"")));
  music->Open(QStringLiteral("/music/Blue Moon #2.mp3"));
  const QString metadata = Get(QStringLiteral("Metadata"));
  // The URL percent-encodes the space as %20 and the # as %23, while the title below drops the
  // folder and extension.
  EXPECT_TRUE(metadata.contains(QStringLiteral("string \"file:///music/Blue%20Moon%20%232.mp3\"")))
      << metadata.toStdString();
  EXPECT_TRUE(metadata.contains(QStringLiteral("string \"Blue Moon #2\"")))
      << metadata.toStdString();
  EXPECT_TRUE(metadata.contains(QStringLiteral("object path \"/org/plinkora/Track/t")))
      << metadata.toStdString();
}

// A name that is not valid UTF-8: the URL carries its bytes, the title shows U+FFFD, and two
// names that differ only there are two tracks.
TEST_F(Mpris, MetadataOfANameThatIsNotUtf8) {
  // Takes the text after the track-id prefix up to the closing quote.
  const auto trackId = [&](const QString& metadata) {
    const QString marker = QStringLiteral("object path \"/org/plinkora/Track/");
    const qsizetype from = metadata.indexOf(marker) + marker.size();
    return metadata.mid(from, metadata.indexOf(u'"', from) - from);
  };
  // A path built from bytes, with one byte that is not valid UTF-8 on its own.
  music->Open(PathText("/music/caf\xe9 #1.mp3"));
  const QString metadata = Get(QStringLiteral("Metadata"));
  // The URL keeps the raw byte as %E9, while the title below shows U+FFFD in its place.
  EXPECT_TRUE(metadata.contains(QStringLiteral("string \"file:///music/caf%E9%20%231.mp3\"")))
      << metadata.toStdString();
  EXPECT_TRUE(metadata.contains(QStringLiteral("string \"caf\uFFFD #1\"")))
      << metadata.toStdString();
  // This name differs only in that byte. Both titles would show U+FFFD, so only the URL and the
  // track id set them apart.
  music->Open(PathText("/music/caf\xe8 #1.mp3"));
  const QString other = Get(QStringLiteral("Metadata"));
  EXPECT_TRUE(other.contains(QStringLiteral("string \"file:///music/caf%E8%20%231.mp3\"")))
      << other.toStdString();
  EXPECT_FALSE(trackId(metadata).isEmpty()) << metadata.toStdString();
  EXPECT_NE(trackId(metadata), trackId(other));
}

// Title, artist, album, length and cover come from the file's tags as they are read.
TEST_F(Mpris, MetadataTellsWhatTheTagsSay) {
  // The cache home is pointed into the temp folder so the cover is written there; it is unset at
  // the end.
  qputenv("XDG_CACHE_HOME", QFile::encodeName(temp.filePath(QStringLiteral("cache"))));
  const QByteArray picture("\x89PNG\r\n\x1a\n a picture", 19);
  // 123.5 seconds should appear as 123500000 microseconds in mpris:length.
  music->lengths[files[0]] = 123.5;
  Command(QStringLiteral("Play"));
  ASSERT_EQ(music->File(), files[0]);
  QSignalSpy recorded(recorder.get(), &ChangeRecorder::Recorded);
  music->ReadTags({.title = QStringLiteral("Blue Moon"),
                   .artist = QStringLiteral("Ann Example"),
                   .album = QStringLiteral("Tests"),
                   .cover = picture,
                   .coverType = QStringLiteral("image/png")});
  // Waits until some recorded change carries Metadata, so the Get below sees the tags and not an
  // earlier state.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::any_of(
            recorder->changes.begin(), recorder->changes.end(),
            [](const QVariantMap& c) { return c.contains(QStringLiteral("Metadata")); });
      },
      5000))
      << "the tags were announced";
  const QString metadata = Get(QStringLiteral("Metadata"));
  // simplified folds the printed line breaks and indents into single spaces, so each key and its
  // value can be matched as one line.
  const QString flat = metadata.simplified();
  for (const char* expected :
       {R"("xesam:title" variant string "Blue Moon")",
        R"("xesam:artist" variant array [ string "Ann Example" ])",
        R"("xesam:album" variant string "Tests")", R"("mpris:length" variant int64 123500000)"}) {
    EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n"
                                                        << metadata.toStdString();
  }
  // Finds the first file URL after the artUrl key; the +8 below skips string plus quote.
  const qsizetype at = metadata.indexOf(QLatin1String("string \"file://"),
                                        metadata.indexOf(QLatin1String("mpris:artUrl")));
  ASSERT_GE(at, 0) << metadata.toStdString();
  const QString url = metadata.mid(at + 8, metadata.indexOf(QLatin1Char('"'), at + 8) - at - 8);
  const QString cover = QUrl(url).toLocalFile();
  // The cover must be a file under cache/plinkora/covers holding exactly the tag's picture bytes.
  EXPECT_TRUE(cover.startsWith(temp.filePath(QStringLiteral("cache/plinkora/covers/"))))
      << cover.toStdString();
  QFile file(cover);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), picture);
  qunsetenv("XDG_CACHE_HOME");
}

TEST_F(Mpris, VolumeIsTheSliderBothWays) {
  VolumeLevelSlider()->setValue(42);
  // A slider at 42 reads back as 0.42.
  EXPECT_TRUE(Get(QStringLiteral("Volume")).contains(QStringLiteral("double 0.42")));

  struct Case {
    const char* written;
    int slider;
  };
  // 0.3 gives 30. 1.7 is held at 100 and -0.5 at 0. 0.005 gives 1, so a small positive volume does
  // not land on zero.
  for (const Case& c : {Case{"0.3", 30}, Case{"1.7", 100}, Case{"-0.5", 0}, Case{"0.005", 1}}) {
    Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
         {QStringLiteral("string:") + kPlayer, QStringLiteral("string:Volume"),
          QStringLiteral("variant:double:") + QLatin1String(c.written)});
    EXPECT_EQ(VolumeLevelSlider()->value(), c.slider) << c.written;
  }
  // The last write leaves the slider at 1, saved as "1", and music plays at that level's -990.
  EXPECT_EQ(settings->GetSetting(settings_key::kVolumeLevel), "1");
  EXPECT_EQ(music->Volume(), -990) << "the slider's first level";
}

// Whichever control moved last, MPRIS reports the volume that plays: the slider's level where it
// is one, a level between the slider's first one and silence for the settings' own slider.
TEST_F(Mpris, VolumeIsWhatPlaysWhicheverControlMovedLast) {
  form->StartStop();
  const auto reported = [&] {
    const QString reply = Get(QStringLiteral("Volume"));
    return reply.mid(reply.indexOf(QLatin1String("double ")) + 7).trimmed().toDouble();
  };
  VolumeLevelSlider()->setValue(30);
  // The test's pairs fit level × 10 − 1000: 30 gives −700, 80 gives −200, 1 gives −990.
  EXPECT_EQ(music->Volume(), -700);
  EXPECT_DOUBLE_EQ(reported(), 0.3);

  VolumeSlider()->setValue(5000);  // the settings' own slider: -50 dB
  // The settings slider's pairs fit value − 10000: 5000 gives −5000, 9800 gives −200.
  EXPECT_EQ(music->Volume(), -5000);
  // -50 dB lies halfway between silence (-100 dB) and the slider's first level (-9.9 dB): about
  // halfway between their volumes, 0 and 0.01.
  EXPECT_NEAR(reported(), 0.00555, 0.00001);
  EXPECT_EQ(VolumeLevelSlider()->value(), 30) << "the volume slider stays where it was";

  // 0.8 becomes level 80, so −200 plays, and the settings slider shows −200 + 10000 = 9800.
  Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
       {QStringLiteral("string:") + kPlayer, QStringLiteral("string:Volume"),
        QStringLiteral("variant:double:0.8")});
  EXPECT_EQ(music->Volume(), -200);
  EXPECT_DOUBLE_EQ(reported(), 0.8);
  EXPECT_EQ(VolumeSlider()->value(), 9800) << "the settings' slider shows what plays";
  EXPECT_EQ(VolumeLevelSlider()->value(), 80);
}

TEST_F(Mpris, SliderMovesAreAnnounced) {
  QSignalSpy recorded(recorder.get(), &ChangeRecorder::Recorded);
  VolumeLevelSlider()->setValue(80);
  ASSERT_TRUE(recorded.wait(5000));
  // A single change carrying Volume 0.8 and no PlaybackStatus: a slider move announces only the
  // volume.
  ASSERT_EQ(recorder->changes.size(), 1);
  EXPECT_EQ(recorder->changes[0].value(QStringLiteral("Volume")).toDouble(), 0.8);
  EXPECT_FALSE(recorder->changes[0].contains(QStringLiteral("PlaybackStatus")));
}

TEST_F(Mpris, RaiseBringsTheWindowBackFromTheTray) {
  form->show();
  form->showMinimized();  // into the tray
  ASSERT_TRUE(form->IsHiddenInTray());
  Call(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"));
  // Raise goes through the restore hook and is carried out later, so the test waits for the window
  // to show.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 5000));
  EXPECT_FALSE(form->IsHiddenInTray());
}

// Each command does what its name says from every state, and never shows the boxes that a press
// of the wrong button would.
TEST_F(Mpris, TransportCommandsDoWhatTheySay) {
  struct Step {
    const char* command;
    const char* status;
    QString start;
    QString pause;
  };
  // Pause and Stop from idle change nothing. A repeated Play or Pause keeps its state. PlayPause
  // toggles, and from idle it starts, as does Next. While stopped, the pause button reads Pause.
  const Step steps[] = {
      {"Pause", "Stopped", kStart, kPause},    {"Stop", "Stopped", kStart, kPause},
      {"Play", "Playing", kStop, kPause},      {"Play", "Playing", kStop, kPause},
      {"Pause", "Paused", kStop, kResume},     {"Pause", "Paused", kStop, kResume},
      {"Play", "Playing", kStop, kPause},      {"PlayPause", "Paused", kStop, kResume},
      {"Next", "Playing", kStop, kPause},      {"PlayPause", "Paused", kStop, kResume},
      {"PlayPause", "Playing", kStop, kPause}, {"Previous", "Playing", kStop, kPause},
      {"Pause", "Paused", kStop, kResume},     {"Stop", "Stopped", kStart, kPause},
      {"Stop", "Stopped", kStart, kPause},     {"PlayPause", "Playing", kStop, kPause},
      {"Stop", "Stopped", kStart, kPause},     {"Next", "Playing", kStop, kPause},
  };
  int step = 0;
  for (const Step& s : steps) {
    Command(QLatin1String(s.command));
    EXPECT_EQ(Status(), QLatin1String(s.status)) << "step " << step << ": " << s.command;
    EXPECT_EQ(StartStopButton()->text(), s.start) << "step " << step << ": " << s.command;
    EXPECT_EQ(PauseButton()->text(), s.pause) << "step " << step << ": " << s.command;
    ++step;
  }
  // No message box appears anywhere in the sequence.
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
  // Play, Next, Previous, PlayPause from idle, Next: five tracks opened, in list order.
  EXPECT_EQ(music->opened, (QStringList{files[0], files[1], files[0], files[1], files[2]}));
  EXPECT_EQ(music->State(), MediaState::Playing);
}

// A start that ends at a message leaves the start button on stop with nothing playing.
TEST_F(Mpris, PlayAfterAStartThatFoundNothingTriesAgain) {
  for (const QString& file : files) {
    QFile::remove(file);
  }
  // Every file is gone, yet the start button shows Stop, because the start ended at a message.
  Command(QStringLiteral("Play"));
  EXPECT_EQ(StartStopButton()->text(), kStop);
  Command(QStringLiteral("Play"));
  // The second Play tries again and shows the same message again, making two.
  EXPECT_EQ(dialogs.Texts(),
            (QStringList{"File selected does not exists.", "File selected does not exists."}));
  EXPECT_EQ(Status(), "Stopped");
  Command(QStringLiteral("Stop"));
  EXPECT_EQ(StartStopButton()->text(), kStart);
  // Stop turns the button back to Start without a third message.
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

// Presses of the buttons, the hotkeys and the end of a track reach remote controls unasked.
TEST_F(Mpris, ChangesMadeInTheWindowAreAnnounced) {
  QSignalSpy recorded(recorder.get(), &ChangeRecorder::Recorded);
  auto announced = [&](const QString& key, const QVariant& value) {
    // Waits up to 5 s for any recorded change with that key and value. The list is never cleared
    // here, so earlier changes count too.
    return QTest::qWaitFor(
        [&] {
          return std::any_of(recorder->changes.begin(), recorder->changes.end(),
                             [&](const QVariantMap& c) { return c.value(key) == value; });
        },
        5000);
  };
  auto urlOf = [](const QString& file) {
    // The encoded local-file URL as Latin-1 text, the form xesam:url is compared in.
    return QVariant(QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded()));
  };
  auto announcedTrack = [&](const QString& file) {
    return QTest::qWaitFor(
        [&] {
          return std::any_of(
              recorder->changes.begin(), recorder->changes.end(), [&](const QVariantMap& c) {
                // Metadata arrives as a D-Bus argument, so qdbus_cast unpacks it into a map. A
                // change without Metadata gives an empty map and fails the match.
                const QVariantMap m = qdbus_cast<QVariantMap>(c.value(QStringLiteral("Metadata")));
                return m.value(QStringLiteral("xesam:url")) == urlOf(file);
              });
        },
        5000);
  };

  form->StartStop();
  EXPECT_TRUE(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
  EXPECT_TRUE(announcedTrack(files[0]));
  form->PauseResume();
  EXPECT_TRUE(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")));
  form->PauseResume();
  EXPECT_TRUE(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
  if (!music->StartQueued()) {  // the track ends: the next one follows by itself
    music->EndTrack();
  }
  EXPECT_TRUE(announcedTrack(files[1]));
  form->StartStop();
  EXPECT_TRUE(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
}

// OpenUri takes a local file as a drop of it and plays it; any other URI is refused with
// InvalidArgs and the lists stay as they were.
TEST_F(Mpris, OpenUriPlaysALocalFileAndRefusesEverythingElse) {
  const QString added = temp.filePath(QStringLiteral("new song.mp3"));
  {
    QFile file(added);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The saved list is kept to prove that refused URIs change nothing.
  const QString files = settings->GetSetting(settings_key::kFiles);
  // Three URIs are refused: another scheme, a file URI with another host, and a local file that
  // does not exist.
  for (const QString& uri :
       {QStringLiteral("http://example.org/a.mp3"), QStringLiteral("file://otherhost") + added,
        QStringLiteral("file://") + temp.filePath(QStringLiteral("missing.mp3"))}) {
    const QString reply =
        Call(kPlayer, QStringLiteral("OpenUri"), {QStringLiteral("string:") + uri});
    EXPECT_TRUE(reply.contains(QLatin1String("org.freedesktop.DBus.Error.InvalidArgs")))
        << reply.toStdString();
    // Flushing and settling lets a wrongly accepted URI take effect before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    Settle();
    EXPECT_EQ(settings->GetSetting(settings_key::kFiles), files);
    EXPECT_TRUE(music->opened.isEmpty());
  }
  const QString reply =
      Call(kPlayer, QStringLiteral("OpenUri"),
           {QStringLiteral("string:file://localhost") + QUrl::toPercentEncoding(added, "/")});
  EXPECT_FALSE(reply.contains(QLatin1String("Error"))) << reply.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music->opened.isEmpty(); }, 5000));
  EXPECT_EQ(music->opened, QStringList{added});
  EXPECT_TRUE(FileList()->Items().Texts().contains(added)) << "added as a drop";
  const QString root = QStringLiteral("org.mpris.MediaPlayer2");
  // These properties are on the root interface, hence root as the second argument.
  EXPECT_TRUE(Get(QStringLiteral("SupportedUriSchemes"), root).contains(QLatin1String("\"file\"")));
  EXPECT_TRUE(
      Get(QStringLiteral("SupportedMimeTypes"), root).contains(QLatin1String("\"audio/flac\"")));
}

// Shuffle is the play mode: set over the bus it acts as a click on the option button (saved at
// once, the window follows); chosen in the window, remote controls are told.
TEST_F(Mpris, ShuffleIsThePlayModeBothWays) {
  const auto set = [&](const char* value) {
    // Sends a boolean Shuffle through Properties.Set; the reply is ignored and the checks read the
    // window.
    Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
         {QStringLiteral("string:") + kPlayer, QStringLiteral("string:Shuffle"),
          QStringLiteral("variant:boolean:") + QLatin1String(value)});
  };
  EXPECT_TRUE(Get(QStringLiteral("Shuffle")).contains(QStringLiteral("boolean false")));
  set("true");
  EXPECT_TRUE(RandomOption()->isChecked());
  EXPECT_FALSE(InOrderOption()->isChecked());
  EXPECT_EQ(settings->GetSetting(settings_key::kRandom), "1");
  EXPECT_EQ(settings->GetSetting(settings_key::kInOrder), "0");
  EXPECT_EQ(session->Mode(), PlayMode::Random);
  EXPECT_TRUE(Get(QStringLiteral("Shuffle")).contains(QStringLiteral("boolean true")));
  set("false");
  EXPECT_TRUE(InOrderOption()->isChecked());
  EXPECT_EQ(settings->GetSetting(settings_key::kRandom), "0");
  EXPECT_EQ(settings->GetSetting(settings_key::kInOrder), "1");

  // Cleared so only announcements after the window's change count.
  recorder->changes.clear();
  // The test both checks the option and calls its handler, as a click would do.
  RandomOption()->setChecked(true);
  form->RandomChosen();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::any_of(recorder->changes.begin(), recorder->changes.end(),
                           [](const QVariantMap& c) {
                             return c.value(QStringLiteral("Shuffle")) == QVariant(true);
                           });
      },
      5000))
      << "the change from the window was announced";
}

// Seek and SetPosition move the playing track and tell where it then stands; past its end, Seek
// plays the next track; a position for another track, or outside this one, changes nothing.
TEST_F(Mpris, SeekAndSetPositionMoveThePlayingTrack) {
  // A 200-second track is 200000000 microseconds, the bound for SetPosition below.
  music->lengths[files[0]] = 200;
  // Offsets and positions are in microseconds.
  const auto seekBy = [&](qlonglong offset) {
    Call(kPlayer, QStringLiteral("Seek"), {QStringLiteral("int64:%1").arg(offset)});
  };
  const auto setPosition = [&](const QString& track, qlonglong position) {
    Call(kPlayer, QStringLiteral("SetPosition"),
         {QStringLiteral("objpath:") + track, QStringLiteral("int64:%1").arg(position)});
  };
  const auto seekedTo = [&](qlonglong position) {
    // Waits until the latest Seeked value equals the position.
    return QTest::qWaitFor(
        [&] { return !recorder->seeked.isEmpty() && recorder->seeked.last() == position; }, 5000);
  };
  const auto carriedOut = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); };
  // A 5-second seek while stopped: nothing opens and no Seeked is sent.
  seekBy(5000000);
  carriedOut();
  EXPECT_TRUE(music->File().isEmpty()) << "stopped: nothing moves";

  Command(QStringLiteral("Play"));
  ASSERT_EQ(music->File(), files[0]);
  const QString track = player->TrackId();
  ASSERT_TRUE(track.startsWith(QStringLiteral("/org/plinkora/Track/")));
  seekBy(30500000);
  ASSERT_TRUE(seekedTo(30500000));
  EXPECT_EQ(recorder->seeked.size(), 1) << "the seek while stopped told nothing";
  EXPECT_DOUBLE_EQ(music->Position(), 30.5);
  EXPECT_TRUE(Get(QStringLiteral("Position")).contains(QStringLiteral("int64 30500000")));
  // −40 s from 30.5 s is held at 0.
  seekBy(-40000000);
  ASSERT_TRUE(seekedTo(0));
  EXPECT_EQ(music->Position(), 0);

  // 150 s lies within the 200 s track, so the move is made and told.
  setPosition(track, 150000000);
  ASSERT_TRUE(seekedTo(150000000));
  EXPECT_DOUBLE_EQ(music->Position(), 150);
  Command(QStringLiteral("Pause"));
  setPosition(track, 12000000);
  ASSERT_TRUE(seekedTo(12000000)) << "a paused track moves too";
  const qsizetype told = recorder->seeked.size();
  // Three calls that change nothing: a foreign track id, 300 s past the 200 s end, and a negative
  // position.
  setPosition(QStringLiteral("/org/plinkora/Track/other"), 1000000);
  setPosition(track, 300000000);
  setPosition(track, -1);
  carriedOut();
  EXPECT_DOUBLE_EQ(music->Position(), 12);

  // 500 s lies far past the 200 s end, so the next track, files[1], starts.
  seekBy(500000000);  // past the end: the next track
  ASSERT_TRUE(QTest::qWaitFor([&] { return music->File() == files[1]; }, 5000));
  setPosition(player->TrackId(), 1000000);
  ASSERT_TRUE(seekedTo(1000000));
  // Only the last SetPosition added a Seeked, so the count grows by exactly one.
  EXPECT_EQ(recorder->seeked.size(), told + 1) << "nothing was told of what did not move";
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Mpris, TheMetadataTellsTheTracksLength) {
  // 61.5 s should read as 61500000 microseconds.
  music->lengths[files[0]] = 61.5;
  Command(QStringLiteral("Play"));
  EXPECT_TRUE(Get(QStringLiteral("Metadata"))
                  .simplified()
                  .contains(QStringLiteral(R"("mpris:length" variant int64 61500000)")));
}

TEST_F(Mpris, QuitClosesTheWindow) {
  form->show();
  // Quit goes through the close hook and is carried out later, hence the wait.
  Call(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 5000));
}

TEST_F(Mpris, ASecondPlayerOnTheBusTakesANameOfItsOwn) {
  // A second player and service on the same bus, with their own connection.
  DesktopPlayer other(*session, Hooks());
  MprisService second(other, bus.Connect());
  ASSERT_TRUE(second.Publish());
  EXPECT_EQ(service->ServiceName(), kService);
  // The second takes the shared name with .instance and this process's id appended.
  EXPECT_EQ(second.ServiceName(), kService + QStringLiteral(".instance") +
                                      QString::number(QCoreApplication::applicationPid()));
}

TEST(MprisWithoutBus, PublishFailsQuietly) {
  // No fixture here: a bare session with fake music, and a player with empty hooks.
  FakeDialogs dialogs;
  QTemporaryDir temp;
  SettingsStore settings(temp.filePath(QStringLiteral("s.ini")));
  Session session({settings, temp.path(), [] { return std::make_unique<FakeMusic>(); }});
  DesktopPlayer player(session, {});
  // A connection under a name that was never opened, so Publish fails and no service name is held.
  MprisService service(player, QDBusConnection(QStringLiteral("no-such-connection")));
  EXPECT_FALSE(service.Publish());
  EXPECT_TRUE(service.ServiceName().isEmpty());
}

}  // namespace
}  // namespace plinkora::test

#include "MprisTest.moc"
#include "common/Wording.h"
