#pragma once

namespace plinkora {

// How the media object's level units become the pipeline's settings.

// Linear gain of an attenuation in 1/100 dB; -10000 (and below) is silence.
double GainOfVolume(int hundredthsDb);

// audiopanorama position (method "simple", which scales only the one channel it turns away
// from) that attenuates the opposite channel by |balance|/100 dB: negative balance turns the
// right channel down, positive the left. +-10000 silences that channel.
double PanoramaOfBalance(int balance);

}  // namespace plinkora
