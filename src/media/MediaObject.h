#pragma once

#include <QtGui/qwindowdefs.h>
#include <QString>

namespace plinkora {

// The one object through which the program plays sound: one file at a time, opened by writing
// FileName. Every member swallows every failure; a failed query answers zero.
// Units: seconds for Position and duration; Volume in 1/100 dB (-10000..0); Balance -10000..10000;
// Speed as a rate (1.0 = normal). State: 0 stopped, 1 playing, 2 paused.
// All members are called on the UI thread.
class MediaObject {
 public:
  virtual ~MediaObject() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Window(WId window) = 0;
  virtual WId Window() const = 0;
  virtual QString FileName() const = 0;
  // Opens the file; the previous file is stopped and discarded. The new file is left stopped.
  virtual void FileName(const QString& path) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void StopPlaying() = 0;
  virtual void Position(double seconds) = 0;
  virtual double Position() const = 0;
  virtual int State() const = 0;
  virtual double Speed() const = 0;
  virtual void Speed(double rate) = 0;
  virtual double duration() const = 0;
  virtual int Volume() const = 0;
  virtual void Volume(int hundredthsDb) = 0;
  virtual int Balance() const = 0;
  virtual void Balance(int balance) = 0;
  virtual bool HasAudio() const = 0;
  virtual bool HasVideo() const = 0;
};

}  // namespace plinkora
