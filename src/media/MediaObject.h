#pragma once

#include <QtGui/qwindowdefs.h>
#include <QObject>
#include <QString>

#include "media/TrackTags.h"
#include "media/UpNext.h"

namespace plinkora {

// Where the open file stands: what was last asked of it.
enum class MediaState { Stopped, Playing, Paused };

// The one object through which the program plays sound: one file at a time, opened with Open.
// Every member swallows every failure; a failed query answers zero.
// Units: seconds for Position and Duration; Volume in 1/100 dB (-10000..0); Balance -10000..10000;
// Rate 1.0 = normal speed.
// All members are called on the UI thread and return at once, and every signal is emitted there,
// from the event loop (never from inside one of the calls above), so a receiver may open another
// file at once.
//
// Opening a file takes a moment: until Opened, the object remembers what it is asked and does it,
// in the order asked, once the file is open; meanwhile File answers the new file, State what
// was asked, Position and Duration 0, HasAudio and HasVideo false. A later Open wins over a
// file still opening. Seek starts a seek; until it has settled, Position
// answers the target.
class MediaObject : public QObject {
  Q_OBJECT

 public:
  ~MediaObject() override = default;

  // The open file's picture size in pixels; 0 for a file without pictures.
  virtual int VideoWidth() const = 0;
  virtual int VideoHeight() const = 0;
  // The window the next file opened shows its pictures in; 0 lets the video sink open its own.
  virtual void SetVideoWindow(WId window) = 0;
  virtual WId VideoWindow() const = 0;
  // The file last opened; empty before the first.
  virtual QString File() const = 0;
  // Opens the file; the previous file is stopped and discarded. The new file is left stopped.
  // Returns at once: Opened follows.
  virtual void Open(const QString& path) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Stops; the position stays where it was.
  virtual void Stop() = 0;
  // Moves to `seconds` (clamped to the file); playing or paused stays so.
  virtual void Seek(double seconds) = 0;
  virtual double Position() const = 0;
  virtual MediaState State() const = 0;
  virtual double Rate() const = 0;
  // Values below 0.1 become 0.1.
  virtual void SetRate(double rate) = 0;
  virtual double Duration() const = 0;
  virtual int Volume() const = 0;
  // Clamped to -10000..0.
  virtual void SetVolume(int hundredthsDb) = 0;
  virtual int Balance() const = 0;
  // Clamped to -10000..10000.
  virtual void SetBalance(int balance) = 0;
  virtual bool HasAudio() const = 0;
  virtual bool HasVideo() const = 0;

  // Matched loudness: a gain in dB for the open file alone, applied to its samples on top of
  // Volume (which reads as before). Every file opens at 0 dB, which leaves its samples untouched;
  // set right after Open, like the levels, the gain is in the file's first sound.
  // Clamped to -60..+20 dB.
  virtual void SetTrackGain(double decibels) = 0;
  virtual double TrackGain() const = 0;

  // Gapless change: the file ahead in `next` is to follow the open file in the same pipeline,
  // without a gap, when the open file plays to its end, at its own TrackGain, which takes over
  // exactly at its first sample; the file after it follows it the same way, and the change to it
  // waits for nothing, not even for the caller to hear of the first change (a short file is read
  // to its end at once). Each entry's number is told back by NextStarted: a list may hold one
  // file twice. An empty queue drops the choice. Volume, balance and speed carry over to the files
  // that follow. The queue is dropped by every Open. Queuing the same file again in its place
  // (for the same entry or another) changes only its gain and entry, and only until it has
  // started. Gains are clamped as TrackGain's.
  virtual void Queue(const UpNext& next) = 0;
  // What is queued and has not started yet: once the file ahead has started, the one after it is
  // ahead. Empty when nothing is.
  virtual UpNext Queued() const = 0;
  // The tags of the open file as far as they have been read (they come while it plays).
  virtual TrackTags Tags() const = 0;
  // Whether the sound output takes the stream. When it does not (the sound server went away, or
  // none runs), that is no fault of the file: no Ended or Failed comes for it, and the open file
  // keeps its place (File, State, Position, Duration and the levels answer as before) while
  // the object tries the output again by itself; once the output is back the file goes on from
  // there, playing or paused as it was. A file opened meanwhile waits (its Opened comes then).
  // True until the output fails; an object without a real output is always true.
  virtual bool OutputAvailable() const { return true; }
  // The package to install for the decoder the file needs, when that decoder is missing; empty
  // when the file can be decoded (or is of a kind this object cannot tell about).
  virtual QString MissingDecoder(const QString& path) const {
    Q_UNUSED(path);
    return {};
  }

 signals:
  // The file of the latest Open has finished opening, either way: its queries are now
  // final (all zero when it cannot be played), and what was asked meanwhile has been done. One
  // for each Open that no later one overtook, also for a missing or empty path.
  void Opened();
  // The open file played to its end and nothing followed it: Position now equals Duration.
  void Ended();
  // The open file stopped at an error after it had opened (its text is GStreamer's); it counts as
  // ended. A file that cannot be opened at all raises nothing: it stays empty, of length zero.
  void Failed(const QString& error);
  // The queued file really started: File, Duration and Tags now describe it; `entry` is the
  // number it was queued with last.
  void NextStarted(const QString& path, int entry);
  // Tags() changed.
  void TagsChanged();
  // OutputAvailable() changed: the output was lost, or took the stream again.
  void OutputChanged(bool available);
};

}  // namespace plinkora
