#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

#include "media/TrackTags.h"

namespace plinkora {

class Session;

enum class PlayStatus { Stopped, Playing, Paused };

// What a remote control may do to the window; the window's own ways of doing it.
struct WindowHooks {
  std::function<void()> raise;   // bring the window back, also out of the tray
  std::function<void()> quit;    // close the window, which runs the shut-down
  std::function<bool()> active;  // the window is the active window
};

// The player as the desktop's remote controls see it: the session's play state, track and
// volume, and commands that each do what their name says by running the session's commands, so
// a remote control, a button and a hotkey can never disagree. UI thread only.
class DesktopPlayer : public QObject {
  Q_OBJECT

 public:
  DesktopPlayer(Session& session, WindowHooks window, QObject* parent = nullptr);

  PlayStatus Status() const;
  // The file open in the media object; empty when none is.
  QString TrackFile() const;
  // The MPRIS metadata of that file: its tags, length and cover. Made again only when one of
  // them changed.
  QVariantMap TrackMetadata() const;
  // The volume that plays, as 0.0 .. 1.0: the volume slider's position / 100 wherever it is one
  // of the slider's levels; levels between them (set by the settings' own volume slider) are
  // placed between their neighbours.
  double Volume() const;
  // Where the open track stands, in seconds; 0 when none is open.
  double Position() const;
  // Moves the volume slider; values outside 0.0 .. 1.0 are clamped.
  void SetVolume(double volume);
  // The play mode as a shuffle switch: on is "Play randomly", off "Play in order". Setting it is
  // choosing that option in the window (saved at once, the window follows).
  bool Shuffle() const;
  void SetShuffle(bool on);
  // The id the metadata gives the open track ("mpris:trackid").
  QString TrackId() const;
  // Moves the playing or paused track by `offset` seconds, to its start at most; an offset past
  // its end plays the next track instead. Where the track then stands; nothing when it did not
  // move (stopped, nothing open, or on to the next track).
  std::optional<double> SeekBy(double offset);
  // Moves the playing or paused track to `seconds`, when `trackId` names it and the position
  // lies within it; where it then stands, or nothing when it did not move.
  std::optional<double> SeekTo(const QString& trackId, double seconds);

  // Starts when idle, resumes when paused; nothing while playing.
  void Play();
  // Pauses while playing; nothing otherwise.
  void Pause();
  void PlayPause();
  // Stops while playing or paused; nothing otherwise.
  void Stop();
  void Next();
  void Previous();
  void Raise();
  void Quit();
  // A file or folder handed over from outside: as files named to a later start of the program
  // (see RemoteControl) where an opener is set, else straight to the session.
  void Open(const QString& path);
  void SetOpener(std::function<void(const QStringList&)> open) { open_ = std::move(open); }

 signals:
  // Something a remote control shows may have changed; readers compare for themselves.
  void Changed();

 private:
  struct ShownTrack {
    QString file;
    TrackTags tags;
    double length = 0;
    QVariantMap metadata;
  };

  Session& session_;
  WindowHooks window_;
  std::function<void(const QStringList&)> open_;
  mutable ShownTrack shown_;
};

// The MPRIS volume (0.0 .. 1.0) of a volume in 1/100 dB, and back to the slider's position.
double VolumeShown(int hundredthsDb);
int VolumeLevelOf(double volume);

}  // namespace plinkora
