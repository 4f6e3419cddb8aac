/*
 * Switches a volume element's gain at stream starts. HandOver queues gains; the probe moves the
 * front one into started_ and applies it. Acknowledge then makes it open_, and Restart drops both
 * queues and reapplies open_.
 */
#include "media/GainStage.h"

namespace plinkora {

GainStage::GainStage(gst::ElementPtr volume)
    : volume_(std::move(volume)), pad_(gst_element_get_static_pad(volume_.get(), "sink")) {
  // Watches downstream events on the sink pad, where stream-start arrives in order with the
  // samples.
  probe_ = gst_pad_add_probe(pad_.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GainStage::OnEvent,
                             this, nullptr);
}

GainStage::~GainStage() {
  gst_pad_remove_probe(pad_.get(), probe_);
}

void GainStage::Apply(double gain) {
  g_object_set(volume_.get(), "volume", gain, nullptr);
}

void GainStage::Current(double gain) {
  const std::lock_guard lock(lock_);
  open_ = gain;
  // While a started gain awaits acknowledgement, the element keeps that gain; open_ is only
  // recorded.
  if (started_.empty()) {
    Apply(gain);
  }
}

std::uint64_t GainStage::HandOver(double gain) {
  const std::lock_guard lock(lock_);
  pending_.push_back({++tickets_, gain});
  return tickets_;
}

void GainStage::Update(std::uint64_t ticket, double gain) {
  const std::lock_guard lock(lock_);
  for (Pending& pending : pending_) {
    if (pending.ticket == ticket) {
      pending.gain = gain;
    }
  }
}

void GainStage::Acknowledge() {
  const std::lock_guard lock(lock_);
  if (!started_.empty()) {
    // The oldest started gain is the one the owner has just heard of.
    open_ = started_.front();
    started_.pop_front();
  }
}

void GainStage::Restart() {
  const std::lock_guard lock(lock_);
  started_.clear();
  pending_.clear();
  Apply(open_);
}

GstPadProbeReturn GainStage::OnEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
  if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_STREAM_START) {
    return GST_PAD_PROBE_OK;
  }
  GainStage& stage = *static_cast<GainStage*>(self);
  const std::lock_guard lock(stage.lock_);
  // A stream start with nothing handed over, such as the first file's, leaves the gain as it is.
  if (!stage.pending_.empty()) {
    // The file handed over begins here: from its first sample on, its own gain.
    const double gain = stage.pending_.front().gain;
    stage.pending_.pop_front();
    stage.started_.push_back(gain);
    stage.Apply(gain);
  }
  return GST_PAD_PROBE_OK;
}

}  // namespace plinkora
