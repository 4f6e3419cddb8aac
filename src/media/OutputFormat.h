#pragma once

#include <atomic>

#include "media/GstPtr.h"

namespace plinkora {

// The format the sound output keeps while a pipeline streams: the first stream's rate, channels
// and sample format, set on a capsfilter right before the sink as that stream's format passes
// (see PlaybinBuild). A file of another format that follows without a gap is then converted to it
// ahead of the filter, and the sink never changes its format in the middle of the sound: a sound
// server's sink would drain and open its stream afresh there, heard as a silence of up to 150 ms at
// the join. Where the formats match, the converters hand the buffers on untouched.
//
// A file of another rate is resampled whole, from its own first sample to its last: audioresample
// drains its filter when a stream starts and starts the next one afresh, so nothing of one file
// leaks into the other. It keeps whole samples at the new rate, so such a file comes out short by
// less than about a sample (20 microseconds); SampleJoins has the sink join the next file right
// after it all the same.
//
// Threads: the probe runs on the streaming thread; the owner calls Reset while nothing streams.
class OutputFormat {
 public:
  explicit OutputFormat(gst::ElementPtr filter);
  ~OutputFormat();
  OutputFormat(const OutputFormat&) = delete;
  OutputFormat& operator=(const OutputFormat&) = delete;

  // The pipeline is about to preroll afresh from NULL or READY, where the sink has let go of its
  // stream: its first stream sets the format again, so that a file plays in its own format
  // whenever that costs no gap.
  void Reset();

 private:
  static GstPadProbeReturn OnEvent(GstPad* pad, GstPadProbeInfo* info, gpointer self);

  const gst::ElementPtr filter_;
  const gst::PadPtr pad_;
  gulong probe_ = 0;
  std::atomic<bool> kept_{false};  // the filter holds a format
};

}  // namespace plinkora
