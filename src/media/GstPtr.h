/*
 * Deleters that give unique_ptr ownership of one GStreamer or GLib reference, with one alias for
 * each handle type. A handle releases only when it holds a non-null pointer, so an empty handle is
 * fine to test and drop.
 */
#pragma once

#include <gst/gst.h>

#include <memory>

namespace plinkora::gst {

// Owning handles for GStreamer and GLib objects: each releases its one reference or allocation.
struct ObjectUnref {
  // Takes gpointer, so the one deleter serves ObjectPtr's void pointer as well as elements, buses
  // and pads.
  void operator()(gpointer object) const { gst_object_unref(object); }
};
struct MessageUnref {
  void operator()(GstMessage* message) const { gst_message_unref(message); }
};
struct CapsUnref {
  void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};
struct TagListUnref {
  void operator()(GstTagList* tags) const { gst_tag_list_unref(tags); }
};
struct SampleUnref {
  void operator()(GstSample* sample) const { gst_sample_unref(sample); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

using ObjectPtr = std::unique_ptr<void, ObjectUnref>;
using ElementPtr = std::unique_ptr<GstElement, ObjectUnref>;
using BusPtr = std::unique_ptr<GstBus, ObjectUnref>;
using PadPtr = std::unique_ptr<GstPad, ObjectUnref>;
using MessagePtr = std::unique_ptr<GstMessage, MessageUnref>;
using CapsPtr = std::unique_ptr<GstCaps, CapsUnref>;
using TagListPtr = std::unique_ptr<GstTagList, TagListUnref>;
using SamplePtr = std::unique_ptr<GstSample, SampleUnref>;
using CharPtr = std::unique_ptr<gchar, GFree>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

}  // namespace plinkora::gst
