#include "media/SoundServerLoop.h"

#include <gst/gst.h>

#include "media/GstPtr.h"

namespace plinkora {

namespace {

// Goes to NULL before its last reference, as GStreamer wants of every element.
struct HeldSink {
  gst::ElementPtr sink;
  bool ready = false;
  ~HeldSink() {
    if (sink) {
      gst_element_set_state(sink.get(), GST_STATE_NULL);
    }
  }
};

}  // namespace

void HoldSoundServerLoop() {
  static HeldSink held;
  if (held.ready) {
    return;
  }
  if (!held.sink) {
    GstElement* sink = gst_element_factory_make("pulsesink", "plinkora-loop-holder");
    if (sink == nullptr) {
      return;  // no PulseAudio plugin: no shared loop to keep
    }
    // pulsesink shares one connection to the server among the sinks of one client name, and a
    // sink that joins a connection that failed fails too. Under a name of its own the held sink
    // keeps its connection apart, so that once the server went and came back the playing
    // streams' next sink connects afresh instead of joining the dead one.
    g_object_set(sink, "client-name", "plinkora-loop-holder", nullptr);
    held.sink.reset(GST_ELEMENT(gst_object_ref_sink(sink)));
  }
  held.ready = gst_element_set_state(held.sink.get(), GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
}

}  // namespace plinkora
