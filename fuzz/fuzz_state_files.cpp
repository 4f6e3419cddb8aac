// The files of the state folder (the shuffle round, its place, the resume point): reading any
// bytes must not crash; what is read is a round that holds together, and writing it and reading
// it again gives it back unchanged.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "session/StateFiles.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckRound(const QByteArray& order, const QByteArray& place) {
  const std::optional<plinkora::KeptRound> kept = plinkora::ParseRound(order, place);
  if (!kept) {
    return;
  }
  const plinkora::RoundState& state = kept->state;
  Check(!state.order.isEmpty());
  Check(state.next >= 0 && state.next <= state.order.size());
  Check(state.at >= -1 && state.at < state.next);
  for (const plinkora::ListEntry& entry : state.order) {
    Check(!entry.path.isEmpty() && entry.copy >= 0);
  }
  const std::optional<plinkora::KeptRound> again = plinkora::ParseRound(
      plinkora::RoundOrderText(kept->id, state), plinkora::RoundPlaceText(kept->id, state));
  Check(again && again->id == kept->id && again->state == state);
}

void CheckResume(const QByteArray& text) {
  const std::optional<plinkora::ResumePoint> point = plinkora::ParseResume(text);
  if (!point) {
    return;
  }
  Check(!point->entry.path.isEmpty() && point->entry.copy >= 0 && point->seconds >= 0);
  // Written with millisecond digits: once written, the text reads back and writes the same.
  const QByteArray written = plinkora::ResumeText(*point);
  const std::optional<plinkora::ResumePoint> again = plinkora::ParseResume(written);
  Check(again && again->entry == point->entry && plinkora::ResumeText(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The order file, then the place file after the first NUL.
  const qsizetype split = input.indexOf('\0');
  const QByteArray order = split < 0 ? input : input.left(split);
  const QByteArray place = split < 0 ? QByteArray() : input.mid(split + 1);
  CheckRound(order, place);
  CheckResume(input);
  return 0;
}
