#pragma once

#include <vector>

namespace plinkora {

// The transport steps a caller asked of a file while it was opening, to be done once it is open
// in the order they were asked (Play
// after a seek to the end starts again from 0; a seek to the end after Play lets it end).
// A plain value, kept and read by the media object on its thread.
struct OpenRequests {
  enum class Step { Play, Pause, Stop, Seek };
  struct Transport {
    Step step;
    double seconds = 0;  // Seek: the target as asked, not yet clamped to the length
    bool operator==(const Transport&) const = default;
  };

  // Appends a step; a step of the same kind as the last one replaces it, since doing both would
  // end where the later one does.
  void Ask(Step step, double seconds = 0);

  std::vector<Transport> steps;
};

}  // namespace plinkora
