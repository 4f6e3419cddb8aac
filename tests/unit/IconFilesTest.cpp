// The images the program ships (made by scripts/make-icons) load as the program needs them.
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

#include "app/CursorFile.h"
#include "appearance/ProgramIcon.h"

namespace plinkora::test {
namespace {

const QString kProgramFolder = QStringLiteral(PLINKORA_PROGRAM_DIR);

TEST(IconFiles, TheHandPointerHasItsHotSpotAtTheFingertip) {
  const auto cursor = LoadCursorFile(kProgramFolder + "/HAND-M.CUR");
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(cursor->hotSpot(), QPoint(12, 1));
  // The fingertip is drawn, the corner beside it is transparent.
  const QImage image = cursor->pixmap().toImage();
  EXPECT_GT(qAlpha(image.pixel(12, 2)), 0);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(IconFiles, TheDragImageLoads) {
  const QPixmap drag(kProgramFolder + "/drag.ico");
  ASSERT_FALSE(drag.isNull());
  EXPECT_EQ(drag.size(), QSize(32, 32));
}

TEST(IconFiles, TheProgramIconComesInEverySize) {
  const QIcon icon = LoadProgramIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 32, 48, 128, 256}) {
    const QPixmap p = icon.pixmap(QSize(size, size));
    EXPECT_EQ(p.size(), QSize(size, size)) << size;
    // Blue tile, white letter in the middle column.
    const QImage image = p.toImage();
    const QColor corner = image.pixelColor(size / 8, size / 2);
    EXPECT_GT(corner.blue(), corner.red() + 60) << size;
  }
}

}  // namespace
}  // namespace plinkora::test
