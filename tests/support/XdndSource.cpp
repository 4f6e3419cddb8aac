/*
 * Drives one XDND drag from a raw xcb connection, standing in for another program's drag source.
 * The constructor connects and makes a hidden input-only window. FindTarget walks from the root
 * down to the first window under the point that carries XdndAware. Drag stores the offered type
 * and data in type_ and data_, takes the server time, owns XdndSelection, then sends Enter and
 * Position and waits for Status, followed by Drop and Finished, or by Leave. Every wait goes
 * through WaitFor, which hands selection requests to Serve, so the target can read type_ and data_
 * at any point of the drag.
 */
#include "XdndSource.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plinkora::test {

namespace {

// The highest protocol version this source speaks. FindTarget caps the target's version at it: a
// target announcing 6 gets 5, one announcing 4 keeps 4.
constexpr uint32_t kOurVersion = 5;

// libxcb hands out replies and events as malloc'd blocks that are released with free. Reply wraps
// them so each return path frees them.
template <typename T>
struct Free {
  void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free<T>>;

// Whole milliseconds to the deadline, clamped at 0 once it has passed, so poll never gets a
// negative (endless) timeout. With 0.9 ms left this gives 0, and WaitFor gives up.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// xcb_connect with no display name uses $DISPLAY. It returns a connection object even on failure,
// so Connected() is checked and root_ and window_ stay XCB_NONE when it fails.
XdndSource::XdndSource() : c_(xcb_connect(nullptr, nullptr)) {
  if (!Connected()) {
    return;
  }
  // The root of the first screen listed in the connection setup.
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  // An unmapped window: it owns the selection, sends the messages and gets the answers.
  window_ = xcb_generate_id(c_);
  // Only PropertyChange is selected, which ServerTime needs. Client messages and selection
  // requests reach the window whatever its mask.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // A 1x1 input-only window off screen that is never mapped, so it neither shows nor takes input.
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_flush(c_);
}

// The window is destroyed only on a working connection. xcb_disconnect runs in every case, which
// also frees the object of a failed connect.
XdndSource::~XdndSource() {
  if (Connected() && window_ != XCB_NONE) {
    xcb_destroy_window(c_, window_);
    xcb_flush(c_);
  }
  xcb_disconnect(c_);
}

bool XdndSource::Connected() const {
  return xcb_connection_has_error(c_) == 0;
}

// One round trip per call. The atom is created when the name is new. XCB_ATOM_NONE comes back when
// the request fails.
xcb_atom_t XdndSource::Atom(const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Translates from the window to the root. A bad window id gives no reply and so nullopt.
// Coordinates are cut to 16 bits on the way.
std::optional<std::pair<int, int>> XdndSource::ToRoot(xcb_window_t window, int x, int y) {
  const Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
      c_,
      xcb_translate_coordinates(c_, window, root_, static_cast<int16_t>(x),
                                static_cast<int16_t>(y)),
      nullptr));
  if (!reply) {
    return std::nullopt;
  }
  return std::pair<int, int>{reply->dst_x, reply->dst_y};
}

// Reads one 32-bit item (long_length 1 counts 4-byte units). A missing property, or one of another
// type, comes back with no value and yields nullopt.
std::optional<uint32_t> XdndSource::CardinalProperty(xcb_window_t window, xcb_atom_t property,
                                                     xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 1), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return std::nullopt;
  }
  uint32_t value = 0;
  std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
  return value;
}

std::optional<XdndTarget> XdndSource::FindTarget(int rootX, int rootY) {
  const xcb_atom_t aware = Atom("XdndAware");
  const xcb_atom_t proxyAtom = Atom("XdndProxy");
  // Down from the root through the child under the point, as far as the first aware window:
  // under a window manager that is the client inside the frame.
  xcb_window_t window = root_;
  // The depth cap bounds the walk even if the tree keeps reporting children.
  for (int depth = 0; depth < 64; ++depth) {
    // Translating the root point into `window` reports the child of `window` that contains the
    // point, which becomes the next step down.
    const Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        c_,
        xcb_translate_coordinates(c_, root_, window, static_cast<int16_t>(rootX),
                                  static_cast<int16_t>(rootY)),
        nullptr));
    // No child under the point means the walk reached a leaf without an aware window.
    if (!reply || reply->child == XCB_NONE) {
      return std::nullopt;
    }
    window = reply->child;

    // Without a valid proxy the messages go to the window itself.
    XdndTarget target{window, window, 0};
    // A proxy counts only when it names itself as proxy too; else it is a stale leftover.
    if (const auto proxy = CardinalProperty(window, proxyAtom, XCB_ATOM_WINDOW)) {
      // Comparing the optional with the proxy's own XdndProxy: only a proxy whose property points
      // back at itself is taken.
      if (CardinalProperty(*proxy, proxyAtom, XCB_ATOM_WINDOW) == proxy) {
        target.proxy = *proxy;
      }
    }
    // XdndAware is read on the proxy when one was taken, else on the window itself.
    if (const auto version = CardinalProperty(target.proxy, aware, XCB_ATOM_ATOM)) {
      target.version = std::min(*version, kOurVersion);
      return target;
    }
  }
  return std::nullopt;
}

std::optional<xcb_timestamp_t> XdndSource::ServerTime(Deadline deadline) {
  // The usual way to learn the server's time: an empty append to a property of our own window
  // comes back as a PropertyNotify that carries it.
  const xcb_atom_t stamp = Atom("PLINKORA_XDND_TIME");
  // An empty append leaves the property unchanged but still causes a PropertyNotify stamped with
  // the server's time.
  xcb_change_property(c_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(c_);
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  // Data requests served during this wait are not recorded in the drag's result.
  XdndResult ignored;
  const bool seen = WaitFor(
      deadline,
      [&](xcb_generic_event_t* event) {
        // Masking with 0x7f drops the bit that marks events sent by another client.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
          return false;
        }
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        // Overwritten by every PropertyNotify, but only the one that ends the wait is returned.
        time = notify->time;
        return notify->window == window_ && notify->atom == stamp;
      },
      ignored);
  return seen ? std::optional(time) : std::nullopt;
}

// The destination is the proxy, while the window field names the aware window. With an empty event
// mask, the X server delivers the event to the client that created the destination window.
void XdndSource::SendMessage(const XdndTarget& target, xcb_atom_t type, const uint32_t (&data)[5]) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = target.window;  // the aware window, also when the message goes to a proxy
  message.type = type;
  // data is a reference to an array, so sizeof gives all 20 bytes and fills data32 whole.
  std::memcpy(message.data.data32, data, sizeof data);
  xcb_send_event(c_, 0, target.proxy, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c_);
}

bool XdndSource::WaitFor(Deadline deadline, const std::function<bool(xcb_generic_event_t*)>& wanted,
                         XdndResult& result) {
  while (Connected()) {
    // Never blocks. It returns null when nothing is queued.
    std::unique_ptr<xcb_generic_event_t, Free<xcb_generic_event_t>> event(xcb_poll_for_event(c_));
    if (!event) {
      // With the queue empty, sleep on the socket until bytes arrive or the deadline passes. A
      // poll error just loops, and the remaining time is computed again.
      pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
      const int ms = RemainingMs(deadline);
      if (ms == 0 || ::poll(&fd, 1, ms) == 0) {
        return false;
      }
      continue;
    }
    // Selection requests are answered here and never shown to `wanted`, so a target that reads
    // data mid-drag still gets its data.
    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
      Serve(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()), result);
      continue;
    }
    // Events that `wanted` rejects are dropped.
    if (wanted(event.get())) {
      return true;
    }
  }
  return false;
}

void XdndSource::Serve(const xcb_selection_request_event_t& request, XdndResult& result) {
  const xcb_atom_t offered = Atom(type_.c_str());
  const xcb_atom_t targets = Atom("TARGETS");
  // Old clients leave the property out; the answer then goes into the property named as target.
  const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = XCB_NONE;  // refused unless answered below
  // Only requests for XdndSelection that name our window as owner are answered. Any other request
  // gets the refusal prepared above.
  if (request.selection == Atom("XdndSelection") && request.owner == window_) {
    // The data goes out as 8-bit items of the offered type, and each answer is recorded in
    // `served`.
    if (request.target == offered) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, offered, 8,
                          static_cast<uint32_t>(data_.size()), data_.data());
      notify.property = property;
      result.served.push_back(type_);
    } else if (request.target == targets) {
      // TARGETS lists two atoms: TARGETS itself and the offered type.
      const xcb_atom_t list[] = {targets, offered};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                          2, list);
      notify.property = property;
      result.served.push_back("TARGETS");
    }
  }
  // A notify goes out in every case, so no requestor is left waiting for an answer.
  xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(c_);
}

XdndResult XdndSource::Drag(const XdndTarget& target, int rootX, int rootY, const std::string& type,
                            const std::string& data, const XdndOptions& options) {
  XdndResult result;
  // These must be set before the first WaitFor, because Serve reads them.
  type_ = type;
  data_ = data;
  // One deadline for the whole drag: every wait below shares what is left of it.
  const Deadline deadline = std::chrono::steady_clock::now() + options.timeout;
  const xcb_atom_t selection = Atom("XdndSelection");
  const xcb_atom_t offered = Atom(type.c_str());
  const xcb_atom_t copy = Atom("XdndActionCopy");

  // The data goes over in one property write (no INCR transfer); with BIG-REQUESTS, which the
  // length query turns on, that is megabytes.
  const uint64_t maxBytes = uint64_t{xcb_get_maximum_request_length(c_)} * 4;
  if (data.size() + 64 > maxBytes) {
    result.error = "data too large for one property";
    return result;
  }
  // A real timestamp is used rather than CURRENT_TIME. It goes into the ownership change, Position
  // and Drop.
  const auto time = ServerTime(deadline);
  if (!time) {
    result.error = "no server time";
    return result;
  }
  // SetSelectionOwner has no reply, so the owner is queried afterwards to learn whether the change
  // took effect.
  xcb_set_selection_owner(c_, window_, selection, *time);
  const Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr));
  if (!owner || owner->owner != window_) {
    result.error = "could not own XdndSelection";
    return result;
  }
  // The type list too, for targets that always read it.
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, Atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                      1, &offered);

  // Answers from the target: the message types it sends back to our window.
  const auto answer = [from = target.window](xcb_atom_t type, xcb_client_message_event_t* out) {
    return [from, type, out](xcb_generic_event_t* event) {
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
      }
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->type != type || message->data.data32[0] != from) {
        return false;
      }
      *out = *message;
      return true;
    };
  };
  // Turns an action atom into a name for the result: "none" for XCB_NONE, "unknown" when the
  // lookup fails.
  const auto actionName = [&](xcb_atom_t action) -> std::string {
    if (action == XCB_NONE) {
      return "none";
    }
    const Reply<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, action), nullptr));
    return name ? std::string(xcb_get_atom_name_name(name.get()),
                              static_cast<size_t>(xcb_get_atom_name_name_length(name.get())))
                : "unknown";
  };

  // The version goes in the top byte of the second word. Bit 0 stays clear, so the target reads
  // the types from words 2 to 4 instead of XdndTypeList, and only word 2 is filled.
  SendMessage(target, Atom("XdndEnter"), {window_, target.version << 24, offered, 0, 0});
  // x goes in the high 16 bits and y in the low 16. The point (100, 200) becomes 0x006400C8.
  // Casting y to uint16_t keeps a negative y from spilling into x.
  const uint32_t point = (static_cast<uint32_t>(rootX) << 16) | static_cast<uint16_t>(rootY);
  SendMessage(target, Atom("XdndPosition"), {window_, 0, point, *time, copy});

  xcb_client_message_event_t status{};
  if (!WaitFor(deadline, answer(Atom("XdndStatus"), &status), result)) {
    result.error = "no XdndStatus";
    SendMessage(target, Atom("XdndLeave"), {window_, 0, 0, 0, 0});
    return result;
  }
  result.statusSeen = true;
  // Bit 0 of the second word says whether the drop would be accepted. The fifth word names the
  // action.
  result.accepted = (status.data.data32[1] & 1) != 0;
  result.statusAction = actionName(status.data.data32[4]);

  // A refused drag ends with Leave, and ownership is given up with the same timestamp it was taken
  // with.
  if (!result.accepted && !options.dropWhenRefused) {
    SendMessage(target, Atom("XdndLeave"), {window_, 0, 0, 0, 0});
    xcb_set_selection_owner(c_, XCB_NONE, selection, *time);
    xcb_flush(c_);
    return result;
  }
  SendMessage(target, Atom("XdndDrop"), {window_, 0, *time, 0, 0});
  result.dropped = true;
  xcb_client_message_event_t finished{};
  // A missing finish leaves `dropped` true and reports the error.
  if (!WaitFor(deadline, answer(Atom("XdndFinished"), &finished), result)) {
    result.error = "no XdndFinished";
    return result;
  }
  result.finished = true;
  // In version 5, bit 0 of the second word says whether the drop succeeded, and the third word
  // names the action performed.
  result.finishAccepted = (finished.data.data32[1] & 1) != 0;
  result.finishAction = actionName(finished.data.data32[2]);
  xcb_set_selection_owner(c_, XCB_NONE, selection, *time);
  xcb_flush(c_);
  return result;
}

}  // namespace plinkora::test
