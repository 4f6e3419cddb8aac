/*
 * Pins the saved-list format: SavedListText writes each entry followed by the separator.
 * RestoredList splits only on the exact, case-sensitive separator, dropping blank pieces while
 * keeping the blanks around a name.
 */
#include <gtest/gtest.h>

#include "common/SavedLists.h"

namespace plinkora {
namespace {

TEST(SavedLists, EveryEntryIsFollowedByItsSeparator) {
  EXPECT_EQ(SavedListText({"/a.mp3", "/b.mp3"}, kFilesSeparator),
            "/a.mp3||MySeparator12||/b.mp3||MySeparator12||");
  EXPECT_EQ(SavedListText({"/Music"}, kFoldersSeparator), "/Music;");
  EXPECT_EQ(SavedListText({}, kFilesSeparator), "");
}

TEST(SavedLists, RestoreSkipsBlankPiecesAndKeepsBlanksAroundNames) {
  EXPECT_EQ(RestoredList("  ||MySeparator12|| /a.mp3 ||MySeparator12||||MySeparator12||",
                         kFilesSeparator),
            (QStringList{" /a.mp3 "}));
  EXPECT_EQ(RestoredList("", kFoldersSeparator), QStringList{});
  EXPECT_EQ(RestoredList("/x;y/;", kFoldersSeparator), (QStringList{"/x", "y/"}));
  // Only exact, case-sensitive separators split.
  EXPECT_EQ(RestoredList("/a||myseparator12||b", kFilesSeparator),
            (QStringList{"/a||myseparator12||b"}));
}

// Entries holding spaces, a semicolon, non-ASCII letters or a leading tab survive a save with the
// files separator.
TEST(SavedLists, RoundTripKeepsEveryEntryWithoutTheSeparator) {
  const QStringList files = {"/m/with blanks/a b.mp3", "/m/semi;colon.mp3", "/m/Ärger/Ωmega ♫.mp3",
                             "\t/tab.mp3"};
  EXPECT_EQ(RestoredList(SavedListText(files, kFilesSeparator), kFilesSeparator), files);
}

}  // namespace
}  // namespace plinkora
