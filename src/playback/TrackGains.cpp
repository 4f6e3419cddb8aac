/*
 * Works out the loudness gain a file starts with from a LoudnessGains source: the album gain in
 * order or when folders are used, the track gain otherwise, and 0 dB when matching is off or there
 * is no source.
 */
#include "playback/TrackGains.h"

namespace plinkora {

void TrackGains::SetSource(LoudnessGains* gains) {
  if (gains_ != nullptr) {
    // Cutting the old source's connections first stops a replaced source from still forwarding
    // GainKnown here.
    disconnect(gains_, nullptr, this, nullptr);
  }
  gains_ = gains;
  if (gains_ != nullptr) {
    connect(gains_, &LoudnessGains::GainKnown, this, &TrackGains::GainKnown);
  }
  emit Changed();
}

void TrackGains::SetMatching(bool on) {
  matching_ = on;
  emit Changed();
}

LoudnessGains::Kind TrackGains::KindFor(const PlayRules& rules) {
  return rules.mode == PlayMode::InOrder || rules.UsesFolders() ? LoudnessGains::Kind::Album
                                                                : LoudnessGains::Kind::Track;
}

std::optional<double> TrackGains::Known(const QString& file, const PlayRules& rules) const {
  if (!Applies()) {
    return std::nullopt;
  }
  const LoudnessGains::Kind kind = KindFor(rules);
  std::optional<double> gain = gains_->Gain(file, kind);
  if (!gain) {
    // A gain not known yet is only asked for: the caller gets nullopt now, and the forwarded
    // GainKnown reports it later.
    gains_->Prepare(file, kind);
  }
  return gain;
}

double TrackGains::StartingGain(const QString& file, const PlayRules& rules) const {
  if (!Applies()) {
    return 0.0;
  }
  return Known(file, rules).value_or(gains_->FallbackGain());
}

bool TrackGains::Fill(UpNext& next, const PlayRules& rules) const {
  bool allKnown = true;
  next.SetGains([&](const QString& file) {
    if (!Applies()) {
      return 0.0;
    }
    const std::optional<double> known = Known(file, rules);
    // Known is called for every file, even after one was missing, so every unknown gain gets asked
    // for.
    allKnown = allKnown && known.has_value();
    return known.value_or(gains_->FallbackGain());
  });
  return allKnown;
}

}  // namespace plinkora
