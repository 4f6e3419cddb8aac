#pragma once

#include <QString>

namespace plinkora {

// The captions of the transport buttons; the window draws them from the play state.
inline const QString kStartCaption = QStringLiteral("Start Playing (Ctrl+Shift+X)");
inline const QString kStopCaption = QStringLiteral("Stop Playing (Ctrl+Shift+X)");
inline const QString kPauseCaption = QStringLiteral("Pause (Ctrl+Shift+C)");
inline const QString kResumeCaption = QStringLiteral("Resume (Ctrl+Shift+C)");

}  // namespace plinkora
