// The gapless hand-over with a list that holds one file more than once: the file that starts is
// told by the entry it was chosen for last, not by its path. A playbin that stays in NULL stands
// in for the pipeline; the test asks for the next file as its streaming thread would.
#include <QFile>
#include <QTemporaryDir>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include "media/GainStage.h"
#include "media/GstPtr.h"
#include "media/Handover.h"

namespace plinkora {
namespace {

class HandoverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gst_init(nullptr, nullptr); }

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.mp3", "b.mp3"}) {
      QFile file(dir.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(playbin);
    gst_object_ref_sink(playbin.get());
  }

  // A hand-over on the playbin, its file open; it lets go of the playbin when it goes.
  struct Attached {
    Attached(GstElement* playbin, GainStage& gain) : playbin(playbin) {
      handover.Attach(playbin, gain);
      handover.Open();
    }
    ~Attached() { g_signal_handlers_disconnect_by_data(playbin, &handover); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    GstElement* playbin;
    Handover handover;
  };

  Handover::Choice Of(const char* name, int entry) const {
    return {dir.filePath(QString::fromLatin1(name)), 0.0, entry};
  }

  // playbin has read the open file (or the last one handed over) to its end.
  void AboutToFinish() { g_signal_emit_by_name(playbin.get(), "about-to-finish"); }

  QTemporaryDir dir;
  gst::ElementPtr playbin{gst_element_factory_make("playbin", nullptr)};
  GainStage gain{gst::ElementPtr(
      GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("volume", nullptr))))};
};

TEST_F(HandoverTest, AFileHandedOverIsToldByTheEntryChosenLast) {
  struct Case {
    const char* name;
    const char* again;  // the file chosen again after the hand-over; null: none
    int againEntry;     // for this entry
    int entry;          // the entry it starts as
    bool unwanted;
  };
  const Case cases[] = {
      {"as chosen", nullptr, 0, 3, false},
      {"the same entry again", "a.mp3", 3, 3, false},
      {"another entry of the same file", "a.mp3", 1, 1, false},
      {"another file", "b.mp3", 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attached attached(playbin.get(), gain);
    Handover& handover = attached.handover;
    handover.Choose(Of("a.mp3", 3));
    AboutToFinish();
    if (c.again != nullptr) {
      handover.Choose(Of(c.again, c.againEntry));
    }
    const Handover::Started started = handover.TakeStarted();
    EXPECT_EQ(started.path, dir.filePath(QStringLiteral("a.mp3")));
    EXPECT_EQ(started.entry, c.entry);
    EXPECT_EQ(started.unwanted, c.unwanted);
  }
}

// Two places ahead, both the same file: each starts as its own entry, in order.
TEST_F(HandoverTest, TwoPlacesOfOneFileStartAsTheirOwnEntries) {
  Attached attached(playbin.get(), gain);
  Handover& handover = attached.handover;
  handover.Choose(Of("a.mp3", 4));
  handover.ChooseAfter(Of("a.mp3", 5));
  AboutToFinish();
  AboutToFinish();
  const Handover::Started first = handover.TakeStarted();
  const Handover::Started second = handover.TakeStarted();
  EXPECT_EQ(first.entry, 4);
  EXPECT_EQ(second.entry, 5);
  EXPECT_FALSE(first.unwanted);
  EXPECT_FALSE(second.unwanted);
  EXPECT_TRUE(handover.TakeStarted().path.isEmpty()) << "nothing more was handed over";
}

}  // namespace
}  // namespace plinkora
