/*
 * A GStreamer element that, when one file follows another without a gap, holds the playing file's
 * end and the next file's start, then mixes them with equal-power gains. Chain and Event run on
 * the streaming thread and move the Crossfader through its phases: HoldingTail once a buffer nears
 * the file's end, HoldingHead when the next STREAM_START brings a handed-over fade, Mixing once
 * Decide fixes the fade's length, then Passing when the held end is used up. The owner queues one
 * fade per coming file through CrossfadeStage::HandOver, which is shared under lock_.
 * CrossfadeStage does nothing when ElementName fell back to identity.
 */
#include "media/Crossfade.h"

#include <gst/audio/audio.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace plinkora {

namespace {

// Owns one reference to a buffer or event: release() hands that reference to a push, and
// destruction drops it.
struct MiniObjectUnref {
  void operator()(GstMiniObject* object) const { gst_mini_object_unref(object); }
};
using Held = std::unique_ptr<GstMiniObject, MiniObjectUnref>;

// Takes over the caller's reference without adding one.
Held Hold(GstBuffer* buffer) {
  return Held(GST_MINI_OBJECT_CAST(buffer));
}
Held Hold(GstEvent* event) {
  return Held(GST_MINI_OBJECT_CAST(event));
}

// Mixes `length` frames of the end held (`old`) into `into`, from frame `at` of a fade of
// `fadeLength` frames, sample type T.
template <typename T>
void MixFrames(T* into, const T* old, long long frames, int channels, long long at,
               long long fadeLength) {
  // Gains are taken per frame at position at + f of the fade; `in` weights the next file's sample
  // in `into`, `out` the held one.
  for (long long f = 0; f < frames; ++f) {
    const FadeGains gains = EqualPowerGains(at + f, fadeLength);
    for (int c = 0; c < channels; ++c) {
      const long long i = f * channels + c;
      const double mixed =
          gains.in * static_cast<double>(into[i]) + gains.out * static_cast<double>(old[i]);
      if constexpr (std::is_floating_point_v<T>) {
        into[i] = static_cast<T>(mixed);
      } else {
        // Integers are rounded and clamped: with S16 samples 30000 and 20000 and both gains 0.7,
        // the mix is 35000, which is stored as 32767.
        into[i] = static_cast<T>(std::clamp(std::lround(mixed),
                                            static_cast<long>(std::numeric_limits<T>::min()),
                                            static_cast<long>(std::numeric_limits<T>::max())));
      }
    }
  }
}

// S24_32LE keeps each sample in 32 bits and is mixed as int32. Any other format is never held, so
// it passes without a crossfade.
bool Mixable(GstAudioFormat format) {
  switch (format) {
    case GST_AUDIO_FORMAT_S16LE:
    case GST_AUDIO_FORMAT_S32LE:
    case GST_AUDIO_FORMAT_S24_32LE:
    case GST_AUDIO_FORMAT_F32LE:
    case GST_AUDIO_FORMAT_F64LE:
      return true;
    default:
      return false;
  }
}

}  // namespace

// What the element does, on the streaming thread, with the owner's part under `lock_`.
class Crossfader {
 public:
  // segment_ stays a TIME segment until the first SEGMENT event replaces it.
  explicit Crossfader(GstPad* src) : src_(src) { gst_segment_init(&segment_, GST_FORMAT_TIME); }

  void SetChosen(std::function<double()> chosen) { chosen_ = std::move(chosen); }
  // Each entry belongs to one coming file. STREAM_START pops the front entry, so the fades pair
  // with the files in the order they were handed over.
  void HandOver(double seconds) {
    const std::lock_guard lock(lock_);
    handed_.push_back(seconds);
  }
  void Restart() {
    const std::lock_guard lock(lock_);
    handed_.clear();
  }

  GstFlowReturn Chain(GstPad* sink, GstBuffer* buffer);
  bool Event(GstPad* sink, GstEvent* event);
  // Everything held goes: a flush, or the stream stops.
  void Clear();

 private:
  enum class Phase {
    Passing,      // buffers go on as they come
    HoldingTail,  // the playing file's end is held, the next file awaited
    HoldingHead,  // the next file's start is held until the fade's length is known
    Mixing        // the next file's samples take in the held end
  };

  // Bytes divided by bytes per frame: a 4096-byte S16 stereo buffer (4 bytes per frame) is 1024
  // frames.
  long long Frames(GstBuffer* buffer) const {
    return static_cast<long long>(gst_buffer_get_size(buffer)) / GST_AUDIO_INFO_BPF(&info_);
  }
  // At 44100 Hz, 22050 frames are 0.5 s.
  double Seconds(long long frames) const {
    return static_cast<double>(frames) / GST_AUDIO_INFO_RATE(&info_);
  }
  // Seconds the next file fades in over: the file handed over first, else the one chosen.
  double ComingFade();
  // The playing file's length, in its stream's time; negative when unknown.
  gint64 Duration(GstPad* sink);
  GstFlowReturn Pass(GstBuffer* buffer);
  // Passes the first `frames` of the held end on as they are.
  GstFlowReturn PassHeld(long long frames);
  GstFlowReturn Mix(GstBuffer* buffer);
  // The next file's start is held: mixes once the fade's length can be told, or `now`.
  GstFlowReturn Decide(GstPad* sink, bool now);

  GstPad* const src_;
  std::function<double()> chosen_;
  std::mutex lock_;
  std::deque<double> handed_;  // under lock_: the fades of the files handed over, not started

  Phase phase_ = Phase::Passing;
  GstAudioInfo info_{};
  bool mixable_ = false;
  GstSegment segment_{};
  gint64 duration_ = -1;
  bool durationAsked_ = false;
  std::deque<Held> tail_;  // buffers of the playing file's end
  long long tailFrames_ = 0;
  std::vector<Held> head_;  // events and buffers of the next file's start, in order
  long long headFrames_ = 0;
  double joinFade_ = 0;  // the join under way: its chosen length
  long long fadeFrames_ = 0;
  long long fadeAt_ = 0;  // frames mixed so far
};

// chosen_ runs outside lock_, so the callback never holds up HandOver. The queue is checked again
// afterwards, and a fade handed over meanwhile wins.
double Crossfader::ComingFade() {
  {
    const std::lock_guard lock(lock_);
    if (!handed_.empty()) {
      return handed_.front();
    }
  }
  const double chosen = chosen_ ? chosen_() : 0.0;
  const std::lock_guard lock(lock_);
  return handed_.empty() ? chosen : handed_.front();  // handed over meanwhile
}

// The query runs only once per file (STREAM_START resets durationAsked_). A failure is kept as -1,
// so it is not asked again for every buffer.
gint64 Crossfader::Duration(GstPad* sink) {
  if (!durationAsked_) {
    durationAsked_ = true;
    gint64 duration = -1;
    duration_ = gst_pad_peer_query_duration(sink, GST_FORMAT_TIME, &duration) ? duration : -1;
  }
  return duration_;
}

// Held references are dropped here. handed_, info_, segment_ and joinFade_ are left as they are.
void Crossfader::Clear() {
  phase_ = Phase::Passing;
  tail_.clear();
  tailFrames_ = 0;
  head_.clear();
  headFrames_ = 0;
  fadeFrames_ = 0;
  fadeAt_ = 0;
}

GstFlowReturn Crossfader::Pass(GstBuffer* buffer) {
  return gst_pad_push(src_, buffer);
}

// Whole buffers go on as long as they fit. A buffer that straddles the count is split. Example:
// 1500 frames over held buffers of 1024 and 1024 frames pass the first whole, then 476 frames of
// the second, and 548 stay. The result is that of the last push.
GstFlowReturn Crossfader::PassHeld(long long frames) {
  GstFlowReturn result = GST_FLOW_OK;
  const gint bpf = GST_AUDIO_INFO_BPF(&info_);
  while (frames > 0 && !tail_.empty()) {
    GstBuffer* front = GST_BUFFER_CAST(tail_.front().get());
    const long long n = Frames(front);
    if (n <= frames) {
      frames -= n;
      tailFrames_ -= n;
      result = Pass(GST_BUFFER_CAST(tail_.front().release()));
      tail_.pop_front();
      continue;
    }
    // The truncate calls consume a reference each, so the remainder's call is given an extra one.
    GstBuffer* whole = GST_BUFFER_CAST(tail_.front().release());
    tail_.front() = Hold(gst_audio_buffer_truncate(gst_buffer_ref(whole), bpf, frames, -1));
    result = Pass(gst_audio_buffer_truncate(whole, bpf, 0, frames));
    tailFrames_ -= frames;
    frames = 0;
  }
  return result;
}

// Held frames are mixed into the start of the next file's buffer; frames past the held end stay
// unchanged. If the buffer cannot be mapped, it passes unmixed and the phase stays as it was.
GstFlowReturn Crossfader::Mix(GstBuffer* buffer) {
  buffer = gst_buffer_make_writable(buffer);
  GstMapInfo into;
  if (!gst_buffer_map(buffer, &into, GST_MAP_READWRITE)) {
    return Pass(buffer);
  }
  const gint bpf = GST_AUDIO_INFO_BPF(&info_);
  const int channels = GST_AUDIO_INFO_CHANNELS(&info_);
  long long done = 0;
  const long long frames = static_cast<long long>(into.size) / bpf;
  while (done < frames && !tail_.empty()) {
    GstBuffer* old = GST_BUFFER_CAST(tail_.front().get());
    GstMapInfo from;
    if (!gst_buffer_map(old, &from, GST_MAP_READ)) {
      break;
    }
    const long long oldFrames = static_cast<long long>(from.size) / bpf;
    const long long n = std::min(frames - done, oldFrames);
    guint8* at = into.data + done * bpf;
    switch (GST_AUDIO_INFO_FORMAT(&info_)) {
      case GST_AUDIO_FORMAT_S16LE:
        MixFrames(reinterpret_cast<std::int16_t*>(at),
                  reinterpret_cast<const std::int16_t*>(from.data), n, channels, fadeAt_,
                  fadeFrames_);
        break;
      case GST_AUDIO_FORMAT_S32LE:
      case GST_AUDIO_FORMAT_S24_32LE:
        MixFrames(reinterpret_cast<std::int32_t*>(at),
                  reinterpret_cast<const std::int32_t*>(from.data), n, channels, fadeAt_,
                  fadeFrames_);
        break;
      case GST_AUDIO_FORMAT_F32LE:
        MixFrames(reinterpret_cast<float*>(at), reinterpret_cast<const float*>(from.data), n,
                  channels, fadeAt_, fadeFrames_);
        break;
      // Besides the formats above, Mixable admits only F64LE.
      default:
        MixFrames(reinterpret_cast<double*>(at), reinterpret_cast<const double*>(from.data), n,
                  channels, fadeAt_, fadeFrames_);
        break;
    }
    gst_buffer_unmap(old, &from);
    done += n;
    fadeAt_ += n;
    tailFrames_ -= n;
    // A partly used held buffer keeps its place, cut to the frames from n onwards.
    if (n == oldFrames) {
      tail_.pop_front();
    } else {
      GstBuffer* whole = GST_BUFFER_CAST(tail_.front().release());
      tail_.front() = Hold(gst_audio_buffer_truncate(whole, bpf, n, -1));
    }
  }
  gst_buffer_unmap(buffer, &into);
  if (tail_.empty()) {
    phase_ = Phase::Passing;
  }
  return Pass(buffer);
}

// The fade is capped at half the next file's length. When the duration query gives no length,
// Decide waits until the head holds twice the tail: half the head is then at least the tail, and
// the tail already caps the fade, so the exact length no longer matters.
GstFlowReturn Crossfader::Decide(GstPad* sink, bool now) {
  // The next file's length, once its stream has told it; else what has come of it so far.
  double nextSeconds = -1;
  if (const gint64 length = Duration(sink); length > 0) {
    nextSeconds = static_cast<double>(length) / GST_SECOND;
  } else if (now || headFrames_ >= 2 * tailFrames_) {
    nextSeconds = Seconds(headFrames_);
  }
  if (nextSeconds < 0) {
    return GST_FLOW_OK;
  }
  // Example: joinFade_ 5 s, 4 s of tail held, next file 6 s: fade = min(5, 4, 3) = 3 s. At 44100
  // Hz that is 132300 frames, and 1 s of tail passes unmixed first.
  const double fade = std::min({joinFade_, Seconds(tailFrames_), nextSeconds / 2});
  fadeFrames_ = std::llround(fade * GST_AUDIO_INFO_RATE(&info_));
  fadeAt_ = 0;
  // The held frames before the fade go on first, so the tail's last fadeFrames_ line up with the
  // next file's first frames.
  GstFlowReturn result = PassHeld(tailFrames_ - fadeFrames_);
  phase_ = fadeFrames_ > 0 ? Phase::Mixing : Phase::Passing;
  // The held start is replayed in its own order. Mix may switch to Passing when the tail runs out,
  // and later buffers then pass unmixed.
  std::vector<Held> head = std::exchange(head_, {});
  headFrames_ = 0;
  for (Held& item : head) {
    GstMiniObject* object = item.release();
    if (GST_IS_BUFFER(object)) {
      GstBuffer* buffer = GST_BUFFER_CAST(object);
      result = phase_ == Phase::Mixing ? Mix(buffer) : Pass(buffer);
      continue;
    }
    GstEvent* event = GST_EVENT_CAST(object);
    // The segment is moved earlier by the fade's duration (3 s for the example above), so the next
    // file's running time starts where the mix begins. The seqnum is copied from the original
    // event.
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT && fadeFrames_ > 0) {
      // The next file's stream starts where the fade does.
      const GstSegment* original = nullptr;
      gst_event_parse_segment(event, &original);
      GstSegment earlier;
      gst_segment_copy_into(original, &earlier);
      gst_segment_offset_running_time(
          &earlier, GST_FORMAT_TIME,
          -gst_util_uint64_scale(fadeFrames_, GST_SECOND, GST_AUDIO_INFO_RATE(&info_)));
      GstEvent* moved = gst_event_new_segment(&earlier);
      gst_event_set_seqnum(moved, gst_event_get_seqnum(event));
      gst_event_unref(event);
      event = moved;
    }
    gst_pad_push_event(src_, event);
  }
  if (phase_ == Phase::Passing) {
    tail_.clear();
    tailFrames_ = 0;
  }
  return result;
}

// While holding, buffers are kept with their reference and OK is returned.
GstFlowReturn Crossfader::Chain(GstPad* sink, GstBuffer* buffer) {
  switch (phase_) {
    case Phase::HoldingTail:
      tailFrames_ += Frames(buffer);
      tail_.push_back(Hold(buffer));
      return GST_FLOW_OK;
    case Phase::HoldingHead:
      headFrames_ += Frames(buffer);
      head_.push_back(Hold(buffer));
      return Decide(sink, false);
    case Phase::Mixing:
      return Mix(buffer);
    case Phase::Passing:
      break;
  }
  // Formats that cannot be mixed, and buffers without a timestamp, never start a hold.
  if (!mixable_ || !GST_BUFFER_PTS_IS_VALID(buffer)) {
    return Pass(buffer);
  }
  // The duration is only queried when a fade is wanted.
  const double fade = ComingFade();
  const gint64 length = fade > 0 ? Duration(sink) : -1;
  if (length <= 0) {
    return Pass(buffer);
  }
  // The end is held from the fade's length (or half the file) before it.
  const auto hold = static_cast<gint64>(std::min(fade * GST_SECOND, length / 2.0));
  const guint64 at = gst_segment_to_stream_time(&segment_, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
  if (at == GST_CLOCK_TIME_NONE) {
    return Pass(buffer);
  }
  const auto start = static_cast<gint64>(at);
  const long long frames = Frames(buffer);
  const gint64 end = start + static_cast<gint64>(gst_util_uint64_scale(
                                 frames, GST_SECOND, GST_AUDIO_INFO_RATE(&info_)));
  if (end <= length - hold) {
    return Pass(buffer);
  }
  // Frames of this buffer before the hold begins. Example: length 180 s, hold 5 s, buffer starting
  // at 174.9 s, at 44100 Hz: 0.1 s, so 4410 frames pass and the rest is held.
  const long long before =
      std::clamp<long long>(gst_util_uint64_scale(std::max<gint64>(0, length - hold - start),
                                                  GST_AUDIO_INFO_RATE(&info_), GST_SECOND),
                            0, frames);
  GstFlowReturn result = GST_FLOW_OK;
  if (before > 0) {
    const gint bpf = GST_AUDIO_INFO_BPF(&info_);
    // The extra reference keeps `buffer` alive for the second truncate, which consumes it.
    result = Pass(gst_audio_buffer_truncate(gst_buffer_ref(buffer), bpf, 0, before));
    buffer = gst_audio_buffer_truncate(buffer, bpf, before, -1);
  }
  if (buffer != nullptr && gst_buffer_get_size(buffer) > 0) {
    tailFrames_ += Frames(buffer);
    tail_.push_back(Hold(buffer));
  } else if (buffer != nullptr) {
    gst_buffer_unref(buffer);
  }
  // From here on, every buffer of this file goes to tail_ in Chain.
  phase_ = Phase::HoldingTail;
  return result;
}

bool Crossfader::Event(GstPad* sink, GstEvent* event) {
  switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_STOP:
      Clear();
      break;
    // The front fade is popped even when no hold is under way, so it stays paired with the file
    // starting now.
    case GST_EVENT_STREAM_START: {
      double fade = 0;
      {
        const std::lock_guard lock(lock_);
        if (!handed_.empty()) {
          fade = handed_.front();
          handed_.pop_front();
        }
      }
      // A join still undecided when yet another file starts is decided with what has come of it.
      if (phase_ == Phase::HoldingHead) {
        Decide(sink, true);  // the file before was shorter than twice the fade
      } else if (phase_ == Phase::Mixing) {
        Clear();  // the file was shorter than it said: the rest of the fade goes
      }
      durationAsked_ = false;
      // The STREAM_START event itself is held first in head_, so it reaches downstream only after
      // the tail's unmixed frames.
      if (phase_ == Phase::HoldingTail && fade > 0 && !tail_.empty()) {
        phase_ = Phase::HoldingHead;
        joinFade_ = fade;
        head_.push_back(Hold(event));
        return true;
      }
      // No fade for this file: the held end plays out untouched.
      if (phase_ == Phase::HoldingTail) {
        PassHeld(tailFrames_);
        phase_ = Phase::Passing;
      }
      break;
    }
    case GST_EVENT_CAPS: {
      GstCaps* caps = nullptr;
      gst_event_parse_caps(event, &caps);
      GstAudioInfo info;
      if (gst_audio_info_from_caps(&info, caps)) {
        info_ = info;
        mixable_ = GST_AUDIO_INFO_LAYOUT(&info) == GST_AUDIO_LAYOUT_INTERLEAVED &&
                   Mixable(GST_AUDIO_INFO_FORMAT(&info));
      }
      break;
    }
    case GST_EVENT_SEGMENT: {
      const GstSegment* segment = nullptr;
      gst_event_parse_segment(event, &segment);
      gst_segment_copy_into(segment, &segment_);
      break;
    }
    case GST_EVENT_EOS:
      // Nothing follows: what is held plays as it was.
      if (phase_ == Phase::HoldingHead) {
        Decide(sink, true);
      }
      if (phase_ == Phase::HoldingTail) {
        PassHeld(tailFrames_);
      }
      Clear();
      break;
    default:
      break;
  }
  // While the head is held, every serialized event is kept in order with its buffers; events that
  // are not serialized go on at once.
  if (phase_ == Phase::HoldingHead && GST_EVENT_IS_SERIALIZED(event)) {
    head_.push_back(Hold(event));
    return true;
  }
  return gst_pad_event_default(sink, GST_OBJECT_PARENT(sink), event);
}

}  // namespace plinkora

// The element itself: two pads, and the Crossfader above behind them.
struct PlinkoraCrossfade {
  GstElement parent;
  GstPad* sink;
  GstPad* src;
  // GObject allocates the instance without running C++ constructors, so init builds this member
  // with construct_at and finalize destroys it with destroy_at.
  std::unique_ptr<plinkora::Crossfader> fader;  // made in place by the instance's init
};
struct PlinkoraCrossfadeClass {
  GstElementClass parent;
};

GType plinkora_crossfade_get_type();
G_DEFINE_TYPE(PlinkoraCrossfade, plinkora_crossfade, GST_TYPE_ELEMENT)

namespace {

GstStaticPadTemplate sinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("audio/x-raw"));
GstStaticPadTemplate srcTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS("audio/x-raw"));

// The pads' parent is the element itself, whose instance starts with the GstElement.
PlinkoraCrossfade* SelfOf(GstObject* parent) {
  return reinterpret_cast<PlinkoraCrossfade*>(parent);
}

GstFlowReturn OnChain(GstPad* pad, GstObject* parent, GstBuffer* buffer) {
  return SelfOf(parent)->fader->Chain(pad, buffer);
}

gboolean OnEvent(GstPad* pad, GstObject* parent, GstEvent* event) {
  return SelfOf(parent)->fader->Event(pad, event) ? TRUE : FALSE;
}

// The parent's change runs first and deactivates the pads when going from PAUSED to READY, so
// Clear then runs while no Chain is under way.
GstStateChangeReturn OnChangeState(GstElement* element, GstStateChange transition) {
  const GstStateChangeReturn result =
      GST_ELEMENT_CLASS(plinkora_crossfade_parent_class)->change_state(element, transition);
  if (transition == GST_STATE_CHANGE_PAUSED_TO_READY) {
    reinterpret_cast<PlinkoraCrossfade*>(element)->fader->Clear();
  }
  return result;
}

void OnFinalize(GObject* object) {
  std::destroy_at(&reinterpret_cast<PlinkoraCrossfade*>(object)->fader);
  G_OBJECT_CLASS(plinkora_crossfade_parent_class)->finalize(object);
}

}  // namespace

void plinkora_crossfade_class_init(PlinkoraCrossfadeClass* type) {
  GstElementClass* element = GST_ELEMENT_CLASS(type);
  G_OBJECT_CLASS(type)->finalize = OnFinalize;
  element->change_state = OnChangeState;
  gst_element_class_add_static_pad_template(element, &sinkTemplate);
  gst_element_class_add_static_pad_template(element, &srcTemplate);
  gst_element_class_set_static_metadata(element, "Crossfade", "Filter/Effect/Audio",
                                        "Fades one file into the next at gapless changes",
                                        "Plinkora");
}

// The sink proxies caps and allocation queries, and the src proxies caps, so the element passes
// the format through unchanged.
void plinkora_crossfade_init(PlinkoraCrossfade* self) {
  self->sink = gst_pad_new_from_static_template(&sinkTemplate, "sink");
  self->src = gst_pad_new_from_static_template(&srcTemplate, "src");
  gst_pad_set_chain_function(self->sink, OnChain);
  gst_pad_set_event_function(self->sink, OnEvent);
  GST_PAD_SET_PROXY_CAPS(self->sink);
  GST_PAD_SET_PROXY_ALLOCATION(self->sink);
  GST_PAD_SET_PROXY_CAPS(self->src);
  gst_element_add_pad(GST_ELEMENT(self), self->sink);
  gst_element_add_pad(GST_ELEMENT(self), self->src);
  std::construct_at(&self->fader, std::make_unique<plinkora::Crossfader>(self->src));
}

namespace plinkora {

namespace {
Crossfader& FaderOf(GstElement* element) {
  return *reinterpret_cast<PlinkoraCrossfade*>(element)->fader;
}
}  // namespace

// The type is registered once. If registration fails, "identity" is named instead, so the pipeline
// still builds, without crossfades.
const char* CrossfadeStage::ElementName() {
  static const bool registered = gst_element_register(nullptr, "plinkoracrossfade", GST_RANK_NONE,
                                                      plinkora_crossfade_get_type());
  return registered ? "plinkoracrossfade" : "identity";
}

CrossfadeStage::CrossfadeStage(gst::ElementPtr element, std::function<double()> chosen)
    : element_(std::move(element)) {
  // The element may be the identity fallback, so the type is checked before reaching a fader; on
  // identity these calls do nothing.
  if (G_TYPE_CHECK_INSTANCE_TYPE(element_.get(), plinkora_crossfade_get_type())) {
    FaderOf(element_.get()).SetChosen(std::move(chosen));
  }
}

CrossfadeStage::~CrossfadeStage() = default;

void CrossfadeStage::HandOver(double seconds) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(element_.get(), plinkora_crossfade_get_type())) {
    FaderOf(element_.get()).HandOver(seconds);
  }
}

void CrossfadeStage::Restart() {
  if (G_TYPE_CHECK_INSTANCE_TYPE(element_.get(), plinkora_crossfade_get_type())) {
    FaderOf(element_.get()).Restart();
  }
}

}  // namespace plinkora
