#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace plinkora {

// The skin engine: what the start-up asks of it, in this order: LoadSkin, Options (read, then
// written back with kSkinEnabled added), ApplyToApplication(true), RepolishNow(true),
// ApplyWindow. A failure may be thrown from any of them; the caller's error trap reports it.
class SkinEngine {
 public:
  // Bit 0 of Options: styling is on. The other bits are kept as they are.
  static constexpr qint32 kSkinEnabled = 1;

  virtual ~SkinEngine() = default;

  // Loads the skin from a file; section names a part of the file, empty for all of it.
  // False when the file cannot be used (the caller does not look).
  virtual bool LoadSkin(const QString& file, const QString& section) = 0;
  virtual qint32 Options() const = 0;
  virtual void Options(qint32 bits) = 0;
  // The skin also reaches the program's other windows: message boxes, dialogs, tool tips.
  virtual void ApplyToApplication(bool on) = 0;
  // Controls are re-polished as soon as a window is attached, not at their next change.
  virtual void RepolishNow(bool on) = 0;
  // Skins this window from now on.
  virtual void ApplyWindow(QWidget& window) = 0;
};

}  // namespace plinkora
