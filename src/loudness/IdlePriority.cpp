/*
 * Runs each GStreamer task on a thread of its own, lowered before the task starts, through a
 * GstTaskPool subtype whose handle is that std::thread. A pipeline's bus sync handler gives this
 * pool to each task when the task is created. PinSharedThreadPriority makes GLib's first shared
 * pool once, from the calling thread, before any thread is lowered.
 */
#include "loudness/IdlePriority.h"

#include <thread>

namespace plinkora {

namespace {

struct IdleTaskPool {
  GstTaskPool parent;
};

struct IdleTaskPoolClass {
  GstTaskPoolClass parent_class;
};

G_DEFINE_TYPE(IdleTaskPool, idle_task_pool, GST_TYPE_TASK_POOL)

// The handle of a task is its thread, joined (or let go) once.
gpointer PushTask(GstTaskPool*, GstTaskPoolFunction func, gpointer data, GError**) {
  // The heap std::thread is the task's handle; JoinTask or DisposeTask deletes it.
  return new std::thread([func, data] {
    LowerThisThread();
    func(data);
  });
}

void JoinTask(GstTaskPool*, gpointer id) {
  auto* thread = static_cast<std::thread*>(id);
  thread->join();
  delete thread;
}

void DisposeTask(GstTaskPool*, gpointer id) {
  auto* thread = static_cast<std::thread*>(id);
  // Detaching lets the task run on after its handle is freed.
  thread->detach();
  delete thread;
}

void PrepareNothing(GstTaskPool*, GError**) {}
void CleanupNothing(GstTaskPool*) {}

void idle_task_pool_class_init(IdleTaskPoolClass* klass) {
  GstTaskPoolClass* pool = GST_TASK_POOL_CLASS(klass);
  pool->prepare = PrepareNothing;
  pool->cleanup = CleanupNothing;
  pool->push = PushTask;
  pool->join = JoinTask;
  pool->dispose_handle = DisposeTask;
}

void idle_task_pool_init(IdleTaskPool*) {}

GstBusSyncReply HandToTasks(GstBus*, GstMessage* message, gpointer pool) {
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_STREAM_STATUS) {
    GstStreamStatusType type{};
    GstElement* owner = nullptr;
    gst_message_parse_stream_status(message, &type, &owner);
    const GValue* value = gst_message_get_stream_status_object(message);
    if (type == GST_STREAM_STATUS_TYPE_CREATE && value != nullptr &&
        G_VALUE_HOLDS(value, GST_TYPE_TASK)) {
      // This happens at creation, before the task starts, so its thread comes from this pool.
      gst_task_set_pool(GST_TASK(g_value_get_object(value)), GST_TASK_POOL(pool));
    }
  }
  return GST_BUS_PASS;
}

}  // namespace

void PinSharedThreadPriority() {
  [[maybe_unused]] static const bool pinned = [] {
    // A non-exclusive pool is a shared one, and making it fixes the shared threads' scheduling.
    // Freeing it waits for its threads.
    GThreadPool* pool = g_thread_pool_new([](gpointer, gpointer) {}, nullptr, -1, FALSE, nullptr);
    g_thread_pool_free(pool, FALSE, TRUE);
    return true;
  }();
}

GstTaskPool* NewIdleTaskPool() {
  // ref_sink takes the floating reference, so the caller holds one plain reference.
  return GST_TASK_POOL(gst_object_ref_sink(g_object_new(idle_task_pool_get_type(), nullptr)));
}

void UseIdleTasks(GstElement* pipeline, GstTaskPool* pool) {
  GstBus* bus = gst_element_get_bus(pipeline);
  // The handler holds its own reference, which gst_object_unref drops when the handler is replaced
  // or the bus goes.
  gst_bus_set_sync_handler(bus, &HandToTasks, gst_object_ref(pool), gst_object_unref);
  gst_object_unref(bus);
}

}  // namespace plinkora
