#pragma once

#include <QtGui/qwindowdefs.h>

#include <functional>
#include <mutex>
#include <vector>

#include "media/GstPtr.h"

namespace plinkora {

// The messages of a pipeline that its owner must hear about: end of stream, errors, stream
// starts, tags and the end of each preroll (ASYNC_DONE). The bus's sync handler takes them off
// the bus on the thread that posts them, keeps them here and calls `wake`; the owner then takes
// them on its own thread. Everything else stays on the bus for the owner to pop.
//
// The sync handler also answers the video sink's request for a window with `window` (0: the sink
// opens its own).
//
// Threads: the handler runs on GStreamer's threads; Take and Silence on any thread. The inbox
// must outlive the pipeline's streaming: its owner sets the pipeline to NULL before it goes.
class BusInbox {
 public:
  // Must be safe to call from any thread and must not block.
  using Wake = std::function<void()>;

  BusInbox(GstElement* pipeline, WId window, Wake wake);
  ~BusInbox();
  BusInbox(const BusInbox&) = delete;
  BusInbox& operator=(const BusInbox&) = delete;

  GstBus* Bus() const { return bus_.get(); }
  // The messages kept since the last call, oldest first.
  std::vector<gst::MessagePtr> Take();
  // From now on nobody is woken; once this returns, no wake is under way either.
  void Silence();

 private:
  static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);

  const gst::BusPtr bus_;
  const WId window_;
  std::mutex lock_;
  Wake wake_;                              // under lock_
  std::vector<gst::MessagePtr> messages_;  // under lock_
};

}  // namespace plinkora
