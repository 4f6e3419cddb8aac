// The two saved lists ("Files" and "ListView3"): restoring any stored text must not crash, and a
// list whose entries neither hold the separator nor are blank comes back exactly as saved.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/SavedLists.h"

namespace {

bool IsBlank(const QString& entry) {
  for (QChar c : entry) {
    if (c != QLatin1Char(' ')) {
      return false;
    }
  }
  return true;
}

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Whether the entry comes back whole: not blank, and the separator written after it is the
// first one found there. An entry ending in the separator's beginning ("a||MySeparator12") does
// not: the format escapes nothing.
bool CanBeKept(const QString& entry, const QString& separator) {
  return !IsBlank(entry) && (entry + separator).indexOf(separator) == entry.size();
}

void CheckSeparator(const QString& text, const QString& separator) {
  // Any stored text: no crash, and what comes back has no separator and no blank entry; saving
  // it again and restoring gives the same list when every entry can be kept.
  const QStringList restored = plinkora::RestoredList(text, separator);
  bool allKept = true;
  for (const QString& entry : restored) {
    Check(!entry.contains(separator));
    Check(!IsBlank(entry));
    allKept = allKept && CanBeKept(entry, separator);
  }
  if (allKept) {
    Check(plinkora::RestoredList(plinkora::SavedListText(restored, separator), separator) ==
          restored);
  }

  // The input read as a list (split at newlines), keeping only entries that can be kept.
  QStringList list;
  for (const QString& entry : text.split(QLatin1Char('\n'))) {
    if (CanBeKept(entry, separator)) {
      list << entry;
    }
  }
  const QString saved = plinkora::SavedListText(list, separator);
  Check(plinkora::RestoredList(saved, separator) == list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both UTF-8 (invalid bytes included) and raw UTF-16 readings of the bytes.
  const QString utf8 =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  const QString utf16 = QString::fromStdU16String(units);
  for (const QString& text : {utf8, utf16}) {
    CheckSeparator(text, plinkora::kFilesSeparator);
    CheckSeparator(text, plinkora::kFoldersSeparator);
  }
  return 0;
}
