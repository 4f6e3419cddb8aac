#include "playlist/NameOrder.h"

#include <algorithm>
#include <optional>

#include "common/PathText.h"

namespace plinkora {

namespace {

// A code unit of either kind of text, as a number.
char16_t UnitAt(QStringView text, qsizetype i) {
  return text[i].unicode();
}
char16_t UnitAt(QByteArrayView text, qsizetype i) {
  return static_cast<unsigned char>(text[i]);
}

template <typename View>
bool IsAsciiDigitAt(View text, qsizetype i) {
  const char16_t u = UnitAt(text, i);
  return u >= u'0' && u <= u'9';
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
template <typename View>
int CompareNumbers(View a, qsizetype& i, View b, qsizetype& j) {
  while (i < a.size() && UnitAt(a, i) == u'0' && i + 1 < a.size() && IsAsciiDigitAt(a, i + 1)) {
    ++i;
  }
  while (j < b.size() && UnitAt(b, j) == u'0' && j + 1 < b.size() && IsAsciiDigitAt(b, j + 1)) {
    ++j;
  }
  qsizetype endA = i;
  while (endA < a.size() && IsAsciiDigitAt(a, endA)) {
    ++endA;
  }
  qsizetype endB = j;
  while (endB < b.size() && IsAsciiDigitAt(b, endB)) {
    ++endB;
  }
  int result = 0;
  if (endA - i != endB - j) {
    result = endA - i < endB - j ? -1 : 1;
  } else {
    for (qsizetype k = 0; k < endA - i && result == 0; ++k) {
      const char16_t ua = UnitAt(a, i + k);
      const char16_t ub = UnitAt(b, j + k);
      result = ua == ub ? 0 : (ua < ub ? -1 : 1);
    }
  }
  i = endA;
  j = endB;
  return result;
}

// Walks two names side by side: runs of digits by their value, other units as `fold` makes them
// (nullopt: this kind of text cannot decide there). Nullopt when `fold` gave up.
template <typename View, typename Fold>
std::optional<int> WalkNames(View a, View b, Fold fold) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsAsciiDigitAt(a, i) && IsAsciiDigitAt(b, j)) {
      if (const int byValue = CompareNumbers(a, i, b, j); byValue != 0) {
        return byValue;
      }
      continue;
    }
    const std::optional<char16_t> ca = fold(a, i);
    const std::optional<char16_t> cb = fold(b, j);
    if (!ca || !cb) {
      return std::nullopt;
    }
    if (*ca != *cb) {
      return *ca < *cb ? -1 : 1;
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

}  // namespace

// Hand-written rather than QCollator: a rebuild sorts every folder of large trees, and the
// collator costs several times the directory reading itself.
int CompareNames(QStringView a, QStringView b) {
  return *WalkNames(a, b, [](QStringView text, qsizetype i) -> std::optional<char16_t> {
    return Folded(text[i]);
  });
}

int CompareNames(QByteArrayView a, QByteArrayView b) {
  // The order of CompareNames(QStringView...) over ASCII, where a byte is a code unit (so a byte
  // left is a code unit left, and equal names are ASCII); at the first byte that is not ASCII the
  // texts decide.
  const std::optional<int> byBytes =
      WalkNames(a, b, [](QByteArrayView text, qsizetype i) -> std::optional<char16_t> {
        const char16_t u = UnitAt(text, i);
        if (u >= 0x80) {
          return std::nullopt;
        }
        return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
      });
  return byBytes ? *byBytes : CompareNames(PathText(a), PathText(b));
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
  // One pass over the pattern: a scan asks this of every name it finds.
  if (pattern.startsWith(u'*') && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return c.unicode() < 0x80 && c != u'*' && c != u'?';
      })) {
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
