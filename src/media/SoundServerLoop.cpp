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
    held.sink.reset(GST_ELEMENT(gst_object_ref_sink(sink)));
    // pulsesink shares a server connection among the sinks of one client name: a name of its own
    // keeps this one's out of the players' way, so that after the sound server went away the
    // players connect afresh instead of reusing the connection that this sink keeps, broken.
    g_object_set(held.sink.get(), "client-name", "plinkora-loop", nullptr);
  }
  held.ready = gst_element_set_state(held.sink.get(), GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
}

}  // namespace plinkora
