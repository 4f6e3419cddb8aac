#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace plinkora {

class Form1;
class Transport;

enum class PlayStatus { Stopped, Playing, Paused };

// The player as a remote control sees it: the transport's play state, and commands that each do
// what their name says by running the transport's button commands. The state stays in the
// transport; this class only reads it, so a command from a remote control, a button and a hotkey
// can never disagree. The window serves for the volume slider, raising and closing.
class Form1Player : public QObject {
  Q_OBJECT

 public:
  explicit Form1Player(Form1& form, QObject* parent = nullptr);

  PlayStatus Status() const;
  // The file open in the media object; empty when none is.
  QString TrackFile() const;
  // The MPRIS metadata of that file: its tags, length and cover.
  QVariantMap TrackMetadata() const;
  // The volume slider as 0.0 .. 1.0.
  double Volume() const;
  // Where the open track stands, in seconds; 0 when none is open.
  double Position() const;
  // Moves the volume slider; values outside 0.0 .. 1.0 are clamped.
  void SetVolume(double volume);

  // Starts when idle, resumes when paused; nothing while playing.
  void Play();
  // Pauses while playing; nothing otherwise.
  void Pause();
  void PlayPause();
  // Stops while playing or paused; nothing otherwise.
  void Stop();
  void Next();
  void Previous();
  // Brings the window back, also out of the tray.
  void Raise();
  // Closes the window, which runs the program's shut-down.
  void Quit();

 signals:
  // Something a remote control shows may have changed; readers compare for themselves.
  void Changed();

 private:
  Form1& form_;
  Transport& transport_;
};

}  // namespace plinkora
