#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include <gst/gst.h>

#include "media/GainStage.h"
#include "media/UpNext.h"

namespace plinkora {

// The gapless hand-over: the file chosen to follow the open one in the same pipeline, given to
// playbin when it asks (about-to-finish) so that the next file's samples meet the last ones of
// this file. Only at normal speed: at another rate the stream ends and the owner opens the next
// file the ordinary way.
//
// Two places ahead: the file after the chosen one is known too, so that a short file that follows
// is itself followed without waiting for the owner to hear of its start.
//
// A short file is decoded to its end while it prerolls, before it has opened and often before its
// owner has chosen what follows: about-to-finish then waits (bounded) until the file is open and
// the choice is made, or until the owner seeks, stops or closes. (Handed over earlier, the next
// file would take playbin's stream properties before the open file's have been read.)
//
// Threads: the owner's thread calls everything but OnAboutToFinish, which runs on the streaming
// thread that has read its file to the end; they meet under one lock. The object must outlive the
// pipeline's streaming (its owner sets the pipeline to NULL first).
class Handover {
 public:
  // Connects to the pipeline's about-to-finish; the gain of each file handed over goes to `gain`,
  // which must outlive the pipeline's streaming as this object does.
  void Attach(GstElement* playbin, GainStage& gain);

  // What follows in one place: a regular file (empty, or not a regular file: nothing follows),
  // its gain in dB and the owner's number for the entry it stands for, told back when it starts
  // (a list may hold one file twice: the number tells which of them it is).
  using Choice = QueuedTrack;

  // The file to follow the open one. The choice of what follows that file is open again (see
  // ChooseAfter). A change of file after one was already handed over makes its start count as
  // unwanted (see TakeStarted); the same file chosen again (for the same entry or another one
  // holding it) takes the new gain if its stream has not started, and the new entry's number.
  void Choose(const Choice& choice);
  // The file to follow the chosen one once that one has followed by itself: it is handed over
  // when the chosen one has been read, without waiting for the owner to hear that the chosen one
  // started. Empty: nothing follows it.
  void ChooseAfter(const Choice& choice);
  // The choices, as long as their changes have not yet happened; empty paths where none is made.
  Choice Chosen() const;
  Choice ChosenAfter() const;
  // The file is open: what follows it may be handed over from now on.
  void Open();
  // The open file is prerolled afresh: nothing is handed over, nor waited for, until Open.
  void Close();
  // No waiting about-to-finish any more (the choice stands as made): the pipeline stops or goes.
  void Release();
  void SetNormalRate(bool normal) { normalRate_ = normal; }

  // Around a flushing seek, or a rebuild of the pipeline. While one lives, nothing is handed over,
  // and a waiting about-to-finish, which holds the stream lock that the flush needs, is let go.
  // The files already handed over are taken back (they stay chosen, if still wanted, to be handed
  // over when playbin asks once more): playbin may be decoding them already, in the place where a
  // seek would land, so the owner rebuilds the pipeline at its own file instead of seeking.
  class Flush {
   public:
    explicit Flush(Handover& handover);
    ~Flush();
    Flush(const Flush&) = delete;
    Flush& operator=(const Flush&) = delete;
    // A file had been handed over: the pipeline must be rebuilt rather than sought.
    bool TookBack() const { return tookBack_; }

   private:
    Handover& handover_;
    bool tookBack_ = false;
  };

  struct Started {
    QString path;           // the file handed over whose stream began; empty: none
    int entry = 0;          // the entry the owner chose it for last
    double gainDb = 0;      // and the gain it was given last
    bool unwanted = false;  // the owner changed its choice after it was handed over
  };
  // A stream began: the first file handed over, if any. It is the open file from now on: what was
  // chosen to follow it moves up.
  Started TakeStarted();

 private:
  // One place in the order of what follows the open file.
  struct Slot {
    Choice choice;  // an empty path: nothing follows there
    std::string uri;
    bool decided = false;  // the owner has said what follows there
  };
  struct Handed {
    QString path;
    int entry = 0;
    double gainDb = 0;
    bool unwanted = false;     // the owner changed its choice for this place since
    std::uint64_t ticket = 0;  // its gain's, in the gain stage
  };
  static constexpr size_t kPlaces = 2;

  static void OnAboutToFinish(GstElement* playbin, gpointer self);
  static Slot MakeSlot(const Choice& choice);
  // The owner's choice for a place changed: a file handed over there is unwanted now, unless it
  // is the file chosen, which takes the chosen gain and entry. Under lock_.
  void Rechoose(size_t place);
  // The place that playbin asks for now: the one after those handed over.
  size_t NextPlace() const { return handed_.size(); }
  bool Decided() const { return NextPlace() < kPlaces && places_[NextPlace()].decided; }

  mutable std::mutex lock_;
  std::condition_variable decidedChanged_;
  bool open_ = false;                 // the file has opened
  bool closed_ = false;               // prerolled afresh: about-to-finish hands nothing over
  bool released_ = false;             // nothing waits any more
  std::array<Slot, kPlaces> places_;  // what is to follow the open file, in order
  std::deque<Handed> handed_;         // given to playbin, in order, not yet started
  GainStage* gain_ = nullptr;
  bool flushing_ = false;  // a flushing seek is under way: what is handed over now is lost
  std::atomic<bool> normalRate_{true};
};

}  // namespace plinkora
