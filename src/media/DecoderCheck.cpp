/*
 * Finds the package to install for a file no installed decoder can play. Rows of kAudioFormats are
 * picked by the file's extension; where the first of them names an MP4 codec, the file's own codec
 * is read from its sample description in its first and last 256 KiB, and the row naming that codec
 * is taken. The chosen row's caps are then matched against GStreamer's audio decoder factories.
 */
#include "media/DecoderCheck.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/AudioFormats.h"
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
  // A short read trims the buffer to what was read, so a file under 256 KiB comes back whole, and
  // a failed read comes back empty.
  bytes.resize(static_cast<qsizetype>(std::fread(bytes.data(), 1, kSniffBytes, file)));
  return bytes;
}

bool IsTableCodec(const QByteArray& codec) {
  return std::any_of(kAudioFormats.begin(), kAudioFormats.end(), [&](const AudioFormat& format) {
    return !format.mp4Codec.empty() &&
           codec == QByteArrayView(format.mp4Codec.data(),
                                   static_cast<qsizetype>(format.mp4Codec.size()));
  });
}

// The sample entry of "stsd": version and flags, the entry count, the entry's size, its codec.
QByteArray CodecAfterStsd(const QByteArray& bytes) {
  // Each "stsd" is tried in turn. With "stsd" at index a, the version and flags fill a+4..a+7, the
  // entry count a+8..a+11 and the entry's size a+12..a+15, so the codec is at a+16..a+19.
  for (qsizetype at = bytes.indexOf("stsd"); at >= 0; at = bytes.indexOf("stsd", at + 4)) {
    const QByteArray codec = bytes.mid(at + 16, 4);
    // Only codecs named in the table are taken, so a "stsd" that happens to occur inside other
    // data is passed over.
    if (IsTableCodec(codec)) {
      return codec;
    }
  }
  return {};
}

bool HasDecoderFor(const char* caps) {
  const gst::CapsPtr wanted(gst_caps_from_string(caps));
  GList* decoders = gst_element_factory_list_get_elements(
      GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
  // With subset-only set to FALSE, a decoder counts when its sink caps merely intersect the wanted
  // caps.
  GList* taking = gst_element_factory_list_filter(decoders, wanted.get(), GST_PAD_SINK, FALSE);
  const bool found = taking != nullptr;
  gst_plugin_feature_list_free(taking);
  gst_plugin_feature_list_free(decoders);
  return found;
}

// The codec of an MP4 file's first audio track, read from its start and its end.
QByteArray FileMp4Codec(const QString& path) {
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
        // The tail never starts before 256 KiB, so it does not overlap the head. For a 300 KiB
        // file it starts at 256 KiB and reads the last 44 KiB.
        tail = ReadAt(file.get(), std::max<long>(size - kSniffBytes, kSniffBytes));
      }
    }
  }
  return Mp4AudioCodec(head, tail);
}

}  // namespace

QByteArray Mp4AudioCodec(const QByteArray& head, const QByteArray& tail) {
  QByteArray codec = CodecAfterStsd(head);
  if (codec.isEmpty()) {
    codec = CodecAfterStsd(tail);
  }
  // Where neither part names a known codec, the file is taken as AAC.
  return codec.isEmpty() ? QByteArray("mp4a") : codec;
}

QString MissingDecoderPackage(const QString& path) {
  // The rows of the file's extension whose decoder comes in a package of its own.
  const QString extension = path.sliced(path.lastIndexOf(u'/') + 1).section(u'.', -1).toLower();
  std::vector<const AudioFormat*> rows;
  for (const AudioFormat& format : kAudioFormats) {
    if (!format.decoderCaps.empty() && TableWords(format.extensions).contains(extension)) {
      rows.push_back(&format);
    }
  }
  if (rows.empty()) {
    return {};
  }
  const AudioFormat* row = rows.front();
  if (!row->mp4Codec.empty()) {
    const QByteArray codec = FileMp4Codec(path);
    const auto named = std::find_if(rows.begin(), rows.end(), [&](const AudioFormat* format) {
      return codec == QByteArrayView(format->mp4Codec.data(),
                                     static_cast<qsizetype>(format->mp4Codec.size()));
    });
    // Where the file's codec matches no row, including an unreadable file, the first row stands.
    row = named != rows.end() ? *named : row;
  }
  return HasDecoderFor(std::string(row->decoderCaps).c_str())
             ? QString()
             : QString::fromLatin1(row->package.data(),
                                   static_cast<qsizetype>(row->package.size()));
}

}  // namespace plinkora
