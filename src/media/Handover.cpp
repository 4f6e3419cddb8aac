#include "media/Handover.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "media/PlaybinBuild.h"
#include "media/ReadAhead.h"

namespace plinkora {

namespace {
// How long about-to-finish waits for the owner's choice of what follows. The queue behind the
// decoder still holds up to a second of sound then, so the wait costs nothing audible.
constexpr auto kChoiceWait = std::chrono::milliseconds(500);

double Linear(double decibels) {
  return std::pow(10.0, decibels / 20.0);
}
}  // namespace

void Handover::Attach(GstElement* playbin, GainStage& gain) {
  gain_ = &gain;
  g_signal_connect(playbin, "about-to-finish", G_CALLBACK(&Handover::OnAboutToFinish), this);
}

void Handover::OnAboutToFinish(GstElement* playbin, gpointer self) {
  Handover& handover = *static_cast<Handover*>(self);
  std::unique_lock lock(handover.lock_);
  handover.decidedChanged_.wait_for(lock, kChoiceWait, [&] {
    return (handover.Decided() && handover.open_) || handover.released_ || handover.closed_ ||
           handover.flushing_;
  });
  const size_t place = handover.NextPlace();
  if (handover.closed_ || handover.flushing_ || !handover.normalRate_ || place >= kPlaces ||
      handover.places_[place].choice.path.isEmpty()) {
    return;  // the stream ends; its end-of-stream tells the owner
  }
  const Slot& slot = handover.places_[place];
  g_object_set(playbin, "uri", slot.uri.c_str(), nullptr);
  handover.handed_.push_back({slot.choice.path, slot.choice.entry, slot.choice.gainDb, false,
                              handover.gain_->HandOver(Linear(slot.choice.gainDb))});
}

Handover::Slot Handover::MakeSlot(const Choice& choice) {
  std::string uri = IsFile(choice.path) ? FileUri(choice.path) : std::string();
  if (uri.empty()) {
    return {{}, {}, true};
  }
  ReadAhead(choice.path);  // read from memory when its turn comes
  return {choice, std::move(uri), true};
}

void Handover::Rechoose(size_t place) {
  if (place >= handed_.size()) {
    return;
  }
  Handed& handed = handed_[place];
  const Choice& chosen = places_[place].choice;
  handed.unwanted = handed.path != chosen.path;
  if (handed.unwanted) {
    return;
  }
  handed.entry = chosen.entry;
  handed.gainDb = chosen.gainDb;
  if (gain_ != nullptr) {
    gain_->Update(handed.ticket, Linear(chosen.gainDb));
  }
}

void Handover::Choose(const Choice& choice) {
  Slot chosen = MakeSlot(choice);
  {
    const std::lock_guard lock(lock_);
    places_[0] = std::move(chosen);
    places_[1] = {};
    for (size_t i = 0; i < handed_.size(); ++i) {
      handed_[i].unwanted = true;
    }
    Rechoose(0);
  }
  decidedChanged_.notify_all();
}

void Handover::ChooseAfter(const Choice& choice) {
  Slot chosen = MakeSlot(choice);
  {
    const std::lock_guard lock(lock_);
    places_[1] = std::move(chosen);
    Rechoose(1);
  }
  decidedChanged_.notify_all();
}

Handover::Choice Handover::Chosen() const {
  const std::lock_guard lock(lock_);
  return places_[0].choice;
}

Handover::Choice Handover::ChosenAfter() const {
  const std::lock_guard lock(lock_);
  return places_[1].choice;
}

void Handover::Open() {
  {
    const std::lock_guard lock(lock_);
    open_ = true;
    closed_ = false;
  }
  decidedChanged_.notify_all();
}

void Handover::Close() {
  {
    const std::lock_guard lock(lock_);
    closed_ = true;
  }
  decidedChanged_.notify_all();
}

void Handover::Release() {
  {
    const std::lock_guard lock(lock_);
    released_ = true;
  }
  decidedChanged_.notify_all();
}

// What was handed over stays in its place (the owner's choice there, wanted or not), to be
// handed over again; the choice of what follows counts as made, also when it is nothing.
Handover::Flush::Flush(Handover& handover) : handover_(handover) {
  {
    const std::lock_guard lock(handover_.lock_);
    tookBack_ = !handover_.handed_.empty();
    handover_.handed_.clear();
    handover_.flushing_ = true;
    handover_.places_[0].decided = true;
  }
  handover_.decidedChanged_.notify_all();
}

Handover::Flush::~Flush() {
  const std::lock_guard lock(handover_.lock_);
  handover_.flushing_ = false;
}

Handover::Started Handover::TakeStarted() {
  Started started;
  {
    const std::lock_guard lock(lock_);
    if (handed_.empty()) {
      return {};
    }
    const Handed& first = handed_.front();
    started = {first.path, first.entry, first.gainDb, first.unwanted};
    handed_.pop_front();
    places_[0] = std::move(places_[1]);
    places_[1] = {};
  }
  decidedChanged_.notify_all();
  return started;
}

}  // namespace plinkora
