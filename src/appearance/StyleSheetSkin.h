#pragma once

#include "appearance/SkinEngine.h"

namespace plinkora {

// A skin engine whose skin file is a Qt style sheet in UTF-8.
class StyleSheetSkin : public SkinEngine {
 public:
  // Larger files are not taken as skins.
  static constexpr qint64 kMaxSkinBytes = 4 * 1024 * 1024;

  bool LoadSkin(const QString& file, const QString& section) override;
  qint32 Options() const override { return options_; }
  void Options(qint32 bits) override { options_ = bits; }
  void ApplyToApplication(bool on) override { toApplication_ = on; }
  void RepolishNow(bool on) override { repolish_ = on; }
  void ApplyWindow(QWidget& window) override;

  const QString& Sheet() const { return sheet_; }

 private:
  QString sheet_;
  qint32 options_ = 0;
  bool toApplication_ = false;
  bool repolish_ = false;
};

}  // namespace plinkora
