// What a pipeline says, handled on its owner's thread: the messages of the bus and of the inbox
// become the owner's events and the bookkeeping of position, length and tags.
#include <gst/audio/gstaudiobasesink.h>

#include <utility>

#include "media/Playbin.h"
#include "media/PlaybinBuild.h"
#include "media/TagReader.h"

namespace plinkora {

namespace {

// Sequence numbers are handed out in order: a message made after an event has a later one, and
// one that carries the event's own number comes of it.
int Compare(GstMessage* message, guint32 seqnum) {
  return gst_util_seqnum_compare(gst_message_get_seqnum(message), seqnum);
}

}  // namespace

std::vector<PlaybinEvent> Playbin::TakeEvents() {
  Poll();
  return std::exchange(events_, {});
}

void Playbin::Poll() {
  while (gst::MessagePtr message{gst_bus_pop(inbox_->Bus())}) {
    Handle(message.get());
  }
  for (const gst::MessagePtr& message : inbox_->Take()) {
    Handle(message.get());
  }
}

void Playbin::Handle(GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DURATION_CHANGED:
      timeline_.LengthChanged();
      break;
    case GST_MESSAGE_ASYNC_DONE:
      // The end of a preroll or of a seek; one that an older seek left behind says nothing.
      if (prerolling_ && Compare(message, prerollFrom_) > 0) {
        HandlePrerolled();
      } else if (!prerolling_ && timeline_.Settling() && Compare(message, seekFrom_) > 0) {
        timeline_.Settled();
      }
      break;
    case GST_MESSAGE_EOS:
      HandleEnd(message);
      break;
    case GST_MESSAGE_ERROR:
      HandleError(message);
      break;
    case GST_MESSAGE_STREAM_START:
      HandleStreamStart();
      break;
    case GST_MESSAGE_TAG:
      if (ReadTags(message, tags_)) {
        events_.push_back({PlaybinEvent::Kind::TagsChanged, {}});
      }
      break;
    default:
      break;
  }
}

void Playbin::HandlePrerolled() {
  prerolling_ = false;
  if (std::exchange(outputLost_, false)) {
    events_.push_back({PlaybinEvent::Kind::OutputBack, {}});
  }
  if (gain_) {
    // A sink with a volume of its own (a sound server's stream) may have started at the server's
    // level; it takes the one set before at once.
    g_object_set(pipeline_.get(), "volume", *gain_, nullptr);
  }
  if (!opened_) {
    ReadStreams();
    timeline_.StartTrack();
    opened_ = true;
    events_.push_back({PlaybinEvent::Kind::Opened, {}});  // the owner lets it hand over then
    return;
  }
  // Rebuilt: now what was asked meanwhile; what follows may be handed over from the seek on,
  // once the pipeline has changed state.
  if ((!stale_ && reloadTarget_ == 0) || !SeekTo(reloadTarget_)) {
    timeline_.Settled();
  }
  if (playing_) {
    gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
    timeline_.Moving(true, rate_);
  }
  handover_.Open();
  events_.push_back({PlaybinEvent::Kind::Rebuilt, {}});
}

void Playbin::LetHandOver() {
  if (opened_ && !prerolling_ && !broken_) {
    handover_.Open();
  }
}

void Playbin::HandleEnd(GstMessage* message) {
  if (timeline_.Settling() && Compare(message, seekFrom_) < 0) {
    return;  // the end of what played before the seek that is settling
  }
  const bool owed = std::exchange(endOwed_, false);
  if (timeline_.End(true) || owed) {
    events_.push_back({PlaybinEvent::Kind::Ended, {}});
  }
}

void Playbin::HandleError(GstMessage* message) {
  GError* raw = nullptr;
  gst_message_parse_error(message, &raw, nullptr);
  gst::ErrorPtr error(raw);
  const QString text = error ? QString::fromUtf8(error->message) : QString();
  // The sound output's own failure: the sink cannot reach the sound server, or lost it. A
  // pipeline that tries the output again while it is away may hear of it only as a missing
  // plug-in (playsink: no audio sink would open) or as a change of state that failed without a
  // word (a sink that would not open): a file that has opened here lacks no decoder, and one
  // that cannot be read any more says so first, from its source.
  const bool noSinkOpened =
      outputLost_ && opened_ &&
      (g_error_matches(error.get(), GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
       g_error_matches(error.get(), GST_CORE_ERROR, GST_CORE_ERROR_STATE_CHANGE));
  if (GST_IS_AUDIO_BASE_SINK(GST_MESSAGE_SRC(message)) || noSinkOpened) {
    HandleOutputError(text);
    return;
  }
  if (outputLost_ && broken_) {
    return;  // the rest of a stream that the output dropped
  }
  broken_ = true;
  prerolling_ = false;
  handover_.Release();
  if (!opened_) {
    // Its streaming threads may still be busy: the owner takes it down where it does not wait.
    events_.push_back({PlaybinEvent::Kind::OpenFailed, text});
    return;
  }
  // The stream cannot go on: it counts as ended, so a player moves on to its next file.
  timeline_.End(false);
  timeline_.Moving(false, rate_);
  TakeDown();
  if (!failed_) {
    failed_ = true;
    events_.push_back({PlaybinEvent::Kind::Failed, text});
  }
}

// A stream begins: at opening, and when a queued file takes over. The first one of a preroll is
// the file itself, whatever has been handed over by the time it is heard of here.
void Playbin::HandleStreamStart() {
  if (!std::exchange(started_, true)) {
    return;
  }
  // A new track stands at 0 until the sink has played out the last one's sound (see Timeline): a
  // look at the position before and one after are no two looks at one stalled track.
  ForgetLooks();
  const Handover::Started started = handover_.TakeStarted();
  if (started.path.isEmpty()) {
    return;
  }
  if (started.unwanted) {
    // The owner changed its mind too late: to it, the track it knows has ended.
    if (timeline_.End(false)) {
      events_.push_back({PlaybinEvent::Kind::Ended, {}});
    }
    return;
  }
  trackGain_->Acknowledge();
  failed_ = false;
  endOwed_ = false;
  uri_ = FileUri(started.path);
  timeline_.Follow(rate_);
  tags_ = {};
  events_.push_back({PlaybinEvent::Kind::NextStarted, started.path, started.entry, started.gainDb});
}

}  // namespace plinkora
