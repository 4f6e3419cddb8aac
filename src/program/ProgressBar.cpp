/*
 * Draws a text bar of kBarWidth cells on stderr, redrawing it in place only when the count
 * changes, and blanks the line when the bar is destroyed.
 */
#include "program/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace plinkora {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(int total)
    : total_(std::max(total, 1)), onTerminal_(isatty(STDERR_FILENO) == 1) {
  Show(0);
}

ProgressBar::~ProgressBar() {
  if (onTerminal_ && width_ > 0) {
    std::fprintf(stderr, "\r%*s\r", width_, "");
    std::fflush(stderr);
  }
}

void ProgressBar::Show(int done) {
  done = std::clamp(done, 0, total_);
  if (!onTerminal_ || done == shown_) {
    return;
  }
  shown_ = done;
  // The product is taken in long long so that it cannot overflow. Example: 123 of 456 fills
  // 3690/456 = 8 cells.
  const int filled = static_cast<int>(static_cast<long long>(done) * kBarWidth / total_);
  const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                          std::string(static_cast<size_t>(kBarWidth - filled), '.');
  // The leading '\r' is not counted, so the destructor blanks exactly the characters that were
  // drawn.
  width_ = std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), done, total_) - 1;
  std::fflush(stderr);
}

}  // namespace plinkora
