#pragma once

namespace plinkora {

// Puts the calling thread at the lowest priority there is (SCHED_IDLE, and the idle class for
// its disk reads): it runs only when no other thread wants the processor or the disk, so a
// playing track is never slowed by it. There is no way back for a thread without privileges, so
// only threads of our own are ever lowered.
void LowerThisThread();

}  // namespace plinkora
