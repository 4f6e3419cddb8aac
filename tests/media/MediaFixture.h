#pragma once

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ToneFiles.h"
#include "media/GstreamerPlayer.h"

namespace plinkora::test {

// Real GStreamer and short tone files made for the test in a temporary folder.
class MediaFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  QString MakeTone(const QString& name, const Tone& tone = {}) {
    const QString path = MakeToneMp3(dir.path(), name, tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  // A few frames of GStreamer's test picture (colour bars), without sound.
  QString MakeVideo(const QString& name, int width, int height) {
    const QString path = dir.filePath(name);
    QProcess make;
    make.start(QStringLiteral("gst-launch-1.0"),
               {QStringLiteral("-q"), QStringLiteral("videotestsrc"),
                QStringLiteral("num-buffers=10"), QStringLiteral("!"),
                QStringLiteral("video/x-raw,width=%1,height=%2").arg(width).arg(height),
                QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"),
                QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"),
                QStringLiteral("location=") + path});
    const bool made = make.waitForFinished(30000) && make.exitCode() == 0;
    return made ? path : QString();
  }

  // Sinks that play in real time without a sound server.
  static MediaSinks QuietSinks() {
    return {QStringLiteral("fakesink sync=true"), QStringLiteral("fakesink sync=true")};
  }

  // Opens the file and waits (bounded) until the object says it has opened, either way.
  static bool Open(MediaObject& music, const QString& path, int limitMs = 10000) {
    QSignalSpy opened(&music, &MediaObject::Opened);
    music.Open(path);
    return opened.wait(limitMs);
  }

  // Waits (bounded) until the object reports its track ended (a file still opening has no
  // length yet, and has not ended).
  static bool WaitForEnd(const MediaObject& music, int limitMs = 10000) {
    return QTest::qWaitFor(
        [&] { return music.Duration() > 0 && music.Position() == music.Duration(); }, limitMs);
  }

  QTemporaryDir dir;
};

}  // namespace plinkora::test
