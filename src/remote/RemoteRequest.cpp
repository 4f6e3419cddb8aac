#include "remote/RemoteRequest.h"

#include <QStringDecoder>

#include <array>
#include <utility>

namespace plinkora {

namespace {

constexpr std::array<std::pair<RemoteCommand, const char*>, 4> kCommandNames{{
    {RemoteCommand::StartStop, "start-stop"},
    {RemoteCommand::PauseResume, "pause"},
    {RemoteCommand::Previous, "previous"},
    {RemoteCommand::Next, "next"},
}};

std::optional<QString> DecodePath(const QByteArray& encoded) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString path = decoder.decode(bytes);
  if (decoder.hasError() || bytes.contains('\0') || !path.startsWith(u'/')) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

QByteArray RemoteRequest::Encode() const {
  QByteArray line;
  switch (kind) {
    case Kind::Show:
      line = "show";
      break;
    case Kind::Command:
      for (const auto& [value, name] : kCommandNames) {
        if (value == command) {
          line = QByteArray("command ") + name;
        }
      }
      break;
    case Kind::Open:
      line = "open";
      for (const QString& file : files) {
        line += ' ' + file.toUtf8().toPercentEncoding("/");
      }
      break;
  }
  return line + '\n';
}

std::optional<RemoteRequest> RemoteRequest::Decode(QByteArrayView line) {
  if (line.endsWith('\n')) {
    line.chop(1);
  }
  const QList<QByteArray> words = line.toByteArray().split(' ');
  const QByteArray& verb = words.front();
  if (verb == "show" && words.size() == 1) {
    return Show();
  }
  if (verb == "command" && words.size() == 2) {
    for (const auto& [value, name] : kCommandNames) {
      if (words[1] == name) {
        return Command(value);
      }
    }
    return std::nullopt;
  }
  if (verb == "open" && words.size() >= 2) {
    QStringList files;
    for (qsizetype i = 1; i < words.size(); ++i) {
      std::optional<QString> path = DecodePath(words[i]);
      if (!path) {
        return std::nullopt;
      }
      files << *path;
    }
    return Open(std::move(files));
  }
  return std::nullopt;
}

}  // namespace plinkora
