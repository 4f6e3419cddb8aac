/*
 * Checks three number readers. StrictNumber takes a whole text, blanks around it allowed, or
 * throws Failure. LeadingNumber reads the number the text starts with and gives 0 when none does.
 * RoundHalfEven sends an exact half to the even neighbour.
 */
#include <gtest/gtest.h>

#include "common/ErrorReport.h"
#include "common/NumberText.h"

namespace plinkora {
namespace {

TEST(StrictNumber, AcceptsNumbersWithBlanksAround) {
  EXPECT_EQ(StrictNumber("1"), 1.0);
  EXPECT_EQ(StrictNumber(" 0 "), 0.0);
  EXPECT_EQ(StrictNumber("1.0"), 1.0);
  EXPECT_EQ(StrictNumber("-3"), -3.0);
}

TEST(StrictNumber, RefusesWhatIsNoNumber) {
  for (const char* text : {"", "yes", "1x", "true", "nan", "inf"}) {
    EXPECT_THROW(StrictNumber(QString::fromLatin1(text)), Failure) << text;
  }
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks before the number are skipped and whatever follows it is dropped, so "1e2x" reads as
  // 100 and "abc" as 0.
  for (const Case& c : {Case{"75.6", 75.6}, Case{"50", 50}, Case{"  12 dB", 12}, Case{"abc", 0},
                        Case{"", 0}, Case{"-5", -5}, Case{".5", 0.5}, Case{"1e2x", 100}}) {
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(75.6), 76);
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
}

}  // namespace
}  // namespace plinkora
