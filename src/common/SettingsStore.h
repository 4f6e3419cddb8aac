#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

#include "common/SettingsFile.h"

namespace plinkora {

// The per-user settings store: text values under application "Morvanta", section "Plinkora".
// On disk: $XDG_CONFIG_HOME/Morvanta/Morvanta.ini, group [Plinkora].
//
// Threads: a store belongs to the thread that made it (the UI thread in the program), which runs
// an event loop; every member is called there and every signal comes there. Reads answer from
// memory. SaveSetting changes memory at once and marks the value unsaved; the file is written a
// moment later by a writer thread of the store's own, so the changes of a burst go out in one
// write and the UI thread never writes the file, except in Flush. A write that fails keeps its
// changes unsaved: they are tried again every few seconds and at every change, and reach the file
// with the first write that works.
class SettingsStore : public QObject {
  Q_OBJECT

 public:
  SettingsStore();
  // A store in the given INI file, for tests and tools.
  explicit SettingsStore(const QString& iniFile);
  // Writes what is still unsaved, without a signal.
  ~SettingsStore() override;

  QString GetSetting(const QString& key, const QString& defaultValue = {}) const;
  // Creates or overwrites the value; it is written to the file shortly.
  void SaveSetting(const QString& key, const QString& value);

  // Writes every unsaved value now, on the calling thread, after any write under way; true when
  // the file holds every value. Signals as any write does.
  bool Flush();

  // Some value has not reached the file yet (not yet written, or its write failed).
  bool HasUnsavedChanges() const { return !unsaved_.isEmpty(); }
  // False when the last write could not reach the disk (read-only, broken or full).
  bool LastWriteSucceeded() const { return lastWriteOk_; }
  QString FileName() const { return file_->FileName(); }

  // Runs notify with WriteFailed, for callers that take a function.
  void OnFirstWriteFailure(std::function<void()> notify) {
    connect(this, &SettingsStore::WriteFailed, this, std::move(notify));
  }

 signals:
  // The first failed write after start or after a write that worked: once per spell of failures,
  // so the user hears about it once instead of at every change. The values stay in memory.
  void WriteFailed();
  // A write worked after a spell of failures: the file holds every value again.
  void WriteRecovered();
  // A write reached the disk.
  void Saved();

 private:
  explicit SettingsStore(std::unique_ptr<SettingsFile> file);
  SettingsValues Unsaved() const;
  void StartWrite();
  void Settle(quint64 serial, const SettingsValues& written, bool ok);

  std::unique_ptr<SettingsFile> file_;
  SettingsValues values_;
  QSet<QString> unsaved_;
  bool lastWriteOk_ = true;
  bool failing_ = false;
  bool writing_ = false;     // a write runs on the writer thread
  bool writeAgain_ = false;  // changes came in while it ran
  quint64 serial_ = 0;       // of the last write started
  quint64 settled_ = 0;      // of the last write whose outcome is known
  QTimer gather_;            // changes that come close together share one write
  QTimer retry_;             // after a failure
  QThreadPool writer_;
};

}  // namespace plinkora
