/*
 * Stands in for RandomSource with fractions a test lists in advance, handed out front first;
 * Reseed only counts, through an optional int the caller owns.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "playback/RandomSource.h"

namespace plinkora::test {

// Hands out the given fractions in turn and counts the reseeds.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<double> fractions, int* reseeds = nullptr)
      : fractions_(std::move(fractions)), reseeds_(reseeds) {}
  void Reseed() override {
    if (reseeds_) {
      ++*reseeds_;
    }
  }
  double NextFraction() override {
    // Running out records a test failure but returns 0 so the test can go on.
    if (fractions_.empty()) {
      ADD_FAILURE() << "more draws than scripted";
      return 0;
    }
    const double f = fractions_.front();
    fractions_.pop_front();
    return f;
  }

 private:
  std::deque<double> fractions_;
  int* reseeds_;
};

}  // namespace plinkora::test
