#pragma once

#include <QRect>

#include <array>
#include <string_view>

#include "common/Wording.h"

namespace plinkora {

// Where each control of the main window sits: left, top, width and height in pixels, relative to
// the control it sits in (the window, or a frame). The window places its controls from this
// table, and its tests and the end-to-end tests find them here.
struct ControlPlace {
  std::string_view name;    // the control's object name
  std::string_view parent;  // the window or the frame it sits in
  int left, top, width, height;
};

inline constexpr std::string_view kWindowName = object_name::kWindow;

inline constexpr std::array kLayout{
    ControlPlace{object_name::kFileList, kWindowName, 8, 8, 520, 169},
    ControlPlace{object_name::kAddFiles, kWindowName, 8, 183, 256, 27},
    ControlPlace{object_name::kAddFolderFiles, kWindowName, 272, 183, 256, 27},
    ControlPlace{object_name::kClearFiles, kWindowName, 8, 217, 256, 27},
    ControlPlace{object_name::kLoadSamples, kWindowName, 272, 217, 256, 27},
    ControlPlace{object_name::kFolderList, kWindowName, 8, 251, 520, 89},
    ControlPlace{object_name::kAddFolders, kWindowName, 8, 346, 256, 27},
    ControlPlace{object_name::kAddSubfolders, kWindowName, 272, 346, 256, 27},
    ControlPlace{object_name::kClearFolders, kWindowName, 8, 380, 256, 27},
    ControlPlace{object_name::kHelp, kWindowName, 272, 380, 256, 27},
    ControlPlace{object_name::kStartStop, kWindowName, 8, 417, 520, 27},
    ControlPlace{object_name::kPauseResume, kWindowName, 8, 451, 520, 27},
    ControlPlace{object_name::kPrevious, kWindowName, 8, 485, 256, 27},
    ControlPlace{object_name::kNext, kWindowName, 272, 485, 256, 27},
    ControlPlace{object_name::kPlayModeFrame, kWindowName, 8, 518, 520, 47},
    ControlPlace{object_name::kRandomOption, object_name::kPlayModeFrame, 16, 20, 113, 17},
    ControlPlace{object_name::kInOrderOption, object_name::kPlayModeFrame, 152, 20, 113, 17},
    ControlPlace{object_name::kVolumeFrame, kWindowName, 8, 569, 520, 57},
    ControlPlace{object_name::kVolumeLevelSlider, object_name::kVolumeFrame, 36, 20, 437, 21},
    ControlPlace{object_name::kMinLabel, object_name::kVolumeFrame, 10, 24, 25, 13},
    ControlPlace{object_name::kMaxLabel, object_name::kVolumeFrame, 478, 23, 27, 15},
    // Lies below the client area: its sliders are reached only with the keyboard.
    ControlPlace{object_name::kSettingsFrame, kWindowName, 8, 756, 520, 151},
    ControlPlace{object_name::kVolumeSlider, object_name::kSettingsFrame, 63, 11, 444, 42},
    ControlPlace{object_name::kBalanceSlider, object_name::kSettingsFrame, 63, 57, 444, 42},
    ControlPlace{object_name::kSpeedSlider, object_name::kSettingsFrame, 63, 102, 444, 42},
    ControlPlace{object_name::kVolumeLabel, object_name::kSettingsFrame, 9, 26, 46, 15},
    ControlPlace{object_name::kBalanceLabel, object_name::kSettingsFrame, 9, 71, 49, 15},
    ControlPlace{object_name::kSpeedLabel, object_name::kSettingsFrame, 9, 116, 39, 15},
    ControlPlace{object_name::kPlayList, kWindowName, 96, 0, 80, 35},
};

// The window's client area, in pixels; it does not resize.
inline constexpr int kWindowWidth = 536;
inline constexpr int kWindowHeight = 634;

// The width of the first column of the file list and of the folder list, in pixels.
inline constexpr int kFileColumnWidth = 433;
inline constexpr int kFolderColumnWidth = 453;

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
  return {p.left, p.top, p.width, p.height};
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
