#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

#include "playback/ListEntry.h"
#include "playback/ShuffleRound.h"

namespace plinkora {

// What the program keeps in its state folder ($XDG_STATE_HOME/plinkora) between runs, as text:
//
//   shuffle-round  the shuffle round's entries, in order; written when that order changes
//   shuffle-place  how far the round has played; written at every track
//   shuffle-folders-round, shuffle-folders-place
//                  the same for the round of folders (shuffle whole folders)
//   resume         the entry that played at the last close and where it stood
//
// Each file starts with a line naming what it is and its version, ends with "end", and is read
// strictly: a file that is not exactly what the program writes (another program's, cut short,
// edited) is ignored as a whole. Paths are their own bytes (see PathText), with a backslash
// written as two and line breaks as "\n" and "\r". The order and the place carry the round's id, so
// that a place is never applied to another order.

inline constexpr char kRoundOrderFile[] = "shuffle-round";
inline constexpr char kRoundPlaceFile[] = "shuffle-place";
inline constexpr char kFolderRoundOrderFile[] = "shuffle-folders-round";
inline constexpr char kFolderRoundPlaceFile[] = "shuffle-folders-place";
inline constexpr char kResumeFile[] = "resume";

// Files larger than this are not read at all.
inline constexpr qint64 kMaxStateFileBytes = 256 * 1024 * 1024;

struct KeptRound {
  std::uint64_t id = 0;
  RoundState state;
};

QByteArray RoundOrderText(std::uint64_t id, const RoundState& state);
QByteArray RoundPlaceText(std::uint64_t id, const RoundState& state);
// The round of an order file, with the place of the place file where that names the same round
// (else the place the order file was written with). Nothing for an order file that is not one.
std::optional<KeptRound> ParseRound(const QByteArray& order, const QByteArray& place);

QByteArray ResumeText(const ResumePoint& point);
std::optional<ResumePoint> ParseResume(const QByteArray& text);

// The whole file, or nothing when it is missing, unreadable or too large.
std::optional<QByteArray> ReadStateFile(const QString& path);
// Replaces the file whole (QSaveFile), making its folder; false when that failed.
bool WriteStateFile(const QString& path, const QByteArray& text);

}  // namespace plinkora
