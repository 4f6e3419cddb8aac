#pragma once

#include <gst/gst.h>

namespace plinkora {

// Puts the calling thread at the lowest priority there is (SCHED_IDLE, and the idle class for
// its disk reads): it runs only when no other thread wants the processor or the disk, so a
// playing track is never slowed by it. There is no way back for a thread without privileges, so
// only threads of our own are ever lowered.
void LowerThisThread();

// A GStreamer task pool whose every task runs on a thread of its own, lowered as above and ended
// with its task. GStreamer's own pool shares its threads with every pipeline of the program (the
// one that plays too), so a pipeline that must stay out of the way gives its tasks this pool (see
// UseIdleTasks). Returns a new reference.
GstTaskPool* NewIdleTaskPool();

// Makes every task that the pipeline starts from now on run in `pool`: its bus's sync handler
// hands the pool to each task as it is made (the stream-status message of its creation). The
// handler keeps its own reference to the pool. Replaces any sync handler of that bus.
void UseIdleTasks(GstElement* pipeline, GstTaskPool* pool);

}  // namespace plinkora
