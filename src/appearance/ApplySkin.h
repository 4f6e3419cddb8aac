#pragma once

#include <QString>

class QWidget;

namespace plinkora {

class SkinEngine;

// The skin file's place below the program folder.
QString SkinFilePath(const QString& programFolder);

// When the skin file exists (a regular file; a folder of that name does not count), turns the
// window's background and those of its frames, labels, option buttons and check boxes to the
// button face colour, then has the engine load the file and skin the window. Without the file
// nothing happens. A failure of the engine is thrown to the caller, after the recolouring.
void ApplySkinFrom(QWidget& window, const QString& programFolder, SkinEngine& engine);

}  // namespace plinkora
