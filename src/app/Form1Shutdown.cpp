// The shut-down: stop, leave the tray, save the two lists, end at once.
#include <QCloseEvent>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#include "app/Form1.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"
#include "tray/cSysTray.h"

namespace plinkora {

namespace {

const QString kFilesSeparator = QStringLiteral("||MySeparator12||");
const QString kFoldersSeparator = QStringLiteral(";");

// Every entry followed by the separator, the last one included; nothing for an empty list.
QString SavedListText(const QStringList& entries, const QString& separator) {
  qsizetype size = 0;
  for (const QString& entry : entries) {
    size += entry.size() + separator.size();
  }
  QString text;
  text.reserve(size);
  for (const QString& entry : entries) {
    text += entry;
    text += separator;
  }
  return text;
}

void LetEventsRun() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace

void Form1::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

void Form1::Form_QueryUnload() {
  // Events run during the sequence; a second request (another signal, the session's end)
  // must not start it again.
  if (unloading_) {
    return;
  }
  unloading_ = true;
  Trap trap(services_.dialogs, Trap::Form1("Form_QueryUnload"));
  auto& settings = services_.settings;
  const auto save = [&settings](const QString& key, const QString& value) {
    settings.SaveSetting(key, value);
    if (!settings.LastWriteSucceeded()) {
      throw Failure("The settings could not be written to " + settings.FileName().toStdString());
    }
  };

  trap([&] {
    if (Music().State() != 0) {
      Music().StopPlaying();
    }
  });
  trap([&] { cSysTray1->InTray(false); });
  trap([&] { Timer1.stop(); });
  trap([&] { LetEventsRun(); });
  trap([&] {
    save(QStringLiteral("Files"), SavedListText(ListView1->Items().Texts(), kFilesSeparator));
  });
  trap([&] {
    save(QStringLiteral("ListView3"), SavedListText(ListView3->Items().Texts(), kFoldersSeparator));
  });
  trap([&] { LetEventsRun(); });
  trap([&] { EndProgram(); });
}

void Form1::EndProgram() {
  // Every setting was written through when it was saved; the pipeline goes down here.
  music_.reset();
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
