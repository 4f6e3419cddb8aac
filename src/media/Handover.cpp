#include "media/Handover.h"

#include <chrono>
#include <utility>

#include "media/PlaybinBuild.h"

namespace plinkora {

namespace {
// How long about-to-finish waits for the owner's choice of what follows. The queue behind the
// decoder still holds up to a second of sound then, so the wait costs nothing audible.
constexpr auto kChoiceWait = std::chrono::milliseconds(500);
}  // namespace

void Handover::Attach(GstElement* playbin, GainStage& gain) {
  gain_ = &gain;
  g_signal_connect(playbin, "about-to-finish", G_CALLBACK(&Handover::OnAboutToFinish), this);
}

void Handover::OnAboutToFinish(GstElement* playbin, gpointer self) {
  Handover& handover = *static_cast<Handover*>(self);
  std::unique_lock lock(handover.lock_);
  handover.decidedChanged_.wait_for(lock, kChoiceWait, [&] {
    return (handover.decided_ && handover.open_) || handover.released_ || handover.closed_;
  });
  if (handover.closed_ || handover.flushing_ || handover.next_.isEmpty() || !handover.normalRate_) {
    return;  // the stream ends; its end-of-stream tells the owner
  }
  g_object_set(playbin, "uri", handover.nextUri_.c_str(), nullptr);
  handover.gain_->HandOver(handover.nextGain_);
  handover.handedGain_ = handover.nextGain_;
  handover.handedOver_ = std::exchange(handover.next_, QString());
  handover.nextUri_.clear();
  handover.unwanted_ = false;
}

void Handover::Choose(const QString& path, double gain) {
  const bool playable = IsFile(path);
  std::string uri = playable ? FileUri(path) : std::string();
  {
    const std::lock_guard lock(lock_);
    if (!handedOver_.isEmpty() && !unwanted_ && handedOver_ == path && next_.isEmpty()) {
      // The same choice again: only its gain may have changed.
      handedGain_ = gain;
      if (gain_ != nullptr) {
        gain_->Update(gain);
      }
    } else if (!handedOver_.isEmpty() && (handedOver_ != path || !next_.isEmpty())) {
      unwanted_ = true;
    }
    next_ = uri.empty() ? QString() : path;
    nextUri_ = std::move(uri);
    nextGain_ = gain;
    decided_ = true;
  }
  decidedChanged_.notify_all();
}

QString Handover::Chosen() const {
  const std::lock_guard lock(lock_);
  return !handedOver_.isEmpty() && !unwanted_ ? handedOver_ : next_;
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

Handover::Flush::Flush(Handover& handover) : handover_(handover) {
  {
    const std::lock_guard lock(handover_.lock_);
    if (!handover_.handedOver_.isEmpty()) {
      tookBack_ = true;
      // Still wanted: chosen again, to be handed over when playbin asks once more.
      if (!handover_.unwanted_ && handover_.next_.isEmpty()) {
        handover_.next_ = handover_.handedOver_;
        handover_.nextUri_ = FileUri(handover_.next_);
        handover_.nextGain_ = handover_.handedGain_;
      }
      handover_.handedOver_.clear();
      handover_.unwanted_ = false;
    }
    handover_.flushing_ = true;
    handover_.decided_ = true;
  }
  handover_.decidedChanged_.notify_all();
}

Handover::Flush::~Flush() {
  const std::lock_guard lock(handover_.lock_);
  handover_.flushing_ = false;
}

Handover::Started Handover::TakeStarted() {
  const std::lock_guard lock(lock_);
  return {std::exchange(handedOver_, QString()), std::exchange(unwanted_, false)};
}

}  // namespace plinkora
