#include "common/SettingsStore.h"

#include <QSignalBlocker>

namespace plinkora {

namespace {

// Changes that come within this time of the first go out in one write (a slider dragged, a list
// saved key by key).
constexpr int kGatherMs = 100;
// A failed write is tried again after this time, and at every change.
constexpr int kRetryMs = 3000;

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(std::make_unique<SettingsFile>()) {}

SettingsStore::SettingsStore(const QString& iniFile)
    : SettingsStore(std::make_unique<SettingsFile>(iniFile)) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsFile> file)
    : file_(std::move(file)), values_(file_->Load()) {
  gather_.setSingleShot(true);
  gather_.setInterval(kGatherMs);
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMs);
  connect(&gather_, &QTimer::timeout, this, &SettingsStore::StartWrite);
  connect(&retry_, &QTimer::timeout, this, &SettingsStore::StartWrite);
  writer_.setMaxThreadCount(1);
}

SettingsStore::~SettingsStore() {
  // Whoever listens may be gone already.
  const QSignalBlocker quiet(this);
  Flush();
  writer_.waitForDone();
}

QString SettingsStore::GetSetting(const QString& key, const QString& defaultValue) const {
  return values_.value(key, defaultValue);
}

void SettingsStore::SaveSetting(const QString& key, const QString& value) {
  const auto stored = values_.constFind(key);
  if (stored == values_.cend() || *stored != value) {
    values_.insert(key, value);
    unsaved_.insert(key);
  }
  // Every change is also a new try after a failure.
  if (!unsaved_.isEmpty() && !gather_.isActive()) {
    gather_.start();
  }
}

SettingsValues SettingsStore::Unsaved() const {
  SettingsValues changes;
  for (const QString& key : unsaved_) {
    changes.insert(key, values_.value(key));
  }
  return changes;
}

void SettingsStore::StartWrite() {
  if (unsaved_.isEmpty()) {
    return;
  }
  if (writing_) {
    writeAgain_ = true;
    return;
  }
  writing_ = true;
  retry_.stop();
  const SettingsValues changes = Unsaved();
  const quint64 serial = ++serial_;
  // The store waits for this job before it goes, so `this` outlives it.
  writer_.start([this, changes, serial] {
    const bool ok = file_->Write(changes);
    QMetaObject::invokeMethod(
        this,
        [this, changes, serial, ok] {
          writing_ = false;
          Settle(serial, changes, ok);
          if (writeAgain_) {
            writeAgain_ = false;
            StartWrite();
          }
        },
        Qt::QueuedConnection);
  });
}

bool SettingsStore::Flush() {
  gather_.stop();
  // A write under way finishes first, so nothing older lands on top of what is written here.
  writer_.waitForDone();
  if (unsaved_.isEmpty()) {
    return true;
  }
  const SettingsValues changes = Unsaved();
  const quint64 serial = ++serial_;
  const bool ok = file_->Write(changes);
  Settle(serial, changes, ok);
  return ok;
}

void SettingsStore::Settle(quint64 serial, const SettingsValues& written, bool ok) {
  if (ok) {
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
      if (values_.value(it.key()) == it.value()) {
        unsaved_.remove(it.key());
      }
    }
  }
  // The outcome of a write that a later one has overtaken (Flush) says nothing about now.
  if (serial < settled_) {
    return;
  }
  settled_ = serial;
  lastWriteOk_ = ok;
  if (ok) {
    if (failing_) {
      failing_ = false;
      emit WriteRecovered();
    }
    emit Saved();
    return;
  }
  if (HasUnsavedChanges()) {
    retry_.start();
  }
  if (!failing_) {
    failing_ = true;
    emit WriteFailed();
  }
}

}  // namespace plinkora
