// NormalizePath on any text: no crash, and the result is what the documented rule gives (a
// leading run of "/" becomes one, every other run of n separators becomes ceil(n / 2)), with
// the properties the callers lean on.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "playlist/NormalizePath.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The rule, written run by run rather than pair by pair.
QString Expected(const QString& path) {
  QString out;
  qsizetype i = 0;
  while (i < path.size()) {
    if (path[i] != u'/') {
      out += path[i++];
      continue;
    }
    const qsizetype start = i;
    while (i < path.size() && path[i] == u'/') {
      ++i;
    }
    const qsizetype run = i - start;
    out += QString(start == 0 ? 1 : (run + 1) / 2, u'/');
  }
  return out;
}

// True when no run of separators after the first character is longer than two.
bool HasNoLongInnerRun(const QString& path) {
  qsizetype first = 0;
  while (first < path.size() && path[first] == u'/') {
    ++first;
  }
  return !path.sliced(first).contains(QStringLiteral("///"));
}

void CheckPath(const QString& path) {
  const QString normalized = plinkora::NormalizePath(path);
  Check(normalized == Expected(path));
  Check(normalized.size() <= path.size());
  Check(!normalized.startsWith(QStringLiteral("//")));
  // Only separators go: the other characters stay, in order.
  Check(QString(normalized).remove(u'/') == QString(path).remove(u'/'));
  if (!path.contains(QStringLiteral("//"))) {
    Check(normalized == path);
  }
  // Without runs of three or more, one pass leaves no doubled separator, so a second pass
  // changes nothing.
  if (HasNoLongInnerRun(path)) {
    Check(!normalized.contains(QStringLiteral("//")));
    Check(plinkora::NormalizePath(normalized) == normalized);
  }
  // The collapse never reaches into a name appended after the folder's part.
  const QString name = QStringLiteral("x.mp3");
  Check(plinkora::NormalizePath(path + name) == normalized + name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both UTF-8 (invalid bytes included) and raw UTF-16 readings of the bytes.
  CheckPath(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  CheckPath(QString::fromStdU16String(units));
  return 0;
}
