#pragma once

// The player without a window: the transport and its play queue over a play list of files of
// its own, on a fake media object and scripted dialogs.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "FakeDialogs.h"
#include "FakeMusic.h"
#include "ScriptedRandom.h"
#include "playback/PlayQueue.h"
#include "playback/TrackGains.h"
#include "playback/Transport.h"
#include "playlist/FileChecks.h"
#include "playlist/PathList.h"

namespace plinkora::test {

inline const QString kMissing = QStringLiteral("File selected does not exists.");

// A transport over a play list of the given names; names starting with "missing" stand for
// files that do not exist, the others are made as (empty) files. The first entry is current, as
// after the start-up's rebuild.
class TransportTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return temp.filePath(name); }

  Transport& Make(const QStringList& names, PlayMode mode = PlayMode::InOrder,
                  std::unique_ptr<RandomSource> random =
                      std::make_unique<ScriptedRandom>(std::deque<double>{})) {
    QStringList paths;
    for (const QString& name : names) {
      if (name.isEmpty()) {
        paths << QString();
        continue;
      }
      if (!name.startsWith(QStringLiteral("missing"))) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      }
      paths << Path(name);
    }
    transport.reset();
    queue = std::make_unique<PlayQueue>(playable, std::move(random), FileExists);
    queue->Replacing();
    playable.Assign(paths);
    queue->Replaced();
    transport = std::make_unique<Transport>(*queue, gains);
    QObject::connect(transport.get(), &Transport::Told,
                     [this](const Notice& notice) { dialogs.MessageBox(notice); });
    auto fake = std::make_unique<FakeMusic>();
    music = fake.get();
    transport->SetMedia(std::move(fake));
    queue->SetMode(mode);
    return *transport;
  }

  QString Playing() const { return QFileInfo(music->File()).fileName(); }
  int Current() const { return queue->Current(); }

  // The track plays to its end: the file queued to follow starts, else the end is reported.
  void EndTrack() {
    if (!music->StartQueued()) {
      music->EndTrack();
    }
  }

  // The track ends. What follows must be the file queued ahead, started without a gap, and what
  // is to follow that one the file queued two ahead (it may be on its way already).
  void EndTrackGapless() {
    const QString queued = music->QueuedNext();
    const QString after = music->QueuedAfterNext();
    ASSERT_FALSE(queued.isEmpty()) << "nothing was chosen ahead";
    const qsizetype opened = music->opened.size();
    ASSERT_TRUE(music->StartQueued());
    EXPECT_EQ(music->File(), queued);
    EXPECT_EQ(music->opened.size(), opened + 1);
    if (!after.isEmpty()) {
      EXPECT_EQ(music->QueuedNext(), after) << "the choice made two ahead stands";
    }
  }

  QTemporaryDir temp;
  FakeDialogs dialogs;
  PathList playable;
  TrackGains gains;
  std::unique_ptr<PlayQueue> queue;
  std::unique_ptr<Transport> transport;
  FakeMusic* music = nullptr;  // owned by the transport
};

}  // namespace plinkora::test
