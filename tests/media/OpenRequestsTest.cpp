// What is asked of a file while it opens is kept in the order that matters.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "media/OpenRequests.h"

namespace plinkora {
namespace {

using Step = OpenRequests::Step;
using Steps = std::vector<OpenRequests::Transport>;

TEST(OpenRequestsTest, StepsKeepTheirOrderAndARepeatedKindKeepsTheLastOne) {
  // Each pair is the steps asked and the steps kept. A repeat collapses only when it directly
  // follows its own kind: in the last case the second Play comes after a Seek and is kept.
  const std::pair<Steps, Steps> cases[] = {
      {{}, {}},
      {{{Step::Play}}, {{Step::Play}}},
      {{{Step::Seek, 1.0}, {Step::Play}}, {{Step::Seek, 1.0}, {Step::Play}}},
      {{{Step::Play}, {Step::Seek, 99}}, {{Step::Play}, {Step::Seek, 99}}},
      {{{Step::Seek, 1.0}, {Step::Seek, 2.0}, {Step::Play}}, {{Step::Seek, 2.0}, {Step::Play}}},
      {{{Step::Play}, {Step::Play}, {Step::Pause}, {Step::Pause}}, {{Step::Play}, {Step::Pause}}},
      {{{Step::Play}, {Step::Seek, 1.0}, {Step::Play}, {Step::Stop}},
       {{Step::Play}, {Step::Seek, 1.0}, {Step::Play}, {Step::Stop}}},
  };
  for (const auto& [asked, kept] : cases) {
    OpenRequests requests;
    for (const OpenRequests::Transport& step : asked) {
      // Ask takes a step and its seconds; for Play, Pause and Stop those seconds are whatever the
      // step was built with.
      requests.Ask(step.step, step.seconds);
    }
    // Whole steps are compared in order, seconds included.
    EXPECT_EQ(requests.steps, kept) << asked.size() << " steps asked";
  }
}

}  // namespace
}  // namespace plinkora
