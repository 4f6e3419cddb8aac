// The media object on the test bed's real sound server, which the tests take away and bring back,
// or give a second output: the output's troubles are not the file's, and the stream goes on by
// itself where it was.
#include <unistd.h>

#include <QSignalSpy>

#include <atomic>
#include <optional>

#include "BedSoundServer.h"
#include "HeardTracks.h"
#include "MediaFixture.h"
#include "SoundRecorder.h"
#include "media/GstPtr.h"

namespace plinkora::test {
namespace {

constexpr int kLimitMs = 10000;

// An output that the test can make fail silently: a bin around the program's own sink whose way
// from NULL to READY, while `refusing` is set, fails without a word, as a sink that cannot open
// does. The pipeline then fails to change state and nothing names the cause.
std::atomic<bool> refusing{false};
std::atomic<int> refusals{0};

struct FailingOutput {
  GstBin parent;
};
struct FailingOutputClass {
  GstBinClass parent;
};

GType failing_output_get_type();
G_DEFINE_TYPE(FailingOutput, failing_output, GST_TYPE_BIN)

GstStateChangeReturn FailingOutputChangeState(GstElement* element, GstStateChange transition) {
  if (transition == GST_STATE_CHANGE_NULL_TO_READY && refusing) {
    ++refusals;
    return GST_STATE_CHANGE_FAILURE;
  }
  return GST_ELEMENT_CLASS(failing_output_parent_class)->change_state(element, transition);
}

void failing_output_class_init(FailingOutputClass* type) {
  GstElementClass* element = GST_ELEMENT_CLASS(type);
  element->change_state = FailingOutputChangeState;
  gst_element_class_set_static_metadata(element, "Failing output", "Sink/Audio",
                                        "The sound server's sink, or a silent failure to open",
                                        "Plinkora tests");
}

void failing_output_init(FailingOutput* self) {
  GstElement* sink =
      gst_parse_bin_from_description(MediaSinks{}.audio.toUtf8().constData(), TRUE, nullptr);
  gst_bin_add(GST_BIN(self), sink);
  gst::PadPtr target(gst_element_get_static_pad(sink, "sink"));
  gst_element_add_pad(GST_ELEMENT(self), gst_ghost_pad_new("sink", target.get()));
}

class OutputTest : public MediaFixture {
 protected:
  void SetUp() override {
    if (!BedSoundServer::Available()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    track = MakeTone(QStringLiteral("a.mp3"), {.seconds = 12.0});
    ASSERT_FALSE(track.isEmpty());
  }

  // Plays the track until it has played `seconds`.
  void PlayFor(double seconds) {
    ASSERT_TRUE(Open(music, track));
    music.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() >= seconds; }, kLimitMs));
  }

  // The seconds of the track's tone in what `recorder` heard from now on, for `seconds`.
  static double ToneHeard(SoundRecorder& recorder, double seconds) {
    recorder.RecordMore(seconds);
    const std::optional<SoundClip> clip = recorder.Stop();
    double heard = 0;
    for (const HeardTrack& t : clip ? HearTracks(*clip, {440.0}) : std::vector<HeardTrack>{}) {
      heard += t.Length();
    }
    return heard;
  }

  QString track;
  BedSoundServer server;
  GstreamerPlayer music;  // the program's own sink
};

TEST_F(OutputTest, AStreamTheServerDroppedGoesOnWhereItWasOnceTheServerIsBack) {
  PlayFor(1.5);
  QSignalSpy changed(&music, &MediaObject::OutputChanged);
  QSignalSpy ended(&music, &MediaObject::Ended);
  QSignalSpy failed(&music, &MediaObject::Failed);
  ASSERT_TRUE(server.Stop());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.OutputAvailable(); }, kLimitMs));
  const double kept = music.Position();
  EXPECT_GE(kept, 1.4);
  EXPECT_LT(kept, 4.0);

  ASSERT_TRUE(server.Start());
  EXPECT_EQ(music.Position(), kept) << "the place is kept while the output is away";
  EXPECT_EQ(music.State(), MediaState::Playing);
  EXPECT_EQ(music.File(), track);
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.OutputAvailable(); }, kLimitMs));
  const double resumed = music.Position();
  EXPECT_GE(resumed, kept - 0.05);
  EXPECT_LE(resumed, kept + 0.5) << "it goes on from where it was, not from the start";
  EXPECT_GE(ToneHeard(recorder, 1.5), 1.0);
  EXPECT_GT(music.Position(), resumed + 0.5);

  EXPECT_EQ(ended.size(), 0);
  EXPECT_EQ(failed.size(), 0);
  ASSERT_EQ(changed.size(), 2);
  EXPECT_FALSE(changed[0][0].toBool());
  EXPECT_TRUE(changed[1][0].toBool());
}

TEST_F(OutputTest, APausedStreamStaysPausedThroughARestartAndThenGoesOnFromThere) {
  PlayFor(1.0);
  music.Pause();
  const double kept = music.Position();
  ASSERT_TRUE(server.Stop());
  ASSERT_TRUE(server.Start());
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  EXPECT_EQ(ToneHeard(recorder, 0.8), 0.0) << "paused stays paused";
  EXPECT_EQ(music.State(), MediaState::Paused);
  EXPECT_NEAR(music.Position(), kept, 0.05);

  SoundRecorder again;
  ASSERT_TRUE(again.IsRecording());
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > kept + 0.3; }, kLimitMs));
  EXPECT_LT(music.Position(), kept + 3.0) << "it went on from where it was paused";
  EXPECT_GE(ToneHeard(again, 1.0), 0.5);
  EXPECT_TRUE(music.OutputAvailable());
}

TEST_F(OutputTest, AFileOpenedWithNoServerPlaysOnceOneRuns) {
  ASSERT_TRUE(server.Stop());
  QSignalSpy opened(&music, &MediaObject::Opened);
  QSignalSpy failed(&music, &MediaObject::Failed);
  music.Open(track);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.OutputAvailable(); }, kLimitMs));
  EXPECT_EQ(opened.size(), 0) << "it waits for the output, it is not given up";
  EXPECT_EQ(music.State(), MediaState::Playing);

  ASSERT_TRUE(server.Start());
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  ASSERT_TRUE(opened.wait(kLimitMs));
  EXPECT_TRUE(music.OutputAvailable());
  EXPECT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.Duration(), 12.0, 0.1);
  EXPECT_GE(ToneHeard(recorder, 1.5), 1.0);
  EXPECT_LT(music.Position(), 4.0) << "from the start";
  EXPECT_EQ(failed.size(), 0);
}

// The stream names no device: it goes where the default output goes, also once it has been
// connected again after a restart of the server.
TEST_F(OutputTest, TheStreamFollowsTheDefaultOutputAlsoAfterAReconnect) {
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart of the server" : "first connection");
    if (restarted) {
      ASSERT_TRUE(server.Stop());
      ASSERT_TRUE(server.Start());
      ASSERT_TRUE(QTest::qWaitFor([&] { return music.OutputAvailable(); }, kLimitMs));
    } else {
      PlayFor(0.5);
    }
    ASSERT_TRUE(server.LoadNullSink(QStringLiteral("second")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BedSoundServer::SinkOfProcess(getpid()) == QStringLiteral("null"); },
        kLimitMs));
    SoundRecorder recorder(QStringLiteral("second.monitor"));
    ASSERT_TRUE(recorder.IsRecording());
    const double before = music.Position();
    ASSERT_TRUE(server.SetDefaultSink(QStringLiteral("second")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BedSoundServer::SinkOfProcess(getpid()) == QStringLiteral("second"); },
        kLimitMs));
    EXPECT_GE(ToneHeard(recorder, 1.0), 0.5) << "heard on the new default output";
    EXPECT_GT(music.Position(), before) << "the track was not started again";
    EXPECT_TRUE(server.SetDefaultSink(QStringLiteral("null")));
  }
}

// After a lost output the object tries it again with a new pipeline; when that pipeline's sink
// will not open, the failed change of state is still the output's failure: the file is neither
// failed nor ended, and plays on from its place once the output takes it.
TEST_F(OutputTest, ARetryWhoseSinkWillNotOpenIsStillTheOutputsFailure) {
  ASSERT_TRUE(gst_element_register(nullptr, "plinkoratestfailingoutput", GST_RANK_NONE,
                                   failing_output_get_type()));
  struct Refusing {
    Refusing() { refusing = true; }
    ~Refusing() { refusing = false; }
  };
  GstreamerPlayer output(MediaSinks{QStringLiteral("plinkoratestfailingoutput"), {}});
  ASSERT_TRUE(Open(output, track));
  output.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return output.Position() >= 1.0; }, kLimitMs));
  QSignalSpy ended(&output, &MediaObject::Ended);
  QSignalSpy failed(&output, &MediaObject::Failed);
  {
    const Refusing refuse;
    const int before = refusals;
    ASSERT_TRUE(server.Stop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusals >= before + 2; }, kLimitMs))
        << "the object tries the output again";
    EXPECT_FALSE(output.OutputAvailable());
    EXPECT_EQ(failed.size(), 0)
        << (failed.isEmpty() ? QString() : failed[0][0].toString()).toStdString();
    EXPECT_EQ(ended.size(), 0);
    EXPECT_EQ(output.State(), MediaState::Playing);
    EXPECT_EQ(output.File(), track);
  }
  const double kept = output.Position();
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(QTest::qWaitFor([&] { return output.OutputAvailable(); }, kLimitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return output.Position() > kept + 0.3; }, kLimitMs));
  EXPECT_LT(output.Position(), kept + 3.0) << "it went on from where it was";
  EXPECT_EQ(failed.size(), 0);
  EXPECT_EQ(ended.size(), 0);
}

}  // namespace
}  // namespace plinkora::test
