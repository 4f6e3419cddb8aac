/*
 * Checks ParseCommandLine against a table of argument lists, with the working folder fixed at
 * /home/u/Music. Each case gives the expected action, plus the command for Remote cases, or the
 * absolute files and the count of left-out arguments for Run and MeasureLoudness. Further tests
 * cover a working folder that is not UTF-8, the help text naming each option on exactly one line,
 * and kCommands supplying each command's option, its encoding on the one-player channel, and its
 * help line alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "common/Commands.h"
#include "common/PathText.h"
#include "remote/CommandLine.h"
#include "remote/RemoteRequest.h"

namespace plinkora {
namespace {

using test::CaseName;

using Action = CommandLine::Action;

// One row of the table. The fields past `action` are compared only for the actions noted at the
// test.
struct ParseCase {
  std::string name;
  std::vector<QByteArray> arguments;
  Action action;
  Command command = Command::StartStop;  // looked at for Remote only
  QStringList files = {};
  // How many arguments the parser dropped. An empty argument counts as 1.
  int leftOut = 0;
};

// gtest prints a case on failure through this overload, so only its name shows.
void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << c.name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, Reads) {
  const ParseCase& c = GetParam();
  // Relative names join onto this folder. "../Other" gives "/home/u/Other".
  const CommandLine parsed = ParseCommandLine(c.arguments, QStringLiteral("/home/u/Music"));
  // On a wrong action, the parser's error text is printed to show why.
  EXPECT_EQ(parsed.action, c.action) << parsed.error.toStdString();
  if (c.action == Action::Remote) {
    EXPECT_EQ(parsed.command, c.command);
  }
  // Error cases check only that some message exists, not its wording.
  if (c.action == Action::Error) {
    EXPECT_FALSE(parsed.error.isEmpty());
  }
  // Files and left-out counts are compared only for these two actions. A case's files are ignored
  // for all others.
  if (c.action == Action::Run || c.action == Action::MeasureLoudness) {
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.leftOut.size(), c.leftOut) << parsed.leftOut.join(u'\n').toStdString();
  }
}

// CaseName{} is passed as the name generator for the instantiated tests.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"nothing runs the player", {}, Action::Run},
        ParseCase{"start-stop", {"--start-stop"}, Action::Remote, Command::StartStop},
        ParseCase{"pause", {"--pause"}, Action::Remote, Command::PauseResume},
        ParseCase{"previous", {"--previous"}, Action::Remote, Command::Previous},
        ParseCase{"next", {"--next"}, Action::Remote, Command::Next},
        ParseCase{
            "the same command twice is one", {"--next", "--next"}, Action::Remote, Command::Next},
        ParseCase{"two commands", {"--next", "--pause"}, Action::Error},
        ParseCase{"a command with a file", {"--next", "a.mp3"}, Action::Error},
        ParseCase{"a file with a command", {"a.mp3", "--pause"}, Action::Error},
        ParseCase{"help", {"--help"}, Action::Help},
        ParseCase{"help wins over a command", {"--next", "--help"}, Action::Help},
        ParseCase{"version", {"--version"}, Action::Version},
        ParseCase{"help wins over version", {"--version", "--help"}, Action::Help},
        ParseCase{"measuring takes the files given",
                  {"--measure-loudness", "a.mp3", "/srv/Live"},
                  Action::MeasureLoudness,
                  {},
                  {"/home/u/Music/a.mp3", "/srv/Live"}},
        ParseCase{"measuring after the files",
                  {"a.mp3", "--measure-loudness"},
                  Action::MeasureLoudness,
                  {},
                  {"/home/u/Music/a.mp3"}},
        ParseCase{"measuring an empty argument says so",
                  {"--measure-loudness", QByteArray("")},
                  Action::MeasureLoudness,
                  {},
                  {},
                  1},
        ParseCase{"measuring nothing", {"--measure-loudness"}, Action::Error},
        ParseCase{
            "measuring with a command", {"--measure-loudness", "--next", "a.mp3"}, Action::Error},
        ParseCase{
            "help wins over measuring", {"--measure-loudness", "a.mp3", "--help"}, Action::Help},
        ParseCase{"version wins over measuring",
                  {"--version", "--measure-loudness", "a.mp3"},
                  Action::Version},
        ParseCase{"unknown long option", {"--shuffle"}, Action::Error},
        ParseCase{"unknown short option", {"-h"}, Action::Error},
        ParseCase{"option with a value", {"--next=1"}, Action::Error},
        ParseCase{"unknown option after files", {"a.mp3", "--bogus"}, Action::Error},
        ParseCase{"relative files from the working folder, in order",
                  {"b c.mp3", "a.mp3", "Live"},
                  Action::Run,
                  {},
                  {"/home/u/Music/b c.mp3", "/home/u/Music/a.mp3", "/home/u/Music/Live"}},
        ParseCase{"absolute paths stay, cleaned",
                  {"/srv/x//y/../z.mp3", "./Live/"},
                  Action::Run,
                  {},
                  {"/srv/x/z.mp3", "/home/u/Music/Live"}},
        ParseCase{"parent folder", {"../Other"}, Action::Run, {}, {"/home/u/Other"}},
        ParseCase{"after -- an option-like name is a file",
                  {"--", "--next", "-x.mp3"},
                  Action::Run,
                  {},
                  {"/home/u/Music/--next", "/home/u/Music/-x.mp3"}},
        ParseCase{"a lone dash is a file", {"-"}, Action::Run, {}, {"/home/u/Music/-"}},
        ParseCase{"a name that begins with a colon is relative too",
                  {":live.mp3"},
                  Action::Run,
                  {},
                  {"/home/u/Music/:live.mp3"}},
        ParseCase{"not UTF-8 is a path with its bytes",
                  {"ok.mp3", QByteArray("bad\xff\xfe.mp3"), QByteArray("/m/caf\xe9.mp3")},
                  Action::Run,
                  {},
                  {"/home/u/Music/ok.mp3", PathText("/home/u/Music/bad\xff\xfe.mp3"),
                   PathText("/m/caf\xe9.mp3")}},
        ParseCase{"an overlong UTF-8 form is no separator",
                  {QByteArray("\xc0\xaf.mp3")},
                  Action::Run,
                  {},
                  {PathText("/home/u/Music/\xc0\xaf.mp3")}},
        ParseCase{"a name with a line break and one that begins with a dash, after --",
                  {"--", "-dash.mp3", "new\nline.mp3"},
                  Action::Run,
                  {},
                  {"/home/u/Music/-dash.mp3", "/home/u/Music/new\nline.mp3"}},
        ParseCase{"an empty argument is left out", {QByteArray("")}, Action::Run, {}, {}, 1},
        ParseCase{"non-ASCII names",
                  {QByteArray("Ch\xc3\xa2teau.mp3")},
                  Action::Run,
                  {},
                  {QStringLiteral("/home/u/Music/Ch\u00e2teau.mp3")}}),
    CaseName{});

// The working folder is a path text too: a relative name is joined to it byte for byte.
TEST(ParseCommandLine, AWorkingFolderThatIsNotUtf8KeepsItsBytes) {
  // Both the argument and the folder carry the byte 0xE9, which is not valid UTF-8 on its own.
  const CommandLine parsed =
      ParseCommandLine({QByteArray("t\xe9.mp3")}, PathText("/home/\xe9t\xe9"));
  ASSERT_EQ(parsed.files.size(), 1);
  // Comparing through PathBytes checks the exact byte join: folder, slash, name.
  EXPECT_EQ(PathBytes(parsed.files[0]), "/home/\xe9t\xe9/t\xe9.mp3");
}

TEST(HelpText, NamesEveryOptionOnALineOfItsOwn) {
  const QStringList lines = HelpText().split(u'\n');
  for (const char* option : {"--start-stop", "--pause", "--previous", "--next",
                             "--measure-loudness", "--help", "--version"}) {
    const auto count = std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
      // Requiring a space after the option keeps "--next" from also matching a longer option that
      // begins with it. Trimming allows indented lines.
      return line.trimmed().startsWith(QLatin1String(option) + u' ');
    });
    EXPECT_EQ(count, 1) << option;
  }
}

// The command line, the one-player channel and --help take each command's name from one table.
TEST(CommandTable, EachCommandIsAnOptionAChannelWordAndAHelpLine) {
  const QString help = HelpText();
  for (const CommandNames& names : kCommands) {
    const QByteArray name(names.name);
    SCOPED_TRACE(name.toStdString());
    // Each name, prefixed with "--", must parse as a Remote request for its own command.
    const CommandLine parsed = ParseCommandLine({"--" + name}, QStringLiteral("/"));
    EXPECT_EQ(parsed.action, Action::Remote);
    EXPECT_EQ(parsed.command, names.command);
    // The channel form is "command NAME" ending in a newline, and Decode takes it back without the
    // newline.
    EXPECT_EQ(RemoteRequest::Command(names.command).Encode(), "command " + name + "\n");
    EXPECT_EQ(RemoteRequest::Decode("command " + name), RemoteRequest::Command(names.command));
    // The expected help line is "--NAME HELP (KEYS)".
    const QString line = QStringLiteral("--%1 %2 (%3)")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(names.help),
                                  QString::fromUtf8(names.keys));
    const QStringList lines = help.split(u'\n');
    // simplified() collapses runs of whitespace, so padding between the columns doesn't matter.
    // The line must still appear exactly once.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const QString& l) { return l.simplified() == line; }),
              1)
        << help.toStdString();
  }
}

}  // namespace
}  // namespace plinkora
