#include "app/ChoicesMenu.h"

#include <QActionGroup>

#include "session/Session.h"

namespace plinkora {

ChoicesMenu::ChoicesMenu(Session& session, QWidget* parent) : QMenu(parent), session_(session) {
  setObjectName(QStringLiteral("ChoicesMenu"));
  for (const ChoiceRow& row : kChoices) {
    if (!row.values.empty()) {
      AddValues(row);
      continue;
    }
    QAction* action = addAction(Shown(row.caption));
    action->setCheckable(true);
    action->setChecked(session_.IsChosen(row.choice));
    action->setData(static_cast<int>(row.choice));
    // Only the user's own choices: a check mark set from the session triggers nothing.
    connect(action, &QAction::triggered, this,
            [this, choice = row.choice](bool on) { session_.Choose(choice, on); });
  }
  // "Match Loudness" tells how far the measuring is, while it goes on.
  connect(&session_, &Session::MeasuringProgressChanged, this, [this] {
    if (QAction* action = ActionOf(Choice::MatchLoudness)) {
      const auto measuring = session_.MeasuringProgress();
      action->setText(measuring
                          ? Shown(text::kMatchLoudnessProgress)
                                .arg(ShownNumber(measuring->done), ShownNumber(measuring->total))
                          : Shown(text::kMatchLoudness));
    }
  });
  connect(&session_, &Session::ChoiceChanged, this, [this](Choice choice, bool on) {
    if (QAction* action = ActionOf(choice); action != nullptr && action->isCheckable()) {
      action->setChecked(on);
    }
  });
}

// A sub-menu of radio items, one for each value, the session's value checked.
void ChoicesMenu::AddValues(const ChoiceRow& row) {
  QMenu* values = addMenu(Shown(row.caption));
  values->menuAction()->setData(static_cast<int>(row.choice));
  auto* group = new QActionGroup(values);
  group->setExclusive(true);
  for (const ChoiceValue& value : row.values) {
    QAction* action = values->addAction(Shown(value.caption));
    action->setCheckable(true);
    action->setData(value.value);
    action->setActionGroup(group);
    action->setChecked(session_.ChoiceValue(row.choice) == value.value);
    connect(action, &QAction::triggered, this,
            [this, choice = row.choice, v = value.value] { session_.ChooseValue(choice, v); });
  }
  connect(&session_, &Session::ChoiceValueChanged, values, [values, row](Choice choice, int v) {
    if (choice != row.choice) {
      return;
    }
    for (QAction* action : values->actions()) {
      action->setChecked(action->data().toInt() == v);
    }
  });
}

QAction* ChoicesMenu::ActionOf(Choice choice) const {
  for (QAction* action : actions()) {
    if (action->data().toInt() == static_cast<int>(choice)) {
      return action;
    }
  }
  return nullptr;
}

void ChoicesMenu::Open(const QPoint& at, bool fromKeyboard) {
  popup(at);
  if (fromKeyboard && !actions().isEmpty()) {
    setActiveAction(actions().first());
  }
}

}  // namespace plinkora
