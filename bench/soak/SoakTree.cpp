#include "SoakTree.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include "ToneFiles.h"

namespace plinkora::bench {

namespace {

constexpr int kListFiles = 8;  // all of them fit in the file list without scrolling
constexpr int kFolders = 6;
constexpr int kTonesPerFolder = 3;
const QList<double> kLengths{0.6, 0.7, 0.8, 0.9, 1.0};

QString Url(const QString& path) {
  return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

}  // namespace

bool SoakTree::Make() {
  const QDir root(root_);
  const QString toneFolder = root.filePath(QStringLiteral("tones"));
  if (!QDir().mkpath(toneFolder)) {
    return false;
  }
  for (qsizetype i = 0; i < kLengths.size(); ++i) {
    test::Tone tone;
    tone.seconds = kLengths[i];
    // Tone i gets 330 + 110·i Hz, so the third (index 2) is 550 Hz and lasts 0.8 s.
    tone.leftHz = tone.rightHz = 330.0 + 110.0 * static_cast<double>(i);
    tone.amplitude = 0.3;
    const QString made =
        test::MakeToneMp3(toneFolder, QStringLiteral("tone%1.mp3").arg(i + 1), tone);
    if (made.isEmpty()) {
      return false;
    }
    tones_ << made;
    toneSeconds_ << kLengths[i];
  }
  const QString list = root.filePath(QStringLiteral("list"));
  QDir().mkpath(list);
  for (int i = 0; i < kListFiles; ++i) {
    listFiles_ << Copy(
        i, QDir(list).filePath(QStringLiteral("t%1.mp3").arg(i + 1, 2, 10, QLatin1Char('0'))));
  }
  for (int f = 0; f < kFolders; ++f) {
    const QString folder = root.filePath(QStringLiteral("folders/d%1").arg(f + 1));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    for (int t = 0; t < kTonesPerFolder; ++t) {
      // Folder d2 (f = 1) gets tones at indexes 1, 2, 3; Copy wraps by modulo, so d6's third file
      // takes 7 % 5 = 2.
      Copy(f + t, QDir(folder).filePath(QStringLiteral("d%1-%2.mp3").arg(f + 1).arg(t + 1)));
    }
    Copy(f, QDir(folder).filePath(QStringLiteral("sub/d%1-sub.mp3").arg(f + 1)));
    folders_ << folder;
  }
  // A failed tone ends Make at once, whereas failed copies only clear this flag and the building
  // goes on.
  return copiesMade_;
}

QString SoakTree::Copy(int tone, const QString& path) {
  const int which = tone % static_cast<int>(tones_.size());
  if (!QFile::copy(tones_[which], path)) {
    copiesMade_ = false;
    return {};
  }
  // Keyed by the same percent-encoded URL form the driver compares reported tracks with.
  seconds_.insert(Url(path), toneSeconds_[which]);
  return path;
}

// Removes the first extra file in name order that is not playing and stops there; only when none
// can go is a new one added, numbered from added_ so names never repeat. With extra1 and extra2
// present and extra1 playing, extra2 is removed.
void SoakTree::Reshape(const QString& folder, const QString& playingUrl) {
  QDir sub(folder + QStringLiteral("/sub"));
  const QStringList extra = sub.entryList({QStringLiteral("extra*.mp3")}, QDir::Files, QDir::Name);
  for (const QString& name : extra) {
    if (Url(sub.filePath(name)) != playingUrl) {
      sub.remove(name);
      return;
    }
  }
  ++added_;
  Copy(added_, sub.filePath(QStringLiteral("extra%1.mp3").arg(added_)));
}

}  // namespace plinkora::bench
