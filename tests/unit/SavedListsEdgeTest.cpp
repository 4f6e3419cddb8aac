// Entries that hold pieces of the separators, as the saved-list fuzz target found them.
#include <gtest/gtest.h>

#include "common/SavedLists.h"

namespace plinkora {
namespace {

struct EdgeCase {
  QStringList entries;
  QString separator;
};

TEST(SavedListsEdges, PiecesOfTheSeparatorComeBackWhole) {
  const EdgeCase cases[] = {
      // The fuzz target's first finding, as a list of files.
      {{" ;;", ";", "|9;", ";J"}, kFilesSeparator},
      {{"|MySeparator12||/a.mp3", "/b||MySeparator12|x.mp3", "||", "/c.mp3|"}, kFilesSeparator},
      {{"||MySeparator12||", "x"}, kFoldersSeparator},
      {{QString::fromUtf8("\xef\xbf\xbd/\x01\x7f.mp3"), QStringLiteral(" /")}, kFoldersSeparator},
  };
  for (const EdgeCase& c : cases) {
    EXPECT_EQ(RestoredList(SavedListText(c.entries, c.separator), c.separator), c.entries)
        << c.entries.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(SavedListsEdges, RestoredPiecesOfTheSeparatorSurviveAnotherSave) {
  const QString stored =
      QStringLiteral(" \n ;;\n;||MySeparator12\n|9;\n;J||MySeparator12|||MySeparator12||");
  for (const QString& separator : {kFilesSeparator, kFoldersSeparator}) {
    const QStringList once = RestoredList(stored, separator);
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(RestoredList(SavedListText(once, separator), separator), once);
  }
  // The fuzz target's second finding: a last piece without its separator comes back as it is.
  const QString unterminated = QString::fromUtf8("\0\0\0\0\nN;||MySeparator12|", 23);
  EXPECT_EQ(RestoredList(unterminated, kFilesSeparator), QStringList{unterminated});
}

}  // namespace
}  // namespace plinkora
