/*
 * Maps path bytes to texts and back without loss. PathText decodes valid UTF-8 runs and turns each
 * stray byte into U+DC00 plus the byte. PathBytes finds those units with StrayByteAt and writes
 * their bytes back. ShownPathText replaces lone surrogates for display, and the two URL functions
 * carry paths through the same byte form.
 */
#include "common/PathText.h"

#include <QStringEncoder>
#include <QUrl>

#include <algorithm>

#include "common/Utf8Text.h"

namespace plinkora {

namespace {

constexpr char16_t kStrayBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

// By default this accepts any continuation byte, 0x80..0xBF; callers narrow the range for the
// second byte after some leads.
bool IsContinuation(uchar byte, uchar low = 0x80, uchar high = 0xBF) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence that starts at i, 0 when none does there: no
// overlong form, no surrogate, nothing above U+10FFFF (the table of well-formed sequences in the
// Unicode standard, which Qt's decoder follows too).
qsizetype SequenceLength(QByteArrayView bytes, qsizetype i) {
  const auto at = [&](qsizetype k) { return static_cast<uchar>(bytes[k]); };
  const uchar lead = at(i);
  const qsizetype left = bytes.size() - i;
  if (lead < 0x80) {
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return left >= 2 && IsContinuation(at(i + 1)) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms; after 0xED
    // it must be at most 0x9F, which keeps U+D800..U+DFFF out.
    const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
    const uchar high = lead == 0xED ? 0x9F : 0xBF;
    return left >= 3 && IsContinuation(at(i + 1), low, high) && IsContinuation(at(i + 2)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After 0xF0 the second byte must be at least 0x90 (no overlong form); after 0xF4 it must be
    // at most 0x8F, which stops at U+10FFFF.
    const uchar low = lead == 0xF0 ? 0x90 : 0x80;
    const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
    return left >= 4 && IsContinuation(at(i + 1), low, high) && IsContinuation(at(i + 2)) &&
                   IsContinuation(at(i + 3))
               ? 4
               : 0;
  }
  return 0;
}

bool HasSurrogate(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

bool IsLoneSurrogate(QStringView text, qsizetype i) {
  const QChar c = text[i];
  if (c.isHighSurrogate()) {
    return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
  }
  return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

}  // namespace

int StrayByteAt(QStringView text, qsizetype i) {
  const char16_t unit = text[i].unicode();
  if (unit < kStrayBase + 0x80 || unit > kStrayBase + 0xFF) {
    return -1;
  }
  // A unit right after a high surrogate is the low half of a real pair, not a stray byte.
  return i > 0 && text[i - 1].isHighSurrogate() ? -1 : unit - kStrayBase;
}

QString PathText(QByteArrayView bytes) {
  if (bytes.isValidUtf8()) {
    return TextFromUtf8(bytes);
  }
  // Valid runs are decoded by Qt as a whole; each stray byte between them stands for itself.
  QString text;
  text.reserve(bytes.size());
  qsizetype run = 0;
  qsizetype i = 0;
  while (i < bytes.size()) {
    // A well-formed sequence only extends the current run; nothing is decoded until a stray byte
    // or the end.
    if (const qsizetype length = SequenceLength(bytes, i); length > 0) {
      i += length;
      continue;
    }
    text += TextFromUtf8(bytes.sliced(run, i - run));
    // The Latin-1 bytes "caf\xE9" give "caf" followed by U+DCE9.
    text += QChar(static_cast<char16_t>(kStrayBase + static_cast<uchar>(bytes[i])));
    run = ++i;
  }
  text += TextFromUtf8(bytes.sliced(run));
  return text;
}

QByteArray PathBytes(QStringView text) {
  if (!HasSurrogate(text)) {
    return text.toUtf8();  // the common case
  }
  QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  QByteArray bytes;
  bytes.reserve(text.size() * 3);
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (const int stray = StrayByteAt(text, i); stray >= 0) {
      // Other surrogates, paired or lone, stay in the run and go to the encoder with it.
      bytes += utf8.encode(text.sliced(run, i - run));
      bytes += static_cast<char>(stray);
      run = i + 1;
    }
  }
  bytes += utf8.encode(text.sliced(run));
  return bytes;
}

QString ShownPathText(QStringView text) {
  QString shown = text.toString();
  if (!HasSurrogate(text)) {
    return shown;
  }
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // The test reads the unchanged view, whose units match shown's one for one, so earlier
    // replacements cannot hide a pair from later tests.
    if (IsLoneSurrogate(text, i)) {
      shown[i] = QChar(kReplacement);
    }
  }
  return shown;
}

QByteArray FileUrl(QStringView path) {
  // QUrl leaves these as they are in a path.
  return "file://" + PathBytes(path).toPercentEncoding("/!$&'()*+,;=:@[]");
}

QString PathOfFileUrl(const QUrl& url) {
  // The path is taken fully encoded and decoded to bytes here, so each stray byte comes back as
  // itself.
  const QString path =
      PathText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
  const QString host = url.host();
  if (host.isEmpty()) {
    return path;
  }
  return QStringLiteral("//") + host + (path.startsWith(u'/') ? QString() : QStringLiteral("/")) +
         path;
}

}  // namespace plinkora
