// The two saved lists ("Files" and "ListView3"): restoring any stored text must not crash, and a
// list whose entries neither hold the separator nor are blank comes back exactly as saved. Names
// of any bytes (PathText: a name that is not valid UTF-8 keeps its stray bytes) come back byte for
// byte through the settings file's form of the text, which is whole UTF-16 (all QSettings can
// write) and, for a list of names that are all valid UTF-8, the saved text itself.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/PathText.h"
#include "common/SavedLists.h"
#include "common/SettingsText.h"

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

// The input's bytes read as names, one a line; names never hold NUL.
void CheckNames(const QByteArray& data, const QString& separator) {
  QStringList list;
  QList<QByteArray> names;
  bool stray = false;
  for (const QByteArray& bytes : data.split('\n')) {
    const QString name = plinkora::PathText(bytes);
    if (bytes.contains('\0') || !CanBeKept(name, separator)) {
      continue;
    }
    Check(plinkora::PathBytes(name) == bytes);
    stray = stray || !bytes.isValidUtf8();
    list << name;
    names << bytes;
  }
  const QString saved = plinkora::SavedListText(list, separator);
  const QString stored = plinkora::SettingsFileText(saved);
  Check(stored.isValidUtf16());
  Check((stored == saved) == !stray);
  const QStringList restored =
      plinkora::RestoredList(plinkora::TextFromSettingsFile(stored), separator);
  Check(restored == list);
  for (qsizetype i = 0; i < restored.size(); ++i) {
    Check(plinkora::PathBytes(restored[i]) == names[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // UTF-8 (invalid bytes as U+FFFD), raw UTF-16 and path-text readings of the bytes.
  const QString utf8 =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  const QString utf16 = QString::fromStdU16String(units);
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {utf8, utf16, plinkora::PathText(bytes)}) {
    CheckSeparator(text, plinkora::kFilesSeparator);
    CheckSeparator(text, plinkora::kFoldersSeparator);
    // Any stored text, however damaged, reads without a crash.
    plinkora::RestoredList(plinkora::TextFromSettingsFile(text), plinkora::kFilesSeparator);
  }
  CheckNames(bytes, plinkora::kFilesSeparator);
  CheckNames(bytes, plinkora::kFoldersSeparator);
  return 0;
}
