/*
 * Checks that EncodeText and DecodeText give back any text whole under several keys, an empty key
 * among them, with one encoded unit per path byte. It also checks that TextFromUtf8 keeps a
 * leading or trailing U+FEFF as a character, while bytes that are not UTF-8 become U+FFFD.
 */
#include <gtest/gtest.h>

#include "common/PathText.h"
#include "common/Utf8Text.h"
#include "playlist/SampleFiles.h"

namespace plinkora::test {
namespace {

TEST(SampleText, ScrambledTextComesBackWhole) {
  const QString texts[] = {
      QStringLiteral("/opt/plinkora/Samples/One.mp3|/opt/plinkora/Samples/Two.mp3"),
      QString(QChar(0xFEFF)),  // a leading U+FEFF is text, not a byte-order mark
      QString(QChar(0xFEFF)) + QStringLiteral("/x/Samples/a.mp3"),
      QString(2, QChar(0xFEFF)) + QStringLiteral("b"),
      QStringLiteral("Ärger – ♪ \U0001F3B5 ÿ"),
      QString(QChar(1)),
      // Names that are not valid UTF-8 keep their bytes.
      PathText("/x/Samples/caf\xe9.mp3|/x/Samples/\xff\xfe\x80.mp3"),
  };
  for (const QString& key : {kSampleKey, QString(), QStringLiteral("ÿé")}) {
    for (const QString& text : texts) {
      EXPECT_EQ(DecodeText(EncodeText(text, key), key), text)
          << text.toStdString() << " / " << key.toStdString();
      // Comparing with PathBytes rather than the QString length shows the encoding works on the
      // path's bytes.
      EXPECT_EQ(EncodeText(text, key).size(), PathBytes(text).size()) << "one per byte";
    }
  }
}

TEST(TextFromUtf8, KeepsEveryCharacter) {
  const std::pair<QByteArray, QString> cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\xef\xbb\xbfx", QString(QChar(0xFEFF)) + u'x'},
      {"x\xef\xbb\xbf", u'x' + QString(QChar(0xFEFF))},
      {"\xe9", QString(QChar(0xFFFD))},  // not UTF-8
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(TextFromUtf8(bytes), text) << bytes.toHex().constData();
  }
}

}  // namespace
}  // namespace plinkora::test
