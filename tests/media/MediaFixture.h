#pragma once

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ToneFiles.h"
#include "media/clsMusic.h"

namespace plinkora::test {

// Real GStreamer and short tone files made for the test in a temporary folder.
class MediaFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clsMusic::Initialize(nullptr, nullptr); }

  QString MakeTone(const QString& name, const Tone& tone = {}) {
    const QString path = MakeToneMp3(dir.path(), name, tone);
    EXPECT_FALSE(path.isEmpty()) << "sox or lame failed";
    return path;
  }

  // Sinks that play in real time without a sound server.
  static MediaSinks QuietSinks() {
    return {QStringLiteral("fakesink sync=true"), QStringLiteral("fakesink sync=true")};
  }

  // Waits (bounded) until the object reports its track ended.
  static bool WaitForEnd(const MediaObject& music, int limitMs = 10000) {
    return QTest::qWaitFor([&] { return music.Position() == music.duration(); }, limitMs);
  }

  QTemporaryDir dir;
};

}  // namespace plinkora::test
