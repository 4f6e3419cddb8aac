#pragma once

#include <QString>

namespace plinkora {

// The captions of the transport buttons; the play state lives in them, so whoever reads the
// state compares against these exact texts.
inline const QString kStartCaption = QStringLiteral("Start Playing (Ctrl+Shift+X)");
inline const QString kStopCaption = QStringLiteral("Stop Playing (Ctrl+Shift+X)");
inline const QString kPauseCaption = QStringLiteral("Pause (Ctrl+Shift+C)");
inline const QString kResumeCaption = QStringLiteral("Resume (Ctrl+Shift+C)");

}  // namespace plinkora
