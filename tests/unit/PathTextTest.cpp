// The mapping between a path's bytes and its text: exact both ways for every name a file system
// allows, the usual UTF-8 text for valid names, and U+FFFD where a stray byte is shown.
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "common/PathText.h"
#include "common/Utf8Text.h"

namespace plinkora::test {
namespace {

// Appends raw UTF-16 units one by one, so the cases can spell out lone surrogates and stray-byte
// units.
QString Units(std::initializer_list<char16_t> units) {
  QString text;
  for (const char16_t unit : units) {
    text += QChar(unit);
  }
  return text;
}

// One case: the bytes; the text that PathText must give and that PathBytes must turn back into the
// same bytes; and that text as ShownPathText shows it.
struct MappingCase {
  std::string name;
  QByteArray bytes;
  QString text;   // PathText(bytes)
  QString shown;  // ShownPathText(text)
};

class PathTextMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PathTextMapping, BytesTextAndShownText) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(PathText(c.bytes), c.text) << c.bytes.toHex(' ').constData();
  EXPECT_EQ(PathBytes(c.text), c.bytes);
  EXPECT_EQ(ShownPathText(c.text), c.shown);
}

// A byte outside any valid UTF-8 sequence, or in a cut, overlong, surrogate or too-large one,
// becomes the lone unit 0xDC00 plus the byte (0xE9 gives 0xDCE9). Valid sequences beside it decode
// as usual. ShownPathText turns each such unit into one U+FFFD and keeps pairs, control characters
// and U+FEFF. The split literals keep a hex escape from swallowing a following hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathTextMapping,
    ::testing::Values(
        MappingCase{"empty", "", "", ""},
        MappingCase{"plain", "/m/a b.mp3", "/m/a b.mp3", "/m/a b.mp3"},
        MappingCase{"valid UTF-8", "/m/Ch\xc3\xa2teau \xe2\x99\xab.mp3",
                    QStringLiteral("/m/Ch\u00e2teau \u266b.mp3"),
                    QStringLiteral("/m/Ch\u00e2teau \u266b.mp3")},
        MappingCase{"four bytes", "\xf0\x9f\x8e\xb5", Units({0xD83C, 0xDFB5}),
                    Units({0xD83C, 0xDFB5})},
        MappingCase{"a leading U+FEFF is kept",
                    "\xef\xbb\xbf"
                    "a",
                    Units({0xFEFF, 'a'}), Units({0xFEFF, 'a'})},
        MappingCase{"U+FEFF after a stray byte is kept", "\xe9\xef\xbb\xbf",
                    Units({0xDCE9, 0xFEFF}), Units({0xFFFD, 0xFEFF})},
        MappingCase{"Latin-1", "caf\xe9.mp3", QStringLiteral("caf") + QChar(0xDCE9) + ".mp3",
                    QStringLiteral("caf\ufffd.mp3")},
        MappingCase{"stray bytes beside valid ones", "\xe9\xc3\xa9\xff",
                    Units({0xDCE9, 0xE9, 0xDCFF}), Units({0xFFFD, 0xE9, 0xFFFD})},
        MappingCase{"a lone continuation byte",
                    "a\x80"
                    "b",
                    Units({'a', 0xDC80, 'b'}), Units({'a', 0xFFFD, 'b'})},
        MappingCase{"a cut sequence", "\xe2\x99", Units({0xDCE2, 0xDC99}), Units({0xFFFD, 0xFFFD})},
        MappingCase{"a cut sequence before ASCII",
                    "\xe2\x82"
                    "A",
                    Units({0xDCE2, 0xDC82, 'A'}), Units({0xFFFD, 0xFFFD, 'A'})},
        MappingCase{"an overlong slash", "\xc0\xaf", Units({0xDCC0, 0xDCAF}),
                    Units({0xFFFD, 0xFFFD})},
        MappingCase{"an encoded surrogate", "\xed\xa0\x80", Units({0xDCED, 0xDCA0, 0xDC80}),
                    Units({0xFFFD, 0xFFFD, 0xFFFD})},
        MappingCase{"the largest code point", "\xf4\x8f\xbf\xbf", Units({0xDBFF, 0xDFFF}),
                    Units({0xDBFF, 0xDFFF})},
        MappingCase{"above the largest code point", "\xf4\x90\x80\x80",
                    Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80}),
                    Units({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        MappingCase{"a four-byte sequence then a stray byte", "\xf0\x9f\x8e\xb5\xe9",
                    Units({0xD83C, 0xDFB5, 0xDCE9}), Units({0xD83C, 0xDFB5, 0xFFFD})},
        MappingCase{"every byte a stray one", "\xfe\xff\xc1\xf5",
                    Units({0xDCFE, 0xDCFF, 0xDCC1, 0xDCF5}),
                    Units({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        MappingCase{"control characters and a newline", "a\x01\nb", Units({'a', 1, '\n', 'b'}),
                    Units({'a', 1, '\n', 'b'})}),
    CaseName{});

// On valid UTF-8, PathText must equal TextFromUtf8; the last string is the one the mapping cases
// show as a kept U+FEFF.
TEST(PathText, ValidUtf8IsDecodedAsQtDecodesIt) {
  for (const QByteArray& bytes :
       {QByteArray("/m/\xc3\xa9\xe2\x82\xac"), QByteArray("\xef\xbf\xbf\xef\xbf\xbe"),
        QByteArray("\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80"), QByteArray("\xef\xbb\xbf")}) {
    EXPECT_EQ(PathText(bytes), TextFromUtf8(bytes)) << bytes.toHex(' ').constData();
  }
}

// Random byte strings, biased towards the bytes that make and break UTF-8 sequences: each comes
// back byte for byte; its text is Qt's decoding wherever the bytes are valid UTF-8; its shown
// text is well-formed and has as many units.
TEST(PathText, EveryByteStringComesBackExactly) {
  // A fixed seed makes each run try the same strings, so a failure can be repeated.
  QRandomGenerator random(20240611);
  // Two draws in three come from this pool; the third is any byte from 1 to 255, so zero never
  // appears.
  const char pool[] = {'a',    '/',    '\n',   '\x01', '\x7f', '\x80', '\x8f', '\x90', '\x9f',
                       '\xa0', '\xbf', '\xc0', '\xc1', '\xc2', '\xdf', '\xe0', '\xe1', '\xed',
                       '\xee', '\xef', '\xf0', '\xf1', '\xf4', '\xf5', '\xff'};
  int stray = 0;
  for (int round = 0; round < 20000; ++round) {
    QByteArray bytes;
    // Lengths run from 0 to 11, the empty string included.
    const int length = random.bounded(12);
    for (int i = 0; i < length; ++i) {
      bytes += random.bounded(3) == 0 ? static_cast<char>(random.bounded(1, 256))
                                      : pool[random.bounded(int(sizeof pool))];
    }
    const QString text = PathText(bytes);
    // ASSERT stops at the first failing string instead of reporting every later round.
    ASSERT_EQ(PathBytes(text), bytes) << bytes.toHex(' ').constData();
    if (bytes.isValidUtf8()) {
      ASSERT_EQ(text, TextFromUtf8(bytes)) << bytes.toHex(' ').constData();
    } else {
      ++stray;
    }
    const QString shown = ShownPathText(text);
    ASSERT_TRUE(shown.isValidUtf16()) << bytes.toHex(' ').constData();
    // Each stray unit becomes exactly one U+FFFD, so the length is unchanged.
    ASSERT_EQ(shown.size(), text.size());
  }
  // Guards the generator: with fewer stray strings, the stray-byte handling would barely be
  // exercised.
  EXPECT_GT(stray, 1000) << "the strings hold stray bytes often enough";
}

// A lone surrogate outside 0xDC80–0xDCFF stands for no byte, so PathBytes writes the UTF-8 form of
// U+FFFD, EF BF BD, for it.
TEST(PathText, ALoneSurrogateThatIsNoByteBecomesUFFFD) {
  EXPECT_EQ(PathBytes(Units({'a', 0xD800, 'b'})),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(PathBytes(Units({0xDC41})), "\xef\xbf\xbd") << "no stray byte is below 0x80";
  EXPECT_EQ(PathBytes(Units({'a', 0xDBFF})), "a\xef\xbf\xbd");
  EXPECT_EQ(ShownPathText(Units({0xD800, 'x', 0xDC41})), Units({0xFFFD, 'x', 0xFFFD}));
}

// Units 1 and 2 form a valid pair, so the 0xDCE9 at 2 gives -1, while the lone one at 3 gives
// 0xE9. 0xDC7F and 0xDD00 lie just outside the range.
TEST(PathText, StrayBytesAreTheLoneLowSurrogatesFromDC80ToDCFF) {
  const QString text = Units({0xDC80, 0xD83C, 0xDCE9, 0xDCE9, 0xDC7F, 0xDD00, 'a'});
  const int expected[] = {0x80, -1, -1, 0xE9, -1, -1, -1};
  for (qsizetype i = 0; i < text.size(); ++i) {
    EXPECT_EQ(StrayByteAt(text, i), expected[i]) << "unit " << i;
  }
}

// Valid names, including '#', '%', '?' and a newline, must match QUrl's own encoding and lead back
// to the same path. A stray byte is percent-encoded as itself (0xE9 as %E9), and hex in either
// case decodes back.
TEST(FileUrl, IsQtsUrlForValidNamesAndCarriesStrayBytes) {
  for (const QString& path :
       {QStringLiteral("/music/Blue Moon #2.mp3"), QStringLiteral("/m/100% [live]; a=b, c!.mp3"),
        QStringLiteral("/m/\u00c4rger \u266b?.mp3"), QStringLiteral("/m/-x\n.mp3")}) {
    EXPECT_EQ(FileUrl(path), QUrl::fromLocalFile(path).toEncoded()) << path.toStdString();
    EXPECT_EQ(PathOfFileUrl(QUrl::fromEncoded(FileUrl(path))), path);
  }
  const QString latin = PathText("/m/caf\xe9 \xff.mp3");
  EXPECT_EQ(FileUrl(latin), "file:///m/caf%E9%20%FF.mp3");
  EXPECT_EQ(PathOfFileUrl(QUrl::fromEncoded("file:///m/caf%E9%20%FF.mp3")), latin);
  EXPECT_EQ(PathOfFileUrl(QUrl::fromEncoded("file:///m/caf%e9%20%ff.mp3")), latin);
}

}  // namespace
}  // namespace plinkora::test
