#include "media/BusInbox.h"

#include <gst/video/videooverlay.h>

#include <utility>

#include "media/TagReader.h"

namespace plinkora {

BusInbox::BusInbox(GstElement* pipeline, WId window, Wake wake)
    : bus_(gst_element_get_bus(pipeline)), window_(window), wake_(std::move(wake)) {
  gst_bus_set_sync_handler(bus_.get(), &BusInbox::OnSyncMessage, this, nullptr);
}

BusInbox::~BusInbox() {
  gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
}

std::vector<gst::MessagePtr> BusInbox::Take() {
  const std::lock_guard lock(lock_);
  return std::exchange(messages_, {});
}

void BusInbox::Silence() {
  const std::lock_guard lock(lock_);
  wake_ = nullptr;
}

GstBusSyncReply BusInbox::OnSyncMessage(GstBus*, GstMessage* message, gpointer self) {
  BusInbox& inbox = *static_cast<BusInbox*>(self);
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_TAG:
      if (!NamesTrack(message)) {
        gst_message_unref(message);  // the owner would only throw it away
        return GST_BUS_DROP;
      }
      [[fallthrough]];
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_STREAM_START:
    case GST_MESSAGE_ASYNC_DONE: {
      // Kept before the owner is woken: a message left on the bus would reach the bus's queue
      // only after this handler returns, and the owner could look too early. The wake runs under
      // the lock so that Silence can promise that none is under way.
      const std::lock_guard lock(inbox.lock_);
      inbox.messages_.emplace_back(message);  // a dropped message is the handler's to free
      if (inbox.wake_) {
        inbox.wake_();
      }
      return GST_BUS_DROP;
    }
    default:
      break;
  }
  if (inbox.window_ == 0 || !gst_is_video_overlay_prepare_window_handle_message(message)) {
    return GST_BUS_PASS;
  }
  gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), inbox.window_);
  gst_message_unref(message);
  return GST_BUS_DROP;
}

}  // namespace plinkora
