#pragma once

#include <gst/gst.h>

#include <cstddef>
#include <functional>

#include "media/GstPtr.h"

namespace plinkora::bench {

// Captures the test bed's null sink's monitor in this process, 44.1 kHz stereo float, and hands
// each buffer on with the monotonic time (microseconds) at which it arrived: the time of its last
// frame. The capture has a server connection of its own, apart from the player's in the same
// process.
//
// Threads: `take` runs on the capture's streaming thread; the owner's thread calls the rest.
class MonitorCapture {
 public:
  static constexpr int kRate = 44100;
  using Take = std::function<void(gint64 arrival, const float* interleaved, size_t frames)>;

  explicit MonitorCapture(Take take) : take_(std::move(take)) {}
  ~MonitorCapture() { End(); }
  MonitorCapture(const MonitorCapture&) = delete;
  MonitorCapture& operator=(const MonitorCapture&) = delete;

  bool Start();
  // Stops capturing (also once the server went: the source has failed by then).
  void End();

 private:
  static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);

  Take take_;
  gst::ElementPtr pipeline_;
};

}  // namespace plinkora::bench
