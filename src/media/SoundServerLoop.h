#pragma once

namespace plinkora {

// pulsesink shares one PulseAudio main loop among all its instances and frees it when the last
// instance goes back to NULL; a caps query that reaches a sink from a streaming thread still
// running upstream in that moment (a pipeline taken down while a file opens or the next one is
// read) locks the freed loop and aborts the program. One sink of the program's own, held at
// READY, keeps the loop for the whole run. It connects to the sound server under a client name
// of its own, never shared with the players' sinks.
//
// Holds it when it is not held yet; cheap when it is. With no sound server the sink cannot reach
// READY (and holds nothing); the next call tries again. UI thread.
void HoldSoundServerLoop();

}  // namespace plinkora
