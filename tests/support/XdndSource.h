#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plinkora::test {

// A drag source of our own that speaks XDND (version 5) to another client's window over its own
// X connection, as a file manager does when the user drops files there. Without Qt, so the
// program under test meets a stranger, not a second copy of its own toolkit.
//
//   XdndSource source;                            // connects to $DISPLAY
//   auto target = source.FindTarget(x, y);        // the XdndAware window under a root point
//   XdndResult r = source.Drag(*target, x, y, "text/uri-list", "file:///a.mp3\r\n", opts);
//
// - Drag() owns the XdndSelection for its whole run and answers every request for the offered
//   type (and TARGETS) while it waits, also before the drop: targets look at the data during the
//   drag.
// - Every wait is bounded by the deadline given; a missed answer is reported, never waited out.
// - One drag at a time; the source window lives as long as the object.
struct XdndTarget {
  xcb_window_t window = XCB_NONE;  // the XdndAware window
  xcb_window_t proxy = XCB_NONE;   // where the messages go (the window itself without a proxy)
  uint32_t version = 0;            // the protocol version both sides speak
};

struct XdndOptions {
  std::chrono::milliseconds timeout{5000};
  // Drop even when the target refused: checks that a refusing target also ignores a drop.
  bool dropWhenRefused = false;
};

struct XdndResult {
  bool statusSeen = false;
  bool accepted = false;  // the target's XdndStatus said it would take the drop
  bool dropped = false;   // XdndDrop was sent (else XdndLeave)
  bool finished = false;  // XdndFinished came back
  bool finishAccepted = false;
  std::string statusAction;         // the action named by the status
  std::string finishAction;         // the action named by the finish
  std::vector<std::string> served;  // the types of the data requests answered, in order
  std::string error;                // why the drag broke off; empty when it ran to its end
};

class XdndSource {
 public:
  XdndSource();
  ~XdndSource();
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  bool Connected() const;
  xcb_window_t Root() const { return root_; }

  // The point (x, y) of `window` in root coordinates; nullopt when the window is not there.
  std::optional<std::pair<int, int>> ToRoot(xcb_window_t window, int x, int y);
  // The topmost window under the root point that carries XdndAware, looked up from the root down
  // as drag sources do, with its XdndProxy followed when the proxy names itself.
  std::optional<XdndTarget> FindTarget(int rootX, int rootY);

  // One whole drag: enter, one position, the status; then drop and wait for the finish, or leave.
  XdndResult Drag(const XdndTarget& target, int rootX, int rootY, const std::string& type,
                  const std::string& data, const XdndOptions& options);

 private:
  using Deadline = std::chrono::steady_clock::time_point;

  xcb_atom_t Atom(const char* name);
  std::optional<xcb_timestamp_t> ServerTime(Deadline deadline);
  std::optional<uint32_t> CardinalProperty(xcb_window_t window, xcb_atom_t property,
                                           xcb_atom_t type);
  void SendMessage(const XdndTarget& target, xcb_atom_t type, const uint32_t (&data)[5]);
  // Waits for an event that `wanted` takes, serving data requests meanwhile. False at the
  // deadline or when the connection broke.
  bool WaitFor(Deadline deadline, const std::function<bool(xcb_generic_event_t*)>& wanted,
               XdndResult& result);
  void Serve(const xcb_selection_request_event_t& request, XdndResult& result);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t window_ = XCB_NONE;
  std::string type_;
  std::string data_;
};

}  // namespace plinkora::test
