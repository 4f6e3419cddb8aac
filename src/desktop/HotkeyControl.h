#pragma once

#include <QObject>

#include <array>
#include <memory>

#include "common/ErrorReport.h"
#include "hotkeys/HotkeyBackend.h"
#include "hotkeys/HotkeyDispatcher.h"
#include "hotkeys/HotkeyTable.h"

namespace plinkora {

class Session;

// The system-wide hotkeys and the keyboard's media keys as a front end of the session, beside
// MPRIS and the command-line remote: a press runs its command through the session at once, as
// its button does (kHotkeys), or as a media player's remote control does (kMediaKeys). Qt's
// event loop is the program's message pump; the backend delivers the presses into it. No
// command waits for a box, so a press never finds another one running.
//
// UI thread only; the session must outlive it.
class HotkeyControl : public QObject {
  Q_OBJECT

 public:
  HotkeyControl(Session& session, std::unique_ptr<HotkeyBackend> backend,
                QObject* parent = nullptr);
  ~HotkeyControl() override;

  // Grabs the hotkeys in the table's order, each a step of `trap`: a combination another program
  // holds stays without effect, and the others still work. Then the media keys, where the
  // backend offers them; those another program holds are said once on stderr, with no box.
  void Register(Trap& trap);
  // From now on the presses run their commands.
  void Connect();

  HotkeyBackend& Backend() { return *backend_; }

 private:
  void RegisterMediaKeys();
  void RunMediaKey(MediaKeyAction action);

  Session& session_;
  std::unique_ptr<HotkeyBackend> backend_;
  std::array<quint32, kHotkeys.size()> hotkeyIds_{};      // the identifiers of kHotkeys' entries
  std::array<quint32, kMediaKeys.size()> mediaKeyIds_{};  // and of kMediaKeys' entries
  HotkeyDispatcher dispatch_;
};

}  // namespace plinkora
