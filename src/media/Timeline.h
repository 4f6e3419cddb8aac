#pragma once

#include <gst/gst.h>

#include <optional>

namespace plinkora {

// Position and length of the open track, the way the media object promises them:
//   - the length is known from the moment the track begins, estimated from the stream's size and
//     bit rate where the stream gives none yet, and follows the stream's own figure later;
//   - once the stream has ended, the position is exactly the length until the next seek;
//   - while a seek (or a new preroll) settles, the position is its target;
//   - while the stream waits for its output, the position is where it stopped;
//   - a track that follows without a gap stands at 0 until the sink has played out the one before;
//   - while playing, the answers never run backwards.
// Between real queries, which cost far more than they tell (the sound server's clock, a walk
// through the pipeline), the position runs on at the current rate from the last place known: a
// query, or a moment the pipeline told of anyway (it started or stopped moving, a seek settled, a
// track followed). So the place heard is known at any moment without asking the pipeline, also
// when its sink, cut off from the sound server, can no longer tell (its clock then stands at
// whatever it was last asked).
//
// Owner's thread only. It queries the pipeline it is given, which it does not own.
class Timeline {
 public:
  explicit Timeline(GstElement* pipeline) : pipeline_(pipeline) {}

  // The length and the place of the same track in another pipeline, which this one takes over.
  void TakeOver(const Timeline& other);
  // A track begins at 0: its length is read, or estimated.
  void StartTrack();
  // The next track took over in the same stream, right after this one's last sample: it begins
  // at 0 once the sink has played out what is left of this one.
  void Follow(double rate);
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
  // The pipeline has settled where it was sent (or will never say so): it goes on from there.
  void Settled();
  // The stream stopped short (its output went away) and waits: the position stays `seconds`
  // until the next seek, or the pipeline has settled again.
  void Freeze(double seconds);
  bool Settling() const { return settling_; }
  // The pipeline was set to PLAYING (true) or PAUSED (false): the place reached is kept, from
  // the pipeline where it can tell.
  void Moving(bool moving, double rate);
  // The next read asks the pipeline.
  void Reanchor() { anchorQueried_ = false; }

  double Position(double rate);
  // The position without asking the pipeline: the last place known, run on by the clock.
  double Estimate(double rate) const;
  // Seconds from now until the sink should have played the track to its end at `rate`; none
  // while the stream stands still, has ended, or its length is unknown.
  std::optional<double> SecondsToEnd(double rate) const;
  double Duration();

 private:
  bool QueryDuration(double& seconds) const;
  double EstimateDuration() const;
  // Where the sound stands at `now` by the last place known; below 0 while a track that followed
  // is not yet heard. Needs an anchor.
  double Reached(gint64 now, double rate) const;
  void Anchor(double seconds, gint64 now, bool queried);
  // A real query; false when the pipeline cannot tell.
  bool Query(double& seconds) const;

  GstElement* const pipeline_;
  double duration_ = 0;
  gint64 durationQueriedAt_ = 0;    // monotonic microseconds
  bool lengthDirty_ = false;        // the stream said its length changed
  bool durationEstimated_ = false;  // from size and bit rate: the stream has not told it yet
  bool ended_ = false;              // end of stream (or an error) seen since the last seek
  bool settling_ = false;           // a seek is under way: the position is its target
  bool frozen_ = false;             // stopped short: the position is position_
  bool moving_ = false;             // the pipeline was last set to PLAYING
  gint64 settlingSince_ = 0;
  double position_ = 0;  // the last position answered (the target while settling)
  // The last place known: the sound stood at anchorPosition_ (below 0: so long before the track
  // is heard) at anchorTime_ (monotonic microseconds; 0: none), moving on from there if moving_.
  double anchorPosition_ = 0;
  gint64 anchorTime_ = 0;
  bool anchorQueried_ = false;  // the pipeline gave it; otherwise it was worked out
};

}  // namespace plinkora
