#pragma once

#include <QCursor>
#include <QString>

#include <optional>

namespace plinkora {

// Loads a Windows cursor file (.cur) with its hot spot; nothing when the file cannot be read.
std::optional<QCursor> LoadCursorFile(const QString& path);

}  // namespace plinkora
