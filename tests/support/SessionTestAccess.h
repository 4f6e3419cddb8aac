#pragma once

#include "session/Session.h"

namespace plinkora::test {

// The session's parts as they stand, for tests that set up contents no command makes, and for
// tests and benchmarks that read what no command shows.
class SessionTestAccess {
 public:
  static ListEdits& Lists(Session& session) { return session.lists_; }
  static PathList& Files(Session& session) { return session.lists_.Files(); }
  static PathList& Folders(Session& session) { return session.lists_.Folders(); }
  static PathList& PlayList(Session& session) { return session.lists_.PlayList(); }
  // What plays next, and the player, as the session keeps them.
  static const PlayQueue& Queue(const Session& session) { return session.queue_; }
  static const Transport& Player(const Session& session) { return session.transport_; }
  static const TrackGains& Gains(const Session& session) { return session.gains_; }
  // The watch of the listed folders, while they are followed.
  static FolderWatch* Watch(const Session& session) { return session.following_.Watch(); }
};

}  // namespace plinkora::test
