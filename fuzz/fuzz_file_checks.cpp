// The name checks of the folder scan on any bytes: HasInvalidCharacters against a decoder of
// our own, the name order as a total order, and the pattern match against a plain table match.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The code points of strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF);
// nullopt for anything else.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& bytes) {
  std::vector<char32_t> points;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3, point = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + more >= bytes.size() && more > 0) {
      return std::nullopt;  // cut short
    }
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        return std::nullopt;
      }
      point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return std::nullopt;
    }
    points.push_back(point);
    i += more + 1;
  }
  return points;
}

bool ExpectedInvalid(const std::string& name) {
  const auto points = DecodeUtf8(name);
  if (!points) {
    return true;
  }
  for (const char32_t c : *points) {
    if (c < 32 || (c >= 127 && c <= 159)) {
      return true;
    }
  }
  return false;
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

void CheckOrder(const QString& a, const QString& b, const QString& c) {
  using plinkora::CompareNames;
  Check(CompareNames(a, a) == 0);
  Check((CompareNames(a, b) == 0) == (a == b));
  Check(Sign(CompareNames(a, b)) == -Sign(CompareNames(b, a)));
  if (CompareNames(a, b) < 0 && CompareNames(b, c) < 0) {
    Check(CompareNames(a, c) < 0);
  }
  QStringList names{a, b, c, a};
  plinkora::SortNames(names);
  for (qsizetype i = 1; i < names.size(); ++i) {
    Check(CompareNames(names[i - 1], names[i]) <= 0);
  }
}

// The text folded character by character (a surrogate pair is one character); the same length.
QString FoldedText(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(text[i], text[i + 1]));
      out += QChar(QChar::highSurrogate(folded));
      out += QChar(QChar::lowSurrogate(folded));
      ++i;
    } else {
      out += text[i].toCaseFolded();
    }
  }
  return out;
}

// "*" any run of units, "?" one unit, anything else one unit equal after case folding.
bool TableMatch(const QString& anyName, const QString& anyPattern) {
  const QString name = FoldedText(anyName);
  const QString pattern = FoldedText(anyPattern);
  const qsizetype n = name.size();
  const qsizetype m = pattern.size();
  // row[j]: the name's first i units match the pattern's first j units.
  std::vector<char> row(m + 1, 0);
  row[0] = 1;
  for (qsizetype j = 1; j <= m; ++j) {
    row[j] = row[j - 1] && pattern[j - 1] == u'*';
  }
  for (qsizetype i = 1; i <= n; ++i) {
    std::vector<char> next(m + 1, 0);
    for (qsizetype j = 1; j <= m; ++j) {
      const QChar p = pattern[j - 1];
      if (p == u'*') {
        next[j] = next[j - 1] || row[j];
      } else if (p == u'?' || p == name[i - 1]) {
        next[j] = row[j - 1];
      }
    }
    row = std::move(next);
  }
  return row[m] != 0;
}

void CheckPattern(const QString& name, const QString& pattern) {
  using plinkora::MatchesPattern;
  Check(MatchesPattern(name, u"*"));
  Check(MatchesPattern(name, u"*.*"));
  if (!name.contains(u'*') && !name.contains(u'?')) {
    Check(MatchesPattern(name, name));
  }
  // The quick way for "*suffix" and the general way for the same pattern agree.
  const QString suffix = QString(pattern).remove(u'*').remove(u'?');
  Check(MatchesPattern(name, u'*' + suffix) == MatchesPattern(name, QStringLiteral("**") + suffix));
  // "*.*" is the directory searches' "every name", which a table match does not know.
  if (pattern != u"*.*") {
    Check(MatchesPattern(name, pattern) == TableMatch(name, pattern));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string whole(reinterpret_cast<const char*>(data), size);
  Check(plinkora::HasInvalidCharacters(QByteArrayView(whole.data(), whole.size())) ==
        (!whole.empty() && ExpectedInvalid(whole)));

  FuzzedDataProvider input(data, size);
  const auto text = [&input] {
    return QString::fromUtf8(QByteArray::fromStdString(input.ConsumeRandomLengthString(300)));
  };
  const QString a = text();
  const QString b = text();
  const QString c = text();
  CheckOrder(a, b, c);
  CheckPattern(a, b);
  CheckPattern(c, a);
  return 0;
}
