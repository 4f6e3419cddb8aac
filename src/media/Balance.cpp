/*
 * Keeps the panorama element in passthrough only while the position is centred and the incoming
 * stream has exactly two channels. Set changes the position and the caps probe changes the channel
 * count; each does so under lock_ and then calls Decide, so both always decide from the same pair.
 */
#include "media/Balance.h"

#include <gst/base/gstbasetransform.h>

namespace plinkora {

Balance::Balance(gst::ElementPtr panorama)
    : panorama_(std::move(panorama)), pad_(gst_element_get_static_pad(panorama_.get(), "sink")) {
  probe_ = gst_pad_add_probe(pad_.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &Balance::OnEvent,
                             this, nullptr);
  // channels_ is still 0 here, so the element starts out working on the samples and stays that way
  // until the first caps arrive.
  const std::lock_guard lock(lock_);
  Decide();
}

Balance::~Balance() {
  gst_pad_remove_probe(pad_.get(), probe_);
}

void Balance::Set(double position) {
  const std::lock_guard lock(lock_);
  position_ = position;
  g_object_set(panorama_.get(), "panorama", static_cast<gfloat>(position), nullptr);
  Decide();
}

void Balance::Decide() {
  gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(panorama_.get()),
                                     position_ == 0 && channels_ == 2);
}

GstPadProbeReturn Balance::OnEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
    return GST_PAD_PROBE_OK;
  }
  GstCaps* caps = nullptr;
  gst_event_parse_caps(event, &caps);
  int channels = 0;
  // Caps without a channels field leave the count at 0, which keeps the element working rather
  // than passing through.
  if (caps != nullptr && gst_caps_get_size(caps) > 0) {
    gst_structure_get_int(gst_caps_get_structure(caps, 0), "channels", &channels);
  }
  Balance& balance = *static_cast<Balance*>(self);
  const std::lock_guard lock(balance.lock_);
  balance.channels_ = channels;
  balance.Decide();
  return GST_PAD_PROBE_OK;
}

}  // namespace plinkora
