#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include <gst/gst.h>

#include "media/GainStage.h"

namespace plinkora {

// The gapless hand-over: the file chosen to follow the open one in the same pipeline, given to
// playbin when it asks (about-to-finish) so that the next file's samples meet the last ones of
// this file. Only at normal speed: at another rate the stream ends and the owner opens the next
// file the ordinary way.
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

  // The regular file to follow and its gain (linear); empty (or not a regular file): nothing
  // follows. A change of file after one was already handed over makes its start count as
  // unwanted (see TakeStarted); the same file with another gain changes its gain if its stream
  // has not started yet.
  void Choose(const QString& path, double gain = 1.0);
  // The file chosen to follow, as long as its change has not yet happened; empty when none.
  QString Chosen() const;
  // The file is open: what follows it may be handed over from now on.
  void Open();
  // The open file is prerolled afresh: nothing is handed over, nor waited for, until Open.
  void Close();
  // No waiting about-to-finish any more (the choice stands as made): the pipeline stops or goes.
  void Release();
  void SetNormalRate(bool normal) { normalRate_ = normal; }

  // Around a flushing seek, or a rebuild of the pipeline. While one lives, nothing is handed over,
  // and a waiting about-to-finish, which holds the stream lock that the flush needs, is let go.
  // A file already handed over is taken back (and chosen again, if still wanted, to be handed
  // over when playbin asks once more): playbin may be decoding it already, in the place where a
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
    bool unwanted = false;  // the owner changed its choice after it was handed over
  };
  // A stream began: the file that was handed over, if any.
  Started TakeStarted();

 private:
  static void OnAboutToFinish(GstElement* playbin, gpointer self);

  mutable std::mutex lock_;
  std::condition_variable decidedChanged_;
  bool decided_ = false;   // the owner has said what follows (possibly nothing), or sought
  bool open_ = false;      // the file has opened
  bool closed_ = false;    // prerolled afresh: about-to-finish hands nothing over
  bool released_ = false;  // nothing waits any more
  QString next_;           // the file to follow; empty: none
  std::string nextUri_;
  double nextGain_ = 1.0;
  QString handedOver_;  // given to playbin, not yet started
  double handedGain_ = 1.0;
  GainStage* gain_ = nullptr;
  bool unwanted_ = false;  // the choice changed after handedOver_ was given
  bool flushing_ = false;  // a flushing seek is under way: what is handed over now is lost
  std::atomic<bool> normalRate_{true};
};

}  // namespace plinkora
