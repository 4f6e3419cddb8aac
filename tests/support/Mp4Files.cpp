/*
 * Makes AAC-in-MP4 test files with GStreamer's command-line tools and rewrites their metadata in
 * place. Atom, FullAtom and Data build big-endian, size-prefixed boxes, and Ilst nests them into
 * udta/meta/ilst from an Mp4Tags. WriteMp4Tags walks the top-level atoms to find moov, which must
 * be the file's last atom. It rebuilds moov without any old udta and with the new one, then writes
 * the whole file back.
 */
#include "Mp4Files.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>

#include "ToneFiles.h"

namespace plinkora::test {

bool CanMakeAac() {
  // Both the encoder and the decoder element must be present for AAC files to be made and played
  // back.
  return RunTool(QStringLiteral("gst-inspect-1.0"),
                 {QStringLiteral("--exists"), QStringLiteral("avenc_aac")}) &&
         RunTool(QStringLiteral("gst-inspect-1.0"),
                 {QStringLiteral("--exists"), QStringLiteral("avdec_aac")});
}

QString MakeAacFile(const QString& folder, const QString& name, double seconds) {
  const QString file = QDir(folder).filePath(name);
  // Counts buffers of 1024 samples at 44100 Hz: 2 s gives round(86.13) = 86 buffers, about 1.997
  // s.
  const int buffers = static_cast<int>(std::lround(seconds * 44100 / 1024));
  const bool ok = RunTool(
      QStringLiteral("gst-launch-1.0"),
      {QStringLiteral("-q"), QStringLiteral("audiotestsrc"),
       QStringLiteral("num-buffers=") + QString::number(buffers), QStringLiteral("!"),
       QStringLiteral("audio/x-raw,rate=44100,channels=2"), QStringLiteral("!"),
       QStringLiteral("avenc_aac"), QStringLiteral("!"), QStringLiteral("mp4mux"),
       QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + file});
  return ok ? file : QString();
}

namespace {

QByteArray Atom(const char* type, const QByteArray& body) {
  QByteArray atom(8, '\0');
  // The size counts the 8-byte header plus the body, so an empty body gives 8; type must supply
  // four bytes.
  qToBigEndian<quint32>(static_cast<quint32>(8 + body.size()), atom.data());
  atom.replace(4, 4, type, 4);
  return atom + body;
}

QByteArray FullAtom(const char* type, const QByteArray& body) {
  return Atom(type, QByteArray(4, '\0') + body);  // version and flags 0
}

// A "data" atom: its well-known type (1 UTF-8, 14 PNG), no locale, the value.
QByteArray Data(quint32 wellKnownType, const QByteArray& value) {
  QByteArray head(8, '\0');
  qToBigEndian<quint32>(wellKnownType, head.data());
  return Atom("data", head + value);
}

QByteArray Ilst(const Mp4Tags& tags) {
  QByteArray items;
  const auto text = [&items](const char* type, const QString& value) {
    // An empty text field leaves out its atom entirely.
    if (!value.isEmpty()) {
      items += Atom(type, Data(1, value.toUtf8()));
    }
  };
  text("\251nam", tags.title);
  text("\251ART", tags.artist);
  text("\251alb", tags.album);
  if (!tags.png.isEmpty()) {
    items += Atom("covr", Data(14, tags.png));
  }
  for (const QString& entry : tags.freeform) {
    // Splits at the first '=': "replaygain_track_gain=-6.50 dB" gives name "replaygain_track_gain"
    // and value "-6.50 dB"; a value may itself contain '='.
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    items += Atom("----", FullAtom("mean", "com.apple.iTunes") +
                              FullAtom("name", entry.left(equals).toUtf8()) +
                              Data(1, entry.mid(equals + 1).toUtf8()));
  }
  // The handler that marks the metadata as iTunes': 'mdir', made by 'appl', no name.
  const QByteArray handler = FullAtom(
      "hdlr", QByteArray(4, '\0') + "mdirappl" + QByteArray(8, '\0') + QByteArray(1, '\0'));
  return Atom("udta", FullAtom("meta", handler + Atom("ilst", items)));
}

quint32 SizeAt(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint32>(bytes.constData() + at);
}

}  // namespace

bool WriteMp4Tags(const QString& file, const Mp4Tags& tags) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    return false;
  }
  QByteArray bytes = f.readAll();
  f.close();
  qsizetype at = 0;
  while (at + 8 <= bytes.size()) {
    const quint32 size = SizeAt(bytes, at);
    // A size below 8, or one reaching past the end of the file, stops the walk with false.
    if (size < 8 || at + size > bytes.size()) {
      return false;
    }
    if (bytes.mid(at + 4, 4) == "moov") {
      if (at + size != bytes.size()) {
        return false;  // something follows the moov: its offsets would move
      }
      QByteArray children;
      // Copies every child of moov except udta, in order, so old tags are dropped and everything
      // else is kept.
      for (qsizetype child = at + 8; child + 8 <= at + size;) {
        const quint32 childSize = SizeAt(bytes, child);
        if (childSize < 8 || child + childSize > at + size) {
          return false;
        }
        if (bytes.mid(child + 4, 4) != "udta") {
          children += bytes.mid(child, childSize);
        }
        child += childSize;
      }
      // Only bytes from moov onward change, so mdat and everything before it keep their offsets.
      bytes.truncate(at);
      bytes += Atom("moov", children + Ilst(tags));
      // Fails if the file cannot be reopened or the write is short.
      return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    at += size;
  }
  // Reached when no moov exists, or when fewer than 8 bytes remain after the last atom.
  return false;
}

}  // namespace plinkora::test
