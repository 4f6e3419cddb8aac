#include "playback/ShuffleRound.h"

#include <QSet>

#include <utility>

#include "playback/TrackSelector.h"

namespace plinkora {

namespace {

// 0 .. count-1, uniformly.
qsizetype Draw(RandomSource& random, qsizetype count) {
  return RandomIndex(static_cast<int>(count), random.NextFraction()) - 1;
}

// Fisher-Yates: every order of the entries from `from` on is equally likely.
void Shuffle(QList<ListEntry>& entries, qsizetype from, RandomSource& random) {
  for (qsizetype i = entries.size() - 1; i > from; --i) {
    entries.swapItemsAt(i, from + Draw(random, i - from + 1));
  }
}

// The entries of `first` and `second` in one list, each keeping its own order, every way of
// interleaving them equally likely: so the entries of `second` land at random places.
QList<ListEntry> Interleave(const QList<ListEntry>& first, const QList<ListEntry>& second,
                            RandomSource& random) {
  QList<ListEntry> merged;
  merged.reserve(first.size() + second.size());
  qsizetype a = 0;
  qsizetype b = 0;
  while (a < first.size() || b < second.size()) {
    const qsizetype leftA = first.size() - a;
    const qsizetype leftB = second.size() - b;
    if (Draw(random, leftA + leftB) < leftB) {
      merged.append(second[b++]);
    } else {
      merged.append(first[a++]);
    }
  }
  return merged;
}

}  // namespace

void ShuffleRound::OrderChanged() {
  ++orderSerial_;
  following_.clear();
}

void ShuffleRound::Match(const QList<ListEntry>& entries, RandomSource& random) {
  if (state_.order.isEmpty()) {
    if (entries.isEmpty()) {
      return;
    }
    state_ = {entries, 0, -1};
    Shuffle(state_.order, 0, random);
    OrderChanged();
    ++serial_;
    return;
  }
  const QSet<ListEntry> listed(entries.cbegin(), entries.cend());
  // The round's entries that are still listed, each once, with the history's indices moved along.
  QList<ListEntry> kept;
  kept.reserve(state_.order.size());
  QSet<ListEntry> inRound;
  qsizetype next = 0;
  qsizetype at = -1;
  for (qsizetype i = 0; i < state_.order.size(); ++i) {
    const ListEntry& entry = state_.order[i];
    if (listed.contains(entry) && !inRound.contains(entry)) {
      inRound.insert(entry);
      kept.append(entry);
      if (i < state_.next) {
        next = kept.size();
      }
    }
    // The entry playing left: the history walks on from the last one before it that stays.
    if (i == state_.at) {
      at = i < state_.next ? next - 1 : -1;
    }
  }
  QList<ListEntry> added;
  for (const ListEntry& entry : entries) {
    if (!inRound.contains(entry)) {
      added.append(entry);
    }
  }
  if (kept.size() == state_.order.size() && added.isEmpty()) {
    return;
  }
  Shuffle(added, 0, random);
  QList<ListEntry> order = kept.mid(0, next);
  order += Interleave(kept.mid(next), added, random);
  state_ = {std::move(order), next, at};
  OrderChanged();
  ++serial_;
}

ListEntry ShuffleRound::PeekNext(RandomSource& random) {
  const RoundState& s = state_;
  if (s.order.isEmpty()) {
    return {};
  }
  if (s.at + 1 < s.next) {
    return s.order[s.at + 1];
  }
  if (s.next < s.order.size()) {
    return s.order[s.next];
  }
  if (following_.isEmpty()) {
    following_ = NewOrder(s.at >= 0 ? s.order[s.at] : s.order.last(), random);
  }
  return following_.first();
}

ListEntry ShuffleRound::PeekAfterNext(RandomSource& random) {
  if (PeekNext(random).IsEmpty()) {
    return {};
  }
  const RoundState& s = state_;
  if (s.at + 1 < s.next || s.next < s.order.size()) {
    // The next entry is one of this round's; the one after it may open the following round.
    const qsizetype next = s.at + 1 < s.next ? s.at + 1 : s.next;
    if (next + 1 < s.order.size()) {
      return s.order[next + 1];
    }
    if (following_.isEmpty()) {
      following_ = NewOrder(s.order[next], random);
    }
    return following_.first();
  }
  // The next entry opens the following round (PeekNext drew it).
  return following_.size() > 1 ? following_[1] : following_.first();
}

ListEntry ShuffleRound::Next(RandomSource& random) {
  const ListEntry entry = PeekNext(random);
  Played(entry, random);
  return entry;
}

ListEntry ShuffleRound::Previous(RandomSource& random) {
  if (state_.at < 0) {
    return Next(random);
  }
  if (state_.at > 0) {
    --state_.at;
    ++serial_;
  }
  return state_.order[state_.at];
}

void ShuffleRound::Played(const ListEntry& entry, RandomSource& random) {
  RoundState& s = state_;
  if (s.order.isEmpty() || entry.IsEmpty()) {
    return;
  }
  if (s.at + 1 < s.next && s.order[s.at + 1] == entry) {
    ++s.at;
    ++serial_;
    return;
  }
  if (s.next == s.order.size()) {
    StartFollowing(random);
  }
  // The entry in its turn is found at once; only one out of turn is looked for.
  const qsizetype found =
      s.next < s.order.size() && s.order[s.next] == entry ? s.next : s.order.indexOf(entry);
  if (found < 0) {
    return;
  }
  if (found < s.next) {
    s.at = found;
  } else {
    if (found != s.next) {
      // Out of turn: the entry that was next takes its place, so the rest stays in random order.
      s.order.swapItemsAt(found, s.next);
      OrderChanged();
    }
    s.at = s.next++;
  }
  ++serial_;
}

void ShuffleRound::StartFollowing(RandomSource& random) {
  QList<ListEntry> order =
      following_.isEmpty()
          ? NewOrder(state_.at >= 0 ? state_.order[state_.at] : state_.order.last(), random)
          : std::move(following_);
  state_ = {std::move(order), 0, -1};
  OrderChanged();
  ++serial_;
}

QList<ListEntry> ShuffleRound::NewOrder(const ListEntry& last, RandomSource& random) const {
  QList<ListEntry> order = state_.order;
  Shuffle(order, 0, random);
  if (order.size() < 2 || order.first().path != last.path) {
    return order;
  }
  // Moved away from the front by a trade with any entry of another file: every order that does
  // not begin with the last file stays equally likely.
  QList<qsizetype> others;
  for (qsizetype i = 1; i < order.size(); ++i) {
    if (order[i].path != last.path) {
      others.append(i);
    }
  }
  if (!others.isEmpty()) {
    order.swapItemsAt(0, others[Draw(random, others.size())]);
  }
  return order;
}

void ShuffleRound::Restore(RoundState state) {
  const bool fits = state.next >= 0 && state.next <= state.order.size() && state.at >= -1 &&
                    state.at < state.next;
  state_ = fits ? std::move(state) : RoundState{};
  OrderChanged();
  ++serial_;
}

void ShuffleRound::Clear() {
  if (IsEmpty()) {
    return;
  }
  state_ = {};
  OrderChanged();
  ++serial_;
}

}  // namespace plinkora
