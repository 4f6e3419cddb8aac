/*
 * Builds the main window: a fixed-size white window whose controls are created, named and placed
 * at absolute positions from the layout table. The constructor runs its steps in order (controls,
 * frames, tab order, connections), because each later step uses the control pointers the earlier
 * ones set. Controls are children of the window or of a frame, so Qt's parent chain owns them.
 * SetMousePointer keeps the stored pointer setting and the cursor shown in step.
 */
#include "app/Form1.h"

#include <QApplication>
#include <QGroupBox>

#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include "app/Frame.h"

#include "app/ListView.h"
#include "app/PushButton.h"
#include "app/Layout.h"
#include "common/ErrorReport.h"

namespace plinkora {

namespace {

const QString kListView1Tip = QStringLiteral(
    "Double-click item to play it. Move | line to right and out of window to reveal full names.");
const QString kListView2Tip = QStringLiteral(
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.");

// Names the control and puts it at its place of the layout table.
template <typename Widget>
Widget* Place(Widget* widget, const char* name) {
  // The same name serves as object name and as the key LocalRect looks up, so it must be an entry
  // of the layout table.
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(LocalRect(name));
  return widget;
}

// small and large are the arrow-key and page steps, tick the spacing of the marks below.
QSlider* MakeSlider(QWidget* parent, const char* name, int min, int max, int small, int large,
                    int tick, int value) {
  auto* slider = Place(new QSlider(Qt::Horizontal, parent), name);
  slider->setRange(min, max);
  slider->setSingleStep(small);
  slider->setPageStep(large);
  slider->setTickInterval(tick);
  slider->setTickPosition(QSlider::TicksBelow);
  // The value comes after the range: set first, a value such as 10000 would be clamped to
  // QSlider's default maximum of 99.
  slider->setValue(value);
  return slider;
}

}  // namespace

// Title, system menu, minimise and close, but no maximise button, matching the fixed size below.
Form1::Form1(Session& session, Form1Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      session_(session),
      dialogs_(session.dialogs()),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("Form1"));
  // With a fixed size no layout manager is used; every control gets an absolute geometry from
  // Place.
  setFixedSize(TwipsToPixels(kWindowWidthTwips), TwipsToPixels(kWindowHeightTwips));
  QFont font(QStringLiteral("Arial"), 9);
  font.setBold(true);
  setFont(font);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  // Once per spell of failed writes; the store keeps trying.
  connect(&session_.settings(), &SettingsStore::WriteFailed, this, [this] {
    dialogs_.MessageBox(SettingsNotSavedText(session_.settings().FileName()), kStyleExclamation);
  });

  BuildControls();
  BuildFrames();
  SetTabOrder();
  ConnectControls();
  ConnectSession();
  BuildWindowParts();
  BuildChoices();
  ConnectKeyboard();

  // Centred on the primary screen's free area; with no screen the window stays where Qt puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

Form1::~Form1() = default;

void Form1::BuildControls() {
  // Each list view is built on a session list, which it shows.
  ListView1 =
      Place(new ListView(session_.Files(), this), "ListView1");
  ListView1->setToolTip(kListView1Tip);
  PushButton5 = Place(new PushButton(QStringLiteral("Add MP3 File(s)"), this), "PushButton5");
  PushButton2 = Place(new PushButton(QStringLiteral("Add All MP3 File(s) In Folder"), this),
                      "PushButton2");
  PushButton11 = Place(new PushButton(QStringLiteral("Clear List"), this), "PushButton11");
  PushButton3 = Place(new PushButton(QStringLiteral("Load Sample/Example Files"), this),
                      "PushButton3");
  ListView3 =
      Place(new ListView(session_.Folders(), this), "ListView3");
  PushButton15 = Place(new PushButton(QStringLiteral("Add Folder(s)"), this), "PushButton15");
  PushButton21 = Place(new PushButton(QStringLiteral("Add All Subfolders In Folder"), this),
                       "PushButton21");
  PushButton10 = Place(new PushButton(QStringLiteral("Clear List"), this), "PushButton10");
  PushButton9 = Place(new PushButton(QStringLiteral("Help"), this), "PushButton9");
  PushButton1 = Place(new PushButton(QStringLiteral("Start Playing (Ctrl+Shift+X)"), this),
                      "PushButton1");
  PushButton4 = Place(new PushButton(QStringLiteral("Pause (Ctrl+Shift+C)"), this), "PushButton4");
  PushButton6 = Place(new PushButton(QStringLiteral("Previous MP3 (Ctrl+Shift+Z)"), this),
                      "PushButton6");
  PushButton7 = Place(new PushButton(QStringLiteral("Next MP3 (Ctrl+Shift+B)"), this),
                      "PushButton7");
  // ListView2 shows the play list but is created hidden; it is also kept out of the tab order
  // below.
  ListView2 =
      Place(new ListView(session_.PlayList(), this), "ListView2");
  ListView2->setToolTip(kListView2Tip);
  ListView2->setVisible(false);
}

void Form1::BuildFrames() {
  Frame1 = Place(new Frame(QStringLiteral("Random Option"), this), "Frame1");
  Option1 = Place(new QRadioButton(QStringLiteral("Play randomly"), Frame1), "Option1");
  Option2 = Place(new QRadioButton(QStringLiteral("Play in order"), Frame1), "Option2");

  Frame3 = Place(new Frame(QStringLiteral("Volume Control"), this), "Frame3");
  Slider1 = MakeSlider(Frame3, "Slider1", 0, 100, 1, 5, 1, 0);
  Label2 =
      Place(new QLabel(QStringLiteral("Min."), Frame3), "Label2");
  Label3 =
      Place(new QLabel(QStringLiteral("Max."), Frame3), "Label3");

  // Lies below the client area: its sliders are reached only with the keyboard.
  Frame2 = Place(new Frame(QStringLiteral("Settings"), this), "Frame2");
  // Volume_Scroll subtracts the maximum, so the session sees -10000..0: a handle at 7500 gives
  // -2500, the top gives 0.
  Volume = MakeSlider(Frame2, "Volume", 0, 10000, 5000, 10000,
                      10000, 10000);
  // Centred at 0; a page step of 2000 moves a tenth of the whole span.
  Balance = MakeSlider(Frame2, "Balance", -10000, 10000, 1000, 2000,
                       2000, 0);
  // Speed_Scroll divides by 50, so 50 gives 1.0, 100 gives 2.0 and 0 gives 0.0; ShowLevels
  // multiplies back and rounds.
  Speed = MakeSlider(Frame2, "Speed", 0, 100, 1, 2, 10, 50);
  Label1[0] = Place(new QLabel(QStringLiteral("Volume:"), Frame2), "Label1_0");
  Label1[1] = Place(new QLabel(QStringLiteral("Balance:"), Frame2), "Label1_1");
  Label1[2] = Place(new QLabel(QStringLiteral("Speed:"), Frame2), "Label1_2");
  // Each slider is named by its label, for screen readers (else by the frame's title).
  Label1[0]->setBuddy(Volume);
  Label1[1]->setBuddy(Balance);
  Label1[2]->setBuddy(Speed);

  for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                     static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Option1),
                     static_cast<QWidget*>(Option2), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label1[0]),
                     static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(Label1[2])}) {
    w->setAutoFillBackground(true);
    // Buttons fill with the button colour by default; these take the window's, like the frames.
    w->setBackgroundRole(QPalette::Window);
  }
}

void Form1::SetTabOrder() {
  // Tab follows this order, not the order of creation; its 20 entries cover every focusable
  // control but ListView2.
  const QList<QWidget*> order = {
      ListView1, PushButton5, PushButton2,  PushButton1,  PushButton11, PushButton3, Volume,
      Balance,   Speed,       PushButton4,  PushButton6,  PushButton7,  Option1,     Option2,
      Slider1,   PushButton9, PushButton15, PushButton21, ListView3,    PushButton10};
  // Each call puts the second widget right after the first, so the 19 calls chain the list into
  // one sequence.
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
  // Outside the chain and hidden; NoFocus also keeps a click from giving it focus.
  ListView2->setFocusPolicy(Qt::NoFocus);
}

// The sliders use valueChanged, so drags, clicks and keys all reach the session; ShowLevels blocks
// their signals while it sets them, so the session's own updates are not sent back to it.
void Form1::ConnectControls() {
  connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
  connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
  connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
  connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
  connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
  connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
  connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
  connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
  connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
  connect(PushButton11, &QPushButton::clicked, this, &Form1::PushButton11_Click);
  connect(PushButton15, &QPushButton::clicked, this, &Form1::PushButton15_Click);
  connect(PushButton21, &QPushButton::clicked, this, &Form1::PushButton21_Click);
  connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
  connect(ListView1, &ListView::Click, this, &Form1::ListView1_Click);
  connect(ListView3, &ListView::DblClick, this, &Form1::ListView3_DblClick);
  // ListView3 reports every key; ListView3_KeyDown acts only on Delete.
  connect(ListView3, &ListView::KeyDown, this, [this](int key) { ListView3_KeyDown(key); });
  ConnectListDrops();
  connect(Slider1, &QSlider::valueChanged, this, &Form1::Slider1_Change);
  connect(Volume, &QSlider::valueChanged, this, &Form1::Volume_Scroll);
  connect(Balance, &QSlider::valueChanged, this, &Form1::Balance_Scroll);
  connect(Speed, &QSlider::valueChanged, this, &Form1::Speed_Scroll);
  // Timer1 is a member, not a child widget; Timer1_Timer stops it on its first tick.
  connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

// Only 11 and 99 have a pointer of their own; any other value is still stored and shows the
// default pointer, and IsBusy is true only after a call with 11.
void Form1::SetMousePointer(int setting) {
  mousePointer_ = setting;
  switch (setting) {
    case kPointerBusy:
      setCursor(Qt::WaitCursor);
      break;
    case kPointerCustom:
      // 99 before a custom image has loaded falls back to the default pointer, while
      // MousePointer() still reports 99.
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
