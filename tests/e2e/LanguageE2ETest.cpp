// The real program in the desktop's language: LANGUAGE picks the words of its window (as a screen
// reader finds them) and of its command line, an unknown language gives English, and the settings
// it writes are the same in every language.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AccessibilityTree.h"
#include "AppProcess.h"

namespace plinkora::test {
namespace {

const QString kProgram = QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora");

struct LanguageCase {
  const char* language;  // LANGUAGE of the program
  const char* startButton;
  const char* fileList;      // the file list, named by its header
  const char* volumeSlider;  // the volume slider, named by its label
};

TEST(LanguageE2E, TheDesktopsLanguagePicksTheWindowsWordsAndTheSettingsStayTheSame) {
  if (!AppProcess::InTestbed()) {
    GTEST_SKIP() << "runs inside scripts/testbed";
  }
  const LanguageCase cases[] = {
      {"de", "Wiedergabe starten (Ctrl+Shift+X)", "MP3-Datei(en)", "Lautst.:"},
      {"fr", "Lancer la lecture (Ctrl+Shift+X)", "Fichiers MP3", "Vol.\u00a0:"},
      {"xx", "Start Playing (Ctrl+Shift+X)", "MP3 File(s)", "Volume:"},
  };
  QByteArray firstSettings;
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.language);
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString iniPath = AppProcess::SettingsFile(config.path());
    AppProcess app(kProgram, config.path());
    app.SetEnvironment(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.language));
    app.SetEnvironment(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    ASSERT_TRUE(app.Start()) << app.Log().toStdString();
    AccessibilityTree tree;
    ASSERT_TRUE(tree.Connect()) << "no accessibility bus in the test bed";
    const std::optional<AccessibilityTree::Node> root = tree.WaitForApplication(app.Pid());
    ASSERT_TRUE(root) << "the program did not join the accessibility bus";
    const std::vector<AccessibilityTree::Node> nodes = tree.Descendants(*root);
    const auto has = [&](const QStringList& roles, const char* name) {
      return HasObject(nodes, roles, QString::fromUtf8(name));
    };
    EXPECT_TRUE(has({"push button"}, c.startButton)) << Describe(nodes);
    EXPECT_TRUE(has({"tree table", "table", "tree", "list"}, c.fileList)) << Describe(nodes);
    EXPECT_TRUE(has({"slider"}, c.volumeSlider)) << Describe(nodes);

    EXPECT_EQ(app.Stop(), 0);
    QFile settings(iniPath);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "nothing saved";
    const QByteArray written = settings.readAll();
    if (firstSettings.isNull()) {
      firstSettings = written;
    } else {
      EXPECT_EQ(written.toStdString(), firstSettings.toStdString());
    }
  }
}

// --help and the command line's messages come in the language too.
TEST(LanguageE2E, TheCommandLineSpeaksTheDesktopsLanguage) {
  QTemporaryDir config;
  QProcess call;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  call.setProcessEnvironment(env);
  call.start(kProgram, {QStringLiteral("--help")});
  ASSERT_TRUE(call.waitForFinished(10000));
  const QString help = QString::fromUtf8(call.readAllStandardOutput());
  EXPECT_TRUE(
      help.contains(QRegularExpression(QStringLiteral("--help +diese Hilfe anzeigen und beenden"))))
      << help.toStdString();

  call.start(kProgram, {QStringLiteral("--next")});
  ASSERT_TRUE(call.waitForFinished(10000));
  EXPECT_NE(call.exitCode(), 0);
  const QString error = QString::fromUtf8(call.readAllStandardError());
  EXPECT_EQ(error, QStringLiteral("plinkora: Plinkora läuft nicht\n"));
}

}  // namespace
}  // namespace plinkora::test
