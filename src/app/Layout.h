#pragma once

#include <QRect>

#include <array>
#include <string_view>

#include "app/Twips.h"

namespace plinkora {

// Where each control of the main window sits: left, top, width and height in twips, relative to
// the control it sits in (the window, or a frame). The window places its controls from this
// table, and its tests and the end-to-end tests find them here.
struct ControlPlace {
  std::string_view name;    // the control's object name
  std::string_view parent;  // "Form1" or the frame it sits in
  int left, top, width, height;
};

inline constexpr std::string_view kWindowName = "Form1";

inline constexpr std::array kLayout{
    ControlPlace{"ListView1", kWindowName, 120, 120, 7800, 2535},
    ControlPlace{"PushButton5", kWindowName, 120, 2750, 3840, 405},
    ControlPlace{"PushButton2", kWindowName, 4080, 2750, 3840, 405},
    ControlPlace{"PushButton11", kWindowName, 120, 3260, 3840, 405},
    ControlPlace{"PushButton3", kWindowName, 4080, 3260, 3840, 405},
    ControlPlace{"ListView3", kWindowName, 120, 3760, 7800, 1335},
    ControlPlace{"PushButton15", kWindowName, 120, 5190, 3840, 405},
    ControlPlace{"PushButton21", kWindowName, 4080, 5190, 3840, 405},
    ControlPlace{"PushButton10", kWindowName, 120, 5700, 3840, 405},
    ControlPlace{"PushButton9", kWindowName, 4080, 5700, 3840, 405},
    ControlPlace{"PushButton1", kWindowName, 120, 6255, 7800, 405},
    ControlPlace{"PushButton4", kWindowName, 120, 6765, 7800, 405},
    ControlPlace{"PushButton6", kWindowName, 120, 7275, 3840, 405},
    ControlPlace{"PushButton7", kWindowName, 4080, 7275, 3840, 405},
    ControlPlace{"Frame1", kWindowName, 120, 7770, 7800, 705},
    ControlPlace{"Option1", "Frame1", 240, 300, 1695, 255},
    ControlPlace{"Option2", "Frame1", 2280, 300, 1695, 255},
    ControlPlace{"Frame3", kWindowName, 120, 8535, 7800, 855},
    ControlPlace{"Slider1", "Frame3", 540, 300, 6555, 315},
    ControlPlace{"Label2", "Frame3", 150, 360, 375, 195},
    ControlPlace{"Label3", "Frame3", 7170, 345, 405, 225},
    // Lies below the client area: its sliders are reached only with the keyboard.
    ControlPlace{"Frame2", kWindowName, 120, 11340, 7800, 2265},
    ControlPlace{"Volume", "Frame2", 945, 160, 6660, 630},
    ControlPlace{"Balance", "Frame2", 945, 855, 6660, 630},
    ControlPlace{"Speed", "Frame2", 945, 1530, 6660, 630},
    ControlPlace{"Label1_0", "Frame2", 135, 383, 690, 225},
    ControlPlace{"Label1_1", "Frame2", 135, 1065, 735, 225},
    ControlPlace{"Label1_2", "Frame2", 135, 1740, 585, 225},
    ControlPlace{"ListView2", kWindowName, 1440, 0, 1200, 525},
};

// The window's client area, in twips.
inline constexpr int kWindowWidthTwips = 8040;
inline constexpr int kWindowHeightTwips = 9510;

// The place of a control of the table; a control that is not in it is a programming error.
constexpr const ControlPlace& PlaceOf(std::string_view name) {
  for (const ControlPlace& place : kLayout) {
    if (place.name == name) {
      return place;
    }
  }
  throw "a control that is not in the layout table";
}

// In pixels, relative to the control the named one sits in.
inline QRect LocalRect(std::string_view name) {
  const ControlPlace& p = PlaceOf(name);
  return TwipsRect(p.left, p.top, p.width, p.height);
}

// In pixels, relative to the window's client area.
inline QRect WindowRect(std::string_view name) {
  const ControlPlace& p = PlaceOf(name);
  QRect rect = LocalRect(name);
  if (p.parent != kWindowName) {
    rect.translate(WindowRect(p.parent).topLeft());
  }
  return rect;
}

}  // namespace plinkora
