#pragma once

#include <QList>

#include <cstdint>

#include "playback/ListEntry.h"
#include "playback/RandomSource.h"

namespace plinkora {

// A round as it stands, and as it is kept from one run to the next.
struct RoundState {
  // Every entry of the round once: the first `next` have played in this round, in the order they
  // played; the others are still to come, in the order they will.
  QList<ListEntry> order;
  qsizetype next = 0;
  // The entry playing, or played last: an index below `next`; -1 before the first. Below
  // `next - 1` after Previous.
  qsizetype at = -1;

  bool operator==(const RoundState&) const = default;
};

// Shuffle each track once: every entry of the play list plays once in a round, in a fresh random
// order, before any entry plays again, and a new round never starts with the track that ended the
// last one. Previous walks back through the tracks of this round, and Next after Previous walks
// forward along them again before it draws anew. A rebuilt list keeps the round: entries that
// left the list leave the round, new ones join the rest of it at random places.
//
// The round knows entries, not positions; the caller hands it the entries of the list (Match)
// and translates. Every random number comes from the source passed in. Not thread-safe.
class ShuffleRound {
 public:
  // Brings the round in line with the list's entries (in list order). Without a round so far,
  // the list's entries make a new one. Nothing changes when the list holds the same entries.
  void Match(const QList<ListEntry>& entries, RandomSource& random);

  // The entry that Next plays, without moving on: the next one along the history after Previous,
  // else the next one to come. When the round is used up, the following round is drawn here (and
  // kept for Next). Empty when the round is.
  ListEntry PeekNext(RandomSource& random);
  // The entry that Next would play after the one PeekNext names, without moving on (drawing the
  // following round when that one ends the round). Empty when the round is.
  ListEntry PeekAfterNext(RandomSource& random);
  // Moves on to the entry PeekNext names and returns it.
  ListEntry Next(RandomSource& random);
  // Moves back one entry along the history and returns it; at the round's first entry, that
  // entry again. Before the first entry of a round, as Next.
  ListEntry Previous(RandomSource& random);
  // An entry that plays other than by Next or Previous (a picked entry, the resumed one, the
  // choice made ahead): an entry still to come is played out of turn, one that has played
  // becomes the entry the history walks from. An entry of no round changes nothing.
  void Played(const ListEntry& entry, RandomSource& random);

  const RoundState& State() const { return state_; }
  bool IsEmpty() const { return state_.order.isEmpty(); }
  // Takes a round kept from before as it is; entries that are no longer listed leave it at the
  // next Match. A state that does not hold together (indices outside the order) is dropped.
  void Restore(RoundState state);
  void Clear();

  // Counts the changes of the round: of the order of its entries (OrderSerial), and of anything
  // at all (Serial), so that a keeper writes only what changed.
  std::uint64_t OrderSerial() const { return orderSerial_; }
  std::uint64_t Serial() const { return serial_; }

 private:
  // The round is used up: the following one begins.
  void StartFollowing(RandomSource& random);
  // A fresh order of the round's entries that does not begin with `last`'s file.
  QList<ListEntry> NewOrder(const ListEntry& last, RandomSource& random) const;
  void OrderChanged();

  RoundState state_;
  QList<ListEntry> following_;  // the next round, once drawn before it begins
  std::uint64_t orderSerial_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace plinkora
