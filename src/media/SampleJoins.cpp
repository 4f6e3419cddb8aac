/*
 * Installs a pad probe for the object's lifetime that sees downstream events and buffers. A stream
 * start sets a flag, and the next buffer clears it and, if it is marked a discontinuity, loses the
 * mark. Buffers with no pending stream start pass untouched.
 */
#include "media/SampleJoins.h"

namespace plinkora {

SampleJoins::SampleJoins(gst::PadPtr pad) : pad_(std::move(pad)) {
  probe_ = gst_pad_add_probe(
      pad_.get(),
      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER),
      &SampleJoins::OnData, this, nullptr);
}

SampleJoins::~SampleJoins() {
  gst_pad_remove_probe(pad_.get(), probe_);
}

GstPadProbeReturn SampleJoins::OnData(GstPad*, GstPadProbeInfo* info, gpointer self) {
  SampleJoins& joins = *static_cast<SampleJoins*>(self);
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) != 0) {
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_STREAM_START) {
      joins.streamStarted_ = true;
    }
    return GST_PAD_PROBE_OK;
  }
  // The exchange clears the flag, so only the first buffer after each stream start is looked at.
  if (!joins.streamStarted_.exchange(false)) {
    return GST_PAD_PROBE_OK;
  }
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DISCONT)) {
    buffer = gst_buffer_make_writable(buffer);  // a new header at most: the samples are shared
    GST_BUFFER_FLAG_UNSET(buffer, GST_BUFFER_FLAG_DISCONT);
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
  }
  return GST_PAD_PROBE_OK;
}

}  // namespace plinkora
