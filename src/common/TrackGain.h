#pragma once

namespace plinkora {

// The range of the gain a file plays at, in dB: the most that matched loudness raises a file and
// the least it lowers one to. The player's volume element gives no more than the ceiling.
inline constexpr double kLeastTrackGainDb = -60.0;
inline constexpr double kMostTrackGainDb = 20.0;

}  // namespace plinkora
