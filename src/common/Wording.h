#pragma once

#include <QString>
#include <QtGlobal>

namespace plinkora {

// The words the program stores and shows, exactly as it has always stored and shown them (typos
// included): users' settings files, skins and habits depend on them. The code names things for
// what they are; these are the words it writes. docs/glossary.md maps each to the code's name.

// --- the object names of the window and its controls ---
// Skins address the controls by them, the settings keep the play mode and the folder list under
// them, the error report names the window by its own, and the tests find the controls by them.
namespace object_name {
inline constexpr char kWindow[] = "Form1";
inline constexpr char kFileList[] = "ListView1";
inline constexpr char kPlayList[] = "ListView2";  // hidden
inline constexpr char kFolderList[] = "ListView3";
inline constexpr char kStartStop[] = "PushButton1";
inline constexpr char kAddFolderFiles[] = "PushButton2";
inline constexpr char kLoadSamples[] = "PushButton3";
inline constexpr char kPauseResume[] = "PushButton4";
inline constexpr char kAddFiles[] = "PushButton5";
inline constexpr char kPrevious[] = "PushButton6";
inline constexpr char kNext[] = "PushButton7";
inline constexpr char kHelp[] = "PushButton9";
inline constexpr char kClearFolders[] = "PushButton10";
inline constexpr char kClearFiles[] = "PushButton11";
inline constexpr char kAddFolders[] = "PushButton15";
inline constexpr char kAddSubfolders[] = "PushButton21";
inline constexpr char kPlayModeFrame[] = "Frame1";
inline constexpr char kSettingsFrame[] = "Frame2";
inline constexpr char kVolumeFrame[] = "Frame3";
inline constexpr char kRandomOption[] = "Option1";   // "Play randomly"
inline constexpr char kInOrderOption[] = "Option2";  // "Play in order"
inline constexpr char kVolumeLevelSlider[] = "Slider1";
inline constexpr char kMinLabel[] = "Label2";
inline constexpr char kMaxLabel[] = "Label3";
inline constexpr char kVolumeSlider[] = "Volume";
inline constexpr char kBalanceSlider[] = "Balance";
inline constexpr char kSpeedSlider[] = "Speed";
inline constexpr char kVolumeLabel[] = "Label1_0";
inline constexpr char kBalanceLabel[] = "Label1_1";
inline constexpr char kSpeedLabel[] = "Label1_2";
inline constexpr char kTrayIcon[] = "cSysTray1";
inline constexpr char kFirstTick[] = "Timer1";  // the one tick after the start-up
}  // namespace object_name

// --- the keys of the settings file (section "Plinkora") ---
namespace settings_key {
inline const QString kFiles = QStringLiteral("Files");                          // the file list
inline const QString kFolders = QString::fromLatin1(object_name::kFolderList);  // the folder list
// A play mode is kept under its button's name: "1" while it is on.
inline const QString kRandom = QString::fromLatin1(object_name::kRandomOption);
inline const QString kInOrder = QString::fromLatin1(object_name::kInOrderOption);
inline const QString kVolumeLevel = QStringLiteral("Volume Level");  // the slider, 0..100
inline const QString kLastFolder = QStringLiteral("LastFolder");     // of "Add All MP3 File(s)..."
inline const QString kLastFolderDot = QStringLiteral("LastFolderDot");  // of the folder commands
inline const QString kSnapshot = QStringLiteral("Snapshot");  // the record of the sample files
inline const QString kShuffleEachOnce = QStringLiteral("Shuffle Each Once");
inline const QString kShuffleFolders = QStringLiteral("Shuffle Folders");
inline const QString kShowTrackChanges = QStringLiteral("Show Track Changes");
inline const QString kResume = QStringLiteral("Resume");
inline const QString kMatchLoudness = QStringLiteral("Match Loudness");
inline const QString kAllAudioFormats = QStringLiteral("All Audio Formats");
// On when absent, unlike the other choices; "0" when turned off.
inline const QString kFollowFolders = QStringLiteral("Follow Folders");
}  // namespace settings_key

// --- the error report's locations: "in <project>.<object>.<procedure> " ---
// The procedures the report names; the code's own names for them differ.
namespace report_location {
inline constexpr char kProject[] = "Tessaloop2021/08/31";
inline constexpr const char* kWindowObject = object_name::kWindow;
inline constexpr char kMainModule[] = "Main";
// The folder scan reports as a project and module of its own.
inline constexpr char kScanProject[] = "Quorvish2021/08/31";
inline constexpr char kScanModule[] = "AddFolder";
inline constexpr char kScan[] = "GetSubDirectories2016";

inline constexpr char kLoad[] = "Form_Load";
inline constexpr char kShutDown[] = "Form_QueryUnload";
inline constexpr char kFirstTick[] = "Timer1_Timer";
inline constexpr char kStartTrack[] = "PlayTheFile";
inline constexpr char kHotkey[] = "ProcessMessages";
inline constexpr char kRebuild[] = "CorrelateListviewsWrapper";  // in the module "Main"
inline constexpr char kStartStop[] = "PushButton1_Click";
inline constexpr char kAddFolderFiles[] = "PushButton2_Click";
inline constexpr char kLoadSamples[] = "PushButton3_Click";
inline constexpr char kPauseResume[] = "PushButton4_Click";
inline constexpr char kAddFiles[] = "PushButton5_Click";
inline constexpr char kPrevious[] = "PushButton6_Click";
inline constexpr char kNext[] = "PushButton7_Click";
inline constexpr char kHelp[] = "PushButton9_Click";
inline constexpr char kClearFolders[] = "PushButton10_Click";
inline constexpr char kClearFiles[] = "PushButton11_Click";
inline constexpr char kAddFolders[] = "PushButton15_Click";
inline constexpr char kAddSubfolders[] = "PushButton21_Click";
}  // namespace report_location

// --- what the user reads ---
// One text: where it is shown (the context its translations are kept under) and its English
// words, which are also the key of its translations.
struct Text {
  const char* context;
  const char* english;
};

// The text as the user reads it, in the program's language (Language.h).
QString Shown(const Text& text);
// A count as the living language writes it ("1,234" in English, "1.234" in German).
QString ShownNumber(qint64 number);

namespace text {
// The window's captions. A transport button's "%1" is the hotkey that the command table names.
inline constexpr Text kAddFiles{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Add MP3 File(s)")};
inline constexpr Text kAddFolderFiles{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Add All MP3 File(s) In Folder")};
inline constexpr Text kClearList{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Clear List")};
inline constexpr Text kLoadSamples{"MainWindow",
                                   QT_TRANSLATE_NOOP("MainWindow", "Load Sample/Example Files")};
inline constexpr Text kAddFolders{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Add Folder(s)")};
inline constexpr Text kAddSubfolders{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Add All Subfolders In Folder")};
inline constexpr Text kHelp{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Help")};
inline constexpr Text kStart{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Start Playing (%1)")};
inline constexpr Text kStop{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Stop Playing (%1)")};
inline constexpr Text kPause{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Pause (%1)")};
inline constexpr Text kResume{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Resume (%1)")};
inline constexpr Text kPrevious{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Previous MP3 (%1)")};
inline constexpr Text kNext{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Next MP3 (%1)")};
inline constexpr Text kPlayModeFrame{"MainWindow",
                                     QT_TRANSLATE_NOOP("MainWindow", "Random Option")};
inline constexpr Text kPlayRandomly{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Play randomly")};
inline constexpr Text kPlayInOrder{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Play in order")};
inline constexpr Text kVolumeFrame{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Volume Control")};
// The volume frame's title once the level is known.
inline constexpr Text kVolumeLevel{"MainWindow",
                                   QT_TRANSLATE_NOOP("MainWindow", "Volume Level = %1")};
inline constexpr Text kMin{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Min.")};
inline constexpr Text kMax{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Max.")};
inline constexpr Text kSettingsFrame{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Settings")};
inline constexpr Text kVolume{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Volume:")};
inline constexpr Text kBalance{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Balance:")};
inline constexpr Text kSpeed{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Speed:")};
inline constexpr Text kFilesHeader{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "MP3 File(s)")};
inline constexpr Text kFoldersHeader{"MainWindow",
                                     QT_TRANSLATE_NOOP("MainWindow", "MP3 Folder(s)")};
inline constexpr Text kFileListTip{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "Double-click item to play it. Move | line to right and out "
                                    "of window to reveal full names.")};
inline constexpr Text kPlayListTip{
    "MainWindow",
    QT_TRANSLATE_NOOP("MainWindow",
                      "Drag and drop files here. Double-click item to remove it. "
                      "Move | line to right and out of window to reveal full names.")};

// The window's dialogs and boxes.
inline constexpr Text kFolderPrompt{"MainWindow",
                                    QT_TRANSLATE_NOOP("MainWindow", "Please select folder:")};
inline constexpr Text kAddFilesTitle{
    "MainWindow",
    QT_TRANSLATE_NOOP("MainWindow", "Add File(s) - Hold Ctrl or Shift to select multiple files")};
// The add dialog's filter as the user reads it; the patterns it filters by come from the files
// the player plays (AudioFiles::DialogFilter).
inline constexpr Text kMp3Filter{"MainWindow",
                                 QT_TRANSLATE_NOOP("MainWindow", "MP3 Files (*.mp3)")};
// The second entry while every audio format plays; %1: the patterns ("*.mp3 *.flac").
inline constexpr Text kAudioFilter{"MainWindow",
                                   QT_TRANSLATE_NOOP("MainWindow", "Audio Files (%1)")};
inline constexpr Text kTooManyFiles{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "You've selected too many files to add.\r\rPlease try adding "
                                    "via the \"Add All\" button.")};
inline constexpr Text kOpenSampleFolder{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "Would you like this software to open the folder where these "
                                    "sample files are stored (so that you can view them before "
                                    "working with them)?")};
// %1: the folder.
inline constexpr Text kSampleFolderNotOpened{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "No program on this computer could open the folder of the "
                                    "sample files. You find them here:\r\n%1")};
// %1: the web host.
inline constexpr Text kHelpText{
    "MainWindow",
    QT_TRANSLATE_NOOP("MainWindow",
                      "Questions? Please contact Team Morvanta at http://%1/contact/")};
// After the product name, in the balloon at the tray icon.
inline constexpr Text kMinimizedBalloon{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "has been minimized to the system tray.\r\nClick on the blue "
                                    "'M' icon (M for Morvanta) to bring the software back.")};
// %1: the settings file.
inline constexpr Text kSettingsNotSaved{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "Your lists and choices cannot be saved to %1 just now.\r\n"
                                    "Plinkora keeps them while it runs and saves them there as "
                                    "soon as the disk allows.")};
inline constexpr Text kSettingsUnsavedOnClose{
    "MainWindow", QT_TRANSLATE_NOOP("MainWindow",
                                    "Your lists and choices still cannot be saved to %1.\r\nIf "
                                    "Plinkora closes now, what changed since they were last saved "
                                    "will be lost. Try again, or close anyway?")};
inline constexpr Text kTryAgain{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Try Again")};
inline constexpr Text kCloseAnyway{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Close Anyway")};

// The player's messages.
inline constexpr Text kNoFilesAdded{"Player", QT_TRANSLATE_NOOP("Player", "No files added.")};
inline constexpr Text kNothingSelected{
    "Player", QT_TRANSLATE_NOOP("Player", "You must open or select a file first.")};
inline constexpr Text kFileMissing{"Player",
                                   QT_TRANSLATE_NOOP("Player", "File selected does not exists.")};
inline constexpr Text kStartFirst{"Player",
                                  QT_TRANSLATE_NOOP("Player", "Please start playing first.")};
inline constexpr Text kNoSoundOutput{
    "Player", QT_TRANSLATE_NOOP("Player",
                                "There is no sound output: no sound server (PipeWire or "
                                "PulseAudio) is running. Plinkora will play as soon as there is "
                                "one.")};

// %1: the package that holds the decoder.
inline constexpr Text kMissingDecoder{
    "Player", QT_TRANSLATE_NOOP("Player",
                                "This file needs a decoder that is not installed, so Plinkora "
                                "skips it. Install the package %1 to play such files.")};

// The action of a track's desktop notification.
inline constexpr Text kNotifyNext{"Notifications", QT_TRANSLATE_NOOP("Notifications", "Next")};

// The menu of choices.
inline constexpr Text kShuffleEachOnce{"ChoicesMenu",
                                       QT_TRANSLATE_NOOP("ChoicesMenu", "Shuffle Each Track Once")};
inline constexpr Text kShuffleFolders{"ChoicesMenu",
                                      QT_TRANSLATE_NOOP("ChoicesMenu", "Shuffle Whole Folders")};
inline constexpr Text kShowTrackChanges{"ChoicesMenu",
                                        QT_TRANSLATE_NOOP("ChoicesMenu", "Show Track Changes")};
inline constexpr Text kResumeWhereLeft{"ChoicesMenu",
                                       QT_TRANSLATE_NOOP("ChoicesMenu", "Resume Where I Left Off")};
inline constexpr Text kStopAfterTrack{"ChoicesMenu",
                                      QT_TRANSLATE_NOOP("ChoicesMenu", "Stop After This Track")};
inline constexpr Text kMatchLoudness{"ChoicesMenu",
                                     QT_TRANSLATE_NOOP("ChoicesMenu", "Match Loudness")};
inline constexpr Text kAllAudioFormats{"ChoicesMenu",
                                       QT_TRANSLATE_NOOP("ChoicesMenu", "Play All Audio Formats")};
inline constexpr Text kFollowFolders{"ChoicesMenu",
                                     QT_TRANSLATE_NOOP("ChoicesMenu", "Follow Folder Changes")};
// "Match Loudness" while files are measured. %1: files looked at, %2: files of the play list.
inline constexpr Text kMatchLoudnessProgress{
    "ChoicesMenu", QT_TRANSLATE_NOOP("ChoicesMenu", "Match Loudness (%1 of %2)")};

// A line of the tray's tip while it lasts (and once on stderr). %1: how many folders.
inline constexpr Text kUnwatchedFolders{
    "TrayTip", QT_TRANSLATE_NOOP("TrayTip",
                                 "Folders checked only every few minutes: %1 (raise "
                                 "fs.inotify.max_user_watches to follow them at once)")};
// A line of the tray's tip while it lasts (and once on stderr). %1: files looked at, %2: files of
// the play list.
inline constexpr Text kMeasuringLoudness{
    "TrayTip", QT_TRANSLATE_NOOP("TrayTip", "Measuring loudness: %1 of %2")};

// The command line.
// %1: the remote commands ("--start-stop | --pause ...").
inline constexpr Text kUsage{
    "CommandLine",
    QT_TRANSLATE_NOOP("CommandLine",
                      "Usage: plinkora [FILE | FOLDER]...\n"
                      "       plinkora %1\n"
                      "       plinkora --measure-loudness FILE | FOLDER...\n"
                      "Plays audio files, at random or in order. Files and folders given are added "
                      "to the file list\n"
                      "as if dropped onto it, and the first audio file among them plays; a running "
                      "player takes them\n"
                      "instead of a new one.\n")};
inline constexpr Text kHelpOption{"CommandLine",
                                  QT_TRANSLATE_NOOP("CommandLine", "show this help and end")};
inline constexpr Text kVersionOption{"CommandLine",
                                     QT_TRANSLATE_NOOP("CommandLine", "show the version and end")};
// The measuring from the command line. The help line tells what it prints, one line a file.
inline constexpr Text kMeasureLoudnessOption{
    "CommandLine",
    QT_TRANSLATE_NOOP("CommandLine",
                      "measure the loudness of the files and folders given and print, for each "
                      "file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, \"-\" "
                      "where unknown")};
inline constexpr Text kMeasureNeedsFiles{
    "CommandLine",
    QT_TRANSLATE_NOOP("CommandLine", "--measure-loudness needs files or folders to measure")};
// %1: the file's path.
inline constexpr Text kNotMeasured{
    "CommandLine",
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1: could not be measured (it cannot be decoded, has gone, or no decoder "
                      "for its format is installed)")};
inline constexpr Text kUnknownOption{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1' (see --help)")};
inline constexpr Text kOneCommand{"CommandLine",
                                  QT_TRANSLATE_NOOP("CommandLine", "give one command at a time")};
inline constexpr Text kCommandTakesNoFiles{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "a command takes no files")};
inline constexpr Text kEmptyArgument{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "an empty argument names no file; left out")};
inline constexpr Text kNotRunning{"CommandLine",
                                  QT_TRANSLATE_NOOP("CommandLine", "Plinkora is not running")};
inline constexpr Text kNotAnswering{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the running Plinkora does not answer")};
inline constexpr Text kNothingPlayable{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "none of the files given can be played")};
// What of the files given is left out; %1: the name given.
inline constexpr Text kNoSuchPath{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "%1: no such file or folder; left out")};
inline constexpr Text kNotFileOrFolder{
    "CommandLine",
    QT_TRANSLATE_NOOP("CommandLine", "%1: neither a regular file nor a folder; left out")};
inline constexpr Text kNoMp3InFolder{
    "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "%1: no audio files in this folder; left out")};

// The answer to a desktop player that asked to open what is not a file here; %1: what it named.
inline constexpr Text kNotALocalFile{
    "Mpris", QT_TRANSLATE_NOOP("Mpris",
                               "Plinkora opens files and folders of this machine that exist, not "
                               "%1")};

// The error report box.
inline constexpr Text kErrorTitle{"ErrorReport",
                                  QT_TRANSLATE_NOOP("ErrorReport", "Application Error")};
// %1: the line of the failed step, after the report's location.
inline constexpr Text kAtLine{"ErrorReport", QT_TRANSLATE_NOOP("ErrorReport", "at line %1")};
// %1: the support address.
inline constexpr Text kErrorPlease{
    "ErrorReport",
    QT_TRANSLATE_NOOP("ErrorReport", "Please email screenshot of this message to %1")};
inline constexpr Text kUnexpectedError{"ErrorReport",
                                       QT_TRANSLATE_NOOP("ErrorReport", "Unexpected error")};
}  // namespace text

}  // namespace plinkora
