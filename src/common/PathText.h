#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QUrl;

namespace plinkora {

// File names are bytes; the program keeps paths as texts. A path's text is its bytes read as
// UTF-8, with every byte that is not part of a valid UTF-8 sequence (a "stray byte", such as the
// Latin-1 names of old collections) kept as the lone surrogate U+DC00 + byte (U+DC80..U+DCFF),
// as other tools do. So every path maps to a text and back exactly, byte for byte, and a path
// that is valid UTF-8 has the text it always had.
//
// Every place where a path meets the system (a folder's listing, a file check, an open, a URI,
// the command line, the one-player channel) converts with these; a text that a user or another
// program reads (the lists on screen, D-Bus, messages) is ShownPathText.

// The text of a path's bytes. A leading U+FEFF is kept (it is part of the name, no byte-order
// mark), and so is a NUL.
QString PathText(QByteArrayView bytes);

// The bytes of a path's text: each lone U+DC80..U+DCFF becomes its byte again, everything else
// its UTF-8. A lone surrogate that stands for no byte (no path text holds one) becomes the bytes
// of U+FFFD.
QByteArray PathBytes(QStringView text);

// The path's text as it is shown: each stray byte, and any other lone surrogate, as U+FFFD.
QString ShownPathText(QStringView text);

// The file:// URL of a path, its bytes percent-encoded: for a path that is valid UTF-8 the URL
// that QUrl::fromLocalFile writes.
QByteArray FileUrl(QStringView path);

// The path of a local file's URL, from its percent-encoded bytes (QUrl::toLocalFile would make
// each stray byte U+FFFD).
QString PathOfFileUrl(const QUrl& url);

// The byte a code unit of a path text stands for when it is a stray byte (U+DC80..U+DCFF that
// follows no high surrogate); -1 for any other unit. i indexes text.
int StrayByteAt(QStringView text, qsizetype i);

}  // namespace plinkora
