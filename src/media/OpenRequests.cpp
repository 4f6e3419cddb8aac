/*
 * Keeps the transport steps in the order asked, folding a repeat of the last kind into it.
 */
#include "media/OpenRequests.h"

namespace plinkora {

void OpenRequests::Ask(Step step, double seconds) {
  if (!steps.empty() && steps.back().step == step) {
    steps.back().seconds = seconds;
    return;
  }
  steps.push_back({step, seconds});
}

}  // namespace plinkora
