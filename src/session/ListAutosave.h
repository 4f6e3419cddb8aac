#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace plinkora {

class PathList;

// Saves the user's lists shortly after every change, at most once a second, so that a crash or
// a power cut loses no more than the last second of changes. Changes within the second are saved
// together by the one write that follows them.
class ListAutosave : public QObject {
  Q_OBJECT

 public:
  ListAutosave(std::initializer_list<PathList*> watched, std::function<void()> save,
               int delayMs = 1000);

  bool Pending() const { return timer_.isActive(); }

 private:
  void Changed();

  std::function<void()> save_;
  QTimer timer_;
};

}  // namespace plinkora
