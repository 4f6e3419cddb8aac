/*
 * Tests HotkeyDispatcher through Bind and Press. They check which handler runs when one id is
 * bound twice, that ids never bound do nothing, and that an exception from a handler reaches the
 * caller of Press without stopping later presses.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hotkeys/HotkeyDispatcher.h"

namespace plinkora {
namespace {

TEST(HotkeyDispatcher, RunsTheFirstBindingOfThePressedId) {
  HotkeyDispatcher dispatcher;
  std::vector<std::string> ran;
  dispatcher.Bind(7, [&] { ran.push_back("first 7"); });
  dispatcher.Bind(9, [&] { ran.push_back("9"); });
  // Binding 7 again does not replace the first handler: the expectation below shows that each
  // press of 7 runs only "first 7".
  dispatcher.Bind(7, [&] { ran.push_back("second 7"); });

  dispatcher.Press(7);
  dispatcher.Press(9);
  dispatcher.Press(7);
  EXPECT_EQ(ran, (std::vector<std::string>{"first 7", "9", "first 7"}));
}

TEST(HotkeyDispatcher, AnUnknownIdIsIgnored) {
  HotkeyDispatcher dispatcher;
  int runs = 0;
  dispatcher.Bind(7, [&] { ++runs; });
  dispatcher.Press(0);
  dispatcher.Press(8);
  EXPECT_EQ(runs, 0);
  dispatcher.Press(7);
  EXPECT_EQ(runs, 1);
}

TEST(HotkeyDispatcher, AHandlerThatThrowsDoesNotBlockLaterPresses) {
  HotkeyDispatcher dispatcher;
  int runs = 0;
  dispatcher.Bind(1, [] { throw std::runtime_error("broken"); });
  dispatcher.Bind(2, [&] { ++runs; });
  EXPECT_THROW(dispatcher.Press(1), std::runtime_error);
  dispatcher.Press(2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace plinkora
