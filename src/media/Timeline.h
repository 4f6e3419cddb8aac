#pragma once

#include <gst/gst.h>

namespace plinkora {

// Position and length of the open track, the way the media object promises them:
//   - the length is known from the moment the track begins, estimated from the stream's size and
//     bit rate where the stream gives none yet, and follows the stream's own figure later;
//   - once the stream has ended, the position is exactly the length until the next seek;
//   - while a seek (or a new preroll) settles, the position is its target;
//   - while the stream waits for its output, the position is where it stopped;
//   - while playing, the answers never run backwards.
// Between real queries, which cost far more than they tell (the sound server's clock, a walk
// through the pipeline), the position runs on from the last one at the current rate.
//
// Owner's thread only. It queries the pipeline it is given, which it does not own.
class Timeline {
 public:
  explicit Timeline(GstElement* pipeline) : pipeline_(pipeline) {}

  // The length and the place of the same track in another pipeline, which this one takes over.
  void TakeOver(const Timeline& other);
  // A track begins at 0: its length is read, or estimated.
  void StartTrack();
  // Back to the start of the same track, not ended (the pipeline is being rebuilt).
  void Rewind();
  // The stream said its length changed.
  void LengthChanged() { lengthDirty_ = true; }
  // The stream ended or stopped at an error: from now on the position is the length, which keeps
  // the figure the stream gives now when `readLength`. False when it had already ended.
  bool End(bool readLength);
  bool Ended() const { return ended_; }
  // A flushing seek to `seconds` is under way; a target at or past the length is the end.
  void Seeking(double seconds);
  // The pipeline has settled where it was sent (or will never say so).
  void Settled() {
    settling_ = false;
    frozen_ = false;
  }
  // The stream stopped short (its output went away) and waits: the position stays `seconds`
  // until the next seek, or the pipeline has settled again.
  void Freeze(double seconds);
  bool Settling() const { return settling_; }
  // The pipeline started or stopped moving: the next read asks it.
  void Reanchor() { anchorTime_ = 0; }

  double Position(bool playing, double rate);
  // The position without asking the pipeline: the last one it gave, run on by the clock.
  double Estimate(bool playing, double rate) const;
  double Duration();

 private:
  bool QueryDuration(double& seconds) const;
  double EstimateDuration() const;

  GstElement* const pipeline_;
  double duration_ = 0;
  gint64 durationQueriedAt_ = 0;    // monotonic microseconds
  bool lengthDirty_ = false;        // the stream said its length changed
  bool durationEstimated_ = false;  // from size and bit rate: the stream has not told it yet
  bool ended_ = false;              // end of stream (or an error) seen since the last seek
  bool settling_ = false;           // a seek is under way: the position is its target
  bool frozen_ = false;             // stopped short: the position is position_
  gint64 settlingSince_ = 0;
  double position_ = 0;        // the last position answered (the target while settling)
  double anchorPosition_ = 0;  // the last position the pipeline gave, and when (0: none)
  gint64 anchorTime_ = 0;
};

}  // namespace plinkora
