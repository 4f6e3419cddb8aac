// When the sound output fails: the pipeline keeps its place, and a new one for the same file takes
// it over to try the output again.
#include "media/Playbin.h"
#include "media/PlaybinBuild.h"

namespace plinkora {

// Only the first error of a stream counts: a dropped connection makes the sink complain several
// times over.
void Playbin::HandleOutputError(const QString& text) {
  if (broken_) {
    return;
  }
  if (opened_ && !outputLost_) {
    // Where the stream was; a rebuild under way was going to its target. The sink, cut off, can
    // no longer tell (its clock stands where it was last asked): the last place known runs on by
    // the clock (see Timeline).
    keptPosition_ = prerolling_ ? reloadTarget_ : timeline_.Estimate(rate_);
  }
  broken_ = true;
  prerolling_ = false;
  outputLost_ = true;
  handover_.Release();
  if (opened_) {
    timeline_.Freeze(keptPosition_);
  }
  events_.push_back({PlaybinEvent::Kind::OutputLost, text});
}

void Playbin::ContinueFrom(Playbin& lost) {
  lost.Poll();
  outputLost_ = true;  // OutputBack once it has prerolled
  opened_ = lost.opened_;
  playing_ = lost.playing_;
  keptPosition_ = lost.keptPosition_;
  hasAudio_ = lost.hasAudio_;
  hasVideo_ = lost.hasVideo_;
  videoSize_ = lost.videoSize_;
  tags_ = lost.tags_;
  failed_ = lost.failed_;
  if (lost.gain_) {
    SetGain(*lost.gain_);
  }
  SetPanorama(lost.panoramaPosition_);
  rate_ = lost.rate_;
  handover_.SetNormalRate(rate_ == 1.0);
  if (tempo_) {
    UpdateTempoPassthrough(tempo_.get(), rate_);
  }
  handover_.Choose(lost.handover_.Chosen());  // with their gains and entries
  handover_.ChooseAfter(lost.handover_.ChosenAfter());
  if (opened_) {
    timeline_.TakeOver(lost.timeline_);
    timeline_.Freeze(keptPosition_);
    // Prerolled, it is sought to the kept place (also to 0) and started if it was playing.
    reloadTarget_ = keptPosition_;
    stale_ = true;
  }
  StartPreroll();
}

}  // namespace plinkora
