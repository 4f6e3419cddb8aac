#include "session/ListAutosave.h"

#include "playlist/PathList.h"

namespace plinkora {

ListAutosave::ListAutosave(std::initializer_list<PathList*> watched, std::function<void()> save,
                           int delayMs)
    : save_(std::move(save)) {
  timer_.setSingleShot(true);
  timer_.setInterval(delayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { save_(); });
  for (PathList* list : watched) {
    connect(list, &QAbstractItemModel::rowsInserted, this, &ListAutosave::Changed);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ListAutosave::Changed);
    connect(list, &QAbstractItemModel::modelReset, this, &ListAutosave::Changed);
    connect(list, &QAbstractItemModel::dataChanged, this, &ListAutosave::Changed);
  }
}

void ListAutosave::Changed() {
  // The first change of a quiet spell starts the clock; later ones ride on the same write.
  if (!timer_.isActive()) {
    timer_.start();
  }
}

}  // namespace plinkora
