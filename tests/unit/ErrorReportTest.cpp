/*
 * Tests that ErrorReportText puts the message, the location and the line number in place, and that
 * a Trap runs each step it is handed, catches what the step throws, shows exactly one "Application
 * Error" box for it and still runs the steps that follow.
 */
#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "common/ErrorReport.h"
#include "common/ProgramInfo.h"
#include "common/Wording.h"

namespace plinkora {
namespace {

TEST(ErrorReport, TextHasEveryPieceInItsPlace) {
  EXPECT_EQ(
      ErrorReportText("Type mismatch", Trap::WindowLocation(report_location::kStartTrack), 42),
      QStringLiteral("Type mismatch\r\nin Tessaloop2021/08/31.Form1.PlayTheFile at line "
                     "42\r\rPlease email screenshot of this message to ") +
          kSupportAddress);
}

TEST(ErrorReport, MainProceduresNameTheirModule) {
  EXPECT_EQ(Trap::ModuleLocation(report_location::kRebuild),
            "in Tessaloop2021/08/31.Main.CorrelateListviewsWrapper ");
}

TEST(Trap, AFailedStepIsReportedAndTheNextStepRuns) {
  test::FakeDialogs dialogs;
  Trap trap(dialogs, Trap::WindowLocation(report_location::kLoad));
  std::vector<int> ran;
  trap([&] { ran.push_back(1); });
  // The expected line must be the one holding the throwing step, so this declaration has to stay
  // directly above it.
  const int failingLine = __LINE__ + 1;
  trap([&] { throw Failure("Type mismatch"); });
  trap([&] { ran.push_back(3); });

  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(static_cast<int>(dialogs.shown[0].style), 48) << "the box with the exclamation icon";
  EXPECT_EQ(dialogs.shown[0].title, "Application Error");
  EXPECT_EQ(
      dialogs.shown[0].text,
      ErrorReportText("Type mismatch", Trap::WindowLocation(report_location::kLoad), failingLine));
}

TEST(Trap, AFailureDeepInACalledProcedureEndsThatCallOnly) {
  test::FakeDialogs dialogs;
  Trap trap(dialogs, Trap::WindowLocation(report_location::kLoadSamples));
  bool restOfCalleeRan = false;
  bool nextStepRan = false;
  auto callee = [&] {
    throw std::out_of_range("Subscript out of range");
    // Reached only if the throw did not end the callee.
    restOfCalleeRan = true;
  };
  trap(callee);
  trap([&] { nextStepRan = true; });
  EXPECT_FALSE(restOfCalleeRan);
  EXPECT_TRUE(nextStepRan);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // A standard exception's message leads the report just as a Failure's does.
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Subscript out of range\r\n"));
}

}  // namespace
}  // namespace plinkora
