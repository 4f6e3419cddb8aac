#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace plinkora::bench {

// The music of the soak: short tones in a folder tree of its own.
//   ROOT/list/tNN.mp3           the entries of the file list
//   ROOT/folders/dN/...         folders that come and go in the folder list: a few tones each and a
//                               sub-folder with one more
class SoakTree {
 public:
  explicit SoakTree(QString root) : root_(std::move(root)) {}

  // Makes the tones (sox, lame) and the tree; false when a tool failed.
  bool Make();

  const QStringList& ListFiles() const { return listFiles_; }
  const QStringList& Folders() const { return folders_; }
  // The length of the track at a file:// URL as the player reports it; 1 s when unknown.
  double Seconds(const QString& url) const { return seconds_.value(url, 1.0); }

  // Puts one more tone into the folder's sub-folder, or takes out one put there before, so that
  // the next scan of the folder finds other files. The track at `playingUrl` stays.
  void Reshape(const QString& folder, const QString& playingUrl);

 private:
  QString Copy(int tone, const QString& path);

  QString root_;
  QStringList tones_;
  QList<double> toneSeconds_;
  QStringList listFiles_;
  QStringList folders_;
  QHash<QString, double> seconds_;
  int added_ = 0;
  bool copiesMade_ = true;
};

}  // namespace plinkora::bench
