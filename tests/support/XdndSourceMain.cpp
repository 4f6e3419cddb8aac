// xdnd-source: drops data on the window under a point of the screen, as another program would.
//
//   plk_xdnd_source [--window ID] --at X,Y [--type TYPE] [--drop-refused] [--timeout-ms N]
//                   ITEM...
//
// X,Y is a point of window ID (decimal or 0x hex; default the root window). The data offered is
// the items, each ended by CR LF (the text/uri-list form). TYPE defaults to text/uri-list.
// It prints what happened, one line each ("target", "status", "served", "drop"/"leave",
// "finished") and exits with 0 when the target took the drop, 1 when it refused it, 2 when the
// drag broke off, 64 on a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "XdndSource.h"

namespace {

constexpr int kTaken = 0;
constexpr int kRefused = 1;
constexpr int kBroken = 2;
constexpr int kUsage = 64;

bool ParseNumber(const char* text, long* out) {
  char* end = nullptr;
  *out = std::strtol(text, &end, 0);
  return end != text && *end == '\0';
}

bool ParsePoint(const char* text, int* x, int* y) {
  const char* comma = std::strchr(text, ',');
  if (comma == nullptr) {
    return false;
  }
  long a = 0;
  long b = 0;
  const std::string first(text, comma);
  if (!ParseNumber(first.c_str(), &a) || !ParseNumber(comma + 1, &b)) {
    return false;
  }
  *x = static_cast<int>(a);
  *y = static_cast<int>(b);
  return true;
}

int Usage() {
  std::fputs(
      "usage: plk_xdnd_source [--window ID] --at X,Y [--type TYPE] [--drop-refused] "
      "[--timeout-ms N] ITEM...\n",
      stderr);
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using plinkora::test::XdndOptions;
  using plinkora::test::XdndSource;
  long window = 0;
  int x = 0;
  int y = 0;
  bool havePoint = false;
  std::string type = "text/uri-list";
  std::string data;
  XdndOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (arg == "--window" && hasValue && ParseNumber(argv[i + 1], &window)) {
      ++i;
    } else if (arg == "--at" && hasValue && ParsePoint(argv[i + 1], &x, &y)) {
      havePoint = true;
      ++i;
    } else if (arg == "--type" && hasValue) {
      type = argv[++i];
    } else if (arg == "--drop-refused") {
      options.dropWhenRefused = true;
    } else if (arg == "--timeout-ms" && hasValue && ParseNumber(argv[i + 1], &number) &&
               number > 0) {
      options.timeout = std::chrono::milliseconds(number);
      ++i;
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      data += arg + "\r\n";
    }
  }
  if (!havePoint || data.empty()) {
    return Usage();
  }

  XdndSource source;
  if (!source.Connected()) {
    std::fputs("cannot connect to the X server\n", stderr);
    return kBroken;
  }
  const auto from = window != 0 ? static_cast<xcb_window_t>(window) : source.Root();
  const auto point = source.ToRoot(from, x, y);
  if (!point) {
    std::fputs("no such window\n", stderr);
    return kBroken;
  }
  const auto target = source.FindTarget(point->first, point->second);
  if (!target) {
    std::printf("target none\n");
    return kBroken;
  }
  std::printf("target 0x%x proxy 0x%x version %u\n", target->window, target->proxy,
              target->version);
  const auto result = source.Drag(*target, point->first, point->second, type, data, options);
  if (result.statusSeen) {
    std::printf("status accept=%d action=%s\n", result.accepted ? 1 : 0,
                result.statusAction.c_str());
  }
  for (const std::string& served : result.served) {
    std::printf("served %s\n", served.c_str());
  }
  std::printf("%s\n", result.dropped ? "drop" : "leave");
  if (result.finished) {
    std::printf("finished accept=%d action=%s\n", result.finishAccepted ? 1 : 0,
                result.finishAction.c_str());
  }
  if (!result.error.empty()) {
    std::printf("error %s\n", result.error.c_str());
    return kBroken;
  }
  const bool taken = result.accepted && result.finished && result.finishAccepted;
  return taken ? kTaken : kRefused;
}
