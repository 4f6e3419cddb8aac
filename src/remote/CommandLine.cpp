/*
 * Turns the raw argument bytes into a CommandLine and builds the --help text, both from one option
 * table built from kCommands plus the measuring, help and version options. ParseCommandLine walks
 * the arguments once. It records which options appeared and turns every other argument into an
 * absolute, cleaned path. Afterwards it picks the action by priority: help, then version, then
 * measuring, then a remote command, else Run. An unknown option or a clash ends the walk at once
 * with an Error result that carries the shown message.
 */
#include "remote/CommandLine.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/PathText.h"
#include "common/Wording.h"

namespace plinkora {

namespace {

// One row of the option table: the exact argument that selects it and what it asks for; `command`
// means something only when `action` is Remote.
struct Option {
  QByteArray name;  // with its "--"
  CommandLine::Action action;
  RemoteCommand command;
};

// The four commands, as the command table names them, then the measuring, --help and --version.
const std::vector<Option>& Options() {
  // Built on first use and kept for the program's life, so FindOption can hand out pointers into
  // it; this order is also the order of the --help lines.
  static const std::vector<Option> options = [] {
    std::vector<Option> list;
    for (const CommandNames& names : kCommands) {
      list.push_back({"--" + QByteArray(names.name), CommandLine::Action::Remote, names.command});
    }
    list.push_back({"--measure-loudness", CommandLine::Action::MeasureLoudness, {}});
    list.push_back({"--help", CommandLine::Action::Help, {}});
    list.push_back({"--version", CommandLine::Action::Version, {}});
    return list;
  }();
  return options;
}

// The option's line in --help, in the program's language.
QString HelpOf(const Option& option) {
  // Remote rows take their text from the command table, with the command's keys in brackets; the
  // default branch serves the --version row, the only other action in the table.
  switch (option.action) {
    case CommandLine::Action::Remote: {
      const CommandNames& names = NamesOf(option.command);
      return QStringLiteral("%1 (%2)").arg(Shown({"CommandLine", names.help}),
                                           QLatin1StringView(names.keys));
    }
    case CommandLine::Action::MeasureLoudness:
      return Shown(text::kMeasureLoudnessOption);
    case CommandLine::Action::Help:
      return Shown(text::kHelpOption);
    default:
      return Shown(text::kVersionOption);
  }
}

// An exact, case-sensitive match: an abbreviation or a form with "=value" is not found and becomes
// an unknown option.
const Option* FindOption(const QByteArray& argument) {
  for (const Option& option : Options()) {
    if (argument == option.name) {
      return &option;
    }
  }
  return nullptr;
}

// Builds an Error result whose files and leftOut stay empty, so the caller sees only the message.
CommandLine Failure(QString error) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(error);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<QByteArray>& arguments,
                             const QString& workingFolder) {
  CommandLine result;
  std::optional<RemoteCommand> command;
  bool help = false;
  bool version = false;
  bool measure = false;
  // Once "--" is seen, every later argument is a path, even one starting with "-" and even a
  // second "--".
  bool optionsEnded = false;
  for (const QByteArray& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is not an option; it falls through and becomes a path under the working folder.
    if (!optionsEnded && argument.startsWith('-') && argument != "-") {
      const Option* option = FindOption(argument);
      if (option == nullptr) {
        return Failure(Shown(text::kUnknownOption).arg(QString::fromUtf8(argument)));
      }
      // The flags accumulate, so their order does not matter: help given after a command still
      // wins below.
      help = help || option->action == CommandLine::Action::Help;
      version = version || option->action == CommandLine::Action::Version;
      measure = measure || option->action == CommandLine::Action::MeasureLoudness;
      if (option->action == CommandLine::Action::Remote) {
        // The same command given twice is accepted; two different commands fail.
        if (command && *command != option->command) {
          return Failure(Shown(text::kOneCommand));
        }
        command = option->command;
      }
      continue;
    }
    // An empty argument names no file; it is noted in leftOut rather than failing, so the other
    // files still go through.
    if (argument.isEmpty()) {
      result.leftOut << Shown(text::kEmptyArgument);
      continue;
    }
    // Any bytes name a file: a name that is not valid UTF-8 keeps its stray bytes.
    const QString path = PathText(argument);
    // Joined by hand: Qt's own path helpers take a name that begins with ":" for a resource.
    const QString absolute = path.startsWith(u'/') ? path : workingFolder + u'/' + path;
    // For example, working folder "/home/u/music" and argument "../a.mp3" give "/home/u/a.mp3".
    result.files << QDir::cleanPath(absolute);
  }
  // Help and version check for neither a clashing command nor files: a command, help and a file
  // together just print the help.
  if (help) {
    result.action = CommandLine::Action::Help;
  } else if (version) {
    result.action = CommandLine::Action::Version;
  } else if (measure) {
    if (command) {
      return Failure(Shown(text::kOneCommand));
    }
    // An empty argument counts as something given, so this fails only when no file argument was
    // given at all.
    if (result.files.isEmpty() && result.leftOut.isEmpty()) {
      return Failure(Shown(text::kMeasureNeedsFiles));
    }
    result.action = CommandLine::Action::MeasureLoudness;
  } else if (command) {
    // Empty arguments count here too: a command with a single "" argument fails.
    if (!result.files.isEmpty() || !result.leftOut.isEmpty()) {
      return Failure(Shown(text::kCommandTakesNoFiles));
    }
    result.action = CommandLine::Action::Remote;
    result.command = *command;
  }
  return result;
}

QString HelpText() {
  QStringList commands;
  for (const CommandNames& names : kCommands) {
    commands << QStringLiteral("--") + QLatin1StringView(names.name);
  }
  QString help = Shown(text::kUsage).arg(commands.join(QStringLiteral(" | "))) + QLatin1Char('\n');
  // The descriptions line up after the longest option.
  qsizetype width = 0;
  for (const Option& option : Options()) {
    // The width comes from the table itself, so a longer command name widens every line.
    width = std::max(width, option.name.size());
  }
  for (const Option& option : Options()) {
    // A negative field width makes arg() left-align, padding the name with spaces on the right;
    // with a width of 18, "--help" gets 12 spaces.
    help += QStringLiteral("  %1  %2\n")
                .arg(QLatin1StringView(option.name), -static_cast<int>(width))
                .arg(HelpOf(option));
  }
  return help;
}

}  // namespace plinkora
