/*
 * Orphans a pipeline, then hands it to a detached thread that destroys it.
 */
#include "media/Disposal.h"

#include <thread>

namespace plinkora {

void DisposeAside(std::unique_ptr<Playbin> graph) {
  if (!graph) {
    return;
  }
  graph->Orphan();
  std::thread([doomed = std::move(graph)]() mutable { doomed.reset(); }).detach();
}

}  // namespace plinkora
