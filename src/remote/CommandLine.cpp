#include "remote/CommandLine.h"

#include <QDir>
#include <QStringDecoder>

#include <array>
#include <optional>
#include <utility>

namespace plinkora {

namespace {

struct Option {
  const char* name;
  CommandLine::Action action;
  RemoteCommand command;
  const char* help;
};

constexpr std::array kOptions{
    Option{"--start-stop", CommandLine::Action::Remote, RemoteCommand::StartStop,
           "start or stop playing in the running player (Ctrl+Shift+X)"},
    Option{"--pause", CommandLine::Action::Remote, RemoteCommand::PauseResume,
           "pause or resume the running player (Ctrl+Shift+C)"},
    Option{"--previous", CommandLine::Action::Remote, RemoteCommand::Previous,
           "play the previous track in the running player (Ctrl+Shift+Z)"},
    Option{"--next", CommandLine::Action::Remote, RemoteCommand::Next,
           "play the next track in the running player (Ctrl+Shift+B)"},
    Option{"--help", CommandLine::Action::Help, {}, "show this help and end"},
    Option{"--version", CommandLine::Action::Version, {}, "show the version and end"},
};

const Option* FindOption(const QByteArray& argument) {
  for (const Option& option : kOptions) {
    if (argument == option.name) {
      return &option;
    }
  }
  return nullptr;
}

std::optional<QString> DecodeUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError() || bytes.contains('\0')) {
    return std::nullopt;
  }
  return text;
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
    const std::optional<QString> path = DecodeUtf8(argument);
    if (!path || path->isEmpty()) {
      result.leftOut << QStringLiteral("%1: not a valid UTF-8 path; left out")
                            .arg(QString::fromUtf8(argument.toPercentEncoding("/ ")));
      continue;
    }
    // Joined by hand: Qt's own path helpers take a name that begins with ":" for a resource.
    const QString absolute = path->startsWith(u'/') ? *path : workingFolder + u'/' + *path;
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
  QString text = QStringLiteral(
      "Usage: plinkora [FILE | FOLDER]...\n"
      "       plinkora --start-stop | --pause | --previous | --next\n"
      "Plays MP3 files. Files and folders given are added to the file list as if dropped onto\n"
      "it, and the first MP3 among them plays; a running player takes them instead of a new "
      "one.\n\n");
  for (const Option& option : kOptions) {
    text += QStringLiteral("  %1  %2\n")
                .arg(QLatin1String(option.name), -12)
                .arg(QLatin1String(option.help));
  }
  return text;
}

}  // namespace plinkora
