// The missing decoder found out from the file and the installed elements. The AAC and ALAC
// decoders are ranked out of use for this test (as on a machine without gstreamer1.0-libav).
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "media/DecoderCheck.h"
#include "media/GstPtr.h"
#include "media/GstreamerPlayer.h"

namespace plinkora::test {
namespace {

// The start of an MP4 file's sample description: "stsd", version and flags, one entry, the
// entry's size and its codec.
QByteArray Stsd(const char* codec) {
  return QByteArray("\0\0\0\x40stsd\0\0\0\0\0\0\0\x01\0\0\0\x30", 20) + codec;
}

TEST(Mp4AudioCodec, IsReadFromTheSampleDescription) {
  struct Case {
    QByteArray head;
    QByteArray tail;
    QByteArray codec;
  };
  const Case cases[] = {
      {"ftypM4A " + Stsd("alac"), {}, "alac"},
      {"ftypM4A " + Stsd("mp4a"), {}, "mp4a"},
      {"ftypM4A mdat....", "moov" + Stsd("alac"), "alac"},  // the index at the end
      {"ftypM4A stsd", {}, "mp4a"},                         // cut short: AAC, the usual one
      {{}, {}, "mp4a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mp4AudioCodec(c.head, c.tail), c.codec) << c.head.toStdString();
  }
}

TEST(MissingDecoderPackage, NamesThePackageForMp4AudioWithoutItsDecoder) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  QTemporaryDir dir;
  const auto make = [&](const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  EXPECT_EQ(MissingDecoderPackage(make("a.m4a", "ftypM4A " + Stsd("mp4a"))), "gstreamer1.0-libav");
  EXPECT_EQ(MissingDecoderPackage(make("b.M4A", "ftypM4A " + Stsd("alac"))), "gstreamer1.0-libav");
  for (const char* name : {"c.mp3", "d.flac", "e.ogg", "f.opus", "g.wav"}) {
    EXPECT_EQ(MissingDecoderPackage(make(name, "bytes")), QString()) << name;
  }
  EXPECT_EQ(MissingDecoderPackage(dir.filePath(QStringLiteral("gone.m4a"))), "gstreamer1.0-libav")
      << "an AAC file, as most are";
}

// GStreamer takes the best-ranked decoder, and among equals the first by name: libav's MP3
// decoders would come before mpg123 where both are installed.
TEST(Mp3Decoder, IsMpg123AlsoWhereLibavIsInstalled) {
  GstreamerPlayer::Initialize(nullptr, nullptr);
  if (!gst::ObjectPtr(gst_element_factory_find("mpg123audiodec"))) {
    GTEST_SKIP() << "mpg123audiodec is not installed";
  }
  GList* decoders = gst_element_factory_list_get_elements(
      GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
  const gst::CapsPtr mp3(gst_caps_from_string(
      "audio/mpeg, mpegversion=(int)1, layer=(int)3, parsed=(boolean)true, rate=(int)44100, "
      "channels=(int)2"));
  GList* forMp3 = gst_element_factory_list_filter(decoders, mp3.get(), GST_PAD_SINK, FALSE);
  forMp3 = g_list_sort(forMp3, gst_plugin_feature_rank_compare_func);
  ASSERT_NE(forMp3, nullptr);
  EXPECT_STREQ(GST_OBJECT_NAME(forMp3->data), "mpg123audiodec");
  gst_plugin_feature_list_free(forMp3);
  gst_plugin_feature_list_free(decoders);
}

}  // namespace
}  // namespace plinkora::test
