#include "app/MainWindow.h"

#include <QApplication>
#include <QGroupBox>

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
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(LocalRect(name));
  return widget;
}

QSlider* MakeSlider(QWidget* parent, const char* name, int min, int max, int small, int large,
                    int tick, int value) {
  auto* slider = Place(new QSlider(Qt::Horizontal, parent), name);
  slider->setRange(min, max);
  slider->setSingleStep(small);
  slider->setPageStep(large);
  slider->setTickInterval(tick);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setValue(value);
  return slider;
}

}  // namespace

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
  setAutoFillBackground(true);

  // Once per spell of failed writes; the store keeps trying.
  connect(&session_.Settings(), &SettingsStore::WriteFailed, this, [this] {
    dialogs_.MessageBox(Shown(text::kSettingsNotSaved).arg(session_.Settings().FileName()),
                        MessageStyle::Exclamation);
  });
  // What the session has to tell or ask, in the order it came.
  connect(&session_, &Session::Told, this,
          [this](const Notice& notice) { dialogs_.MessageBox(notice); });

  BuildControls();
  BuildFrames();
  SetTabOrder();
  ConnectControls();
  ConnectSession();
  BuildWindowParts();
  BuildChoices();
  ConnectKeyboard();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

MainWindow::~MainWindow() = default;

ListView* MainWindow::MakeList(UserList list) {
  const PathList& items = list == UserList::Files ? session_.Files() : session_.Folders();
  return new ListView(
      items, session_.Model(list), [this, list](int index) { session_.Select(list, index); }, this);
}

void MainWindow::BuildControls() {
  FileList = Place(MakeList(UserList::Files), object_name::kFileList);
  FileList->setToolTip(Shown(text::kFileListTip));
  AddFilesButton = Place(new CommandButton(Shown(text::kAddFiles), this), object_name::kAddFiles);
  AddFolderFilesButton =
      Place(new CommandButton(Shown(text::kAddFolderFiles), this), object_name::kAddFolderFiles);
  ClearFilesButton =
      Place(new CommandButton(Shown(text::kClearList), this), object_name::kClearFiles);
  SamplesButton =
      Place(new CommandButton(Shown(text::kLoadSamples), this), object_name::kLoadSamples);
  FolderList = Place(MakeList(UserList::Folders), object_name::kFolderList);
  AddFoldersButton =
      Place(new CommandButton(Shown(text::kAddFolders), this), object_name::kAddFolders);
  AddSubfoldersButton =
      Place(new CommandButton(Shown(text::kAddSubfolders), this), object_name::kAddSubfolders);
  ClearFoldersButton =
      Place(new CommandButton(Shown(text::kClearList), this), object_name::kClearFolders);
  HelpButton = Place(new CommandButton(Shown(text::kHelp), this), object_name::kHelp);
  StartStopButton = Place(new CommandButton(CommandCaption(text::kStart, Command::StartStop), this),
                          object_name::kStartStop);
  PauseButton = Place(new CommandButton(CommandCaption(text::kPause, Command::PauseResume), this),
                      object_name::kPauseResume);
  PreviousButton =
      Place(new CommandButton(CommandCaption(text::kPrevious, Command::Previous), this),
            object_name::kPrevious);
  NextButton = Place(new CommandButton(CommandCaption(text::kNext, Command::Next), this),
                     object_name::kNext);
  PlayListView = Place(new ListView(
                           session_.PlayList(), session_.PlayListModel(), [](int) {}, this),
                       object_name::kPlayList);
  PlayListView->setToolTip(Shown(text::kPlayListTip));
  PlayListView->setVisible(false);
}

void MainWindow::BuildFrames() {
  PlayModeFrame = Place(new Frame(Shown(text::kPlayModeFrame), this), object_name::kPlayModeFrame);
  RandomOption = Place(new QRadioButton(Shown(text::kPlayRandomly), PlayModeFrame),
                       object_name::kRandomOption);
  InOrderOption = Place(new QRadioButton(Shown(text::kPlayInOrder), PlayModeFrame),
                        object_name::kInOrderOption);

  VolumeFrame = Place(new Frame(Shown(text::kVolumeFrame), this), object_name::kVolumeFrame);
  VolumeLevelSlider = MakeSlider(VolumeFrame, object_name::kVolumeLevelSlider, 0, 100, 1, 5, 1, 0);
  MinLabel = Place(new QLabel(Shown(text::kMin), VolumeFrame), object_name::kMinLabel);
  MaxLabel = Place(new QLabel(Shown(text::kMax), VolumeFrame), object_name::kMaxLabel);

  // Lies below the client area: its sliders are reached only with the keyboard.
  SettingsFrame = Place(new Frame(Shown(text::kSettingsFrame), this), object_name::kSettingsFrame);
  VolumeSlider =
      MakeSlider(SettingsFrame, object_name::kVolumeSlider, 0, 10000, 5000, 10000, 10000, 10000);
  BalanceSlider =
      MakeSlider(SettingsFrame, object_name::kBalanceSlider, -10000, 10000, 1000, 2000, 2000, 0);
  SpeedSlider = MakeSlider(SettingsFrame, object_name::kSpeedSlider, 0, 100, 1, 2, 10, 50);
  SettingLabels[0] =
      Place(new QLabel(Shown(text::kVolume), SettingsFrame), object_name::kVolumeLabel);
  SettingLabels[1] =
      Place(new QLabel(Shown(text::kBalance), SettingsFrame), object_name::kBalanceLabel);
  SettingLabels[2] =
      Place(new QLabel(Shown(text::kSpeed), SettingsFrame), object_name::kSpeedLabel);
  // Each slider is named by its label, for screen readers (else by the frame's title).
  SettingLabels[0]->setBuddy(VolumeSlider);
  SettingLabels[1]->setBuddy(BalanceSlider);
  SettingLabels[2]->setBuddy(SpeedSlider);

  for (QWidget* w :
       {static_cast<QWidget*>(PlayModeFrame), static_cast<QWidget*>(SettingsFrame),
        static_cast<QWidget*>(VolumeFrame), static_cast<QWidget*>(RandomOption),
        static_cast<QWidget*>(InOrderOption), static_cast<QWidget*>(MinLabel),
        static_cast<QWidget*>(MaxLabel), static_cast<QWidget*>(SettingLabels[0]),
        static_cast<QWidget*>(SettingLabels[1]), static_cast<QWidget*>(SettingLabels[2])}) {
    w->setAutoFillBackground(true);
    // Buttons fill with the button colour by default; these take the window's, like the frames.
    w->setBackgroundRole(QPalette::Window);
  }
}

void MainWindow::SetTabOrder() {
  const QList<QWidget*> order = {
      FileList,       AddFilesButton,   AddFolderFilesButton, StartStopButton, ClearFilesButton,
      SamplesButton,  VolumeSlider,     BalanceSlider,        SpeedSlider,     PauseButton,
      PreviousButton, NextButton,       RandomOption,         InOrderOption,   VolumeLevelSlider,
      HelpButton,     AddFoldersButton, AddSubfoldersButton,  FolderList,      ClearFoldersButton};
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
  PlayListView->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::ConnectControls() {
  connect(StartStopButton, &QPushButton::clicked, this, &MainWindow::StartStop);
  connect(AddFolderFilesButton, &QPushButton::clicked, this, &MainWindow::AddFolderFiles);
  connect(SamplesButton, &QPushButton::clicked, this, &MainWindow::LoadSamples);
  connect(PauseButton, &QPushButton::clicked, this, &MainWindow::PauseResume);
  connect(AddFilesButton, &QPushButton::clicked, this, &MainWindow::AddFiles);
  connect(PreviousButton, &QPushButton::clicked, this, &MainWindow::Previous);
  connect(NextButton, &QPushButton::clicked, this, &MainWindow::Next);
  connect(HelpButton, &QPushButton::clicked, this, &MainWindow::ShowHelp);
  connect(ClearFoldersButton, &QPushButton::clicked, this, &MainWindow::ClearFolders);
  connect(ClearFilesButton, &QPushButton::clicked, this, &MainWindow::ClearFiles);
  connect(AddFoldersButton, &QPushButton::clicked, this, &MainWindow::AddFolders);
  connect(AddSubfoldersButton, &QPushButton::clicked, this, &MainWindow::AddSubfolders);
  connect(RandomOption, &QRadioButton::clicked, this, &MainWindow::RandomChosen);
  connect(InOrderOption, &QRadioButton::clicked, this, &MainWindow::InOrderChosen);
  connect(FileList, &ListView::Click, this, &MainWindow::FileListClicked);
  connect(FolderList, &ListView::DblClick, this, &MainWindow::FolderListDoubleClicked);
  connect(FolderList, &ListView::KeyDown, this, [this](int key) { FolderListKeyPressed(key); });
  ConnectListDrops();
  connect(VolumeLevelSlider, &QSlider::valueChanged, this, &MainWindow::VolumeLevelMoved);
  connect(VolumeSlider, &QSlider::valueChanged, this, &MainWindow::VolumeMoved);
  connect(BalanceSlider, &QSlider::valueChanged, this, &MainWindow::BalanceMoved);
  connect(SpeedSlider, &QSlider::valueChanged, this, &MainWindow::SpeedMoved);
  connect(&FirstTick, &QTimer::timeout, this, &MainWindow::OnFirstTick);
}

void MainWindow::SetMousePointer(int setting) {
  mousePointer_ = setting;
  switch (setting) {
    case kPointerBusy:
      setCursor(Qt::WaitCursor);
      break;
    case kPointerCustom:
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
