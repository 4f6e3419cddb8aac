// What a later start (or any program of the user) may write to the one-player channel, and the
// program's own arguments: no crash; a request taken is one the program could have sent (it reads
// back as itself, and names only absolute paths); the arguments give absolute paths only.
#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "remote/CommandLine.h"
#include "remote/RemoteRequest.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckRequest(const QByteArray& line) {
  const std::optional<plinkora::RemoteRequest> request = plinkora::RemoteRequest::Decode(line);
  if (!request) {
    return;
  }
  for (const QString& file : request->files) {
    Check(file.startsWith(u'/'));
    Check(!file.contains(QChar(0)));
  }
  Check(request->kind != plinkora::RemoteRequest::Kind::Open || !request->files.isEmpty());
  const QByteArray encoded = request->Encode();
  Check(encoded.count('\n') == 1 && encoded.endsWith('\n'));
  Check(plinkora::RemoteRequest::Decode(encoded) == request);
}

// The input split at NUL bytes, as the system hands over arguments.
void CheckArguments(const QByteArray& data) {
  std::vector<QByteArray> arguments;
  for (const QByteArray& argument : data.split('\0')) {
    arguments.push_back(argument);
  }
  const plinkora::CommandLine parsed =
      plinkora::ParseCommandLine(arguments, QStringLiteral("/home/u/Music"));
  for (const QString& file : parsed.files) {
    Check(QDir::isAbsolutePath(file));
    Check(plinkora::RemoteRequest::Decode(plinkora::RemoteRequest::Open({file}).Encode()) ==
          plinkora::RemoteRequest::Open({file}));
  }
  Check(parsed.action != plinkora::CommandLine::Action::Error || !parsed.error.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckRequest(bytes);
  CheckArguments(bytes);
  return 0;
}
