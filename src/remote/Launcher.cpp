/*
 * Carries out the actions that end a start before any player runs: printing the help, the version
 * or an error, and sending a remote command to the running player. For Run it keeps the given
 * files that exist, reports the others on stderr and hands the kept ones back. The exit code is 0
 * on success, 1 for a failed delivery or nothing playable, and 2 for an argument error.
 */
#include "remote/Launcher.h"

#include <QCoreApplication>

#include <cstdio>

#include "common/SettingsStore.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "remote/SingleInstance.h"

#ifndef PLINKORA_VERSION
#error "PLINKORA_VERSION names the program's version"
#endif

namespace plinkora {

namespace {

// Makes its own QCoreApplication for the local socket and the settings. The settings file name is
// the channel's key.
int SendCommand(RemoteCommand command) {
  int argc = 1;
  char name[] = "plinkora";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  SettingsStore settings;
  SingleInstance instance(settings.FileName());
  // Each delivery outcome gets its own stderr line, but both failures end with 1.
  switch (instance.SendToRunning(RemoteRequest::Command(command))) {
    case SingleInstance::Delivery::Sent:
      return 0;
    case SingleInstance::Delivery::NoPlayer:
      std::fprintf(stderr, "plinkora: %s\n", qPrintable(Shown(text::kNotRunning)));
      return 1;
    case SingleInstance::Delivery::NoAnswer:
      std::fprintf(stderr, "plinkora: %s\n", qPrintable(Shown(text::kNotAnswering)));
      return 1;
  }
  return 1;
}

}  // namespace

std::optional<int> ActBeforePlayer(const CommandLine& commandLine, QStringList& files) {
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      std::fputs(qPrintable(HelpText()), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf(
          "plinkora %s\n"
          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
          "This is free software: you are free to change and redistribute it. There is NO "
          "WARRANTY, to the extent permitted by law.\n",
          PLINKORA_VERSION);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "plinkora: %s\n", qPrintable(commandLine.error));
      return 2;
    case CommandLine::Action::Remote:
      return SendCommand(commandLine.command);
    case CommandLine::Action::MeasureLoudness:
      // Never handed here: main measures instead (program/LoudnessCommand.h), which this library
      // does not link. Ending is safer than starting a player.
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // A copy, so that ExistingPaths can add its own lines after those the parser already made.
  QStringList leftOut = commandLine.leftOut;
  files = ExistingPaths(commandLine.files, leftOut);
  for (const QString& line : leftOut) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
  }
  // Fails only when something was given and none of it is usable; with no arguments at all the
  // player goes on to start.
  if (files.isEmpty() && !leftOut.isEmpty()) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(Shown(text::kNothingPlayable)));
    return 1;
  }
  return std::nullopt;
}

}  // namespace plinkora
