#pragma once

#include <QString>
#include <QStringView>

namespace plinkora {

// QSettings writes its INI file as UTF-8 and so turns a lone surrogate into U+FFFD: the stray
// byte of a path text (U+DC80..U+DCFF, see PathText.h) would come back as another name. In the
// settings file each stray byte is therefore held as U+0000 followed by the character of the
// byte's value (U+0080..U+00FF), and a U+0000 of the text as two. No path holds U+0000, so the
// pair stands for nothing else, and a text without stray bytes and U+0000 (every name that is
// valid UTF-8) is written as it is: the file stays as readable as the names in it.

// The text as the settings file holds it.
QString SettingsFileText(QStringView text);

// The text that the settings file's text stands for. A U+0000 followed by anything else than
// U+0000 or U+0080..U+00FF (a file edited by hand) is kept as it is.
QString TextFromSettingsFile(QStringView stored);

}  // namespace plinkora
