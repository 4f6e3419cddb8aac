/*
 * Checks that ShutdownTriggers turns each ending signal into one call of its callback, made later
 * from the Qt event loop, and that only one instance may exist at a time while the signal handling
 * in place before it returns afterwards.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include "program/ShutdownTriggers.h"

namespace plinkora::test {
namespace {

TEST(ShutdownTriggers, EachEndingSignalRunsTheShutDownFromTheEventLoop) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    int runs = 0;
    ShutdownTriggers triggers([&runs] { ++runs; });
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(runs, 0) << "nothing runs inside the signal handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 5000));
  }
}

TEST(ShutdownTriggers, OnlyOneListensAtATimeAndTheOldHandlingComesBack) {
  static volatile std::sig_atomic_t seen = 0;
  const auto previous = std::signal(SIGHUP, [](int) { seen = 1; });
  {
    ShutdownTriggers first([] {});
    EXPECT_THROW(ShutdownTriggers second([] {}), std::logic_error);
  }
  // Raised only after first is destroyed, so seen being set proves the earlier handler was put
  // back.
  std::raise(SIGHUP);
  EXPECT_EQ(seen, 1);
  std::signal(SIGHUP, previous);
}

}  // namespace
}  // namespace plinkora::test
