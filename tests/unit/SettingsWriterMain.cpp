// plk_settings_writer FILE SIZE: saves one large value after the other under "Big" in FILE for as
// long as it runs (until it is killed). It says "set N" before it saves value N and "saved N"
// once the file holds it.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "BigSetting.h"
#include "common/SettingsStore.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    std::fputs("usage: plk_settings_writer FILE SIZE\n", stderr);
    return 2;
  }
  plinkora::SettingsStore store(arguments[1]);
  const int size = arguments[2].toInt();
  for (int n = 1;; ++n) {
    std::printf("set %d\n", n);
    std::fflush(stdout);
    store.SaveSetting(QStringLiteral("Big"), plinkora::test::BigSetting(n, size));
    if (!store.Flush()) {
      std::fputs("plk_settings_writer: the write failed\n", stderr);
      return 1;
    }
    std::printf("saved %d\n", n);
    std::fflush(stdout);
  }
}
