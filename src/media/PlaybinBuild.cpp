#include "media/PlaybinBuild.h"

#include "media/SoundServerLoop.h"

#include <gst/base/gstbasetransform.h>

#include <sys/stat.h>

#include "common/PathText.h"

namespace plinkora {

namespace {

// The program's audio chain sits in front of the sink, behind playbin's queue, so that a level
// change reaches the samples about to be played rather than a second of queued ones. Tempo
// first so that the balance works on the final samples; the simple panorama method turns down
// only the far channel (the default one mixes it across).
// The gain of matched loudness comes last, right before the sink, so that where it switches at a
// gapless change is where the sink's files meet (see GainStage).
// playbin converts the decoded sound into what scaletempo takes; the elements share formats.
constexpr char kAudioChain[] =
    "scaletempo name=tempo ! audiopanorama name=balance method=simple ! volume name=loudness ! "
    "audioconvert ! ";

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

}  // namespace

// Made from the path's bytes (PathText.h), so that a name that is not valid UTF-8 opens the file
// it names; a relative path is taken from the working folder.
std::string FileUri(const QString& path) {
  gst::CharPtr uri(gst_filename_to_uri(PathBytes(path).constData(), nullptr));
  return uri ? std::string(uri.get()) : std::string();
}

bool IsFile(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(PathBytes(path).constData(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

PlaybinParts BuildPlaybin(const QString& path, const MediaSinks& sinks) {
  HoldSoundServerLoop();
  gst::ElementPtr pipeline(gst_element_factory_make("playbin", nullptr));
  const std::string uri = FileUri(path);
  if (!pipeline || uri.empty()) {
    return {};
  }
  gst_object_ref_sink(pipeline.get());
  g_object_set(pipeline.get(), "uri", uri.c_str(), nullptr);

  // playbin's volume finds a sink's own volume inside the bin (PulseAudio's stream volume acts
  // at once) and otherwise scales the samples itself.
  gst::ElementPtr audio = MakeBin(QString::fromLatin1(kAudioChain) + sinks.audio);
  if (!audio) {
    return {};
  }
  gst::ElementPtr panorama(gst_bin_get_by_name(GST_BIN(audio.get()), "balance"));
  gst::ElementPtr loudness(gst_bin_get_by_name(GST_BIN(audio.get()), "loudness"));
  gst::ElementPtr tempo(gst_bin_get_by_name(GST_BIN(audio.get()), "tempo"));
  if (tempo) {
    UpdateTempoPassthrough(tempo.get(), 1.0);
  }
  g_object_set(pipeline.get(), "audio-sink", audio.get(), nullptr);
  if (!sinks.video.isEmpty()) {
    if (gst::ElementPtr video = MakeBin(sinks.video)) {
      g_object_set(pipeline.get(), "video-sink", video.get(), nullptr);
    }
  }
  return {std::move(pipeline), std::move(panorama), std::move(loudness), std::move(tempo)};
}

void UpdateTempoPassthrough(GstElement* tempo, double rate) {
  gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(tempo), rate == 1.0);
}

void UpdatePanoramaPassthrough(GstElement* panorama, double position) {
  gst::PadPtr pad(gst_element_get_static_pad(panorama, "sink"));
  gst::CapsPtr caps(pad ? gst_pad_get_current_caps(pad.get()) : nullptr);
  int channels = 0;
  if (caps && gst_caps_get_size(caps.get()) > 0) {
    gst_structure_get_int(gst_caps_get_structure(caps.get(), 0), "channels", &channels);
  }
  gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(panorama), position == 0 && channels == 2);
}

}  // namespace plinkora
