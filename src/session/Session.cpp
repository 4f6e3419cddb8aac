/*
 * Builds the session's parts in member order, each given references to parts built before it, then
 * wires them. List changes go straight to the play queue, changed files to matched loudness, and
 * the player's state to folder following. The parts' signals are re-emitted as the session's own.
 * The early choices are restored inside the constructor; the rest wait for RestoreChoices.
 */
#include "session/Session.h"

#include <utility>

#include "common/ErrorReport.h"
#include "common/Paths.h"
#include "playlist/FileChecks.h"

namespace plinkora {

namespace {

std::unique_ptr<RandomSource> MakeRandom(const SessionServices& services) {
  return services.makeRandom ? services.makeRandom() : std::make_unique<ClockRandom>();
}

QString StateFolderOf(const SessionServices& services) {
  return services.stateFolder.isEmpty() ? UserStateFolder() : services.stateFolder;
}

}  // namespace

// Members are built in declaration order, not list order: `gains_`, built by default, comes before
// `transport_` and `loudness_`, so both get a built object, and `loudness_` is destroyed before
// `gains_`.
Session::Session(SessionServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      lists_(services_.settings, Reports(), services_.scanStep),
      queue_(lists_.PlayList(), MakeRandom(services_), FileExists),
      transport_(queue_, gains_),
      commands_(transport_, lists_, Reports()),
      levels_(services_.settings, transport_),
      saved_(services_.settings, services_.programFolder, StateFolderOf(services_), lists_, queue_,
             transport_),
      loudness_(services_.makeLoudness, gains_, lists_),
      following_(lists_),
      choices_(services_.settings, queue_, lists_, loudness_, saved_, following_) {
  // The play list's changes reach the play queue as they are made.
  connect(&lists_, &ListEdits::PlayListReplacing, &queue_, &PlayQueue::Replacing);
  connect(&lists_, &ListEdits::PlayListReplaced, &queue_, &PlayQueue::Replaced);
  connect(&lists_, &ListEdits::EntriesSwapped, &queue_, &PlayQueue::EntriesSwapped);
  connect(&lists_, &ListEdits::EntriesAdded, &queue_, &PlayQueue::EntriesAdded);
  connect(&lists_, &ListEdits::EntriesRemoved, &queue_, &PlayQueue::EntriesRemoved);
  connect(&lists_, &ListEdits::ChangesBegin, &queue_, &PlayQueue::BeginChanges);
  connect(&lists_, &ListEdits::ChangesEnd, &queue_, &PlayQueue::EndChanges);
  // Files that joined the play list live or were rewritten go to matched loudness to be forgotten
  // and measured again.
  connect(&lists_, &ListEdits::FilesChanged, this,
          [this](const QStringList& files) { loudness_.FilesChanged(files); });
  // A file of a followed folder that went is passed over without a box; the folders without a
  // watch are read again only while something plays.
  transport_.SetMayGo([this](const QString& file) { return following_.MayGo(file); });
  // Folder following is told at each state change whether something plays.
  connect(&transport_, &Transport::StateChanged, this,
          [this] { following_.SetPlaying(transport_.IsPlaying()); });
  connect(&following_, &FolderFollowing::UnwatchedChanged, this, &Session::UnwatchedChanged);
  // Runs after the connections above and before those below, so only the wiring above sees what it
  // changes.
  choices_.RestoreEarly();
  // Qt calls the slots of one signal in connection order, so the queue has taken the new list
  // before loudness measures it.
  connect(&lists_, &ListEdits::PlayListReplaced, this, [this] { loudness_.PlayListRebuilt(); });
  loudness_.OnProgressChanged([this] { emit MeasuringProgressChanged(); });

  connect(&lists_, &ListEdits::BusyChanged, this, &Session::BusyChanged);
  connect(&choices_, &ChoiceState::ModeChanged, this, &Session::ModeChanged);
  connect(&choices_, &ChoiceState::ChoiceChanged, this, &Session::ChoiceChanged);
  connect(&levels_, &Levels::Changed, this, &Session::LevelsChanged);
  connect(&transport_, &Transport::StateChanged, this, &Session::StateChanged);
  connect(&transport_, &Transport::TrackStarted, this, &Session::TrackStarted);
  connect(&transport_, &Transport::TagsChanged, this, &Session::TagsChanged);
  connect(&transport_, &Transport::Told, this, &Session::Told);
  // The player's and the saved state's notices both leave through the session's Told.
  connect(&saved_, &SavedState::Told, this, &Session::Told);
}

Session::~Session() = default;

// Each sink wraps the text as a report notice and emits Told; `lists_` and `commands_` get one
// while being built.
ReportSink Session::Reports() {
  return [this](const QString& text) { emit Told(ReportNotice(text)); };
}

void Session::RestoreChoices() {
  choices_.Restore();
  // RestoreKept reads the choices just restored, so `choices_.Restore` must run first.
  saved_.RestoreKept(IsChosen(Choice::ShuffleEachOnce), IsChosen(Choice::Resume));
}

}  // namespace plinkora
