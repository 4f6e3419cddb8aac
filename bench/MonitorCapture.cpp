/*
 * Captures the null sink's monitor through a GStreamer pipeline ending in a fake sink, and a
 * buffer probe on that sink's pad passes each buffer to `take_` with its arrival time. End stops
 * the pipeline and drops it, and does nothing when there is none.
 */
#include "MonitorCapture.h"

namespace plinkora::bench {

bool MonitorCapture::Start() {
  GError* raw = nullptr;
  pipeline_.reset(
      gst_parse_launch("pulsesrc device=null.monitor client-name=bench-capture buffer-time=20000 "
                       "latency-time=5000 ! audio/x-raw,format=F32LE,rate=44100,channels=2 ! "
                       "fakesink name=out sync=false",
                       &raw));
  gst::ErrorPtr error(raw);
  // A parse can return a pipeline together with an error, so either one counts as failure.
  if (!pipeline_ || error) {
    return false;
  }
  gst::ElementPtr out(gst_bin_get_by_name(GST_BIN(pipeline_.get()), "out"));
  gst::PadPtr pad(gst_element_get_static_pad(out.get(), "sink"));
  gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &MonitorCapture::OnBuffer, this, nullptr);
  return gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void MonitorCapture::End() {
  if (pipeline_) {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    pipeline_.reset();
  }
}

GstPadProbeReturn MonitorCapture::OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
  // Read before mapping, so the stamp is as close to arrival as possible.
  const gint64 now = g_get_monotonic_time();
  GstMapInfo map;
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    return GST_PAD_PROBE_OK;
  }
  static_cast<MonitorCapture*>(self)->take_(now, reinterpret_cast<const float*>(map.data),
                                            map.size / (2 * sizeof(float)));
  gst_buffer_unmap(buffer, &map);
  return GST_PAD_PROBE_OK;
}

}  // namespace plinkora::bench
