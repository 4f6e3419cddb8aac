#pragma once

#include <QString>

#include <atomic>
#include <optional>

#include <gst/gst.h>

#include "loudness/Measurement.h"

namespace plinkora {

// Measures one file at a time: decodes it with GStreamer as fast as the machine allows (no clock)
// and measures the EBU R128 integrated loudness (libebur128) and the true peak of its audio, and
// reads its ReplayGain tags. A file whose tags hold every gain and peak is not decoded further.
//
// Threads: Measure runs on the caller's thread, which waits for the decoding; the pipeline's own
// streaming threads come from `pool` (see IdlePriority.h), so that they run at the caller's
// priority rather than on GStreamer's shared threads.
class LoudnessMeter {
 public:
  // Takes a reference to the pool.
  explicit LoudnessMeter(GstTaskPool* pool);
  ~LoudnessMeter();
  LoudnessMeter(const LoudnessMeter&) = delete;
  LoudnessMeter& operator=(const LoudnessMeter&) = delete;

  // The file's measurement; one with `measured` false for a file that cannot be decoded. nullopt
  // when `stop` became true meanwhile.
  std::optional<Measurement> Measure(const QString& path, const std::atomic<bool>& stop);

 private:
  GstTaskPool* pool_;
};

}  // namespace plinkora
