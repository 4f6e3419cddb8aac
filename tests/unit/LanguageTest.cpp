// The desktop's language picks the program's, and the program's texts come in it.
#include <QStringList>

#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/Wording.h"

namespace plinkora {
namespace {

struct PickCase {
  const char* name;
  QStringList asked;  // as QLocale::uiLanguages() lists them, most wanted first
  QString picked;     // empty: English
};

class PickLanguageTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickLanguageTest, TakesTheFirstLanguageItSpeaks) {
  // The first entry that maps to a shipped language wins. A leading English entry therefore gives
  // English even with German after it, and a regional form such as de-AT falls back to its base
  // language.
  EXPECT_EQ(PickLanguage(GetParam().asked), GetParam().picked);
}

// Case names become test names through the lambda below, so each must stay unique and use only
// letters, digits or underscores. Portuguese of Portugal maps to pt_BR and Singapore's Simplified
// Chinese to zh_CN. Traditional Chinese matches nothing and is skipped, which lets Japanese after
// it win.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickLanguageTest,
    ::testing::Values(PickCase{"German", {"de"}, "de"},
                      PickCase{"AustrianGerman", {"de-AT", "de"}, "de"},
                      PickCase{"EnglishBeforeGerman", {"en-GB", "de"}, ""},
                      PickCase{"UnknownThenFrench", {"sv-SE", "fr-CA"}, "fr"},
                      PickCase{"PortugueseOfPortugal", {"pt-PT"}, "pt_BR"},
                      PickCase{"SimplifiedChinese", {"zh-CN"}, "zh_CN"},
                      PickCase{"SimplifiedChineseOfSingapore", {"zh-Hans-SG"}, "zh_CN"},
                      PickCase{"TraditionalChinese", {"zh-TW"}, ""},
                      PickCase{"TraditionalThenJapanese", {"zh-Hant-HK", "ja-JP"}, "ja"},
                      PickCase{"CLocale", {"C"}, ""}, PickCase{"Nothing", {}, ""},
                      PickCase{"NoSuchLanguage", {"xx"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageTest, EveryShippedLanguageSpeaksWhileItLives) {
  for (const char* shipped : kTranslatedLanguages) {
    const QString name = QString::fromLatin1(shipped);
    {
      // Language acts as a scope: while this object lives, Shown gives translated texts. Once it
      // is destroyed, English comes back, which the check after the inner block confirms for each
      // shipped language.
      const Language language(name);
      EXPECT_EQ(language.Name(), name);
      // Checking only that the text differs from the English words proves a translation was
      // loaded, without tying the test to any language's wording.
      EXPECT_NE(Shown(text::kAddFiles), QStringLiteral("Add MP3 File(s)")) << shipped;
      EXPECT_NE(Shown(text::kFileMissing), QStringLiteral("File selected does not exists."))
          << shipped;
    }
    EXPECT_EQ(Shown(text::kAddFiles), QStringLiteral("Add MP3 File(s)")) << "after " << shipped;
  }
}

TEST(LanguageTest, EnglishAndUnknownLanguagesShowTheEnglishWords) {
  for (const QString& name : {QString(), QStringLiteral("xx")}) {
    const Language language(name);
    // An empty name and an unknown code both leave Name empty, the same value PickLanguage returns
    // for English.
    EXPECT_TRUE(language.Name().isEmpty());
    EXPECT_EQ(Shown(text::kFileMissing), QStringLiteral("File selected does not exists."));
  }
}

TEST(LanguageTest, ATextWithoutTranslationKeepsItsEnglishWords) {
  const Language german(QStringLiteral("de"));
  // With German active, a text the catalogue lacks is shown as its English source words rather
  // than an empty string.
  EXPECT_EQ(Shown({"MainWindow", "A text no translation has"}),
            QStringLiteral("A text no translation has"));
}

}  // namespace
}  // namespace plinkora
