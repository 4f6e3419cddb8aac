#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace plinkora {

// The local path that a URI handed to the player names: a file: URI of this machine (no host, or
// "localhost"), percent-encoding decoded byte for byte (see PathOfFileUrl), of a file or folder
// that exists. Nothing for any other scheme or host, or a path that is not there.
std::optional<QString> LocalPathOfUri(const QString& uri);

// The media types the player opens from outside: those of kAudioFormats, as its desktop entry
// lists them.
const QStringList& OpenedMimeTypes();

}  // namespace plinkora
