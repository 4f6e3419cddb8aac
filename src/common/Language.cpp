/*
 * Chooses and holds the program's translation. PickLanguage picks a name from the desktop's list.
 * A Language loads that name's translation and publishes it through one atomic pointer, which the
 * static Translate and ShownNumber read from any thread. Qt's own translations go into the
 * application separately, once it exists, and leave when the Language is destroyed.
 */
#include "common/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <atomic>

#include "common/Wording.h"

namespace plinkora {

namespace {

// The living Language's program translator, or null; atomic because texts are read from other
// threads.
std::atomic<const QTranslator*> current{nullptr};

bool Speaks(const QLocale& wanted, const QLocale& translated) {
  if (wanted.language() != translated.language()) {
    return false;
  }
  return wanted.language() != QLocale::Chinese || wanted.script() == translated.script();
}

}  // namespace

QString PickLanguage(const QStringList& uiLanguages) {
  for (const QString& asked : uiLanguages) {
    const QLocale wanted(asked);
    // "C" and names Qt does not know come back as the C locale: they ask for nothing.
    if (wanted.language() == QLocale::C) {
      continue;
    }
    if (wanted.language() == QLocale::English) {
      // English listed before any translated language ends the search, and the empty name means no
      // translation.
      return {};
    }
    for (const char* name : kTranslatedLanguages) {
      const QString translated = QString::fromLatin1(name);
      if (Speaks(wanted, QLocale(translated))) {
        return translated;
      }
    }
  }
  return {};
}

Language::Language(const QString& name) : name_(name) {
  if (!name_.isEmpty() && program_.load(QStringLiteral(":/i18n/plinkora_%1.qm").arg(name_))) {
    current.store(&program_);
  } else {
    // A name whose translation does not load falls back to English, so Name() reports what is
    // actually spoken.
    name_.clear();
  }
}

Language::~Language() {
  const QTranslator* mine = &program_;
  // Clears the pointer only while it still points at this object's translator, so a Language made
  // later keeps its own.
  current.compare_exchange_strong(mine, nullptr);
  if (qtInstalled_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::removeTranslator(&qt_);
  }
}

void Language::InstallQtTranslations() {
  if (name_.isEmpty() || qtInstalled_) {
    return;
  }
  if (qt_.load(QStringLiteral("qt_") + name_, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtInstalled_ = QCoreApplication::installTranslator(&qt_);
  }
}

QString Language::Translate(const char* context, const char* english) {
  if (const QTranslator* translator = current.load()) {
    QString translated = translator->translate(context, english);
    if (!translated.isEmpty()) {
      return translated;
    }
  }
  return QString::fromUtf8(english);
}

QString Shown(const Text& text) {
  return Language::Translate(text.context, text.english);
}

QString ShownNumber(qint64 number) {
  const QTranslator* translator = current.load();
  // Numbers follow the translation's locale, or US English when none is loaded (1234567 gives
  // "1,234,567").
  const QLocale locale = translator != nullptr && !translator->language().isEmpty()
                             ? QLocale(translator->language())
                             : QLocale(QLocale::English, QLocale::UnitedStates);
  return locale.toString(number);
}

}  // namespace plinkora
