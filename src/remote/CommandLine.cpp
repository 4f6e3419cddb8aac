#include "remote/CommandLine.h"

#include <QDir>

#include <optional>
#include <utility>
#include <vector>

#include "common/PathText.h"

namespace plinkora {

namespace {

struct Option {
  QByteArray name;  // with its "--"
  CommandLine::Action action;
  RemoteCommand command;
  QString help;
};

// The four commands, as the command table names them, then --help and --version.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> list;
    for (const CommandNames& names : kCommands) {
      list.push_back({"--" + QByteArray(names.name), CommandLine::Action::Remote, names.command,
                      QStringLiteral("%1 (%2)").arg(QLatin1StringView(names.help),
                                                    QLatin1StringView(names.keys))});
    }
    list.push_back(
        {"--help", CommandLine::Action::Help, {}, QStringLiteral("show this help and end")});
    list.push_back({"--version",
                    CommandLine::Action::Version,
                    {},
                    QStringLiteral("show the version and end")});
    return list;
  }();
  return options;
}

const Option* FindOption(const QByteArray& argument) {
  for (const Option& option : Options()) {
    if (argument == option.name) {
      return &option;
    }
  }
  return nullptr;
}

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
  bool optionsEnded = false;
  for (const QByteArray& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && argument.startsWith('-') && argument != "-") {
      const Option* option = FindOption(argument);
      if (option == nullptr) {
        return Failure(
            QStringLiteral("unknown option '%1' (see --help)").arg(QString::fromUtf8(argument)));
      }
      help = help || option->action == CommandLine::Action::Help;
      version = version || option->action == CommandLine::Action::Version;
      if (option->action == CommandLine::Action::Remote) {
        if (command && *command != option->command) {
          return Failure(QStringLiteral("give one command at a time"));
        }
        command = option->command;
      }
      continue;
    }
    if (argument.isEmpty()) {
      result.leftOut << QStringLiteral("an empty argument names no file; left out");
      continue;
    }
    // Any bytes name a file: a name that is not valid UTF-8 keeps its stray bytes.
    const QString path = PathText(argument);
    // Joined by hand: Qt's own path helpers take a name that begins with ":" for a resource.
    const QString absolute = path.startsWith(u'/') ? path : workingFolder + u'/' + path;
    result.files << QDir::cleanPath(absolute);
  }
  if (help) {
    result.action = CommandLine::Action::Help;
  } else if (version) {
    result.action = CommandLine::Action::Version;
  } else if (command) {
    if (!result.files.isEmpty() || !result.leftOut.isEmpty()) {
      return Failure(QStringLiteral("a command takes no files"));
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
  QString text = QStringLiteral(
                     "Usage: plinkora [FILE | FOLDER]...\n"
                     "       plinkora %1\n"
                     "Plays MP3 files. Files and folders given are added to the file list as if "
                     "dropped onto\n"
                     "it, and the first MP3 among them plays; a running player takes them instead "
                     "of a new one.\n\n")
                     .arg(commands.join(QStringLiteral(" | ")));
  for (const Option& option : Options()) {
    text += QStringLiteral("  %1  %2\n").arg(QLatin1StringView(option.name), -12).arg(option.help);
  }
  return text;
}

}  // namespace plinkora
