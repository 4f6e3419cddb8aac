#pragma once

#include <QStringList>

#include <functional>

#include "tray/TrayPlatform.h"

namespace plinkora::test {

// A notification area that records what the program asked of it; a test plays the desktop's
// part by calling Notify (a click on the icon, the balloon going away).
class FakeTrayPlatform : public TrayPlatform {
 public:
  struct Message {
    QString title;
    QString text;
    int msecs;
  };

  bool IsAvailable() const override { return available; }
  void AddIcon(const QIcon& icon, const QString& tip) override {
    calls << QStringLiteral("Add");
    shown = true;
    this->icon = icon;
    this->tip = tip;
  }
  void RemoveIcon() override {
    calls << QStringLiteral("Remove");
    shown = false;
  }
  void ChangeIcon(const QIcon& icon) override {
    calls << QStringLiteral("Icon");
    this->icon = icon;
  }
  void ChangeTip(const QString& tip) override {
    calls << QStringLiteral("Tip");
    this->tip = tip;
  }
  void ShowMessage(const QString& title, const QString& text, int msecs) override {
    calls << QStringLiteral("Message");
    messages.push_back({title, text, msecs});
    if (onMessage) {
      onMessage(messages.back());
    }
  }

  void Notify(Notice notice) { emit Notified(notice); }

  bool available = true;
  bool shown = false;
  QIcon icon;
  QString tip;
  QStringList calls;
  std::vector<Message> messages;
  std::function<void(const Message&)> onMessage;  // runs inside ShowMessage
};

}  // namespace plinkora::test
