#include <QDBusConnection>
#include <QStringList>

#include <gtest/gtest.h>

#include "hotkeys/MakeHotkeyBackend.h"

namespace plinkora {
namespace {

// Without an X11 display and without a portal the player runs without hotkeys and says once,
// briefly, how else to reach it.
TEST(HotkeyFactory, WithoutAnyBackendItSaysOnceHowToReachThePlayer) {
  struct Case {
    const char* name;
    bool wantsPortal;
  };
  for (const Case& c : {Case{"no display", false}, Case{"a portal that is not there", true}}) {
    SCOPED_TRACE(c.name);
    QStringList said;
    const auto backend = ChooseHotkeyBackend(
        {.x11 = nullptr, .wantsPortal = c.wantsPortal, .bus = QDBusConnection(QString())},
        [&](const QString& line) { said << line; });
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->IsAvailable());
    ASSERT_EQ(said.size(), 1);
    EXPECT_FALSE(said[0].contains('\n'));
    for (const char* option :
         {"plinkora --start-stop", "--pause", "--previous", "--next", "desktop shortcuts"}) {
      EXPECT_TRUE(said[0].contains(QLatin1String(option))) << option;
    }
  }
}

}  // namespace
}  // namespace plinkora
