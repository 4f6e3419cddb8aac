#pragma once

#include <QString>

#include <string>

#include "media/GstPtr.h"
#include "media/MediaSinks.h"

namespace plinkora {

// playbin's GstPlayFlags (not in a public header).
inline constexpr int kPlayFlagVideo = 1 << 0;
inline constexpr int kPlayFlagText = 1 << 2;

// A playbin for one local file, its audio running through the program's own chain: scaletempo
// keeps the pitch at other rates, audiopanorama sets the balance, a volume element applies the
// gain of matched loudness (GainStage), and a capsfilter holds the sink to one format
// (OutputFormat). Left in NULL, owned by the caller. Any thread.
struct PlaybinParts {
  gst::ElementPtr pipeline;  // null when an element is missing or a sink does not parse
  gst::ElementPtr panorama;  // the chain's audiopanorama (see Balance)
  gst::ElementPtr loudness;  // the chain's volume element for matched loudness
  gst::ElementPtr tempo;     // the chain's scaletempo
  gst::ElementPtr format;    // the chain's capsfilter right before the sink
};
PlaybinParts BuildPlaybin(const QString& path, const MediaSinks& sinks);

// The file: URI of a path; empty when it cannot be made.
std::string FileUri(const QString& path);

// A regular file after following links, looked up by the path's bytes: fifos and devices are not,
// so nothing ever blocks on opening one.
bool IsFile(const QString& path);

// At normal speed scaletempo has nothing to do: it hands the buffers on untouched (it still works
// through every sample otherwise). Set before the flush that brings a new rate.
void UpdateTempoPassthrough(GstElement* tempo, double rate);

}  // namespace plinkora
