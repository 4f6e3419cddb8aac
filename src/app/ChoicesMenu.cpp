/*
 * Builds the menu of choices from kChoices and keeps it in step with the session both ways: clicks
 * go to Session::Choose, and the session's ChoiceChanged and MeasuringProgressChanged signals
 * update the check marks and the loudness caption. Each item keeps its choice as an int in its
 * data, which is how ActionOf finds it again.
 */
#include "app/ChoicesMenu.h"

#include "session/Session.h"

namespace plinkora {

ChoicesMenu::ChoicesMenu(Session& session, QWidget* parent) : QMenu(parent), session_(session) {
  setObjectName(QStringLiteral("ChoicesMenu"));
  for (const ChoiceRow& row : kChoices) {
    QAction* action = addAction(Shown(row.caption));
    action->setCheckable(true);
    action->setChecked(session_.IsChosen(row.choice));
    // ActionOf relies on this int; two rows with the same choice would leave the second
    // unreachable.
    action->setData(static_cast<int>(row.choice));
    // Only the user's own choices: a check mark set from the session triggers nothing.
    connect(action, &QAction::triggered, this,
            [this, choice = row.choice](bool on) { session_.Choose(choice, on); });
  }
  // "Match Loudness" tells how far the measuring is, while it goes on.
  connect(&session_, &Session::MeasuringProgressChanged, this, [this] {
    if (QAction* action = ActionOf(Choice::MatchLoudness)) {
      const auto measuring = session_.MeasuringProgress();
      // Empty once measuring ends, which puts back the plain caption.
      action->setText(measuring
                          ? Shown(text::kMatchLoudnessProgress)
                                .arg(ShownNumber(measuring->done), ShownNumber(measuring->total))
                          : Shown(text::kMatchLoudness));
    }
  });
  connect(&session_, &Session::ChoiceChanged, this, [this](Choice choice, bool on) {
    if (QAction* action = ActionOf(choice)) {
      action->setChecked(on);
    }
  });
}

// A linear search over the items; a choice without an item gives null, which both handlers above
// skip.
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
  // popup returns at once, so the active item is set on the menu already shown; an empty menu gets
  // none.
  if (fromKeyboard && !actions().isEmpty()) {
    setActiveAction(actions().first());
  }
}

}  // namespace plinkora
