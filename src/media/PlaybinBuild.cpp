#include "media/PlaybinBuild.h"

#include "media/SoundServerLoop.h"

#include <gst/base/gstbasetransform.h>

#include <sys/stat.h>

#include "common/PathText.h"
#include "playlist/AudioFiles.h"

namespace plinkora {

namespace {

// The audio formats beside MP3 play their sound only: a cover or a video track in an MP4 or an
// Ogg file opens no window. (MP3 names and everything else keep their pictures.)
bool SoundOnly(const QString& path) {
  return AudioFiles::AllFormats().TakesPath(path) && !AudioFiles::Mp3().TakesPath(path);
}

// The program's audio chain sits in front of the sink, behind playbin's queue, so that a level
// change reaches the samples about to be played rather than a second of queued ones. Tempo
// first so that the balance works on the final samples; the simple panorama method turns down
// only the far channel (the default one mixes it across).
// The gain of matched loudness comes after them, so that where it switches at a gapless change is
// where the sink's files meet (see GainStage).
// playbin converts the decoded sound into what scaletempo takes; the elements share formats.
// The output keeps the first stream's format (OutputFormat): the converters at the end bring a
// file of another rate to it, and hand the buffers on untouched where the formats match.
// audioconvert first: it writes out the channel positions that audiopanorama leaves unsaid (which
// is no conversion), so that the resampler sees the same format on either side.
constexpr char kAudioChain[] =
    "scaletempo name=tempo ! audiopanorama name=balance method=simple ! volume name=loudness ! "
    "audioconvert ! audioresample ! capsfilter name=format ! ";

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
  if (SoundOnly(path)) {
    gint flags = 0;
    g_object_get(pipeline.get(), "flags", &flags, nullptr);
    g_object_set(pipeline.get(), "flags", flags & ~(kPlayFlagVideo | kPlayFlagText), nullptr);
  }

  // playbin's volume finds a sink's own volume inside the bin (PulseAudio's stream volume acts
  // at once) and otherwise scales the samples itself.
  gst::ElementPtr audio = MakeBin(QString::fromLatin1(kAudioChain) + sinks.audio);
  if (!audio) {
    return {};
  }
  gst::ElementPtr panorama(gst_bin_get_by_name(GST_BIN(audio.get()), "balance"));
  gst::ElementPtr loudness(gst_bin_get_by_name(GST_BIN(audio.get()), "loudness"));
  gst::ElementPtr tempo(gst_bin_get_by_name(GST_BIN(audio.get()), "tempo"));
  gst::ElementPtr format(gst_bin_get_by_name(GST_BIN(audio.get()), "format"));
  if (tempo) {
    UpdateTempoPassthrough(tempo.get(), 1.0);
  }
  g_object_set(pipeline.get(), "audio-sink", audio.get(), nullptr);
  if (!sinks.video.isEmpty()) {
    if (gst::ElementPtr video = MakeBin(sinks.video)) {
      g_object_set(pipeline.get(), "video-sink", video.get(), nullptr);
    }
  }
  return {std::move(pipeline), std::move(panorama), std::move(loudness), std::move(tempo),
          std::move(format)};
}

void UpdateTempoPassthrough(GstElement* tempo, double rate) {
  gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(tempo), rate == 1.0);
}

}  // namespace plinkora
