#include "media/Timeline.h"

#include <algorithm>

#include "media/GstPtr.h"

namespace plinkora {

namespace {

// A player asks for position and length every tenth of a second; a real query once a second
// keeps the figures true.
constexpr gint64 kRequeryUs = G_USEC_PER_SEC;
// A seek settles in milliseconds; past this the pipeline is asked again, settled or not.
constexpr gint64 kSettleLimitUs = G_USEC_PER_SEC;

double Seconds(gint64 nanoseconds) {
  return static_cast<double>(nanoseconds) / GST_SECOND;
}

}  // namespace

void Timeline::TakeOver(const Timeline& other) {
  duration_ = other.duration_;
  durationQueriedAt_ = other.durationQueriedAt_;
  durationEstimated_ = other.durationEstimated_;
  lengthDirty_ = other.lengthDirty_;
  position_ = other.position_;
  ended_ = false;
  settling_ = false;
  frozen_ = false;
  anchorTime_ = 0;
}

void Timeline::StartTrack() {
  Rewind();
  durationEstimated_ = !QueryDuration(duration_);
  if (durationEstimated_) {
    duration_ = EstimateDuration();
  }
  durationQueriedAt_ = g_get_monotonic_time();
  lengthDirty_ = false;
}

void Timeline::Rewind() {
  ended_ = false;
  settling_ = false;
  frozen_ = false;
  position_ = 0;
  anchorTime_ = 0;
}

bool Timeline::End(bool readLength) {
  if (ended_) {
    return false;
  }
  if (readLength) {
    QueryDuration(duration_);
  }
  ended_ = true;
  settling_ = false;
  return true;
}

void Timeline::Freeze(double seconds) {
  position_ = seconds;
  frozen_ = true;
  settling_ = false;
  anchorTime_ = 0;
}

void Timeline::Seeking(double seconds) {
  frozen_ = false;
  position_ = seconds;
  ended_ = duration_ > 0 && seconds >= duration_;
  settling_ = true;
  settlingSince_ = g_get_monotonic_time();
  anchorTime_ = 0;
}

double Timeline::Position(bool playing, double rate) {
  if (ended_) {
    return duration_;
  }
  if (frozen_) {
    return position_;
  }
  const gint64 now = g_get_monotonic_time();
  if (settling_) {
    if (now - settlingSince_ < kSettleLimitUs) {
      return position_;
    }
    settling_ = false;
  }
  if (anchorTime_ != 0 && now - anchorTime_ < kRequeryUs) {
    const double moved = playing ? Seconds((now - anchorTime_) * GST_USECOND) * rate : 0.0;
    const double p = anchorPosition_ + moved;
    if (duration_ <= 0 || p < duration_) {  // the end itself comes only with end-of-stream
      position_ = playing ? std::max(position_, p) : p;
      return position_;
    }
  }
  gint64 p = 0;
  if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &p) && p >= 0) {
    anchorPosition_ = Seconds(p);
    anchorTime_ = now;
    // While playing the answers never run backwards, whatever the two clocks make of it.
    position_ = playing ? std::max(position_, anchorPosition_) : anchorPosition_;
  }
  return position_;
}

double Timeline::Estimate(bool playing, double rate) const {
  if (ended_) {
    return duration_;
  }
  if (frozen_ || settling_ || anchorTime_ == 0) {
    return position_;
  }
  const gint64 now = g_get_monotonic_time();
  double p = anchorPosition_ + (playing ? Seconds((now - anchorTime_) * GST_USECOND) * rate : 0.0);
  if (duration_ > 0) {
    p = std::min(p, duration_);
  }
  return playing ? std::max(position_, p) : p;
}

double Timeline::Duration() {
  const gint64 now = g_get_monotonic_time();
  if (!ended_ && (lengthDirty_ || (durationEstimated_ && now - durationQueriedAt_ >= kRequeryUs))) {
    // The stream's own figure replaces the estimate as soon as it has one and follows the stream's
    // news of a change; after the end the length stays as it was when the end came, so that
    // Position equals it.
    lengthDirty_ = false;
    durationQueriedAt_ = now;
    if (QueryDuration(duration_)) {
      durationEstimated_ = false;
    }
  }
  return duration_;
}

bool Timeline::QueryDuration(double& seconds) const {
  gint64 d = 0;
  if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &d) || d <= 0) {
    return false;
  }
  seconds = Seconds(d);
  return true;
}

// MP3s without a length header give no duration until some way into the stream: until then the
// length is the stream's size over its bit rate.
double Timeline::EstimateDuration() const {
  gint64 bytes = 0;
  if (!gst_element_query_duration(pipeline_, GST_FORMAT_BYTES, &bytes) || bytes <= 0) {
    return 0;
  }
  GstTagList* raw = nullptr;
  g_signal_emit_by_name(pipeline_, "get-audio-tags", 0, &raw);
  gst::TagListPtr tags(raw);
  guint bitrate = 0;
  if (!tags || (!gst_tag_list_get_uint(tags.get(), GST_TAG_NOMINAL_BITRATE, &bitrate) &&
                !gst_tag_list_get_uint(tags.get(), GST_TAG_BITRATE, &bitrate))) {
    return 0;
  }
  return bitrate == 0 ? 0 : static_cast<double>(bytes) * 8.0 / bitrate;
}

}  // namespace plinkora
