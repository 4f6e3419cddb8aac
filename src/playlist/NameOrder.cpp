#include "playlist/NameOrder.h"

#include <algorithm>

#include "common/PathText.h"

namespace plinkora {

namespace {

bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

char16_t Folded(QChar c) {
  if (c.unicode() < 128) {  // the common case, without the table look-up
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
  }
  return c.toCaseFolded().unicode();
}

// The unit at i after case folding the whole character it belongs to, so that a letter outside
// the basic plane (two units) folds as Qt's own case-insensitive comparisons fold it.
char16_t FoldedAt(QStringView text, qsizetype i) {
  const QChar c = text[i];
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    return QChar::highSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1])));
  }
  if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
    return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(text[i - 1], c)));
  }
  return Folded(c);
}

// Compares the digit runs starting at i and j by value and moves past them.
int CompareNumbers(QStringView a, qsizetype& i, QStringView b, qsizetype& j) {
  while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && IsAsciiDigit(a[i + 1])) {
    ++i;
  }
  while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && IsAsciiDigit(b[j + 1])) {
    ++j;
  }
  qsizetype endA = i;
  while (endA < a.size() && IsAsciiDigit(a[endA])) {
    ++endA;
  }
  qsizetype endB = j;
  while (endB < b.size() && IsAsciiDigit(b[endB])) {
    ++endB;
  }
  int result = 0;
  if (endA - i != endB - j) {
    result = endA - i < endB - j ? -1 : 1;
  } else {
    for (qsizetype k = 0; k < endA - i && result == 0; ++k) {
      result = a[i + k].unicode() - b[j + k].unicode();
    }
  }
  i = endA;
  j = endB;
  return result;
}

}  // namespace

// Hand-written rather than QCollator: a rebuild sorts every folder of large trees, and the
// collator costs several times the directory reading itself.
int CompareNames(QStringView a, QStringView b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
      if (const int byValue = CompareNumbers(a, i, b, j); byValue != 0) {
        return byValue;
      }
      continue;
    }
    const char16_t ca = Folded(a[i]);
    const char16_t cb = Folded(b[j]);
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
    ++i;
    ++j;
  }
  if (i < a.size()) {
    return 1;
  }
  if (j < b.size()) {
    return -1;
  }
  return a.compare(b);
}

int CompareNames(QByteArrayView a, QByteArrayView b) {
  // The order of CompareNames(QStringView...) over ASCII, where a byte is a code unit; at the
  // first byte that is not ASCII the texts decide.
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (!isAscii(a[i]) || !isAscii(b[j])) {
      return CompareNames(PathText(a), PathText(b));
    }
    if (isDigit(a[i]) && isDigit(b[j])) {
      while (a[i] == '0' && i + 1 < a.size() && isDigit(a[i + 1])) {
        ++i;
      }
      while (b[j] == '0' && j + 1 < b.size() && isDigit(b[j + 1])) {
        ++j;
      }
      qsizetype endA = i;
      while (endA < a.size() && isDigit(a[endA])) {
        ++endA;
      }
      qsizetype endB = j;
      while (endB < b.size() && isDigit(b[endB])) {
        ++endB;
      }
      if (endA - i != endB - j) {
        return endA - i < endB - j ? -1 : 1;
      }
      for (; i < endA; ++i, ++j) {
        if (a[i] != b[j]) {
          return a[i] < b[j] ? -1 : 1;
        }
      }
      continue;
    }
    const char ca = folded(a[i]);
    const char cb = folded(b[j]);
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
    ++i;
    ++j;
  }
  // What was read is ASCII, so a byte left is a code unit left, and equal names are ASCII.
  if (i < a.size()) {
    return 1;
  }
  if (j < b.size()) {
    return -1;
  }
  return a.compare(b);
}

void SortNames(QStringList& names) {
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
}

bool MatchesPattern(QStringView name, QStringView pattern) {
  if (pattern == u"*.*" || pattern == u"*") {
    return true;
  }
  // "*.mp3" and the like: a suffix, compared without the general matcher.
  if (pattern.startsWith(u'*') && pattern.indexOf(u'*', 1) < 0 && !pattern.contains(u'?')) {
    return name.endsWith(pattern.sliced(1), Qt::CaseInsensitive);
  }
  // Greedy match with one back-track point for the last "*".
  qsizetype n = 0;
  qsizetype p = 0;
  qsizetype starP = -1;
  qsizetype starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || FoldedAt(pattern, p) == FoldedAt(name, n))) {
      ++p;
      ++n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') {
    ++p;
  }
  return p == pattern.size();
}

bool MatchesPattern(QByteArrayView name, QStringView pattern) {
  if (pattern == u"*.*" || pattern == u"*") {
    return true;
  }
  // "*.mp3" and the like, where the name's end is ASCII: there a byte is a code unit, and an
  // ASCII unit folds only to ASCII, so comparing the bytes folded gives the texts' answer.
  const QStringView suffix = pattern.sliced(std::min<qsizetype>(1, pattern.size()));
  if (pattern.startsWith(u'*') && !suffix.contains(u'*') && !suffix.contains(u'?') &&
      std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    if (name.size() < suffix.size()) {
      return false;  // fewer bytes than units: fewer units too
    }
    const QByteArrayView end = name.last(suffix.size());
    if (std::all_of(end.begin(), end.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      for (qsizetype k = 0; k < suffix.size(); ++k) {
        const auto fold = [](char16_t c) {
          return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        };
        if (fold(static_cast<char16_t>(end[k])) != fold(suffix[k].unicode())) {
          return false;
        }
      }
      return true;
    }
  }
  return MatchesPattern(PathText(name), pattern);
}

}  // namespace plinkora
