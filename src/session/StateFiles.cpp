/*
 * Turns the shuffle round, its place and the resume point into line-based text and parses that
 * text back, and reads and writes the state files whole. The writers join fixed "name value" lines
 * between a header line and "end". The parsers walk the same lines with LineReader, whose failure
 * flag sticks once set, so they check it only at the end. ParseRound first validates the whole
 * order file. It then takes the place from the place file only when that file is valid and names
 * the same id.
 */
#include "session/StateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cmath>
#include <limits>

#include "common/PathText.h"

namespace plinkora {

namespace {

const QByteArray kOrderHeader = "plinkora shuffle round 1";
const QByteArray kPlaceHeader = "plinkora shuffle place 1";
const QByteArray kResumeHeader = "plinkora resume 1";
const QByteArray kEnd = "end";

// The path's own bytes (a name that is not UTF-8 comes back byte for byte), escaped.
QByteArray Escaped(const QString& path) {
  // Only the backslash, LF and CR are escaped, so each path stays on one line and the split on
  // '\n' in LineReader cannot cut it; spaces and other bytes pass through unchanged.
  QByteArray out;
  const QByteArray bytes = PathBytes(path);
  out.reserve(bytes.size());
  for (const char c : bytes) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Reverses Escaped: the text a, backslash, n, b gives the bytes a, LF, b. A lone trailing
// backslash or any other escaped character rejects the whole path.
std::optional<QString> Unescaped(QByteArrayView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) {
      return std::nullopt;
    }
    switch (text[i]) {
      case '\\':
        bytes += '\\';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return PathText(bytes);
}

// Reads "name value" lines one after another; any line out of place fails the whole file.
class LineReader {
 public:
  // For "x\nend\n" the split gives "x", "end" and a last empty piece, which is dropped. Text
  // without a final line break is refused.
  explicit LineReader(const QByteArray& text) : lines_(text.split('\n')) {
    // A file ends with a line break: the piece after it is empty.
    if (lines_.isEmpty() || !lines_.last().isEmpty()) {
      // Every later call sees ok_ false, returns an empty value and does not advance, so one bad
      // line fails all that follow.
      ok_ = false;
    } else {
      lines_.removeLast();
    }
  }

  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == lines_.size(); }
  qsizetype LinesLeft() const { return lines_.size() - at_; }

  void Expect(const QByteArray& line) {
    if (!ok_ || AtEnd() || lines_[at_] != line) {
      ok_ = false;
      return;
    }
    ++at_;
  }
  // The value of a line "name value".
  QByteArray Value(const QByteArray& name) {
    // The blank after the name is part of the match, so "nextx 3" does not pass for "next".
    const QByteArray prefix = name + ' ';
    if (!ok_ || AtEnd() || !lines_[at_].startsWith(prefix)) {
      ok_ = false;
      return {};
    }
    return lines_[at_++].mid(prefix.size());
  }
  qint64 Number(const QByteArray& name, qint64 min, qint64 max) {
    bool valid = false;
    const QByteArray text = Value(name);
    const qint64 n = text.toLongLong(&valid);
    // Digits only, as the program writes them: no blanks, no plus sign, no leading zeros.
    if (!valid || QByteArray::number(n) != text || n < min || n > max) {
      ok_ = false;
      return 0;
    }
    return n;
  }
  std::uint64_t Id() {
    bool valid = false;
    const QByteArray text = Value("id");
    const std::uint64_t id = text.toULongLong(&valid, 16);
    // IdText always writes 16 zero-padded hex digits, so any other length is refused; the returned
    // value only counts when Ok() still holds.
    if (!valid || text.size() != 16) {
      ok_ = false;
    }
    return id;
  }
  // A line "copy path".
  ListEntry Entry(qint64 maxCopy) {
    if (!ok_ || AtEnd()) {
      ok_ = false;
      return {};
    }
    const QByteArray& line = lines_[at_++];
    // The copy number ends at the first blank and the path may itself hold blanks. With no blank
    // or a blank first, the path is nullopt and the line fails.
    const qsizetype blank = line.indexOf(' ');
    bool valid = false;
    const QByteArray copyText = line.left(blank);
    const int copy = copyText.toInt(&valid);
    const std::optional<QString> path =
        blank > 0 ? Unescaped(QByteArrayView(line).sliced(blank + 1)) : std::nullopt;
    if (!valid || QByteArray::number(copy) != copyText || copy < 0 || copy > maxCopy || !path ||
        path->isEmpty()) {
      ok_ = false;
      return {};
    }
    return {*path, copy};
  }

 private:
  QList<QByteArray> lines_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

QByteArray IdText(std::uint64_t id) {
  // For example, 255 is written as "00000000000000ff".
  return QByteArray::number(static_cast<qulonglong>(id), 16).rightJustified(16, '0');
}

QByteArray PlaceLines(const RoundState& state) {
  return "next " + QByteArray::number(state.next) + "\nat " + QByteArray::number(state.at) + '\n';
}

struct Place {
  qint64 next = 0;
  // The -1 default for at is the only value allowed when next is 0.
  qint64 at = -1;
};

Place ReadPlace(LineReader& reader, qint64 size) {
  Place place;
  place.next = reader.Number("next", 0, size);
  // At must lie below next: with size 10 and next 3, at may be -1 to 2.
  place.at = reader.Number("at", -1, place.next - 1);
  return place;
}

}  // namespace

QByteArray RoundOrderText(std::uint64_t id, const RoundState& state) {
  QByteArray text = kOrderHeader + "\nid " + IdText(id) + '\n' + PlaceLines(state) + "entries " +
                    QByteArray::number(state.order.size()) + '\n';
  for (const ListEntry& entry : state.order) {
    text += QByteArray::number(entry.copy) + ' ' + Escaped(entry.path) + '\n';
  }
  return text + kEnd + '\n';
}

QByteArray RoundPlaceText(std::uint64_t id, const RoundState& state) {
  return kPlaceHeader + "\nid " + IdText(id) + '\n' + PlaceLines(state) + kEnd + '\n';
}

std::optional<KeptRound> ParseRound(const QByteArray& order, const QByteArray& place) {
  LineReader reader(order);
  reader.Expect(kOrderHeader);
  KeptRound kept;
  kept.id = reader.Id();
  // The place is read before the count it must lie within: checked against it below.
  const qint64 next = reader.Number("next", 0, std::numeric_limits<int>::max());
  const qint64 at = reader.Number("at", -1, next - 1);
  const qint64 count = reader.Number("entries", 1, std::numeric_limits<int>::max());
  // The entries and the end line must all be there.
  if (!reader.Ok() || next > count || count + 1 != reader.LinesLeft()) {
    return std::nullopt;
  }
  kept.state.order.reserve(count);
  for (qint64 i = 0; i < count && reader.Ok(); ++i) {
    // Copy numbers must be below the number of entries.
    kept.state.order.append(reader.Entry(count - 1));
  }
  reader.Expect(kEnd);
  if (!reader.Ok() || !reader.AtEnd()) {
    return std::nullopt;
  }
  // The place is stored only after the whole order file is valid.
  kept.state.next = next;
  kept.state.at = at;

  LineReader placeReader(place);
  placeReader.Expect(kPlaceHeader);
  const std::uint64_t placeId = placeReader.Id();
  // Next is bounded by this round's count, so a place file cannot point past the order it goes
  // with.
  const Place placed = ReadPlace(placeReader, count);
  placeReader.Expect(kEnd);
  // A missing, broken or foreign place file is not an error. The round keeps the place written in
  // the order file.
  if (placeReader.Ok() && placeReader.AtEnd() && placeId == kept.id) {
    kept.state.next = placed.next;
    kept.state.at = placed.at;
  }
  return kept;
}

QByteArray ResumeText(const ResumePoint& point) {
  // The seconds are written with three decimals, so 12.5 becomes "12.500".
  return kResumeHeader + "\nseconds " + QByteArray::number(point.seconds, 'f', 3) + "\ncopy " +
         QByteArray::number(point.entry.copy) + "\npath " + Escaped(point.entry.path) + '\n' +
         kEnd + '\n';
}

std::optional<ResumePoint> ParseResume(const QByteArray& text) {
  LineReader reader(text);
  reader.Expect(kResumeHeader);
  bool valid = false;
  const double seconds = reader.Value("seconds").toDouble(&valid);
  const qint64 copy = reader.Number("copy", 0, std::numeric_limits<int>::max());
  const std::optional<QString> path = Unescaped(reader.Value("path"));
  reader.Expect(kEnd);
  // No track lasts longer than a year.
  if (!reader.Ok() || !reader.AtEnd() || !valid || !std::isfinite(seconds) || seconds < 0 ||
      seconds > 365.0 * 24 * 3600 || !path || path->isEmpty()) {
    return std::nullopt;
  }
  // Number bounded copy to int's range, so the cast cannot overflow.
  return ResumePoint{{*path, static_cast<int>(copy)}, seconds};
}

std::optional<QByteArray> ReadStateFile(const QString& path) {
  QFile file(path);
  // A missing file fails at open.
  if (QFileInfo(path).size() > kMaxStateFileBytes || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // The file may have grown since its size was checked, so one byte beyond the limit is read to
  // notice that.
  QByteArray text = file.read(kMaxStateFileBytes + 1);
  if (text.size() > kMaxStateFileBytes || file.error() != QFileDevice::NoError) {
    return std::nullopt;
  }
  return text;
}

bool WriteStateFile(const QString& path, const QByteArray& text) {
  // Missing parent folders are created first.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return false;
  }
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and only commit() replaces the target, so after a failed
  // or short write the old file stays as it was.
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

}  // namespace plinkora
