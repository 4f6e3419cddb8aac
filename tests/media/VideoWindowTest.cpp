// Pictures go into the window the program names, and into a window of their own otherwise.
// Needs the test bed's X server; ximagesink stands in for the platform's video sink.
#include <xcb/xcb.h>
#include <QProcess>

#include <cstdlib>
#include <memory>
#include <set>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

// The same size serves for the made video, the black window and the image read back, so a capture
// covers the whole window.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A connection to the X server with the few questions the test asks of it.
class XServer {
 public:
  // With a null display name, xcb connects to the display in DISPLAY. A failed connection is
  // reported through Ok, not through a null pointer.
  XServer() : c_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(c_); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Ok() const { return xcb_connection_has_error(c_) == 0; }
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

  // Creates the window on the first screen with a black background. It maps and flushes at once so
  // that the server shows it before any colours are read.
  xcb_window_t MakeBlackWindow() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const xcb_window_t w = xcb_generate_id(c_);
    const uint32_t black = screen->black_pixel;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      &black);
    xcb_map_window(c_, w);
    xcb_flush(c_);
    return w;
  }

  // Top-level windows that are shown.
  int ShownTopLevels() {
    // xcb replies are allocated with malloc, so they are freed with std::free. A failed tree query
    // gives -1.
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, Root()), nullptr), &std::free);
    if (!tree) {
      return -1;
    }
    int shown = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr),
          &std::free);
      // Only viewable children count; an unmapped window, or one whose attributes could not be
      // read, adds nothing.
      shown += a && a->map_state == XCB_MAP_STATE_VIEWABLE ? 1 : 0;
    }
    return shown;
  }

  // How many different colours the window shows.
  int Colours(xcb_window_t w) {
    // The whole window at kWidth by kHeight, with every plane (mask ~0).
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, kWidth, kHeight, ~0u),
            nullptr),
        &std::free);
    if (!image) {
      return 0;
    }
    const uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    std::set<uint32_t> colours;
    // Steps four bytes per pixel and keeps the low three as the colour. Pixels that differ only in
    // the fourth byte count as one colour, so a plain black window gives 1.
    for (int i = 0; i + 3 < length; i += 4) {
      colours.insert(data[i] | data[i + 1] << 8 | data[i + 2] << 16);
    }
    return static_cast<int>(colours.size());
  }

 private:
  xcb_connection_t* c_;
};

class VideoWindowTest : public MediaFixture {
 protected:
  // Stops each test early when there is no X server, before any video is made.
  void SetUp() override {
    ASSERT_TRUE(x.Ok()) << "needs the test bed's X server (scripts/testbed)";
    video = MakeVideo(QStringLiteral("bars.avi"), kWidth, kHeight);
    ASSERT_FALSE(video.isEmpty());
  }

  XServer x;
  QString video;
  // The audio sink comes first and the video sink second, so pictures go to ximagesink.
  GstreamerPlayer music{{QStringLiteral("fakesink"), QStringLiteral("ximagesink")}};
};

TEST_F(VideoWindowTest, TheFirstPictureShowsInTheGivenWindow) {
  const xcb_window_t window = x.MakeBlackWindow();
  // Waits until the black window is on screen and reads as one colour. A later count of five or
  // more must then come from the video.
  ASSERT_TRUE(QTest::qWaitFor([&] { return x.Colours(window) == 1; }, 5000));
  // Counted before opening, so any window the player makes shows up as an increase.
  const int before = x.ShownTopLevels();
  // The window is given before Open, so the first picture already has a place to go.
  music.SetVideoWindow(window);
  ASSERT_TRUE(Open(music, video));
  ASSERT_TRUE(music.HasVideo());
  // The test picture is colour bars.
  EXPECT_TRUE(QTest::qWaitFor([&] { return x.Colours(window) >= 5; }, 5000));
  EXPECT_EQ(x.ShownTopLevels(), before) << "no window of its own";
}

TEST_F(VideoWindowTest, WithoutAWindowThePicturesGetTheirOwn) {
  const int before = x.ShownTopLevels();
  ASSERT_TRUE(Open(music, video));
  ASSERT_TRUE(music.HasVideo());
  EXPECT_TRUE(QTest::qWaitFor([&] { return x.ShownTopLevels() > before; }, 5000));
}

// An audio format beside MP3 plays its sound only, whatever pictures it carries: no window.
TEST_F(VideoWindowTest, AnOggWithAVideoTrackPlaysItsSoundOnly) {
  const QString clip = dir.filePath(QStringLiteral("clip.ogg"));
  QProcess make;
  // The arguments are split at each space. The pipeline makes 30 Theora pictures and 40 Vorbis
  // audio buffers, muxed into one Ogg file.
  make.start(QStringLiteral("gst-launch-1.0"),
             QStringLiteral("-q videotestsrc num-buffers=30 ! video/x-raw,width=160,height=120 ! "
                            "theoraenc ! oggmux name=m ! filesink location=%1 audiotestsrc "
                            "num-buffers=40 ! audioconvert ! vorbisenc ! m.")
                 .arg(clip)
                 .split(QLatin1Char(' ')));
  ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0);
  const int before = x.ShownTopLevels();
  ASSERT_TRUE(Open(music, clip));
  EXPECT_FALSE(music.HasVideo());
  music.Play();
  // No new top-level window may appear within 1.5 s, while the sound keeps playing.
  EXPECT_FALSE(QTest::qWaitFor([&] { return x.ShownTopLevels() > before; }, 1500));
  EXPECT_EQ(music.State(), MediaState::Playing);
}

}  // namespace
}  // namespace plinkora::test
