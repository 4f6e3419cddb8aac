#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <array>

namespace plinkora {

// The languages the program speaks besides English, as their translations are named
// (translations/plinkora_<name>.ts).
inline constexpr std::array<const char*, 9> kTranslatedLanguages{"de", "fr", "es", "it",   "pt_BR",
                                                                 "pl", "ru", "ja", "zh_CN"};

// The language to speak, for the languages the desktop asks for, most wanted first (as
// QLocale::uiLanguages() lists them): the first that the program speaks, by its language alone
// (de_AT takes de, pt_PT takes pt_BR), but Chinese by its script (zh_TW is not given Simplified
// Chinese). Empty for English: asked for, or none fits.
QString PickLanguage(const QStringList& uiLanguages);

// The program's language: the translations of its own texts (Shown()) and of Qt's (dialog
// buttons, the file picker), for as long as the object lives. One at a time; English needs no
// translations. Made before the command line is read, so that --help speaks the language too,
// which is before any application exists: Qt's part is taken up by InstallQtTranslations().
// Read from any thread once made.
class Language {
 public:
  // `name` as PickLanguage gives it.
  explicit Language(const QString& name);
  ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  const QString& Name() const { return name_; }
  // Needs the application; until it is destroyed, or this object is.
  void InstallQtTranslations();

  // The program's text in the living Language; the English words where there is none, or it has
  // no translation of them.
  static QString Translate(const char* context, const char* english);

 private:
  QString name_;
  QTranslator program_;
  QTranslator qt_;
  bool qtInstalled_ = false;
};

}  // namespace plinkora
