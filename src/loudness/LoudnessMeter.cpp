#include "loudness/LoudnessMeter.h"

#include <gst/app/gstappsink.h>

#include <memory>
#include <optional>

#include "common/PathText.h"
#include "loudness/IdlePriority.h"
#include "loudness/LoudnessBlocks.h"
#include "loudness/TruePeak.h"

namespace plinkora {

namespace {

// Decoded to 32-bit float, as libebur128 and the true peak take it; no resampling (both work at
// any rate) and no clock.
constexpr char kDecoder[] =
    "filesrc name=file ! decodebin ! audioconvert ! "
    "audio/x-raw,format=F32LE,layout=interleaved ! appsink name=sink sync=false async=false";

// How often the waiting thread looks at `stop`.
constexpr GstClockTime kLookEvery = 50 * GST_MSECOND;

struct ElementUnref {
  void operator()(GstElement* element) const {
    gst_element_set_state(element, GST_STATE_NULL);
    gst_object_unref(element);
  }
};

// What the streaming thread measures, read by the waiting thread once the stream has ended.
struct Tally {
  std::optional<LoudnessBlocks> loudness;  // of the audio since the format last changed
  BlockHistogram before;                   // the blocks of the audio before that
  std::unique_ptr<TruePeak> peak;
  unsigned channels = 0;
  unsigned long rate = 0;
  unsigned long long frames = 0;
  bool failed = false;
  const std::atomic<bool>* stop = nullptr;
};

// decodebin found what the file holds but no element here that decodes it.
bool IsDecoderMissing(GstMessage* message) {
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  const bool missing = error != nullptr &&
                       (g_error_matches(error, GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
                        g_error_matches(error, GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND));
  if (error != nullptr) {
    g_error_free(error);
  }
  return missing;
}

bool Prepare(Tally& tally, GstCaps* caps) {
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  int channels = 0;
  int rate = 0;
  if (!gst_structure_get_int(s, "channels", &channels) ||
      !gst_structure_get_int(s, "rate", &rate) || channels <= 0 || rate <= 0) {
    return false;
  }
  const auto c = static_cast<unsigned>(channels);
  const auto r = static_cast<unsigned long>(rate);
  if (tally.loudness && c == tally.channels && r == tally.rate) {
    return true;
  }
  // A stream that changes its format mid-way: the blocks so far stay, measured afresh from here.
  if (tally.loudness) {
    tally.before.Merge(tally.loudness->Histogram());
  }
  tally.loudness.emplace(channels, rate);
  if (c != tally.channels) {
    tally.peak = std::make_unique<TruePeak>(channels);
  }
  tally.channels = c;
  tally.rate = r;
  return true;
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
  Tally& tally = *static_cast<Tally*>(data);
  GstSample* raw = gst_app_sink_pull_sample(sink);
  if (raw == nullptr) {
    return GST_FLOW_EOS;
  }
  const std::unique_ptr<GstSample, decltype(&gst_sample_unref)> sample(raw, gst_sample_unref);
  if (tally.stop->load()) {
    return GST_FLOW_FLUSHING;
  }
  GstCaps* caps = gst_sample_get_caps(sample.get());
  GstBuffer* buffer = gst_sample_get_buffer(sample.get());
  if (caps == nullptr || buffer == nullptr || !Prepare(tally, caps)) {
    tally.failed = true;
    return GST_FLOW_ERROR;
  }
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    return GST_FLOW_OK;
  }
  const size_t frames = map.size / (sizeof(float) * tally.channels);
  const auto* samples = reinterpret_cast<const float*>(map.data);
  tally.loudness->Add(samples, frames);
  tally.peak->Add(samples, frames);
  tally.frames += frames;
  gst_buffer_unmap(buffer, &map);
  return GST_FLOW_OK;
}

void ReadTags(GstMessage* message, ReplayGainTags& tags) {
  GstTagList* raw = nullptr;
  gst_message_parse_tag(message, &raw);
  if (raw == nullptr) {
    return;
  }
  for (auto [tag, field] : {std::pair{GST_TAG_TRACK_GAIN, &ReplayGainTags::trackGain},
                            std::pair{GST_TAG_TRACK_PEAK, &ReplayGainTags::trackPeak},
                            std::pair{GST_TAG_ALBUM_GAIN, &ReplayGainTags::albumGain},
                            std::pair{GST_TAG_ALBUM_PEAK, &ReplayGainTags::albumPeak}}) {
    double value = 0;
    if (gst_tag_list_get_double(raw, tag, &value)) {
      tags.*field = value;
    }
  }
  // Opus keeps its gains apart, and GStreamer hands them over as comments of their own; a
  // ReplayGain tag, where a file has both, wins.
  const guint comments = gst_tag_list_get_tag_size(raw, GST_TAG_EXTENDED_COMMENT);
  for (guint i = 0; i < comments; ++i) {
    const gchar* comment = nullptr;
    if (!gst_tag_list_peek_string_index(raw, GST_TAG_EXTENDED_COMMENT, i, &comment)) {
      continue;
    }
    for (auto [key, field] : {std::pair{"R128_TRACK_GAIN", &ReplayGainTags::trackGain},
                              std::pair{"R128_ALBUM_GAIN", &ReplayGainTags::albumGain}}) {
      if (const double gain = R128Gain(comment, key);
          std::isfinite(gain) && !std::isfinite(tags.*field)) {
        tags.*field = gain;
      }
    }
  }
  gst_tag_list_unref(raw);
}

}  // namespace

LoudnessMeter::LoudnessMeter(GstTaskPool* pool) : pool_(GST_TASK_POOL(gst_object_ref(pool))) {}

LoudnessMeter::~LoudnessMeter() {
  gst_object_unref(pool_);
}

std::optional<Measurement> LoudnessMeter::Measure(const QString& path,
                                                  const std::atomic<bool>& stop) {
  Measurement result;
  // Outlives the pipeline, whose streaming threads write it until it is stopped.
  Tally tally;
  tally.stop = &stop;
  GError* error = nullptr;
  GstElement* made = gst_parse_launch(kDecoder, &error);
  if (error != nullptr) {
    g_error_free(error);
  }
  if (made == nullptr) {
    return result;
  }
  const std::unique_ptr<GstElement, ElementUnref> pipeline(GST_ELEMENT(gst_object_ref_sink(made)));
  UseIdleTasks(pipeline.get(), pool_);
  GstElement* file = gst_bin_get_by_name(GST_BIN(pipeline.get()), "file");
  g_object_set(file, "location", PathBytes(path).constData(), nullptr);
  gst_object_unref(file);

  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink");
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &OnSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &tally, nullptr);
  gst_object_unref(sink);

  GstBus* bus = gst_element_get_bus(pipeline.get());
  const std::unique_ptr<GstBus, decltype(&gst_object_unref)> busHold(bus, gst_object_unref);
  // PAUSED first, and PLAYING from here once there: a bin asked for PLAYING at once would go on
  // from PAUSED on a thread of GLib's shared pool, which a thread of the lowest priority must never
  // make (the new thread would keep its priority, and play someone else's stream later).
  const GstStateChangeReturn paused = gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
  if (paused == GST_STATE_CHANGE_FAILURE) {
    return result;
  }
  bool playing = false;
  const auto play = [&] {
    playing = true;
    return gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
  };
  if (paused != GST_STATE_CHANGE_ASYNC && !play()) {
    return result;
  }
  bool ended = false;
  while (!ended) {
    if (stop.load()) {
      return std::nullopt;
    }
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, kLookEvery,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_TAG |
                                    GST_MESSAGE_ASYNC_DONE));
    if (message == nullptr) {
      continue;
    }
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_ASYNC_DONE:
        ended = !playing && !play();
        break;
      case GST_MESSAGE_TAG:
        ReadTags(message, result.tags);
        // The tags say all the gain needs: decoding the rest would tell nothing more.
        ended = result.tags.Complete();
        break;
      case GST_MESSAGE_EOS:
        ended = true;
        result.measured = !tally.failed && tally.loudness.has_value();
        break;
      case GST_MESSAGE_ERROR:
        ended = true;
        result.decoderMissing = IsDecoderMissing(message);
        break;
      default:
        ended = true;
        break;
    }
    gst_message_unref(message);
  }
  // Stopped before anything else uses the tally.
  gst_element_set_state(pipeline.get(), GST_STATE_NULL);
  if (result.measured) {
    BlockHistogram blocks = std::move(tally.before);
    blocks.Merge(tally.loudness->Histogram());
    result.blocks = blocks.Compact();
    // As kept: a folder of this file alone then has exactly its loudness.
    result.loudness = BlockHistogram::FromCompact(result.blocks).value_or(blocks).Integrated();
    result.truePeak = tally.peak->Peak();
    result.seconds = static_cast<double>(tally.frames) / static_cast<double>(tally.rate);
  }
  return result;
}

}  // namespace plinkora
