#pragma once

#include <gst/gst.h>

#include "common/ThreadPriority.h"

namespace plinkora {

// A GStreamer task pool whose every task runs on a thread of its own, lowered (LowerThisThread) and
// ended with its task. GStreamer's own pool shares its threads with every pipeline of the program
// (the one that plays too), so a pipeline that must stay out of the way gives its tasks this pool
// (see UseIdleTasks). Returns a new reference.
GstTaskPool* NewIdleTaskPool();

// GLib gives every thread of its shared pools the scheduling of the thread that made the process's
// first shared pool. Called on a thread of normal priority before any thread is lowered, it makes
// that first pool, so that a lowered thread never sets it for the threads that play too. Once per
// process; later calls do nothing.
void PinSharedThreadPriority();

// Makes every task that the pipeline starts from now on run in `pool`: its bus's sync handler
// hands the pool to each task as it is made (the stream-status message of its creation). The
// handler keeps its own reference to the pool. Replaces any sync handler of that bus.
void UseIdleTasks(GstElement* pipeline, GstTaskPool* pool);

}  // namespace plinkora
