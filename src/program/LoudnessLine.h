#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "loudness/Measurement.h"

namespace plinkora {

// True when the measurement gives the file's figures: its audio was measured to its end, or its
// ReplayGain tags say everything (such a file is not decoded).
bool HasFigures(const Measurement& file);

// The line that `plinkora --measure-loudness` prints for a file, with '.' as the decimal point
// whatever the user's locale, so that scripts can read it:
//   "-13.23 LUFS\t-0.53 dBTP\ttrack -4.77 dB\tfolder -4.90 dB\t/path/file.flac\n"
// Its integrated loudness and true peak, the gain the player gives it alone and with its folder;
// "-" stands for a figure that is unknown (silence has no loudness). A file known by its tags
// alone is as loud as its track gain says (-18 LUFS less the gain) and peaks at its track peak.
// The path comes last, as its bytes: a name that holds a tab leaves the fields before it whole.
QByteArray LoudnessLine(const QString& path, const Measurement& file,
                        std::optional<double> trackGainDb, std::optional<double> folderGainDb);

}  // namespace plinkora
