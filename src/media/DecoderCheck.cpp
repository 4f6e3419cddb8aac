#include "media/DecoderCheck.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "common/PathText.h"
#include "media/GstPtr.h"

namespace plinkora {

namespace {

constexpr long kSniffBytes = 256 * 1024;

QByteArray ReadAt(std::FILE* file, long offset) {
  QByteArray bytes(kSniffBytes, Qt::Uninitialized);
  if (std::fseek(file, offset, SEEK_SET) != 0) {
    return {};
  }
  bytes.resize(static_cast<qsizetype>(std::fread(bytes.data(), 1, kSniffBytes, file)));
  return bytes;
}

// The sample entry of "stsd": version and flags, the entry count, the entry's size, its codec.
QByteArray CodecAfterStsd(const QByteArray& bytes) {
  for (qsizetype at = bytes.indexOf("stsd"); at >= 0; at = bytes.indexOf("stsd", at + 4)) {
    const QByteArray codec = bytes.mid(at + 16, 4);
    if (codec == "alac" || codec == "mp4a") {
      return codec;
    }
  }
  return {};
}

bool HasDecoderFor(const char* caps) {
  const gst::CapsPtr wanted(gst_caps_from_string(caps));
  GList* decoders = gst_element_factory_list_get_elements(
      GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
  GList* taking = gst_element_factory_list_filter(decoders, wanted.get(), GST_PAD_SINK, FALSE);
  const bool found = taking != nullptr;
  gst_plugin_feature_list_free(taking);
  gst_plugin_feature_list_free(decoders);
  return found;
}

}  // namespace

QByteArray Mp4AudioCodec(const QByteArray& head, const QByteArray& tail) {
  QByteArray codec = CodecAfterStsd(head);
  if (codec.isEmpty()) {
    codec = CodecAfterStsd(tail);
  }
  return codec.isEmpty() ? QByteArray("mp4a") : codec;
}

QString MissingDecoderPackage(const QString& path) {
  if (!path.endsWith(QLatin1String(".m4a"), Qt::CaseInsensitive)) {
    return {};
  }
  QByteArray head;
  QByteArray tail;
  // By its bytes: a name that is not UTF-8 opens too.
  if (const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
          std::fopen(PathBytes(path).constData(), "rb"), &std::fclose);
      file) {
    head = ReadAt(file.get(), 0);
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
      const long size = std::ftell(file.get());
      if (size > kSniffBytes) {
        tail = ReadAt(file.get(), std::max<long>(size - kSniffBytes, kSniffBytes));
      }
    }
  }
  const bool alac = Mp4AudioCodec(head, tail) == "alac";
  const bool found = HasDecoderFor(
      alac ? "audio/x-alac" : "audio/mpeg, mpegversion=(int)4, stream-format=(string)raw");
  return found ? QString() : QStringLiteral("gstreamer1.0-libav");
}

}  // namespace plinkora
