/*
 * Binds system-wide hotkeys and media keys to session commands in two phases. Register obtains the
 * backend's identifiers and grabs the keys. Connect binds each identifier to its command in the
 * dispatcher and routes the backend's Activated signal there. Register must run first, since
 * Connect reads the identifiers it stored, and presses before Connect run nothing.
 */
#include "desktop/HotkeyControl.h"

#include <QKeySequence>

#include <cstdio>
#include <utility>

#include "session/Session.h"

namespace plinkora {

HotkeyControl::HotkeyControl(Session& session, std::unique_ptr<HotkeyBackend> backend,
                             QObject* parent)
    : QObject(parent), session_(session), backend_(std::move(backend)) {}

HotkeyControl::~HotkeyControl() = default;

void HotkeyControl::Register(Trap& trap) {
  // All identifiers are fetched before any key is grabbed, each fetch and each grab a separate
  // step of the trap.
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    trap([&] { hotkeyIds_[i] = backend_->IdFor(QLatin1String(kHotkeys[i].name)); });
  }
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    trap([&] { backend_->Register(hotkeyIds_[i], kHotkeys[i].modifiers, kHotkeys[i].key); });
  }
  trap([&] { RegisterMediaKeys(); });
}

void HotkeyControl::RegisterMediaKeys() {
  if (!backend_->OffersMediaKeys()) {
    return;
  }
  QStringList held;
  // A media key's identifier is stored even when its grab fails.
  for (std::size_t i = 0; i < kMediaKeys.size(); ++i) {
    mediaKeyIds_[i] = backend_->IdFor(QLatin1String(kMediaKeys[i].name));
    if (!backend_->RegisterMediaKey(mediaKeyIds_[i], kMediaKeys[i].key)) {
      held << QKeySequence(kMediaKeys[i].key).toString(QKeySequence::PortableText);
    }
  }
  // All held keys go out in one line, joined by ", ".
  if (!held.isEmpty()) {
    std::fprintf(stderr,
                 "plinkora: the media keys %s are taken by another program; they reach Plinkora "
                 "through MPRIS where the desktop passes them on\n",
                 qPrintable(held.join(QStringLiteral(", "))));
  }
}

void HotkeyControl::RunMediaKey(MediaKeyAction action) {
  switch (action) {
    // The play key toggles, while the pause key only pauses.
    case MediaKeyAction::Play:
      session_.PlayPause();
      break;
    case MediaKeyAction::Pause:
      session_.Pause();
      break;
    case MediaKeyAction::Stop:
      session_.Stop();
      break;
    case MediaKeyAction::Next:
      session_.Run(Command::Next);
      break;
    case MediaKeyAction::Previous:
      session_.Run(Command::Previous);
      break;
  }
}

void HotkeyControl::Connect() {
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    dispatch_.Bind(hotkeyIds_[i], [this, command = kHotkeys[i].command] { session_.Run(command); });
  }
  for (std::size_t i = 0; i < kMediaKeys.size(); ++i) {
    // Identifiers still 0, as they stay when the backend offers no media keys, get no binding.
    if (mediaKeyIds_[i] != 0) {
      dispatch_.Bind(mediaKeyIds_[i],
                     [this, action = kMediaKeys[i].action] { RunMediaKey(action); });
    }
  }
  connect(backend_.get(), &HotkeyBackend::Activated, this,
          [this](quint32 id) { dispatch_.Press(id); });
}

}  // namespace plinkora
