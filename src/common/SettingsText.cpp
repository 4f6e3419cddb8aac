/*
 * Converts texts to and from the form the settings file holds. SettingsFileText turns each stray
 * byte into U+0000 plus the byte's value and doubles each U+0000. TextFromSettingsFile reverses
 * that pairing. Both return the input unchanged when there is nothing to escape.
 */
#include "common/SettingsText.h"

#include "common/PathText.h"

namespace plinkora {

namespace {

constexpr QChar kEscape(u'\0');

bool NeedsEscape(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == kEscape || StrayByteAt(text, i) >= 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

QString SettingsFileText(QStringView text) {
  if (!NeedsEscape(text)) {
    return text.toString();
  }
  QString stored;
  stored.reserve(text.size() + 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (const int stray = StrayByteAt(text, i); stray >= 0) {
      stored += kEscape;
      stored += QChar(static_cast<char16_t>(stray));
    } else if (text[i] == kEscape) {
      stored += kEscape;
      stored += kEscape;
    } else {
      stored += text[i];
    }
  }
  return stored;
}

QString TextFromSettingsFile(QStringView stored) {
  if (!stored.contains(kEscape)) {
    return stored.toString();
  }
  QString text;
  text.reserve(stored.size());
  for (qsizetype i = 0; i < stored.size(); ++i) {
    // At the end, U+FFFF matches neither branch, so a trailing lone U+0000 is kept.
    const char16_t next = i + 1 < stored.size() ? stored[i + 1].unicode() : u'\xFFFF';
    // For example, U+0000 U+00E9 becomes U+DCE9; the second character is consumed.
    if (stored[i] == kEscape && next >= 0x80 && next <= 0xFF) {
      text += QChar(static_cast<char16_t>(0xDC00 + next));
      ++i;
    } else if (stored[i] == kEscape && next == 0) {
      text += kEscape;
      ++i;
    } else {
      text += stored[i];
    }
  }
  return text;
}

}  // namespace plinkora
