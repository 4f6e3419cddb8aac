/*
 * Keeps a record of the sample folder's files in the settings and adds them back to a playlist.
 * SaveSampleSnapshot lists the folder, joins the full paths with "|" and stores them scrambled by
 * EncodeText. LoadSampleFiles reads the setting back through DecodeText, splits it at "|" and adds
 * each path that exists and is not listed yet.
 */
#include "playlist/SampleFiles.h"

#include <QByteArray>

#include "common/PathText.h"
#include "common/Paths.h"
#include "common/Wording.h"
#include "playlist/FolderFiles.h"

namespace plinkora {

namespace {

// Walks text and key together, byte by byte; shift gives the new code of each byte.
template <typename Shift>
QByteArray Shifted(const QByteArray& bytes, const QByteArray& key, Shift shift) {
  QByteArray out;
  out.reserve(bytes.size());
  qsizetype j = 0;
  for (const char c : bytes) {
    // The key repeats along the text, so with key "ab" bytes 0, 1 and 2 are shifted by 'a', 'b'
    // and 'a'.
    const int k = key.isEmpty() ? 0 : static_cast<unsigned char>(key[j]);
    j = key.isEmpty() ? 0 : (j + 1) % key.size();
    out.append(static_cast<char>(shift(static_cast<unsigned char>(c), k)));
  }
  return out;
}

}  // namespace

QString EncodeText(const QString& text, const QString& key) {
  return QString::fromLatin1(Shifted(PathBytes(text), key.toUtf8(), [](int c, int k) {
    const int v = c + k;
    // The wrap is by 255, not 256, so the result never reaches 0. For example, 200 + 100 = 300
    // becomes 45, and DecodeText turns 45 − 100 = −55 back into 200.
    return v >= 256 ? v - 255 : v;
  }));
}

QString DecodeText(const QString& text, const QString& key) {
  return PathText(Shifted(text.toLatin1(), key.toUtf8(), [](int c, int k) {
    const int v = c - k;
    return v <= 0 ? v + 255 : v;
  }));
}

bool ListContains(const PathList& list, const QString& text) {
  return list.Contains(text);
}

QString SampleFolder(const QString& programFolder) {
  return programFolder + QStringLiteral("/Samples");
}

void SaveSampleSnapshot(SettingsStore& settings, const QString& programFolder) {
  QStringList paths;
  for (const QString& name : GetFiles(SampleFolder(programFolder), QStringLiteral("*.*"))) {
    paths << SampleFolder(programFolder) + u'/' + name;
  }
  settings.SaveSetting(settings_key::kSnapshot, EncodeText(paths.join(u'|'), kSampleKey));
}

void LoadSampleFiles(const SettingsStore& settings, PathList& list) {
  const QString record = DecodeText(settings.GetSetting(settings_key::kSnapshot), kSampleKey);
  for (const QString& path : record.split(u'|')) {
    if (PathExists(path) && !ListContains(list, path)) {
      list.Add(path);
    }
  }
}

}  // namespace plinkora
