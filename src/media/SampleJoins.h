#pragma once

#include <atomic>

#include "media/GstPtr.h"

namespace plinkora {

// Keeps the files that follow each other without a gap joined sample to sample at the sink.
//
// A decoder marks the first buffer of each file a discontinuity, and an audio sink places such a
// buffer by its time, as after a seek, rather than right after the last sample it was given. A
// file brought to another rate ends up to a sample away from where its time says it ends (its
// samples are whole at the new rate): the sink then left a sample of silence at the join, or
// wrote the next file's first sample over the last one, a faint click. Here the first buffer of
// each stream passes on unmarked, so that the sink joins it to the last sample, as it does with
// any buffer whose time is off by less than its alignment threshold (40 ms); farther off, the sink
// still goes by the time. After a seek the sink knows no last sample and goes by the time anyway.
//
// Threads: the probe runs on the streaming thread of the audio.
class SampleJoins {
 public:
  // `pad`: where the sound enters the sink, or right before it.
  explicit SampleJoins(gst::PadPtr pad);
  ~SampleJoins();
  SampleJoins(const SampleJoins&) = delete;
  SampleJoins& operator=(const SampleJoins&) = delete;

 private:
  static GstPadProbeReturn OnData(GstPad* pad, GstPadProbeInfo* info, gpointer self);

  const gst::PadPtr pad_;
  gulong probe_ = 0;
  std::atomic<bool> streamStarted_{false};  // no buffer has passed since the last stream start
};

}  // namespace plinkora
