/*
 * Tests ApplySkinFrom, which looks for the skin file x/o.cjs under a folder and, only when that is
 * a file, drives a SkinEngine through loading, reading and writing the option bits,
 * application-wide styling, a repolish and the window, and gives the window and its grouped
 * controls the button face as background. A recording engine logs each call so the order can be
 * compared. The last test drives StyleSheetSkin directly to check when its sheet reaches the
 * application and when only the window.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "appearance/ApplySkin.h"
#include "appearance/SkinEngine.h"
#include "appearance/StyleSheetSkin.h"

namespace plinkora::test {
namespace {

// Records the engine calls in order.
class RecordingSkin : public SkinEngine {
 public:
  // Always reports success, so every later step runs whatever the file holds.
  bool LoadSkin(const QString& file, const QString& section) override {
    calls << QStringLiteral("LoadSkin(%1,%2)").arg(file, section);
    return true;
  }
  // Logged as a query so the test sees the bits are read before they are written.
  qint32 Options() const override {
    calls << QStringLiteral("Options?");
    return options;
  }
  void Options(qint32 bits) override {
    calls << QStringLiteral("Options=%1").arg(bits);
    options = bits;
  }
  // These two record ApplyToApplication and RepolishNow by number, with the flag printed as a
  // number.
  void ApplyToApplication(bool on) override { calls << QStringLiteral("5=%1").arg(on); }
  void RepolishNow(bool on) override { calls << QStringLiteral("10=%1").arg(on); }
  void ApplyWindow(QWidget& window) override {
    calls << QStringLiteral("ApplyWindow(%1)").arg(window.objectName());
  }

  // Starts at 0x40 with the low bit clear, so an expected write of 65 shows the low bit added and
  // 0x40 kept.
  qint32 options = 0x40;
  // Mutable so the const Options getter can log too.
  mutable QStringList calls;
};

// A window with one control of each kind the skin recolours, and two it leaves alone.
class SkinWindow : public ::testing::Test {
 protected:
  // The window is made white first, so a widget the skin touches shows a colour other than white.
  void SetUp() override {
    window.setObjectName("Form1");
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    frame = new QGroupBox(&window);
    option = new QRadioButton(frame);
    label = new QLabel(frame);
    button = new QPushButton(&window);
    // Only the folder is made; each test decides whether the skin file exists.
    QDir(temp.path()).mkpath("x");
  }

  QString SkinPath() const { return temp.filePath("x/o.cjs"); }
  void WriteSkin(const QByteArray& bytes) {
    QFile f(SkinPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QColor Background(QWidget* w) const { return w->palette().color(QPalette::Window); }
  QColor Face() const { return window.palette().color(QPalette::Button); }

  QTemporaryDir temp;
  QWidget window;
  QGroupBox* frame;
  QRadioButton* option;
  QLabel* label;
  QPushButton* button;
  RecordingSkin engine;
};

TEST_F(SkinWindow, WithoutASkinFileTheEngineHearsNothingAndAllStaysWhite) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"absent", [] {}},
      {"folder named o.cjs", [this] { QDir(temp.path()).mkpath("x/o.cjs"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    ApplySkinFrom(window, temp.path(), engine);
    EXPECT_TRUE(engine.calls.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(frame),
                       static_cast<QWidget*>(option), static_cast<QWidget*>(label)}) {
      EXPECT_EQ(Background(w), QColor(Qt::white)) << w->metaObject()->className();
    }
  }
}

TEST_F(SkinWindow, AnySkinFileGetsTheFiveStepsInOrderAndButtonFaceBackgrounds) {
  // The recording engine accepts any file, so all three contents must give the same calls.
  const QByteArray contents[] = {
      "",                                           // empty
      QByteArray("\xff\xfe\x00\x01garbage{{", 11),  // corrupt
      "QPushButton { color: red; }",                // a real sheet
  };
  // Guards the checks below: a white button face could not tell recoloured widgets from untouched
  // ones.
  ASSERT_NE(Face(), QColor(Qt::white));
  for (const QByteArray& content : contents) {
    SCOPED_TRACE(content.toStdString());
    engine.calls.clear();
    WriteSkin(content);
    ApplySkinFrom(window, temp.path(), engine);
    // The section is empty, hence the bare comma; 65 is 0x40 with the low bit set.
    EXPECT_EQ(engine.calls, (QStringList{"LoadSkin(" + SkinPath() + ",)", "Options?", "Options=65",
                                         "5=1", "10=1", "ApplyWindow(Form1)"}));
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(frame),
                       static_cast<QWidget*>(option), static_cast<QWidget*>(label)}) {
      EXPECT_EQ(Background(w), Face()) << w->metaObject()->className();
    }
    // WA_SetPalette is set only by an explicit setPalette, so false means the button was not
    // recoloured.
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetPalette)) << "push buttons keep their look";
  }
}

TEST_F(SkinWindow, OptionBitAlreadySetIsWrittenBackUnchanged) {
  engine.options = 0x41;
  WriteSkin("x");
  ApplySkinFrom(window, temp.path(), engine);
  EXPECT_TRUE(engine.calls.contains("Options=65"));
}

TEST(StyleSheetSkin, TheSheetReachesTheApplicationOnlyWhenUsable) {
  QTemporaryDir temp;
  const QString path = temp.filePath("o.cjs");
  const auto write = [&](const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  QWidget window;
  StyleSheetSkin skin;

  // This content makes LoadSkin fail, and nothing after it may set an application sheet.
  write(QByteArray("\x80\x81\x00zz", 5));
  EXPECT_FALSE(skin.LoadSkin(path, {}));
  skin.Options(SkinEngine::kSkinEnabled);
  skin.ApplyToApplication(true);
  skin.ApplyWindow(window);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());

  write("QLabel { color: red; }");
  EXPECT_TRUE(skin.LoadSkin(path, {}));
  skin.Options(0);
  skin.ApplyWindow(window);
  EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "styling is off without the option bit";
  // Application-wide styling is still on from the earlier call, so with the bit back the sheet
  // goes to the application.
  skin.Options(SkinEngine::kSkinEnabled);
  skin.ApplyWindow(window);
  EXPECT_EQ(qApp->styleSheet(), "QLabel { color: red; }");
  // Cleared so the checks below start from an empty application sheet.
  qApp->setStyleSheet({});

  // With application-wide styling off, the same sheet lands on the window alone.
  skin.ApplyToApplication(false);
  skin.ApplyWindow(window);
  EXPECT_EQ(window.styleSheet(), "QLabel { color: red; }");
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

}  // namespace
}  // namespace plinkora::test
