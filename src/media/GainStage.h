#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "media/GstPtr.h"

namespace plinkora {

// The gain of matched loudness, applied by a volume element of the audio chain (see
// PlaybinBuild): the open file's gain and, at each gapless change, the following file's, switched
// where that file's stream starts. The stream-start event travels with the samples (serialized),
// so a probe on the element's input that sets the new gain as the event passes puts the switch
// exactly between the last sample of one file and the first of the next. Nothing carries over
// from one file to the next (no ReplayGain tags are read here): a file handed over without a gain
// plays at 1.
//
// Gains are linear factors; at 1 the element passes the samples on untouched.
//
// Threads: the owner's thread calls Current, Restart, Update and Acknowledge; the hand-over's
// about-to-finish calls HandOver on a streaming thread; the probe runs on the streaming thread
// of the audio. They meet under one lock.
class GainStage {
 public:
  explicit GainStage(gst::ElementPtr volume);
  ~GainStage();
  GainStage(const GainStage&) = delete;
  GainStage& operator=(const GainStage&) = delete;

  // The gain of the file the owner has open, at once (set while it opens: in its first sound).
  void Current(double gain);
  // A file was handed over to follow those handed over before it: it plays at `gain` from its
  // first sample. Returns the ticket by which Update names it.
  std::uint64_t HandOver(double gain);
  // A new gain for a file handed over; nothing changes once its stream has started (a track keeps
  // its gain to its end).
  void Update(std::uint64_t ticket, double gain);
  // The owner has heard that the file handed over started: it is the open file now.
  void Acknowledge();
  // The pipeline prerolls afresh at the owner's open file (what was handed over is taken back):
  // its gain is that file's again.
  void Restart();

 private:
  static GstPadProbeReturn OnEvent(GstPad* pad, GstPadProbeInfo* info, gpointer self);
  void Apply(double gain);  // under lock_

  const gst::ElementPtr volume_;
  const gst::PadPtr pad_;
  gulong probe_ = 0;
  std::mutex lock_;
  struct Pending {
    std::uint64_t ticket;
    double gain;
  };

  double open_ = 1.0;            // the owner's open file's
  std::deque<Pending> pending_;  // handed over, in order, their streams not started yet
  std::uint64_t tickets_ = 0;
  std::deque<double> started_;  // switched to at stream starts the owner has not heard of yet
};

}  // namespace plinkora
