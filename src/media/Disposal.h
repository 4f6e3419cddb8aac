#pragma once

#include <memory>

#include "media/Playbin.h"

namespace plinkora {

// Takes down a pipeline that never opened without making its owner wait. Such a pipeline may
// hold a streaming thread in a read or a sink that takes long to return, and setting it to NULL
// waits for that thread: it is done on a thread of its own, which owns the pipeline from now on.
// Nothing of it reaches the owner any more. Owner's thread.
void DisposeAside(std::unique_ptr<Playbin> graph);

}  // namespace plinkora
