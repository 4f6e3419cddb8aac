#pragma once

#include <QString>

namespace plinkora {

// The maker's contact details, shown in the error report and the help message.
inline const QString kSupportAddress = QStringLiteral("support@morvanta.example");
inline const QString kWebHost = QStringLiteral("www.morvanta.example");

inline const QString kProductName = QStringLiteral("Plinkora");

// Settings live under this application and section.
inline const QString kSettingsApplication = QStringLiteral("Morvanta");
inline const QString kSettingsSection = QStringLiteral("Plinkora");

}  // namespace plinkora
