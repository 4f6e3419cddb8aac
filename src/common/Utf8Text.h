#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace plinkora {

// The text of UTF-8 bytes, a leading U+FEFF included: QString::fromUtf8 takes that character for
// a byte-order mark and drops it, which would turn a file name or a stored text into another.
// Invalid bytes become U+FFFD, as with QString::fromUtf8.
inline QString TextFromUtf8(QByteArrayView bytes) {
  if (!bytes.startsWith("\xEF\xBB\xBF")) {
    return QString::fromUtf8(bytes);  // the common case, without making a decoder
  }
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

}  // namespace plinkora
