#include "media/Timeline.h"

#include <algorithm>

#include "media/GstPtr.h"

namespace plinkora {

namespace {

// Position and length may be asked for often (a remote control's progress, a caller waiting on a
// place); between them the figures run on from the last place known, and a real query at most
// once a second keeps them true.
constexpr gint64 kRequeryUs = G_USEC_PER_SEC;
// A seek settles in milliseconds; past this the pipeline is asked again, settled or not.
constexpr gint64 kSettleLimitUs = G_USEC_PER_SEC;
// A track that follows is heard after what the sink and the sound server hold of the one before:
// well under this, even behind the PulseAudio daemon's null sink (about 2 s).
constexpr double kLongestLeadSeconds = 3.0;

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
  anchorQueried_ = false;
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

// The sink plays what it holds of the track before first: the new track's place, now, is where
// the last one has got to less its length. A query would answer 0 meanwhile, which says nothing
// of when the new track is heard.
void Timeline::Follow(double rate) {
  const gint64 now = g_get_monotonic_time();
  double place = 0;
  if (!ended_ && !frozen_ && !settling_ && anchorTime_ != 0 && duration_ > 0) {
    place = std::clamp(Reached(now, rate) - duration_, -kLongestLeadSeconds, 0.0);
  }
  StartTrack();
  Anchor(place, now, false);
}

void Timeline::Rewind() {
  ended_ = false;
  settling_ = false;
  frozen_ = false;
  position_ = 0;
  anchorPosition_ = 0;
  anchorTime_ = 0;
  anchorQueried_ = false;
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
  anchorQueried_ = false;
}

void Timeline::Seeking(double seconds) {
  frozen_ = false;
  position_ = seconds;
  ended_ = duration_ > 0 && seconds >= duration_;
  settling_ = true;
  settlingSince_ = g_get_monotonic_time();
  anchorTime_ = 0;
  anchorQueried_ = false;
}

void Timeline::Settled() {
  settling_ = false;
  frozen_ = false;
  Anchor(position_, g_get_monotonic_time(), false);
}

void Timeline::Moving(bool moving, double rate) {
  if (moving == moving_) {
    return;
  }
  const gint64 now = g_get_monotonic_time();
  const bool placed = !ended_ && !frozen_ && !settling_ && anchorTime_ != 0;
  const double reached = placed ? Reached(now, rate) : position_;  // by the motion so far
  moving_ = moving;
  if (ended_ || frozen_ || settling_) {
    return;  // the place is set once it settles, or stays as it is
  }
  // The pipeline tells exactly where it starts or stopped, unless a track that followed is not
  // yet heard.
  double asked = 0;
  if (reached >= 0 && Query(asked)) {
    Anchor(asked, now, true);
  } else {
    Anchor(reached, now, false);
  }
}

double Timeline::Position(double rate) {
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
  if (anchorTime_ != 0) {
    const double p = Reached(now, rate);
    const bool fresh = anchorQueried_ && now - anchorTime_ < kRequeryUs;
    // The end itself comes only with end-of-stream; a track not yet heard stands at 0.
    if (p < 0 || (fresh && (duration_ <= 0 || p < duration_))) {
      const double shown = std::max(p, 0.0);
      position_ = moving_ ? std::max(position_, shown) : shown;
      return position_;
    }
  }
  double asked = 0;
  if (Query(asked)) {
    Anchor(asked, now, true);
    // While playing the answers never run backwards, whatever the two clocks make of it.
    position_ = moving_ ? std::max(position_, asked) : asked;
  }
  return position_;
}

double Timeline::Estimate(double rate) const {
  if (ended_) {
    return duration_;
  }
  if (frozen_ || settling_ || anchorTime_ == 0) {
    return position_;
  }
  double p = std::max(Reached(g_get_monotonic_time(), rate), 0.0);
  if (duration_ > 0) {
    p = std::min(p, duration_);
  }
  return moving_ ? std::max(position_, p) : p;
}

std::optional<double> Timeline::SecondsToEnd(double rate) const {
  if (ended_ || frozen_ || !moving_ || duration_ <= 0 || !(rate > 0)) {
    return std::nullopt;
  }
  const double at =
      settling_ || anchorTime_ == 0 ? position_ : Reached(g_get_monotonic_time(), rate);
  return std::max((duration_ - at) / rate, 0.0);
}

double Timeline::Reached(gint64 now, double rate) const {
  const double moved = moving_ ? Seconds((now - anchorTime_) * GST_USECOND) * rate : 0.0;
  return anchorPosition_ + moved;
}

void Timeline::Anchor(double seconds, gint64 now, bool queried) {
  anchorPosition_ = seconds;
  anchorTime_ = now;
  anchorQueried_ = queried;
}

bool Timeline::Query(double& seconds) const {
  gint64 p = 0;
  if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &p) || p < 0) {
    return false;
  }
  seconds = Seconds(p);
  return true;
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
