#include "media/Playbin.h"

#include <QCoreApplication>

#include <gst/base/gstbasetransform.h>
#include <gst/tag/tag.h>
#include <gst/video/videooverlay.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "common/PathText.h"

namespace plinkora {

namespace {

// A local file prerolls in milliseconds; the limits only stop a stuck file from hanging the
// program.
constexpr gint64 kOpenLimitUs = 3 * G_USEC_PER_SEC;
constexpr gint64 kSettleLimitUs = 1 * G_USEC_PER_SEC;
// While a file opens, the window's events run at least this often; any wait looks at the inbox
// this often.
constexpr gint64 kServeEventsUs = 20 * 1000;
// How long about-to-finish waits for the owner's choice of what follows. The queue behind the
// decoder still holds up to a second of sound then, so the wait costs nothing audible.
constexpr auto kChoiceWait = std::chrono::milliseconds(500);
// A player asks for position and length every tenth of a second. Between real queries, which
// cost far more than they tell (the sound server's clock, a walk through the pipeline), the
// position runs on from the last one at the current rate.
constexpr gint64 kRequeryUs = G_USEC_PER_SEC;

// The program's audio chain sits in front of the sink, behind playbin's queue, so that a level
// change reaches the samples about to be played rather than a second of queued ones. Tempo
// first so that the balance works on the final samples; the simple panorama method turns down
// only the far channel (the default one mixes it across).
// playbin converts the decoded sound into what scaletempo takes; both elements share formats.
constexpr char kAudioChain[] =
    "scaletempo ! audiopanorama name=balance method=simple ! audioconvert ! ";

gst::ElementPtr MakeBin(const QString& description) {
  GError* raw = nullptr;
  GstElement* bin = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &raw);
  gst::ErrorPtr error(raw);
  if (bin == nullptr || error) {
    if (bin != nullptr) {
      gst_object_unref(gst_object_ref_sink(bin));
    }
    return nullptr;
  }
  return gst::ElementPtr(GST_ELEMENT(gst_object_ref_sink(bin)));
}

double Seconds(gint64 nanoseconds) {
  return static_cast<double>(nanoseconds) / GST_SECOND;
}

// The URI of the file at path, made from the path's bytes (PathText.h), so that a name that is
// not valid UTF-8 opens the file it names; a relative path is taken from the working folder.
std::string FileUri(const QString& path) {
  gst::CharPtr uri(gst_filename_to_uri(PathBytes(path).constData(), nullptr));
  return uri ? std::string(uri.get()) : std::string();
}

// A regular file after following links, looked up by the path's bytes.
bool IsFile(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(PathBytes(path).constData(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

QString TagText(const GstTagList* tags, const char* tag) {
  gchar* raw = nullptr;
  if (!gst_tag_list_get_string(tags, tag, &raw)) {
    return {};
  }
  gst::CharPtr text(raw);
  return QString::fromUtf8(text.get());
}

// The front cover where the file names one, else its first picture.
gst::SamplePtr CoverSample(const GstTagList* tags) {
  gst::SamplePtr first;
  const guint count = gst_tag_list_get_tag_size(tags, GST_TAG_IMAGE);
  for (guint i = 0; i < count; ++i) {
    GstSample* raw = nullptr;
    if (!gst_tag_list_get_sample_index(tags, GST_TAG_IMAGE, i, &raw)) {
      continue;
    }
    gst::SamplePtr sample(raw);
    const GstStructure* info = gst_sample_get_info(sample.get());
    gint type = GST_TAG_IMAGE_TYPE_UNDEFINED;
    if (info != nullptr &&
        gst_structure_get_enum(info, "image-type", GST_TYPE_TAG_IMAGE_TYPE, &type) &&
        type == GST_TAG_IMAGE_TYPE_FRONT_COVER) {
      return sample;
    }
    if (!first) {
      first = std::move(sample);
    }
  }
  return first;
}

}  // namespace

std::unique_ptr<Playbin> Playbin::Open(const QString& path, const MediaSinks& sinks, WId window,
                                       Wake wake, QString* error) {
  if (!IsFile(path)) {
    return nullptr;
  }
  std::unique_ptr<Playbin> graph(new Playbin(window, std::move(wake)));
  if (!graph->Build(path, sinks) || !graph->Preroll(true)) {
    if (error != nullptr) {
      *error = graph->openError_;
    }
    if (graph->stuck_) {
      DisposeAside(std::move(graph));
    }
    return nullptr;
  }
  graph->ReadStreams();
  if (graph->panorama_) {
    graph->UpdatePanoramaPassthrough(0);
  }
  graph->StartTrack();
  graph->opened_ = true;
  return graph;
}

// The length of the track that has just begun, known or estimated.
void Playbin::StartTrack() {
  durationEstimated_ = !QueryDuration(duration_);
  if (durationEstimated_) {
    duration_ = EstimateDuration();
  }
  durationQueriedAt_ = g_get_monotonic_time();
  durationDirty_ = false;
}

Playbin::~Playbin() {
  ReleaseHandover();
  if (pipeline_) {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  }
  if (bus_) {
    gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
  }
}

bool Playbin::Build(const QString& path, const MediaSinks& sinks) {
  pipeline_.reset(gst_element_factory_make("playbin", nullptr));
  if (!pipeline_) {
    return false;
  }
  gst_object_ref_sink(pipeline_.get());
  const std::string uri = FileUri(path);
  if (uri.empty()) {
    return false;
  }
  g_object_set(pipeline_.get(), "uri", uri.c_str(), nullptr);

  // playbin's volume finds a sink's own volume inside the bin (PulseAudio's stream volume acts
  // at once) and otherwise scales the samples itself.
  gst::ElementPtr audio = MakeBin(QString::fromLatin1(kAudioChain) + sinks.audio);
  if (!audio) {
    return false;
  }
  panorama_.reset(gst_bin_get_by_name(GST_BIN(audio.get()), "balance"));
  g_object_set(pipeline_.get(), "audio-sink", audio.get(), nullptr);
  if (!sinks.video.isEmpty()) {
    if (gst::ElementPtr video = MakeBin(sinks.video)) {
      g_object_set(pipeline_.get(), "video-sink", video.get(), nullptr);
    }
  }
  bus_.reset(gst_element_get_bus(pipeline_.get()));
  gst_bus_set_sync_handler(bus_.get(), &Playbin::OnSyncMessage, this, nullptr);
  g_signal_connect(pipeline_.get(), "about-to-finish", G_CALLBACK(&Playbin::OnAboutToFinish), this);
  return true;
}

GstBusSyncReply Playbin::OnSyncMessage(GstBus*, GstMessage* message, gpointer self) {
  // Runs on a streaming thread; reads only what never changes after opening, and the inbox.
  Playbin& graph = *static_cast<Playbin*>(self);
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_STREAM_START:
    case GST_MESSAGE_TAG:
      // Kept in the inbox before the owner is woken: a message left on the bus would reach the
      // bus's queue only after this handler returns, and the owner could look too early.
      {
        const std::lock_guard lock(graph.inboxLock_);
        graph.inbox_.emplace_back(message);  // a dropped message is the handler's to free
      }
      if (graph.wake_) {
        graph.wake_();
      }
      return GST_BUS_DROP;
    default:
      break;
  }
  const WId window = graph.window_;
  if (window == 0 || !gst_is_video_overlay_prepare_window_handle_message(message)) {
    return GST_BUS_PASS;
  }
  gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), window);
  gst_message_unref(message);
  return GST_BUS_DROP;
}

// Runs on a streaming thread (the decoder's, which has read its file to the end).
void Playbin::OnAboutToFinish(GstElement* playbin, gpointer self) {
  Playbin& graph = *static_cast<Playbin*>(self);
  std::unique_lock lock(graph.handover_);
  graph.decidedChanged_.wait_for(lock, kChoiceWait, [&] { return graph.decided_; });
  if (graph.flushing_ || graph.next_.isEmpty() || !graph.normalRate_) {
    return;  // the stream ends; its end-of-stream tells the owner
  }
  g_object_set(playbin, "uri", graph.nextUri_.c_str(), nullptr);
  graph.handedOver_ = graph.next_;
  graph.unwanted_ = false;
  graph.next_.clear();
  graph.nextUri_.clear();
}

void Playbin::ReleaseHandover() {
  {
    const std::lock_guard lock(handover_);
    decided_ = true;
  }
  decidedChanged_.notify_all();
}

void Playbin::QueueNext(const QString& path) {
  const bool playable = IsFile(path);
  std::string uri = playable ? FileUri(path) : std::string();
  {
    const std::lock_guard lock(handover_);
    if (!handedOver_.isEmpty() && (handedOver_ != path || !next_.isEmpty())) {
      unwanted_ = true;
    }
    next_ = uri.empty() ? QString() : path;
    nextUri_ = std::move(uri);
    decided_ = true;
  }
  decidedChanged_.notify_all();
}

QString Playbin::QueuedNext() const {
  const std::lock_guard lock(handover_);
  return !handedOver_.isEmpty() && !unwanted_ ? handedOver_ : next_;
}

std::vector<PlaybinEvent> Playbin::TakeEvents() {
  Poll();
  return std::exchange(events_, {});
}

bool Playbin::Preroll(bool serveEvents) {
  const GstStateChangeReturn r = gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  if (r == GST_STATE_CHANGE_FAILURE) {
    Poll();
    return false;
  }
  if (r == GST_STATE_CHANGE_ASYNC && !WaitUntilSettled(kOpenLimitUs, serveEvents)) {
    if (serveEvents && !broken_) {
      stuck_ = true;  // its owner takes it down aside
    } else {
      gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    }
    return false;
  }
  return !broken_;
}

// A file that never prerolled may hold a streaming thread in a read that takes long to return,
// and taking the pipeline down waits for that thread: it is done on a thread of its own, so the
// window does not wait too. Nothing of it reaches the owner any more.
void Playbin::DisposeAside(std::unique_ptr<Playbin> graph) {
  gst_bus_set_sync_handler(graph->bus_.get(), nullptr, nullptr, nullptr);
  g_signal_handlers_disconnect_by_data(graph->pipeline_.get(), graph.get());
  graph->ReleaseHandover();
  std::thread([doomed = std::move(graph)]() mutable { doomed.reset(); }).detach();
}

// After an error the pipeline is rebuilt from the start of the file, with the current rate.
bool Playbin::Reload() {
  ReleaseHandover();
  gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  broken_ = false;
  ended_ = false;
  playing_ = false;
  position_ = 0;
  anchorTime_ = 0;
  if (!Preroll()) {
    broken_ = true;
    ended_ = true;
    return false;
  }
  stale_ = rate_ != 1.0;
  return true;
}

bool Playbin::WaitUntilSettled(gint64 limitMicroseconds, bool serveEvents) {
  const gint64 deadline = g_get_monotonic_time() + limitMicroseconds;
  serveEvents = serveEvents && QCoreApplication::instance() != nullptr;
  gint64 served = g_get_monotonic_time();
  for (;;) {
    HandleInbox();  // an error lands there
    if (broken_) {
      return false;
    }
    const gint64 now = g_get_monotonic_time();
    if (serveEvents && now - served >= kServeEventsUs) {
      // Paints, timers and queued calls; clicks and keys wait until the file is open.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      served = g_get_monotonic_time();
    }
    const gint64 left = deadline - now;
    if (left <= 0) {
      return false;
    }
    const gint64 step = std::clamp<gint64>(served + kServeEventsUs - now, 1000, kServeEventsUs);
    gst::MessagePtr message(gst_bus_timed_pop(bus_.get(), std::min(left, step) * GST_USECOND));
    if (!message) {
      continue;
    }
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ASYNC_DONE) {
      return true;
    }
    Handle(message.get());
    if (broken_) {
      return false;
    }
  }
}

void Playbin::Poll() {
  while (gst::MessagePtr message{gst_bus_pop(bus_.get())}) {
    Handle(message.get());
  }
  HandleInbox();
}

void Playbin::HandleInbox() {
  std::vector<gst::MessagePtr> messages;
  {
    const std::lock_guard lock(inboxLock_);
    messages.swap(inbox_);
  }
  for (const gst::MessagePtr& message : messages) {
    Handle(message.get());
  }
}

void Playbin::Handle(GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DURATION_CHANGED:
      durationDirty_ = true;
      break;
    case GST_MESSAGE_EOS:
      if (!ended_) {
        QueryDuration(duration_);
        ended_ = true;
        events_.push_back({PlaybinEvent::Kind::Ended, {}});
      }
      break;
    case GST_MESSAGE_ERROR:
      HandleError(message);
      break;
    case GST_MESSAGE_STREAM_START:
      HandleStreamStart();
      break;
    case GST_MESSAGE_TAG:
      HandleTags(message);
      break;
    default:
      break;
  }
}

void Playbin::HandleError(GstMessage* message) {
  GError* raw = nullptr;
  gst_message_parse_error(message, &raw, nullptr);
  gst::ErrorPtr error(raw);
  const QString text = error ? QString::fromUtf8(error->message) : QString();
  // The stream cannot go on: it counts as ended, so a player moves on to its next file.
  broken_ = true;
  ended_ = true;
  ReleaseHandover();
  gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  if (!opened_) {
    openError_ = text;
  } else if (!failed_) {
    failed_ = true;
    events_.push_back({PlaybinEvent::Kind::Failed, text});
  }
}

// A stream begins: at opening, and when a queued file takes over.
void Playbin::HandleStreamStart() {
  QString started;
  bool unwanted = false;
  {
    const std::lock_guard lock(handover_);
    started = std::exchange(handedOver_, QString());
    unwanted = std::exchange(unwanted_, false);
  }
  if (started.isEmpty()) {
    return;
  }
  if (unwanted) {
    // The owner changed its mind too late: to it, the track it knows has ended.
    if (!ended_) {
      ended_ = true;
      events_.push_back({PlaybinEvent::Kind::Ended, {}});
    }
    return;
  }
  ended_ = false;
  failed_ = false;
  position_ = 0;
  anchorTime_ = 0;
  StartTrack();
  if (tags_ != TrackTags{}) {
    tags_ = {};
  }
  events_.push_back({PlaybinEvent::Kind::NextStarted, started});
}

void Playbin::HandleTags(GstMessage* message) {
  GstTagList* raw = nullptr;
  gst_message_parse_tag(message, &raw);
  gst::TagListPtr list(raw);
  if (!list) {
    return;
  }
  TrackTags tags = tags_;
  for (auto [tag, field] :
       {std::pair{GST_TAG_TITLE, &TrackTags::title}, std::pair{GST_TAG_ARTIST, &TrackTags::artist},
        std::pair{GST_TAG_ALBUM, &TrackTags::album}}) {
    const QString text = TagText(list.get(), tag);
    if (!text.isEmpty()) {
      tags.*field = text;
    }
  }
  if (gst::SamplePtr cover = CoverSample(list.get())) {
    GstBuffer* buffer = gst_sample_get_buffer(cover.get());
    GstMapInfo map;
    if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      tags.cover =
          QByteArray(reinterpret_cast<const char*>(map.data), static_cast<qsizetype>(map.size));
      gst_buffer_unmap(buffer, &map);
      const GstCaps* caps = gst_sample_get_caps(cover.get());
      tags.coverType =
          caps != nullptr && gst_caps_get_size(caps) > 0
              ? QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)))
              : QString();
    }
  }
  if (tags != tags_) {
    tags_ = std::move(tags);
    events_.push_back({PlaybinEvent::Kind::TagsChanged, {}});
  }
}

void Playbin::ReadStreams() {
  gint audio = 0;
  gint video = 0;
  g_object_get(pipeline_.get(), "n-audio", &audio, "n-video", &video, nullptr);
  hasAudio_ = audio > 0;
  hasVideo_ = video > 0;
  if (!hasVideo_) {
    return;
  }
  GstPad* raw = nullptr;
  g_signal_emit_by_name(pipeline_.get(), "get-video-pad", 0, &raw);
  gst::PadPtr pad(raw);
  if (!pad) {
    return;
  }
  gst::CapsPtr caps(gst_pad_get_current_caps(pad.get()));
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

bool Playbin::QueryDuration(double& seconds) const {
  gint64 d = 0;
  if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &d) || d <= 0) {
    return false;
  }
  seconds = Seconds(d);
  return true;
}

// MP3s without a length header give no duration until some way into the stream: until then the
// length is the stream's size over its bit rate.
double Playbin::EstimateDuration() const {
  gint64 bytes = 0;
  if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_BYTES, &bytes) || bytes <= 0) {
    return 0;
  }
  GstTagList* raw = nullptr;
  g_signal_emit_by_name(pipeline_.get(), "get-audio-tags", 0, &raw);
  gst::TagListPtr tags(raw);
  guint bitrate = 0;
  if (!tags || (!gst_tag_list_get_uint(tags.get(), GST_TAG_NOMINAL_BITRATE, &bitrate) &&
                !gst_tag_list_get_uint(tags.get(), GST_TAG_BITRATE, &bitrate))) {
    return 0;
  }
  return bitrate == 0 ? 0 : static_cast<double>(bytes) * 8.0 / bitrate;
}

void Playbin::Run() {
  Poll();
  if (broken_ && !Reload()) {
    return;
  }
  if (stale_) {
    SeekTo(Position());
  }
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
  playing_ = true;
  anchorTime_ = 0;
}

void Playbin::Hold() {
  Poll();
  if (!broken_) {
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  }
  playing_ = false;
  anchorTime_ = 0;
}

// While paused, the sink holds a first buffer made with the old levels: it is made afresh
// (one flushing seek) when playback starts or the position is set, however many levels changed.
void Playbin::LevelsChanged() {
  if (!playing_ && !ended_) {
    stale_ = true;
  }
}

double Playbin::Position() {
  Poll();
  if (ended_) {
    return duration_;
  }
  const gint64 now = g_get_monotonic_time();
  if (anchorTime_ != 0 && now - anchorTime_ < kRequeryUs) {
    const double moved = playing_ ? Seconds((now - anchorTime_) * GST_USECOND) * rate_ : 0.0;
    const double p = anchorPosition_ + moved;
    if (duration_ <= 0 || p < duration_) {  // the end itself comes only with end-of-stream
      position_ = playing_ ? std::max(position_, p) : p;
      return position_;
    }
  }
  gint64 p = 0;
  if (gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &p) && p >= 0) {
    anchorPosition_ = Seconds(p);
    anchorTime_ = now;
    // While playing the answers never run backwards, whatever the two clocks make of it.
    position_ = playing_ ? std::max(position_, anchorPosition_) : anchorPosition_;
  }
  return position_;
}

double Playbin::Duration() {
  Poll();
  const gint64 now = g_get_monotonic_time();
  if (!ended_ &&
      (durationDirty_ || (durationEstimated_ && now - durationQueriedAt_ >= kRequeryUs))) {
    // The stream's own figure replaces the estimate as soon as it has one and follows the stream's
    // news of a change; after the end the length stays as it was when the end came, so that
    // Position equals it.
    durationDirty_ = false;
    durationQueriedAt_ = now;
    if (QueryDuration(duration_)) {
      durationEstimated_ = false;
    }
  }
  return duration_;
}

bool Playbin::SeekTo(double seconds) {
  {
    // A flushing seek makes playbin forget a file it was given: it asks again when the stream
    // has been read to its end once more. Until the flush is done, nothing is handed over; a
    // waiting about-to-finish holds the stream lock that the flush needs, so it is let go.
    const std::lock_guard lock(handover_);
    if (!handedOver_.isEmpty()) {
      if (!unwanted_ && next_.isEmpty()) {
        next_ = handedOver_;
        nextUri_ = FileUri(next_);
      }
      handedOver_.clear();
      unwanted_ = false;
    }
    flushing_ = true;
    decided_ = true;
  }
  decidedChanged_.notify_all();
  struct FlushDone {
    Playbin& graph;
    ~FlushDone() {
      const std::lock_guard lock(graph.handover_);
      graph.flushing_ = false;
    }
  };
  stale_ = false;
  anchorTime_ = 0;
  const auto target = static_cast<gint64>(std::llround(seconds * GST_SECOND));
  bool sought = false;
  {
    const FlushDone done{*this};
    sought =
        gst_element_seek(pipeline_.get(), rate_, GST_FORMAT_TIME,
                         static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                         GST_SEEK_TYPE_SET, target, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  }
  if (!sought) {
    return false;
  }
  WaitUntilSettled(kSettleLimitUs);
  return true;
}

void Playbin::Seek(double seconds) {
  Poll();
  if (broken_ && !Reload()) {
    return;
  }
  if (!ended_ && !stale_ && Position() == seconds) {
    return;  // already there: a flush would only throw the prerolled sound away
  }
  if (!SeekTo(seconds)) {
    return;
  }
  position_ = seconds;
  ended_ = duration_ > 0 && seconds >= duration_;
}

void Playbin::SetRate(double rate) {
  Poll();
  const double previous = rate_;
  rate_ = rate;
  normalRate_ = rate == 1.0;
  if (ended_ || broken_ || !playing_) {
    stale_ = stale_ || !ended_;  // applied by the seek that starts or restarts playback
    return;
  }
  if (!SeekTo(Position())) {
    rate_ = previous;
    normalRate_ = previous == 1.0;
  }
}

void Playbin::SetGain(double gain) {
  g_object_set(pipeline_.get(), "volume", gain, nullptr);
  LevelsChanged();
}

void Playbin::SetPanorama(double panorama) {
  if (panorama_) {
    g_object_set(panorama_.get(), "panorama", static_cast<gfloat>(panorama), nullptr);
    UpdatePanoramaPassthrough(panorama);
  }
  LevelsChanged();
}

// Centred stereo leaves the samples as they are: the element then hands the buffers on untouched
// instead of multiplying every sample by one. Mono sound is made stereo here, so it always runs.
void Playbin::UpdatePanoramaPassthrough(double panorama) {
  gst::PadPtr pad(gst_element_get_static_pad(panorama_.get(), "sink"));
  gst::CapsPtr caps(pad ? gst_pad_get_current_caps(pad.get()) : nullptr);
  int channels = 0;
  if (caps && gst_caps_get_size(caps.get()) > 0) {
    gst_structure_get_int(gst_caps_get_structure(caps.get(), 0), "channels", &channels);
  }
  gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(panorama_.get()),
                                     panorama == 0 && channels == 2);
}

}  // namespace plinkora
