// How one track joins the next with crossfade on: albums keep their gapless joins.
#include <gtest/gtest.h>

#include "playback/JoinFade.h"

namespace plinkora {
namespace {

TEST(JoinFadeTest, AlbumsKeepTheirJoinsAndEverythingElseFades) {
  const QString a1 = QStringLiteral("/music/a/1.mp3");
  const QString a2 = QStringLiteral("/music/a/2.mp3");
  const QString b1 = QStringLiteral("/music/b/1.mp3");
  const PlayRules inOrder{PlayMode::InOrder};
  const PlayRules random{PlayMode::Random};
  // The third value turns on whole-folder play. With it, joins inside one folder stay gapless even
  // in Random mode, and only the joins between folders fade.
  const PlayRules folders{PlayMode::Random, false, true};
  const PlayRules foldersInOrder{PlayMode::InOrder, false, true};  // whole folders only shuffle
  struct Case {
    const char* name;
    PlayRules rules;
    double crossfade;
    QString from;
    QString to;
    double fade;
  };
  // The expected fade is either 0 or the whole crossfade. It is 0 inside one folder unless the
  // mode is plain Random, and 0 in these cases whenever the crossfade is off or either path is
  // empty.
  const Case cases[] = {
      {"in order, one folder", inOrder, 5, a1, a2, 0},
      {"in order, another folder", inOrder, 5, a2, b1, 5},
      {"no mode chosen, one folder", PlayRules{}, 5, a1, a2, 0},
      {"random, one folder", random, 5, a1, a2, 5},
      {"random, another folder", random, 5, a1, b1, 5},
      {"whole folders, one folder", folders, 5, a1, a2, 0},
      {"whole folders, the next folder", folders, 5, a2, b1, 5},
      {"whole folders chosen in order", foldersInOrder, 5, a1, a2, 0},
      {"crossfade off", random, 0, a1, b1, 0},
      {"nothing known before", random, 5, QString(), b1, 0},
      {"nothing after", random, 5, a1, QString(), 0},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ compares the doubles exactly, so JoinFade must return the crossfade value
    // unchanged rather than a computed one.
    EXPECT_EQ(JoinFade(c.rules, c.crossfade, c.from, c.to), c.fade) << c.name;
  }
}

}  // namespace
}  // namespace plinkora
