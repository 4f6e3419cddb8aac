#pragma once

#include "media/MediaObject.h"

namespace plinkora {

// The media object on GStreamer: one playbin pipeline per opened file.
class clsMusic : public MediaObject {
 public:
  // Initialises GStreamer once for the program.
  static void Initialize(int* argc, char*** argv);

  clsMusic();
  ~clsMusic() override;

  int Width() const override { return 0; }
  int Height() const override { return 0; }
  void Window(WId window) override { window_ = window; }
  WId Window() const override { return window_; }
  QString FileName() const override { return fileName_; }
  void FileName(const QString& path) override { fileName_ = path; }
  void Play() override {}
  void Pause() override {}
  void StopPlaying() override {}
  void Position(double) override {}
  double Position() const override { return 0; }
  int State() const override { return 0; }
  double Speed() const override { return 0; }
  void Speed(double) override {}
  double duration() const override { return 0; }
  int Volume() const override { return 0; }
  void Volume(int) override {}
  int Balance() const override { return 0; }
  void Balance(int) override {}
  bool HasAudio() const override { return false; }
  bool HasVideo() const override { return false; }

 private:
  WId window_ = 0;
  QString fileName_;
};

}  // namespace plinkora
