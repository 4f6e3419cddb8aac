// The scrambling of the sample record: any text without NUL comes back from DecodeText exactly
// as EncodeText was given it, for the program's key and for any other key, and so does the text
// of any path's bytes (PathText: names that are not valid UTF-8 included); the scrambled text
// holds one character from U+0001 to U+00FF per byte; and DecodeText of any stored text, however
// damaged, never crashes.
#include <QByteArray>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/PathText.h"
#include "playlist/SampleFiles.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckRoundTrip(const QString& text, const QString& key) {
  const QString scrambled = plinkora::EncodeText(text, key);
  Check(scrambled.size() == plinkora::PathBytes(text).size());
  for (const QChar c : scrambled) {
    Check(c.unicode() >= 1 && c.unicode() <= 0xFF);
  }
  Check(plinkora::DecodeText(scrambled, key) == text);
}

QString Utf16Reading(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
  return QString::fromStdU16String(units);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const QString key =
      QString::fromUtf8(QByteArray::fromStdString(input.ConsumeRandomLengthString(16)));
  const std::string rest = input.ConsumeRemainingBytesAsString();

  // Any stored text, read every way a damaged setting could come back: no crash.
  for (const QString& stored :
       {QString::fromLatin1(QByteArray::fromStdString(rest)),
        QString::fromUtf8(QByteArray::fromStdString(rest)), Utf16Reading(rest)}) {
    plinkora::DecodeText(stored, plinkora::kSampleKey);
    plinkora::DecodeText(stored, key);
    plinkora::EncodeText(stored, key);
  }

  // Texts a record can hold: whole UTF-16 without NUL (paths never hold one).
  for (QString text : {QString::fromUtf8(QByteArray::fromStdString(rest)), Utf16Reading(rest)}) {
    text.remove(QChar(u'\0'));
    if (text.isValidUtf16()) {
      CheckRoundTrip(text, plinkora::kSampleKey);
      CheckRoundTrip(text, key);
    }
  }
  // The text of any path's bytes, stray bytes included.
  QByteArray path = QByteArray::fromStdString(rest);
  path.replace('\0', "");
  const QString text = plinkora::PathText(path);
  CheckRoundTrip(text, plinkora::kSampleKey);
  CheckRoundTrip(text, key);
  return 0;
}
