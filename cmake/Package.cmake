# `make package`: a Debian package of the installed tree, by CPack's DEB generator.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plinkora)
set(CPACK_PACKAGE_VENDOR Morvanta)
set(CPACK_PACKAGE_CONTACT "Morvanta <support@morvanta.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MP3 player for folders and play lists")
# Lines of at most 80 characters, as the package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Plinkora is a small desktop MP3 player. It builds a play list from single
files, from all MP3 files of a folder, from whole folder trees and from files
dropped onto its window, and plays it in random order or in list order.
Start, stop, pause, previous and next are buttons, system-wide hotkeys, MPRIS
commands and command-line options.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # plinkora_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.morvanta.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: playbin and the audio filters (base), the
# MP3 parser, tag reader and decoder, the tempo and panorama filters, autoaudiosink and, from 1.22
# on, the PulseAudio sink (good).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base (>= 1.22), gstreamer1.0-plugins-good (>= 1.22)")
# The AAC and ALAC decoders of "Play All Audio Formats"; Qt's own texts (dialog buttons, the file
# picker) in the user's language; the glyphs of the Japanese and Chinese translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, gstreamer1.0-libav, qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
