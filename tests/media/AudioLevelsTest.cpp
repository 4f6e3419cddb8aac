#include <gtest/gtest.h>

#include <cmath>

#include "media/AudioLevels.h"

namespace plinkora {
namespace {

double Db(double gain) {
  return 20 * std::log10(gain);
}

TEST(AudioLevelsTest, VolumeIsAttenuationInHundredthsOfADecibel) {
  EXPECT_DOUBLE_EQ(GainOfVolume(0), 1.0);
  EXPECT_NEAR(Db(GainOfVolume(-600)), -6.0, 1e-9);
  EXPECT_NEAR(Db(GainOfVolume(-9999)), -99.99, 1e-9);
  EXPECT_EQ(GainOfVolume(-10000), 0.0);
  EXPECT_EQ(GainOfVolume(-20000), 0.0);
}

TEST(AudioLevelsTest, BalanceTurnsTheFarChannelDownByItsAmount) {
  // audiopanorama (simple) keeps the near channel and scales the far one by 1 - |panorama|.
  EXPECT_EQ(PanoramaOfBalance(0), 0.0);
  EXPECT_NEAR(Db(1 + PanoramaOfBalance(-600)), -6.0, 1e-9);  // right channel
  EXPECT_NEAR(Db(1 - PanoramaOfBalance(600)), -6.0, 1e-9);   // left channel
  EXPECT_EQ(PanoramaOfBalance(-10000), -1.0);
  EXPECT_EQ(PanoramaOfBalance(10000), 1.0);
}

}  // namespace
}  // namespace plinkora
