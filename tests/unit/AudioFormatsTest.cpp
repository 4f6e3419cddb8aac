// The table of audio formats against what is made from it outside the code: the desktop entry.
#include <QFile>

#include <gtest/gtest.h>

#include "common/AudioFormats.h"

namespace plinkora::test {
namespace {

QStringList DesktopEntryMimeTypes() {
  QFile entry(QStringLiteral(PLINKORA_SOURCE_DIR "/resources/plinkora.desktop"));
  EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
  for (const QByteArray& line : entry.readAll().split('\n')) {
    if (line.startsWith("MimeType=")) {
      return QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
  }
  return {};
}

// "Open With" offers the player for exactly the types it opens: those of the table, in its order.
TEST(AudioFormats, TheDesktopEntryListsTheTablesMediaTypes) {
  EXPECT_EQ(DesktopEntryMimeTypes(), AllMimeTypes());
}

// A format whose decoder is not the player's own names what decodes it and where it comes from.
TEST(AudioFormats, ADecoderOfItsOwnComesWithItsPackage) {
  for (const AudioFormat& format : kAudioFormats) {
    EXPECT_EQ(format.decoderCaps.empty(), format.package.empty()) << format.name;
    EXPECT_FALSE(format.extensions.empty()) << format.name;
  }
  EXPECT_EQ(AllExtensions(), "mp3;flac;ogg;oga;opus;m4a;wav") << "each extension once";
}

}  // namespace
}  // namespace plinkora::test
