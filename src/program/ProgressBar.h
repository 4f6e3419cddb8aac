#pragma once

namespace plinkora {

// How far a long task on the command line has come, as one line on stderr that is drawn again
// in place: "[##########..........] 123/456". Drawn only when stderr is a terminal, so that a
// log or a pipe gets no control characters; the line is cleared when the bar goes.
class ProgressBar {
 public:
  explicit ProgressBar(int total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `done` of the total are done.
  void Show(int done);

 private:
  int total_;
  bool onTerminal_;
  int shown_ = -1;  // the `done` drawn last
  int width_ = 0;   // characters of the line drawn last
};

}  // namespace plinkora
