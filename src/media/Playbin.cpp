#include "media/Playbin.h"

#include <cmath>
#include <mutex>

#include "media/PlaybinBuild.h"
#include "media/ReadAhead.h"

namespace plinkora {

// Closed when the Playbin goes: a preroll start still waiting on the pool then does nothing, and
// one under way is waited for.
struct Playbin::PrerollGate {
  std::mutex lock;
  bool closed = false;
};

Playbin::Playbin(gst::ElementPtr pipeline)
    : pipeline_(std::move(pipeline)),
      gate_(std::make_shared<PrerollGate>()),
      timeline_(pipeline_.get()) {}

std::unique_ptr<Playbin> Playbin::Make(const QString& path, const MediaSinks& sinks, WId window,
                                       Wake wake) {
  if (!IsFile(path)) {
    return nullptr;
  }
  ReadAhead(path);  // the rest of it is read from memory, however busy the disk gets
  PlaybinParts parts = BuildPlaybin(path, sinks);
  if (!parts.pipeline) {
    return nullptr;
  }
  std::unique_ptr<Playbin> graph(new Playbin(std::move(parts.pipeline)));
  graph->uri_ = FileUri(path);
  if (parts.panorama) {
    graph->balance_ = std::make_unique<Balance>(std::move(parts.panorama));
  }
  graph->tempo_ = std::move(parts.tempo);
  graph->inbox_ = std::make_unique<BusInbox>(graph->pipeline_.get(), window, std::move(wake));
  graph->trackGain_ = std::make_unique<GainStage>(std::move(parts.loudness));
  graph->sampleJoins_ = std::make_unique<SampleJoins>(
      gst::PadPtr(gst_element_get_static_pad(parts.format.get(), "src")));
  graph->outputFormat_ = std::make_unique<OutputFormat>(std::move(parts.format));
  graph->handover_.Attach(graph->pipeline_.get(), *graph->trackGain_);
  return graph;
}

Playbin::~Playbin() {
  handover_.Release();
  {
    const std::lock_guard lock(gate_->lock);
    gate_->closed = true;
  }
  TakeDown();
}

void Playbin::TakeDown() {
  gst_element_set_state(pipeline_.get(), GST_STATE_READY);
  gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
}

void Playbin::Orphan() {
  inbox_->Silence();
  handover_.Release();
}

void Playbin::Preroll() {
  if (!opened_ && !prerolling_ && !broken_) {
    StartPreroll();
  }
}

// Its end comes as an ASYNC_DONE whose sequence number is newer than any taken before.
void Playbin::StartPreroll() {
  prerollFrom_ = gst_util_seqnum_next();
  prerolling_ = true;
  started_ = false;
  trackGain_->Restart();
  outputFormat_->Reset();
  gst_element_call_async(
      pipeline_.get(), &Playbin::PrerollOnPool, new std::shared_ptr<PrerollGate>(gate_),
      [](gpointer gate) { delete static_cast<std::shared_ptr<PrerollGate>*>(gate); });
}

// On a thread of GStreamer's pool. Whatever the outcome, the owner hears it through the inbox.
void Playbin::PrerollOnPool(GstElement* pipeline, gpointer gate) {
  PrerollGate& open = **static_cast<std::shared_ptr<PrerollGate>*>(gate);
  const std::lock_guard lock(open.lock);
  if (open.closed) {
    return;
  }
  switch (gst_element_set_state(pipeline, GST_STATE_PAUSED)) {
    case GST_STATE_CHANGE_FAILURE: {
      // Usually the element that refused has said why already; this one says it in any case.
      gst::ErrorPtr error(g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_STATE_CHANGE, ""));
      gst_element_post_message(pipeline,
                               gst_message_new_error(GST_OBJECT(pipeline), error.get(), nullptr));
      break;
    }
    case GST_STATE_CHANGE_ASYNC:
      break;
    default:
      // Done at once, so no ASYNC_DONE will come: the owner hears it the same way all the same.
      gst_element_post_message(
          pipeline, gst_message_new_async_done(GST_OBJECT(pipeline), GST_CLOCK_TIME_NONE));
      break;
  }
}

// After an error the pipeline is rebuilt from the start of the file; what is asked meanwhile is
// done once it has prerolled.
void Playbin::Reload() {
  handover_.Release();
  handover_.Close();
  TakeDown();
  g_object_set(pipeline_.get(), "uri", uri_.c_str(), nullptr);
  broken_ = false;
  playing_ = false;
  endOwed_ = false;
  reloadTarget_ = 0;
  stale_ = rate_ != 1.0;
  timeline_.Moving(false, rate_);
  timeline_.Seeking(0);
  StartPreroll();
}

// The open file prerolled afresh in place of a seek, then sent to `seconds`, playing as it was.
// READY keeps the sink's connection to the sound server; it waits only for the streaming threads
// of a pipeline that is open and flowing.
void Playbin::Rebuild(double seconds) {
  handover_.Close();
  gst_element_set_state(pipeline_.get(), GST_STATE_READY);
  g_object_set(pipeline_.get(), "uri", uri_.c_str(), nullptr);
  endOwed_ = false;
  reloadTarget_ = seconds;
  // Sought once prerolled, even to 0: the sought data, read to its end, asks for what follows
  // again, which the preroll's did in vain.
  stale_ = true;
  timeline_.Seeking(seconds);
  StartPreroll();
}

void Playbin::Run() {
  Poll();
  if (outputLost_) {
    playing_ = true;  // once the output is back
    return;
  }
  if (broken_) {
    Reload();
  }
  playing_ = true;
  if (prerolling_) {
    return;  // started once it has prerolled
  }
  if (stale_) {
    SeekTo(Position());
  }
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
  timeline_.Moving(true, rate_);
}

void Playbin::Hold() {
  Poll();
  playing_ = false;
  if (!broken_ && !prerolling_) {  // a preroll ends in PAUSED anyway
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  }
  timeline_.Moving(false, rate_);
}

double Playbin::Position() {
  Poll();
  return timeline_.Position(rate_);
}

double Playbin::Duration() {
  Poll();
  return timeline_.Duration();
}

void Playbin::Seek(double seconds) {
  Poll();
  if (outputLost_) {
    keptPosition_ = seconds;  // where it goes on once the output is back
    timeline_.Freeze(seconds);
    return;
  }
  if (broken_) {
    Reload();
  }
  if (prerolling_) {
    reloadTarget_ = seconds;
    timeline_.Seeking(seconds);
    return;
  }
  if (!timeline_.Ended() && !stale_ && Position() == seconds) {
    return;  // already there: a flush would only throw the prerolled sound away
  }
  SeekTo(seconds);
}

// The seek's flush is done when the event has been sent; the new data is prerolled later, and
// its ASYNC_DONE is newer than the seek event.
bool Playbin::SeekTo(double seconds) {
  stale_ = false;
  ForgetLooks();
  const auto target = static_cast<gint64>(std::llround(seconds * GST_SECOND));
  guint32 seqnum = 0;
  bool sought = false;
  {
    const Handover::Flush flush(handover_);
    if (flush.TookBack()) {
      Rebuild(seconds);
      return true;
    }
    GstEvent* seek =
        gst_event_new_seek(rate_, GST_FORMAT_TIME,
                           static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                           GST_SEEK_TYPE_SET, target, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    seqnum = gst_event_get_seqnum(seek);
    sought = gst_element_send_event(pipeline_.get(), seek);  // takes the event
  }
  if (!sought) {
    timeline_.Reanchor();
    return false;
  }
  seekFrom_ = seqnum;
  timeline_.Seeking(seconds);
  // The position is the length at once; a player still hears of the end when the stream gets there.
  endOwed_ = playing_ && timeline_.Ended();
  return true;
}

void Playbin::SetRate(double rate) {
  Poll();
  if (rate == rate_) {
    return;  // nothing to make afresh
  }
  const double previous = rate_;
  rate_ = rate;
  handover_.SetNormalRate(rate == 1.0);
  if (tempo_) {
    UpdateTempoPassthrough(tempo_.get(), rate);  // what is made after the seek's flush
  }
  if (prerolling_ || broken_ || timeline_.Ended() || !playing_) {
    stale_ = stale_ || !timeline_.Ended();  // done by the seek that starts or restarts playback
    return;
  }
  if (!SeekTo(Position())) {
    rate_ = previous;
    handover_.SetNormalRate(previous == 1.0);
    if (tempo_) {
      UpdateTempoPassthrough(tempo_.get(), previous);
    }
  }
}

void Playbin::SetGain(double gain) {
  gain_ = gain;
  g_object_set(pipeline_.get(), "volume", gain, nullptr);
  LevelsChanged();
}

void Playbin::SetTrackGain(double gain) {
  trackGain_->Current(gain);
  LevelsChanged();
}

void Playbin::SetPanorama(double panorama) {
  panoramaPosition_ = panorama;
  if (balance_) {
    balance_->Set(panorama);
  }
  LevelsChanged();
}

void Playbin::HearLevelsNow() {
  Poll();
  if (opened_ && playing_ && !prerolling_ && !broken_ && !timeline_.Ended()) {
    SeekTo(Position());
  }
}

std::optional<double> Playbin::EndDue() {
  Poll();
  if (!opened_ || !playing_ || broken_ || outputLost_ || standingShort_) {
    return std::nullopt;
  }
  Duration();  // the stream's own length, where it has told it by now
  return timeline_.SecondsToEnd(rate_);
}

bool Playbin::EndIfStalled() {
  Poll();
  gint64 now = -1;
  if (!opened_ || !playing_ || prerolling_ || broken_ || timeline_.Ended() ||
      timeline_.Settling() || !gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &now)) {
    ForgetLooks();
    return false;
  }
  const bool still = now == lastLook_;
  lastLook_ = now;
  if (!still) {
    return false;
  }
  if (static_cast<double>(now) / GST_SECOND < Duration() - 1.0) {
    standingShort_ = true;  // no end: nothing more to look for until the stream moves on
    return false;
  }
  ForgetLooks();
  if (timeline_.End(true)) {
    events_.push_back({PlaybinEvent::Kind::Ended, {}});
  }
  return true;
}

// While paused, the sink holds a first buffer made with the old levels: it is made afresh
// (one flushing seek) when playback starts or the position is set, however many levels changed.
// Levels set before the preroll began are in the first buffer already.
void Playbin::LevelsChanged() {
  if (!playing_ && !timeline_.Ended() && (opened_ || prerolling_)) {
    stale_ = true;
  }
}

void Playbin::ForgetLooks() {
  lastLook_ = -1;
  standingShort_ = false;
}

void Playbin::ReadStreams() {
  gint audio = 0;
  gint video = 0;
  gint flags = 0;
  g_object_get(pipeline_.get(), "n-audio", &audio, "n-video", &video, "flags", &flags, nullptr);
  hasAudio_ = audio > 0;
  // A file that plays its sound only (see PlaybinBuild) shows no pictures, whatever it holds.
  hasVideo_ = video > 0 && (flags & kPlayFlagVideo) != 0;
  if (!hasVideo_) {
    return;
  }
  GstPad* raw = nullptr;
  g_signal_emit_by_name(pipeline_.get(), "get-video-pad", 0, &raw);
  gst::PadPtr pad(raw);
  gst::CapsPtr caps(pad ? gst_pad_get_current_caps(pad.get()) : nullptr);
  if (!caps || gst_caps_get_size(caps.get()) == 0) {
    return;
  }
  const GstStructure* s = gst_caps_get_structure(caps.get(), 0);
  int width = 0;
  int height = 0;
  if (gst_structure_get_int(s, "width", &width) && gst_structure_get_int(s, "height", &height)) {
    videoSize_ = QSize(width, height);
  }
}

}  // namespace plinkora
