// One request of a later start to the running player, as the one-player channel carries it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "CaseName.h"
#include "common/Commands.h"
#include "common/PathText.h"
#include "remote/RemoteRequest.h"

namespace plinkora {
namespace {

using test::CaseName;

// One row of the decode table: name labels the case, line is the raw bytes received, and nullopt
// in expected means the line is rejected.
struct DecodeCase {
  std::string name;
  QByteArray line;
  std::optional<RemoteRequest> expected;
};

// Lets googletest show a failing case by its name instead of dumping the raw line.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

class RemoteRequestDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(RemoteRequestDecodeTest, Decodes) {
  EXPECT_EQ(RemoteRequest::Decode(GetParam().line), GetParam().expected);
}

// The rows pin the grammar: a verb and its words split by single spaces, the trailing newline
// optional, and open taking only absolute, percent-encoded paths. A double space makes an empty
// word, %00 is refused, and bytes that are not UTF-8 still decode, kept through PathText.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteRequestDecodeTest,
    ::testing::Values(
        DecodeCase{"show", "show\n", RemoteRequest::Show()},
        DecodeCase{"next", "command next\n", RemoteRequest::Command(Command::Next)},
        DecodeCase{"pause without newline", "command pause",
                   RemoteRequest::Command(Command::PauseResume)},
        DecodeCase{"open two", "open /a%20b.mp3 /c%0Ad.mp3\n",
                   RemoteRequest::Open({"/a b.mp3", "/c\nd.mp3"})},
        DecodeCase{"empty", "", std::nullopt}, DecodeCase{"newline only", "\n", std::nullopt},
        DecodeCase{"unknown verb", "quit\n", std::nullopt},
        DecodeCase{"unknown command", "command rm\n", std::nullopt},
        DecodeCase{"command without name", "command\n", std::nullopt},
        DecodeCase{"command with extra word", "command next next\n", std::nullopt},
        DecodeCase{"show with a word", "show me\n", std::nullopt},
        DecodeCase{"open nothing", "open\n", std::nullopt},
        DecodeCase{"open relative path", "open a.mp3\n", std::nullopt},
        DecodeCase{"open empty word", "open /a.mp3  /b.mp3\n", std::nullopt},
        DecodeCase{"open not UTF-8", "open /a%FF.mp3 /caf%e9%0A.mp3\n",
                   RemoteRequest::Open({PathText("/a\xff.mp3"), PathText("/caf\xe9\n.mp3")})},
        DecodeCase{"open NUL", "open /a%00.mp3\n", std::nullopt},
        DecodeCase{"binary junk", QByteArray("\x00\x01\xff", 3), std::nullopt}),
    CaseName{});

// Each kind of request, with paths holding spaces, percent signs, a newline and bytes that are not
// UTF-8, must encode to exactly one line and decode back equal.
TEST(RemoteRequest, EveryRequestReadsBackAsItself) {
  for (const RemoteRequest& request :
       {RemoteRequest::Show(), RemoteRequest::Command(Command::StartStop),
        RemoteRequest::Command(Command::PauseResume), RemoteRequest::Command(Command::Previous),
        RemoteRequest::Command(Command::Next),
        RemoteRequest::Open({QStringLiteral("/m/a b.mp3"), QStringLiteral("/m/%41 100%.mp3"),
                             QStringLiteral("/m/line\nbreak/\u00e9\u266b.mp3"),
                             PathText("/m/caf\xe9/-\xff\xfe.mp3")})}) {
    const QByteArray line = request.Encode();
    EXPECT_TRUE(line.endsWith('\n'));
    // A single newline proves newlines inside paths were escaped; otherwise the line would split
    // on the channel.
    EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
    EXPECT_EQ(RemoteRequest::Decode(line), request) << line.toStdString();
  }
  // The path's bytes go over the channel as they are, each percent-encoded.
  EXPECT_EQ(RemoteRequest::Open({PathText("/m/caf\xe9.mp3")}).Encode(), "open /m/caf%E9.mp3\n");
}

}  // namespace
}  // namespace plinkora
