/*
 * Makes test MP3s by running sox and then lame through RunTool, and reads a recorded SoundClip
 * back as a sequence of tone tracks. HearTracks steps through fixed windows and takes the loudest
 * channel of each. It matches that channel's dominant frequency to a pitch and extends or starts a
 * track. It then drops runs too short to count and joins pieces that the dropping left side by
 * side. SilentMs measures gaps at 1 ms resolution, and Tones and Describe turn results into
 * comparable or printable form.
 */
#include "HeardTracks.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

#include "ToneFiles.h"

namespace plinkora::test {

namespace {

// Index of the pitch within 10 % of `hz`, or -1.
int NearestTone(double hz, const std::vector<double>& pitches) {
  // The first pitch within its 10 % band wins, not the closest: 480 Hz with pitches {440, 500}
  // gives index 0, since |480-440| = 40 ≤ 44.
  for (size_t i = 0; i < pitches.size(); ++i) {
    if (std::abs(hz - pitches[i]) <= 0.1 * pitches[i]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

QString MakeTrackMp3(const QString& folder, const QString& name, double hz, double seconds,
                     double silenceAfter, bool lameTag) {
  const QString mp3 = QDir(folder).filePath(name);
  const QString wav = mp3 + QStringLiteral(".wav");
  QStringList synth{QStringLiteral("-n"),    QStringLiteral("-r"),
                    QStringLiteral("44100"), QStringLiteral("-c"),
                    QStringLiteral("2"),     QStringLiteral("-b"),
                    QStringLiteral("16"),    wav,
                    QStringLiteral("synth"), QString::number(seconds),
                    QStringLiteral("sine"),  QString::number(hz),
                    QStringLiteral("vol"),   QStringLiteral("0.5")};
  // "pad 0 N" adds N seconds of silence at the end and none at the start.
  if (silenceAfter > 0) {
    synth << QStringLiteral("pad") << QStringLiteral("0") << QString::number(silenceAfter);
  }
  bool made = RunTool(QStringLiteral("sox"), synth);
  QStringList encode{QStringLiteral("--quiet"), QStringLiteral("--nohist"), QStringLiteral("-b"),
                     QStringLiteral("128"), QStringLiteral("--cbr")};
  if (!lameTag) {
    encode << QStringLiteral("-t");
  }
  // The && skips lame once sox has failed.
  made = made && RunTool(QStringLiteral("lame"), encode << wav << mp3);
  // The WAV is removed whether or not the tools succeeded.
  QFile::remove(wav);
  return made ? mp3 : QString();
}

QString MakeStepsMp3(const QString& folder, const QString& name,
                     const std::vector<std::pair<double, double>>& steps) {
  const QString mp3 = QDir(folder).filePath(name);
  QStringList parts;
  bool made = true;
  for (const auto& [hz, seconds] : steps) {
    // Each part is named after its index, taken before it is appended: "x.mp3.0.wav",
    // "x.mp3.1.wav", and so on.
    const QString part = mp3 + QStringLiteral(".%1.wav").arg(parts.size());
    // After a failure the remaining sox runs are skipped, but every name still goes into parts, so
    // the cleanup below tries them all.
    made = made && RunTool(QStringLiteral("sox"),
                           {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                            QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                            QStringLiteral("16"), part, QStringLiteral("synth"),
                            QString::number(seconds), QStringLiteral("sine"), QString::number(hz),
                            QStringLiteral("vol"), QStringLiteral("0.5")});
    parts << part;
  }
  const QString wav = mp3 + QStringLiteral(".wav");
  made = made && RunTool(QStringLiteral("sox"), QStringList(parts) << wav);
  made =
      made && RunTool(QStringLiteral("lame"),
                      {QStringLiteral("--quiet"), QStringLiteral("--nohist"), QStringLiteral("-b"),
                       QStringLiteral("128"), QStringLiteral("--cbr"), wav, mp3});
  for (const QString& part : parts) {
    QFile::remove(part);
  }
  QFile::remove(wav);
  return made ? mp3 : QString();
}

std::vector<HeardTrack> HearTracks(const SoundClip& clip, const std::vector<double>& pitchesHz,
                                   const HearingOptions& options) {
  std::vector<HeardTrack> tracks;
  const double step = options.windowSeconds;
  double lastSound = -1e9;
  // The 1e-9 keeps the last full window despite the sum of steps drifting past the clip's length;
  // a partial final window is never analysed.
  for (double t = 0; t + step <= clip.Seconds() + 1e-9; t += step) {
    const SoundClip window = clip.Slice(t, t + step);
    // The loudest channel decides both silence and pitch, so a tone on only one channel is still
    // heard.
    int loudest = 0;
    double level = -200;
    for (int c = 0; c < window.Channels(); ++c) {
      if (window.RmsDb(c) > level) {
        level = window.RmsDb(c);
        loudest = c;
      }
    }
    // Quiet windows do not move lastSound, so the gap since the last sound keeps growing through
    // them.
    if (level < options.thresholdDb) {
      continue;
    }
    const int tone = NearestTone(window.DominantFrequency(loudest), pitchesHz);
    if (tone < 0) {
      continue;  // a transient between tracks
    }
    // With step 0.01 and splitSilence 0.1: sound that ended at 1.00 joins a window at t = 1.10
    // (gap 0.10 < 0.105), but a window at t = 1.11 starts a new track.
    const bool sameTrack = !tracks.empty() && tracks.back().tone == tone &&
                           t - lastSound < options.splitSilence + step / 2;
    if (sameTrack) {
      tracks.back().end = t + step;
    } else {
      tracks.push_back({tone, t, t + step});
    }
    lastSound = t + step;
  }
  // Any run shorter than options.shortest is removed, e.g. a three-window 0.03 s click.
  std::erase_if(tracks, [&](const HeardTrack& h) { return h.Length() < options.shortest; });
  // Dropping a click may leave two pieces of one track side by side: join them again.
  std::vector<HeardTrack> joined;
  for (const HeardTrack& h : tracks) {
    // This join has no half-step margin: the gap must be strictly below splitSilence.
    if (!joined.empty() && joined.back().tone == h.tone &&
        h.start - joined.back().end < options.splitSilence) {
      joined.back().end = h.end;
    } else {
      joined.push_back(h);
    }
  }
  return joined;
}

int SilentMs(const SoundClip& clip, double from, double to, double thresholdDb) {
  int silent = 0;
  // Counts 1 ms windows from max(0, from) up to min(to, clip length): 1.0 to 1.2 gives at most
  // about 200.
  for (double t = std::max(0.0, from); t + 0.001 <= std::min(to, clip.Seconds()); t += 0.001) {
    const SoundClip window = clip.Slice(t, t + 0.001);
    bool quiet = true;
    for (int c = 0; c < window.Channels(); ++c) {
      // A window counts as silent only if every channel is below the threshold.
      quiet = quiet && window.RmsDb(c) < thresholdDb;
    }
    silent += quiet ? 1 : 0;
  }
  return silent;
}

std::vector<int> Tones(const std::vector<HeardTrack>& tracks) {
  std::vector<int> tones;
  for (const HeardTrack& h : tracks) {
    tones.push_back(h.tone);
  }
  return tones;
}

std::string Describe(const std::vector<HeardTrack>& tracks) {
  std::string text;
  for (const HeardTrack& h : tracks) {
    // std::to_string prints six decimals, e.g. "2 [0.500000..1.250000] ".
    text += std::to_string(h.tone + 1) + " [" + std::to_string(h.start) + ".." +
            std::to_string(h.end) + "] ";
  }
  return text;
}

}  // namespace plinkora::test
