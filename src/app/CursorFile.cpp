#include "app/CursorFile.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace plinkora {

std::optional<QCursor> LoadCursorFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // The image reader does not give the hot spot: it sits in the first directory entry,
  // as two little-endian 16-bit numbers at bytes 10 to 13.
  const QByteArray head = file.read(14);
  file.seek(0);
  QImageReader reader(&file, "ico");
  const QImage image = reader.read();
  if (image.isNull() || head.size() < 14) {
    return std::nullopt;
  }
  const auto byte = [&head](int i) {
    return static_cast<int>(static_cast<unsigned char>(head[i]));
  };
  const int hotX = byte(10) | (byte(11) << 8);
  const int hotY = byte(12) | (byte(13) << 8);
  return QCursor(QPixmap::fromImage(image), qMin(hotX, image.width() - 1),
                 qMin(hotY, image.height() - 1));
}

}  // namespace plinkora
