#include "media/OutputFormat.h"

#include <gst/audio/audio.h>

namespace plinkora {

namespace {

// The whole format, written out as the sink will see it: a stereo stream whose caps leave out the
// channel positions counts as another format to the sink than one that names them.
GstCaps* Complete(GstCaps* caps) {
  GstAudioInfo info;
  if (gst_audio_info_from_caps(&info, caps)) {
    return gst_audio_info_to_caps(&info);
  }
  return gst_caps_copy(caps);
}

}  // namespace

OutputFormat::OutputFormat(gst::ElementPtr filter)
    : filter_(std::move(filter)), pad_(gst_element_get_static_pad(filter_.get(), "sink")) {
  probe_ = gst_pad_add_probe(pad_.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                             &OutputFormat::OnEvent, this, nullptr);
}

OutputFormat::~OutputFormat() {
  gst_pad_remove_probe(pad_.get(), probe_);
}

void OutputFormat::Reset() {
  if (kept_.exchange(false)) {
    g_object_set(filter_.get(), "caps", nullptr, nullptr);  // any format
  }
}

// Before the filter has seen the event: it passes the stream on in the format it keeps from now
// on.
GstPadProbeReturn OutputFormat::OnEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
    return GST_PAD_PROBE_OK;
  }
  OutputFormat& format = *static_cast<OutputFormat*>(self);
  if (format.kept_.exchange(true)) {
    return GST_PAD_PROBE_OK;
  }
  GstCaps* caps = nullptr;
  gst_event_parse_caps(event, &caps);
  const gst::CapsPtr kept(Complete(caps));
  g_object_set(format.filter_.get(), "caps", kept.get(), nullptr);
  return GST_PAD_PROBE_OK;
}

}  // namespace plinkora
