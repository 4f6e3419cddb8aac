// Which gain a file gets: tags before our measurement, the reference level, the peak ceiling,
// an album's shared gain, the fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "loudness/GainChoice.h"
#include "loudness/Measurement.h"

namespace plinkora {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double Linear(double db) {
  return std::pow(10.0, db / 20.0);
}

Measurement Measured(double lufs, double peakDb, double seconds = 100) {
  Measurement m;
  m.measured = true;
  m.loudness = lufs;
  m.truePeak = Linear(peakDb);
  m.seconds = seconds;
  return m;
}

Measurement Tagged(double trackGain, double trackPeak, double albumGain = kNone,
                   double albumPeak = kNone) {
  Measurement m;
  m.tags = {trackGain, trackPeak, albumGain, albumPeak};
  return m;
}

TEST(GainChoiceTest, TrackGain) {
  const struct {
    const char* name;
    Measurement file;
    std::optional<double> gain;
  } cases[] = {
      {"quiet file raised to the reference", Measured(-30, -20), 12.0},
      {"loud file lowered to the reference", Measured(-8, -0.5), -10.0},
      {"raised only as far as the peak allows", Measured(-30, -6), 5.0},
      {"a peak above full scale lowers it", Measured(-17, 1.0), -2.0},
      {"never more than +20 dB", Measured(-50, -40), 20.0},
      {"the tag wins over the measurement",
       [] {
         Measurement m = Measured(-30, -20);
         m.tags.trackGain = -3.0;
         return m;
       }(),
       -3.0},
      {"the tag's peak limits the tag's gain", Tagged(6.0, Linear(-4)), 3.0},
      {"a tag without a peak takes the measured one",
       [] {
         Measurement m = Measured(-30, -5);
         m.tags.trackGain = 8.0;
         return m;
       }(),
       4.0},
      {"silence gives nothing", Measured(-std::numeric_limits<double>::infinity(), -90), {}},
      {"nothing known gives nothing", Measurement{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> gain = TrackGain(c.file);
    ASSERT_EQ(gain.has_value(), c.gain.has_value());
    if (gain) {
      EXPECT_NEAR(*gain, *c.gain, 1e-9);
    }
  }
}

TEST(GainChoiceTest, AnAlbumSharesOneGainAndKeepsItsDifferences) {
  // Two tracks of equal length 10 LU apart: together about 2.6 LU below the louder one.
  const std::vector<Measurement> folder{Measured(-12, -3), Measured(-22, -13)};
  const double together = 10 * std::log10((std::pow(10, -1.2) + std::pow(10, -2.2)) / 2);
  for (const Measurement& track : folder) {
    const std::optional<double> gain = AlbumGain(track, folder);
    ASSERT_TRUE(gain);
    EXPECT_NEAR(*gain, -18 - together, 1e-9);
  }
  // The loudest peak of the album limits the gain of every track.
  const std::vector<Measurement> peaky{Measured(-30, -2, 10), Measured(-30, -20, 10)};
  EXPECT_NEAR(*AlbumGain(peaky[1], peaky), 1.0, 1e-9);
  // Longer tracks weigh more: by energy and length, not the mean of the two levels.
  const std::vector<Measurement> uneven{Measured(-20, -10, 300), Measured(-10, -10, 1)};
  EXPECT_NEAR(*AlbumGain(uneven[0], uneven), -18 - 10 * std::log10(3.1 / 301), 1e-9);
}

TEST(GainChoiceTest, AnAlbumTagWins) {
  const Measurement tagged = Tagged(-1.0, 0.5, -4.0, Linear(-2));
  const std::vector<Measurement> folder{tagged, Measured(-30, -20)};
  EXPECT_NEAR(*AlbumGain(tagged, folder), -4.0, 1e-9);
  EXPECT_NEAR(*AlbumGain(Tagged(-1.0, 0.5, 3.0, Linear(-2)), folder), 1.0, 1e-9) << "peak";
  // A folder of nothing measured falls back on the track's own gain.
  EXPECT_NEAR(*AlbumGain(Tagged(-1.0, 0.5), std::vector<Measurement>{Tagged(-1.0, 0.5)}), -1.0,
              1e-9);
}

TEST(GainChoiceTest, TheFallbackIsTheMedianNeverAboveZero) {
  GainTally tally;
  EXPECT_EQ(tally.Fallback(), 0.0) << "nothing known";
  for (double gain : {-9.0, -3.0, -4.0, 5.0, -6.0}) {
    tally.Add(gain);
  }
  EXPECT_NEAR(tally.Fallback(), -4.0, 1e-9);
  tally.Clear();
  for (double gain : {2.0, 6.5, 12.0}) {
    tally.Add(gain);
  }
  EXPECT_EQ(tally.Fallback(), 0.0) << "the unknown file's peak might clip";
}

}  // namespace
// An Opus file's gain comments: Q7.8 dB towards -23 LUFS, read as dB towards -18 LUFS.
TEST(GainChoiceTest, OpusGainCommentsReadAsReplayGain) {
  const struct {
    const char* comment;
    double gain;  // NaN: not read
  } cases[] = {
      {"R128_TRACK_GAIN=0", 5.0},     {"R128_TRACK_GAIN=-1280", 0.0},
      {"r128_track_gain=+256", 6.0},  {"R128_TRACK_GAIN=-32768", -123.0},
      {"R128_TRACK_GAIN=32768", NAN}, {"R128_TRACK_GAIN=-3.5", NAN},
      {"R128_TRACK_GAIN=", NAN},      {"R128_TRACK_GAIN", NAN},
      {"R128_ALBUM_GAIN=0", NAN},     {"R128_TRACK_GAINS=0", NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    const double gain = R128Gain(c.comment, "R128_TRACK_GAIN");
    if (std::isnan(c.gain)) {
      EXPECT_TRUE(std::isnan(gain)) << gain;
    } else {
      EXPECT_DOUBLE_EQ(gain, c.gain);
    }
  }
}

}  // namespace plinkora
