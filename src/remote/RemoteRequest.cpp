/*
 * Turns a RemoteRequest into its one text line and back. Paths are percent-encoded byte by byte
 * with "/" left as it is, so a space or a newline in a name cannot break the line apart. The
 * decoder rejects any verb, word count, command name or path it does not expect.
 */
#include "remote/RemoteRequest.h"

#include <string_view>
#include <utility>

#include "common/PathText.h"

namespace plinkora {

namespace {

std::optional<QString> DecodePath(const QByteArray& encoded) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
  // A NUL byte or a relative path is refused: "a%2Fb" decodes to "a/b" and fails for lack of a
  // leading "/".
  if (bytes.contains('\0') || !bytes.startsWith('/')) {
    return std::nullopt;
  }
  return PathText(bytes);
}

}  // namespace

QByteArray RemoteRequest::Encode() const {
  QByteArray line;
  switch (kind) {
    case Kind::Show:
      line = "show";
      break;
    case Kind::Command:
      line = QByteArray("command ") + NamesOf(command).name;
      break;
    case Kind::Open:
      line = "open";
      for (const QString& file : files) {
        // Spaces become %20 here, which is what lets Decode split on ' ' and recover each path.
        line += ' ' + PathBytes(file).toPercentEncoding("/");
      }
      break;
  }
  return line + '\n';
}

std::optional<RemoteRequest> RemoteRequest::Decode(QByteArrayView line) {
  if (line.endsWith('\n')) {
    line.chop(1);
  }
  // An empty line still gives one empty word, so words.front() always exists; a doubled space
  // makes an empty word that no branch accepts.
  const QList<QByteArray> words = line.toByteArray().split(' ');
  const QByteArray& verb = words.front();
  if (verb == "show" && words.size() == 1) {
    return Show();
  }
  if (verb == "command" && words.size() == 2) {
    const std::optional<RemoteCommand> named =
        CommandNamed(std::string_view(words[1].constData(), std::size_t(words[1].size())));
    return named ? std::optional(Command(*named)) : std::nullopt;
  }
  // An open line with no path is rejected, and one bad path rejects the whole line instead of
  // dropping just that file.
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
