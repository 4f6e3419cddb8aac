/*
 * Builds the player's main window: a fixed-size, white, bold-fonted top-level window whose
 * controls each sit at the rectangle the layout table gives for their object name. The constructor
 * routes the session's notices and settings write failures to message boxes, then runs the build
 * steps in order: plain controls, the three frames with their sliders, labels and options, the tab
 * chain, the handler connections, and the remaining parts, menu and keys. The window is then
 * centred on the primary screen. The pointer setting is kept apart from the actual cursor, so an
 * unknown or unavailable setting still reads back as set.
 */
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include "app/Frame.h"

#include "app/Captions.h"
#include "app/CommandButton.h"
#include "app/Layout.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"

namespace plinkora {

namespace {

// Names the control and puts it at its place of the layout table.
template <typename Widget>
Widget* Place(Widget* widget, const char* name) {
  // The object name is set first because it is also the key LocalRect looks up and the name tests
  // use to find the control.
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(LocalRect(name));
  return widget;
}

QSlider* MakeSlider(QWidget* parent, const char* name, int min, int max, int small, int large,
                    int tick, int value) {
  // setGeometry is in the parent's coordinates, so a slider placed in a frame takes its rectangle
  // relative to that frame.
  auto* slider = Place(new QSlider(Qt::Horizontal, parent), name);
  slider->setRange(min, max);
  slider->setSingleStep(small);
  slider->setPageStep(large);
  slider->setTickInterval(tick);
  slider->setTickPosition(QSlider::TicksBelow);
  // The value is set after the range so it is not clamped to QSlider's default 0 to 99; the volume
  // slider's 10000 would otherwise become 99.
  slider->setValue(value);
  return slider;
}

}  // namespace

// CustomizeWindowHint turns off the default decorations, so only the listed ones appear and there
// is no maximise button; with setFixedSize the window cannot be resized.
MainWindow::MainWindow(Session& session, Dialogs& dialogs, MainWindowServices services,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      session_(session),
      dialogs_(dialogs),
      services_(std::move(services)) {
  setObjectName(QString::fromLatin1(object_name::kWindow));
  setFixedSize(kWindowWidth, kWindowHeight);
  QFont font(QStringLiteral("Arial"), 9);
  font.setBold(true);
  setFont(font);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Without auto-fill the white Window colour set above would not be painted behind the children.
  setAutoFillBackground(true);

  // Once per spell of failed writes; the store keeps trying.
  connect(&session_.Settings(), &SettingsStore::WriteFailed, this, [this] {
    // Shows the settings file's name, so the user knows which file could not be written.
    dialogs_.MessageBox(Shown(text::kSettingsNotSaved).arg(session_.Settings().FileName()),
                        MessageStyle::Exclamation);
  });
  // What the session has to tell or ask, in the order it came.
  connect(&session_, &Session::Told, this,
          [this](const Notice& notice) { dialogs_.MessageBox(notice); });

  // SetTabOrder and ConnectControls dereference pointers that BuildControls and BuildFrames set,
  // so they must run after both; ConnectKeyboard attaches its shortcuts to the file list built
  // here.
  BuildControls();
  BuildFrames();
  SetTabOrder();
  ConnectControls();
  ConnectSession();
  BuildWindowParts();
  BuildChoices();
  ConnectKeyboard();

  // primaryScreen can be null when no screen is known; the window then keeps the position the
  // system gives it. With an available area centred at (960,520) and a 600 by 400 window,
  // rect().center() is (299,199) and the window moves to (661,321).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

MainWindow::~MainWindow() = default;

// The shut-down is the program's: the window asks for it, and goes meanwhile.
void MainWindow::closeEvent(QCloseEvent* event) {
  emit CloseRequested();
  event->accept();
}

void MainWindow::SizeColumns() {
  fileList_->header()->resizeSection(0, kFileColumnWidth);
  folderList_->header()->resizeSection(0, kFolderColumnWidth);
  // resizeSection clamps to the minimum section size, so the minimum is lowered first or the
  // folder list's second column could not shrink to one pixel.
  folderList_->header()->setMinimumSectionSize(1);
  folderList_->header()->resizeSection(1, 1);
}

ListView* MainWindow::MakeList(UserList list) {
  // Both user lists share this builder; the list kind picks the session's path list, its model and
  // the index the selection callback reports back.
  const PathList& items = list == UserList::Files ? session_.Files() : session_.Folders();
  return new ListView(
      items, session_.Model(list), [this, list](int index) { session_.Select(list, index); }, this);
}

void MainWindow::BuildControls() {
  fileList_ = Place(MakeList(UserList::Files), object_name::kFileList);
  fileList_->setToolTip(Shown(text::kFileListTip));
  addFilesButton_ = Place(new CommandButton(Shown(text::kAddFiles), this), object_name::kAddFiles);
  addFolderFilesButton_ =
      Place(new CommandButton(Shown(text::kAddFolderFiles), this), object_name::kAddFolderFiles);
  clearFilesButton_ =
      Place(new CommandButton(Shown(text::kClearList), this), object_name::kClearFiles);
  samplesButton_ =
      Place(new CommandButton(Shown(text::kLoadSamples), this), object_name::kLoadSamples);
  folderList_ = Place(MakeList(UserList::Folders), object_name::kFolderList);
  addFoldersButton_ =
      Place(new CommandButton(Shown(text::kAddFolders), this), object_name::kAddFolders);
  addSubfoldersButton_ =
      Place(new CommandButton(Shown(text::kAddSubfolders), this), object_name::kAddSubfolders);
  clearFoldersButton_ =
      Place(new CommandButton(Shown(text::kClearList), this), object_name::kClearFolders);
  helpButton_ = Place(new CommandButton(Shown(text::kHelp), this), object_name::kHelp);
  startStopButton_ =
      Place(new CommandButton(CommandCaption(text::kStart, Command::StartStop), this),
            object_name::kStartStop);
  pauseButton_ = Place(new CommandButton(CommandCaption(text::kPause, Command::PauseResume), this),
                       object_name::kPauseResume);
  previousButton_ =
      Place(new CommandButton(CommandCaption(text::kPrevious, Command::Previous), this),
            object_name::kPrevious);
  nextButton_ = Place(new CommandButton(CommandCaption(text::kNext, Command::Next), this),
                      object_name::kNext);
  // The play list view gets a selection callback that does nothing, so selecting in it never
  // reaches the session.
  playListView_ = Place(new ListView(
                            session_.PlayList(), session_.PlayListModel(), [](int) {}, this),
                        object_name::kPlayList);
  playListView_->setToolTip(Shown(text::kPlayListTip));
  playListView_->setVisible(false);
}

void MainWindow::BuildFrames() {
  // Frames are children of the window, while options, labels and sliders are children of their
  // frame, so their layout rectangles are relative to the frame.
  playModeFrame_ = Place(new Frame(Shown(text::kPlayModeFrame), this), object_name::kPlayModeFrame);
  randomOption_ = Place(new QRadioButton(Shown(text::kPlayRandomly), playModeFrame_),
                        object_name::kRandomOption);
  inOrderOption_ = Place(new QRadioButton(Shown(text::kPlayInOrder), playModeFrame_),
                         object_name::kInOrderOption);

  volumeFrame_ = Place(new Frame(Shown(text::kVolumeFrame), this), object_name::kVolumeFrame);
  // Range 0 to 100 with step 1 and page 5; it starts at 0 until the session's levels are shown.
  volumeLevelSlider_ =
      MakeSlider(volumeFrame_, object_name::kVolumeLevelSlider, 0, 100, 1, 5, 1, 0);
  minLabel_ = Place(new QLabel(Shown(text::kMin), volumeFrame_), object_name::kMinLabel);
  maxLabel_ = Place(new QLabel(Shown(text::kMax), volumeFrame_), object_name::kMaxLabel);

  // Lies below the client area: its sliders are reached only with the keyboard.
  settingsFrame_ = Place(new Frame(Shown(text::kSettingsFrame), this), object_name::kSettingsFrame);
  // Starts at the maximum; VolumeMoved sends value minus maximum, so 10000 sends 0 and 0 sends
  // -10000.
  volumeSlider_ =
      MakeSlider(settingsFrame_, object_name::kVolumeSlider, 0, 10000, 5000, 10000, 10000, 10000);
  balanceSlider_ =
      MakeSlider(settingsFrame_, object_name::kBalanceSlider, -10000, 10000, 1000, 2000, 2000, 0);
  // SpeedMoved divides by 50, so the starting 50 sends 1.0 and the maximum 100 sends 2.0.
  speedSlider_ = MakeSlider(settingsFrame_, object_name::kSpeedSlider, 0, 100, 1, 2, 10, 50);
  settingLabels_[0] =
      Place(new QLabel(Shown(text::kVolume), settingsFrame_), object_name::kVolumeLabel);
  settingLabels_[1] =
      Place(new QLabel(Shown(text::kBalance), settingsFrame_), object_name::kBalanceLabel);
  settingLabels_[2] =
      Place(new QLabel(Shown(text::kSpeed), settingsFrame_), object_name::kSpeedLabel);
  // Each slider is named by its label, for screen readers (else by the frame's title).
  settingLabels_[0]->setBuddy(volumeSlider_);
  settingLabels_[1]->setBuddy(balanceSlider_);
  settingLabels_[2]->setBuddy(speedSlider_);

  // Each pointer is cast to QWidget so the braced list deduces one element type.
  for (QWidget* w :
       {static_cast<QWidget*>(playModeFrame_), static_cast<QWidget*>(settingsFrame_),
        static_cast<QWidget*>(volumeFrame_), static_cast<QWidget*>(randomOption_),
        static_cast<QWidget*>(inOrderOption_), static_cast<QWidget*>(minLabel_),
        static_cast<QWidget*>(maxLabel_), static_cast<QWidget*>(settingLabels_[0]),
        static_cast<QWidget*>(settingLabels_[1]), static_cast<QWidget*>(settingLabels_[2])}) {
    w->setAutoFillBackground(true);
    // Buttons fill with the button colour by default; these take the window's, like the frames.
    w->setBackgroundRole(QPalette::Window);
  }
}

void MainWindow::SetTabOrder() {
  const QList<QWidget*> order = {
      fileList_,         addFilesButton_,      addFolderFilesButton_, startStopButton_,
      clearFilesButton_, samplesButton_,       volumeSlider_,         balanceSlider_,
      speedSlider_,      pauseButton_,         previousButton_,       nextButton_,
      randomOption_,     inOrderOption_,       volumeLevelSlider_,    helpButton_,
      addFoldersButton_, addSubfoldersButton_, folderList_,           clearFoldersButton_};
  // Each call puts a widget right after the one before, so the 20 widgets take 19 calls and form
  // one chain in this order.
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
  // The hidden play list takes no focus, so Tab never lands on it.
  playListView_->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::ConnectControls() {
  connect(startStopButton_, &QPushButton::clicked, this, &MainWindow::StartStop);
  connect(addFolderFilesButton_, &QPushButton::clicked, this, &MainWindow::AddFolderFiles);
  connect(samplesButton_, &QPushButton::clicked, this, &MainWindow::LoadSamples);
  connect(pauseButton_, &QPushButton::clicked, this, &MainWindow::PauseResume);
  connect(addFilesButton_, &QPushButton::clicked, this, &MainWindow::AddFiles);
  connect(previousButton_, &QPushButton::clicked, this, &MainWindow::Previous);
  connect(nextButton_, &QPushButton::clicked, this, &MainWindow::Next);
  connect(helpButton_, &QPushButton::clicked, this, &MainWindow::ShowHelp);
  connect(clearFoldersButton_, &QPushButton::clicked, this, &MainWindow::ClearFolders);
  connect(clearFilesButton_, &QPushButton::clicked, this, &MainWindow::ClearFiles);
  connect(addFoldersButton_, &QPushButton::clicked, this, &MainWindow::AddFolders);
  connect(addSubfoldersButton_, &QPushButton::clicked, this, &MainWindow::AddSubfolders);
  // clicked is emitted only for the user's action, not for setChecked, so showing the session's
  // mode does not send it back.
  connect(randomOption_, &QRadioButton::clicked, this, &MainWindow::RandomChosen);
  connect(inOrderOption_, &QRadioButton::clicked, this, &MainWindow::InOrderChosen);
  connect(fileList_, &ListView::Click, this, &MainWindow::FileListClicked);
  connect(folderList_, &ListView::DblClick, this, &MainWindow::FolderListDoubleClicked);
  // The lambda passes the key code to the handler, which acts only on Delete.
  connect(folderList_, &ListView::KeyDown, this, [this](int key) { FolderListKeyPressed(key); });
  ConnectListDrops();
  // valueChanged also fires on setValue; ShowLevels blocks the sliders' signals while showing the
  // session's levels, so they do not echo back.
  connect(volumeLevelSlider_, &QSlider::valueChanged, this, &MainWindow::VolumeLevelMoved);
  connect(volumeSlider_, &QSlider::valueChanged, this, &MainWindow::VolumeMoved);
  connect(balanceSlider_, &QSlider::valueChanged, this, &MainWindow::BalanceMoved);
  connect(speedSlider_, &QSlider::valueChanged, this, &MainWindow::SpeedMoved);
}

void MainWindow::SetMousePointer(int setting) {
  // The setting is stored as given even when it is not a known one, and MousePointer returns it;
  // any value other than busy or custom gets the default cursor, so 5 reads back as 5.
  mousePointer_ = setting;
  switch (setting) {
    case kPointerBusy:
      setCursor(Qt::WaitCursor);
      break;
    case kPointerCustom:
      // When no pointer image has been loaded the pixmap is null, and the custom setting falls
      // back to the default cursor.
      if (!customPointer_.pixmap().isNull()) {
        setCursor(customPointer_);
      } else {
        unsetCursor();
      }
      break;
    default:
      unsetCursor();
      break;
  }
}

}  // namespace plinkora
