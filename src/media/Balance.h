#pragma once

#include <mutex>

#include "media/GstPtr.h"

namespace plinkora {

// The balance, applied by the chain's audiopanorama (see PlaybinBuild), which also makes mono
// sound stereo. Centred stereo leaves the samples as they are: the element then hands the buffers
// on untouched instead of multiplying every sample by one; mono always runs through it. The
// element does not decide that by itself, and a file that follows without a gap may have other
// channels than the one before: a probe on its input decides again as each stream's format
// passes, before the stream's first sample (handed on untouched, mono samples would be taken for
// stereo ones).
//
// Threads: the owner's thread calls Set; the probe runs on the streaming thread of the audio.
class Balance {
 public:
  explicit Balance(gst::ElementPtr panorama);
  ~Balance();
  Balance(const Balance&) = delete;
  Balance& operator=(const Balance&) = delete;

  // -1 only the left channel, 0 centred, 1 only the right.
  void Set(double position);

 private:
  static GstPadProbeReturn OnEvent(GstPad* pad, GstPadProbeInfo* info, gpointer self);
  void Decide();  // under lock_

  const gst::ElementPtr panorama_;
  const gst::PadPtr pad_;
  gulong probe_ = 0;
  std::mutex lock_;
  double position_ = 0;
  int channels_ = 0;  // of the stream coming in; 0 until its format is known
};

}  // namespace plinkora
