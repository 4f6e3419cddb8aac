#include <QDir>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

using ShippedSamples = MediaFixture;

// The sample pieces that ship beside the program are real music the player can open.
TEST_F(ShippedSamples, AtLeastThreePiecesThatPlayForSecondsNotMinutes) {
  const QDir samples(QStringLiteral(PLINKORA_PROGRAM_DIR "/Samples"));
  const QStringList pieces = samples.entryList({QStringLiteral("*.mp3")}, QDir::Files);
  ASSERT_GE(pieces.size(), 3) << samples.path().toStdString();
  for (const QString& piece : pieces) {
    SCOPED_TRACE(piece.toStdString());
    GstreamerPlayer music(MediaSinks{QStringLiteral("fakesink"), {}});
    ASSERT_TRUE(Open(music, samples.filePath(piece)));
    EXPECT_TRUE(music.HasAudio());
    EXPECT_FALSE(music.HasVideo());
    EXPECT_GE(music.Duration(), 3.0);
    EXPECT_LE(music.Duration(), 60.0);
  }
}

}  // namespace
}  // namespace plinkora::test
