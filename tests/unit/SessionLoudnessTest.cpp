// "Match Loudness" in the session: kept in the settings, off when absent, and when on the play
// list is measured in the background after every rebuild.
#include <gtest/gtest.h>

#include "FakeGains.h"
#include "FileTree.h"
#include "SessionFixture.h"
#include "common/SavedLists.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

class SessionLoudness : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    makeLoudness = [this]() -> std::unique_ptr<LoudnessGains> {
      ++made;
      auto fake = std::make_unique<FakeGains>();
      gains = fake.get();
      return fake;
    };
    tree.File("a.mp3");
    tree.File("b.mp3");
    Preset(settings_key::kFiles,
           SavedListText({tree.Path("a.mp3"), tree.Path("b.mp3")}, kFilesSeparator));
  }

  Session& Start() {
    Session& s = MakeSession();
    s.CreateMedia();
    s.RestoreFiles();
    s.Rebuild();
    s.RestoreChoices();
    Settle();
    return s;
  }

  FileTree tree;
  FakeGains* gains = nullptr;  // owned by the session
  int made = 0;
};

TEST_F(SessionLoudness, OffWhenAbsentAndNothingIsMeasured) {
  Session& s = Start();
  EXPECT_FALSE(s.IsChosen(Choice::MatchLoudness));
  EXPECT_FALSE(SessionTestAccess::Gains(s).IsMatching());
  EXPECT_EQ(made, 0) << "no measuring for whoever does not choose it";
  s.Run(Command::StartStop);
  EXPECT_EQ(music->TrackGain(), 0.0);
}

TEST_F(SessionLoudness, KeptOnItMeasuresThePlayListAfterEveryRebuild) {
  Preset(settings_key::kMatchLoudness, "1");
  Session& s = Start();
  EXPECT_TRUE(s.IsChosen(Choice::MatchLoudness));
  EXPECT_TRUE(SessionTestAccess::Gains(s).IsMatching());
  ASSERT_EQ(made, 1);
  EXPECT_EQ(gains->measuring, &s.PlayList());
  const int before = gains->measureCalls;
  s.AddFiles({tree.Path("a.mp3")});
  Settle();
  EXPECT_GT(gains->measureCalls, before) << "measured again from the top";
  EXPECT_EQ(gains->measuring, &s.PlayList());
}

TEST_F(SessionLoudness, TheChoiceIsSavedAtOnceAndStopsTheMeasuringWhenOff) {
  Session& s = Start();
  s.Choose(Choice::MatchLoudness, true);
  EXPECT_EQ(settings->GetSetting(settings_key::kMatchLoudness), "1");
  ASSERT_EQ(made, 1);
  EXPECT_EQ(gains->measuring, &s.PlayList());
  EXPECT_TRUE(SessionTestAccess::Gains(s).IsMatching());
  s.Choose(Choice::MatchLoudness, false);
  EXPECT_EQ(settings->GetSetting(settings_key::kMatchLoudness), "0");
  EXPECT_EQ(gains->measuring, nullptr);
  EXPECT_FALSE(SessionTestAccess::Gains(s).IsMatching());
  s.Choose(Choice::MatchLoudness, true);
  EXPECT_EQ(made, 1) << "made once";
}

// An album is the files of its folder that the play list takes: with "Play All Audio Formats"
// its FLAC or Opus files count too.
TEST_F(SessionLoudness, AnAlbumIsTheFilesThePlayListTakes) {
  Preset(settings_key::kMatchLoudness, "1");
  Session& s = Start();
  ASSERT_EQ(made, 1);
  EXPECT_EQ(gains->albumFiles, AudioFiles::Mp3());
  s.Choose(Choice::AllAudioFormats, true);
  EXPECT_EQ(gains->albumFiles, AudioFiles::AllFormats());
  s.Choose(Choice::AllAudioFormats, false);
  EXPECT_EQ(gains->albumFiles, AudioFiles::Mp3());
}

}  // namespace
}  // namespace plinkora::test
