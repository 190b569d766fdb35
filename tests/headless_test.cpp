// The headless run's options, script checking and frame dumps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "hosts/script/script.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Checks the script reader directly, then runs the roomwalk program as a child process and judges
// it by exit code, output streams and the files it leaves. The script tests fix how lines become
// per-pass key bytes and mouse motion, and how a refused line or file is reported. The run tests
// mostly build a folder, start the program in it and read the results afterwards; those that send
// signals first wait until the status file shows the run is under way. Exit code 0 stands for a
// normal end, 2 for a usage error and 3 for output that cannot be written.
TEST(ScriptTest, GathersEachPassesBytesAndMouseReads) {
  std::string error;
  const auto script = ParseScript(
      "# a comment\n"
      "\n"
      "1 press 72\n"
      "1 bytes e0 4B 0\n"
      "3 release 72\r\n"
      "3 mouse 10 -4 1\n"
      "3 mouse 32767 1 2\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Passes.size(), 2u);
  const ScriptPass& one = script->Passes.at(1);
  // Events of one pass add their bytes in file order. Hexadecimal is taken in either case and with
  // a single digit, so "0" is the byte 0x00.
  EXPECT_EQ(one.KeyBytes, (std::vector<uint8_t>{72, 0xE0, 0x4B, 0x00}));
  // A pass without a mouse line leaves the buttons unset, which is not the same as a line that
  // says 0 buttons.
  EXPECT_FALSE(one.MouseButtons);
  const ScriptPass& three = script->Passes.at(3);
  // The release of 72 is 72 + 128 = 200. Its line ends in a carriage return and newline, and the
  // return is not taken as part of the number.
  EXPECT_EQ(three.KeyBytes, (std::vector<uint8_t>{200}));
  // 10 + 32767 = 32777, and 32777 - 65536 = -32759.
  EXPECT_EQ(three.MouseDX, -32759) << "motions add up with a 16-bit wrap";
  EXPECT_EQ(three.MouseDY, -3);
  EXPECT_EQ(three.MouseButtons, 2) << "the last line's buttons count";
}

TEST(ScriptTest, NamesTheLineOfABadEvent) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 press 72\n2 press 128\n", "line 2"},
      {"1 press 0\n", "line 1"},
      {"0 press 1\n", "line 1"},
      {"1 bytes 100\n", "line 1"},
      {"1 bytes\n", "line 1"},
      {"1 mouse 1 2\n", "line 1"},
      {"1 mouse 40000 0 0\n", "line 1"},
      {"1 jump 3\n", "line 1"},
      {"x press 1\n", "line 1"},
      {"2 press 1\n\n1 press 1\n", "line 3"},
      {"1 press 72 73\n", "line 1"},
      // No sign where none belongs, no field out of its range.
      {"1 bytes -1\n", "line 1"},
      {"1 bytes -F\n", "line 1"},
      {"1 bytes +1\n", "line 1"},
      {"1 bytes 0x1\n", "line 1"},
      {"1 press -72\n", "line 1"},
      {"1 press +72\n", "line 1"},
      {"-1 press 72\n", "line 1"},
      {"+1 press 72\n", "line 1"},
      {"2147483648 press 1\n", "line 1"},
      {"1 mouse 1 2 -0\n", "line 1"},
      {"1 mouse 1 2 256\n", "line 1"},
      {"1 mouse -32769 0 0\n", "line 1"},
      {"1 mouse +1 0 0\n", "line 1"},
      {"1 mouse - 0 0\n", "line 1"},
      {"1\n", "line 1"},
      {"1 press 72 # fine\n2 press\n", "line 2"},
  };
  for (const auto& [text, where] : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(text, error)) << text;
    EXPECT_EQ(error.rfind(where, 0), 0u) << text << " gave: " << error;
  }
}

// A comment may follow an event even without a space before the #, and tabs separate fields as
// spaces do. "-0" is accepted for a motion, which may carry a minus sign, though the button field
// refuses it.
TEST(ScriptTest, TakesTheReadmesExampleWithCommentsAfterEvents) {
  std::string error;
  const auto script = ParseScript(
      "\xEF\xBB\xBF# pass  event\n"  // a byte-order mark is skipped
      "1 press 72          # scan code 72 (Up) goes down\n"
      "40 release 72       # and up again (byte 72 + 128)\n"
      "41 bytes E0 4B      # raw bytes, hexadecimal\n"
      "41 mouse -6 0 1     # this pass's mouse motion, and the buttons from now on\n"
      "42 mouse -0 0 1#touching\n"
      "\t43\tpress\t1\t\n",
      error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Passes.at(1).KeyBytes, std::vector<uint8_t>{72});
  EXPECT_EQ(script->Passes.at(40).KeyBytes, std::vector<uint8_t>{200});
  EXPECT_EQ(script->Passes.at(41).KeyBytes, (std::vector<uint8_t>{0xE0, 0x4B}));
  EXPECT_EQ(script->Passes.at(41).MouseDX, -6);
  EXPECT_EQ(script->Passes.at(41).MouseButtons, 1);
  EXPECT_EQ(script->Passes.at(43).KeyBytes, std::vector<uint8_t>{1});
}

TEST(ScriptTest, ShowsABadLineEscapedAndCut) {
  std::string error;
  ASSERT_FALSE(ParseScript("1 press \x1b[2J\x07\x9b" + std::string(5000000, 'A') + "\n", error));
  // A line over the limit is reported by its length alone, so none of its five million characters
  // reach the message.
  EXPECT_EQ(error, "line 1: longer than 4096 characters");
  ASSERT_FALSE(ParseScript("1 press \x1b[31m\x9b" + std::string(200, 'A') + "\n", error));
  // The cut is measured on the escaped text: "1 press " is 8 characters, the two escapes 4 each
  // and "[31m" 4, together 20, which leaves 40 of the 60 for the letters. Escaping keeps raw
  // control bytes from reaching a terminal.
  EXPECT_EQ(error, "line 1: press takes one scan code from 1 to 127 in \"1 press \\x1B[31m\\x9B" +
                       std::string(60 - 20, 'A') + "...\"");
}

// The size limit is inclusive: a file of exactly MaxScriptBytes loads and one byte more is
// refused. Both files hold only newlines, so their size alone decides.
TEST(ScriptTest, ReadsOnlyARegularFileOfBoundedSize) {
  const std::string dir = MakeTempDir();
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here; a
  // reader that waited would hang the test.
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  WriteFile(dir + "/huge", std::string(MaxScriptBytes + 1, '\n'));
  WriteFile(dir + "/fine", std::string(MaxScriptBytes, '\n'));
  const std::pair<std::string, const char*> cases[] = {
      {dir, ": Is a directory"},
      {"/dev/zero", ": Not a regular file"},
      {dir + "/fifo", ": Not a regular file"},  // without waiting for a writer
      {dir + "/missing", ": No such file or directory"},
      {dir + "/huge", ": larger than the 16 MiB allowed"},
  };
  for (const auto& [path, reason] : cases) {
    std::string error;
    EXPECT_FALSE(LoadScript(path, error)) << path;
    EXPECT_EQ(error, "cannot read the script " + path + reason);
  }
  std::string error;
  EXPECT_TRUE(LoadScript(dir + "/fine", error)) << error;
}

TEST(HeadlessRunTest, ABadScriptOrOptionIsAUsageError) {
  const std::string dir = MakeDataDir();
  WriteFile(dir + "/bad.txt", "1 press 72\n1 press 300\n");
  const RunResult script = RunRoomwalk({"--headless", "--script", "bad.txt"}, dir);
  EXPECT_EQ(script.ExitCode, 2);
  EXPECT_NE(script.Err.find("bad.txt: line 2"), std::string::npos) << script.Err;
  EXPECT_EQ(script.Out, "") << "the run does not start";

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frames", "0"},
                                               {"--headless", "--frames"},
                                               {"--headless", "--ticks-per-pass", "-1"},
                                               {"--headless", "--dump", "1,x"},
                                               {"--headless", "--script", "missing.txt"},
                                               {"--headless", "--script", "."},
                                               {"--headless", "--script", "/dev/zero"},
                                               {"--headless", "--png"},
                                               {"--headless", "--png", "--frames", "3"},
                                               {"--headless", "--wings"}}) {
    const RunResult run = RunRoomwalk(args, dir);
    EXPECT_EQ(run.ExitCode, 2) << args.back();
    EXPECT_NE(run.Err, "") << args.back();
    EXPECT_EQ(run.Out, "") << args.back();
  }
}

#ifndef ROOMWALK_HAVE_PNG
TEST(HeadlessRunTest, PngDumpsAreAUsageErrorInABuildWithoutPng) {
  const std::string dir = MakeDataDir();
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2", "--dump", "1", "--png"}, dir);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Err.find("--png: this roomwalk was built without PNG support"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
}
#endif

// Each output that cannot be written ends the run at the first failed write,
// with one line naming the file and the reason, and exit code 3: checked
// before the run where it can be, and never leaving a cut file.
TEST(HeadlessRunTest, AnOutputThatCannotBeWrittenEndsTheRunWithCode3) {
  const std::string smallFiles = "trap '' XFSZ; ulimit -f 100;";  // a disk that fills at 50 KiB
  struct Case {
    std::vector<std::string> Args;
    std::string Shell;
    std::string Message;
    bool BeforeTheRun;
  };
  const Case cases[] = {
      {{"--dump", "1", "--out", "afile"}, "", "cannot write in the folder afile: Not a directory", true},
      {{"--dump", "last", "--out", "afile/sub"}, "", "cannot write in the folder afile/sub: ", true},
      {{"--status", "no/such/folder/status.txt"},
       "",
       "cannot write the status file no/such/folder/status.txt: No such file or directory",
       true},
      {{"--status", "/dev/full"}, "", "cannot write the status file /dev/full: No space left on device", false},
      {{"--status", "status.txt", "--frames", "5000"},
       smallFiles,
       "cannot write the status file status.txt: File too large",
       false},
      {{"--dump", "all", "--out", "frames"},
       smallFiles,
       "cannot write frame-000001.raw in frames: File too large",
       false},
      {{"--dump", "1", "--png", "--out", "pngs"}, "", "cannot write frame-000001.png in pngs: Is a directory", false},
      {{}, "sh -c 'exec \"$0\" \"$@\" > /dev/full'", "cannot write to standard output: No space left on device", true},
      {{}, "sh -c 'exec \"$0\" \"$@\" >&-'", "cannot write to standard output: Bad file descriptor", true},
  };
  for (const Case& c : cases) {
#ifndef ROOMWALK_HAVE_PNG
    if (std::find(c.Args.begin(), c.Args.end(), "--png") != c.Args.end()) continue;
#endif
    const std::string dir = MakeDataDir();
    WriteFile(dir + "/afile", "");
    fs::create_directories(dir + "/pngs/frame-000001.png");  // in the way of the image
    std::vector<std::string> args{"--headless", "--frames", "3"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult run = RunRoomwalk(args, dir, c.Shell);
    const std::string what = c.Message + " (" + c.Shell + ")";
    EXPECT_EQ(run.ExitCode, 3) << what << "\n" << run.Err;
    EXPECT_EQ(run.Err.rfind("roomwalk: " + c.Message, 0), 0u) << what << "\n" << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << what << "\n" << run.Err;
    EXPECT_EQ(run.Out.find("Back to DOS"), std::string::npos) << what;
    if (c.BeforeTheRun && c.Shell.empty()) {
      EXPECT_EQ(run.Out, "") << what;
    }
    if (fs::exists(dir + "/frames")) {
      EXPECT_TRUE(fs::is_empty(dir + "/frames")) << "a cut frame or a temporary is left";
    }
    if (fs::exists(dir + "/status.txt")) {
      const std::string status = ReadFile(dir + "/status.txt");
      ASSERT_FALSE(status.empty());
      EXPECT_EQ(status.back(), '\n') << "the status file ends with a whole line";
      EXPECT_EQ(std::count(status.begin(), status.end(), '\n'), std::count(status.begin(), status.end(), 'R'))
          << "one status line (\"Room:...\") per line";
    }
  }
}

// Counts newlines, so a last line still being written is not counted. This lets the tests poll the
// file while the run goes on.
size_t LineCount(const std::string& path) {
  const std::string text = ReadFile(path);
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// SIGINT, SIGTERM and SIGHUP end the run at the end of a pass, as Esc does:
// the exit report, a status line for every pass drawn, the last pass dumped.
TEST(HeadlessRunTest, AStopSignalEndsTheRunAsEscDoes) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string dir = MakeDataDir();
    const int pid =
        StartRoomwalkProcess({"--headless", "--frames", "100000000", "--status", "status.txt", "--dump", "last"}, dir);
    ASSERT_TRUE(WaitFor([&] { return LineCount(dir + "/status.txt") >= 10; }));
    kill(pid, signal);
    const RunResult run = FinishRoomwalkProcess(pid, dir);
    ASSERT_EQ(run.ExitCode, 0) << strsignal(signal) << "\n" << run.Err;
    EXPECT_EQ(run.Err, "");
    const size_t drawn = run.Out.find("Frames drawn = ");
    ASSERT_NE(drawn, std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Regards\n"), std::string::npos) << run.Out;
    const long frames = std::strtol(run.Out.c_str() + drawn + 15, nullptr, 10);
    EXPECT_EQ(LineCount(dir + "/status.txt"), static_cast<size_t>(frames));
    EXPECT_EQ(ReadFile(dir + "/status.txt").back(), '\n');
    char last[32];
    std::snprintf(last, sizeof last, "/frame-%06ld.raw", frames);
    EXPECT_EQ(ReadFile(dir + last).size(), 64000u) << last;
  }
}

TEST(HeadlessRunTest, AKilledRunLeavesOnlyWholeStatusLines) {
  const std::string dir = MakeDataDir();
  const int pid = StartRoomwalkProcess({"--headless", "--frames", "100000000", "--status", "status.txt"}, dir);
  ASSERT_TRUE(WaitFor([&] { return LineCount(dir + "/status.txt") >= 300; }));
  kill(pid, SIGKILL);
  EXPECT_EQ(FinishRoomwalkProcess(pid, dir).ExitCode, -SIGKILL);
  const std::string status = ReadFile(dir + "/status.txt");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), '\n') << "the last line is cut: " << status.substr(status.rfind('\n'));
}

TEST(HeadlessRunTest, DumpsTheNamedPassesIntoTheOutDirectory) {
#ifndef ROOMWALK_HAVE_PNG
  GTEST_SKIP() << "skipped: built without PNG support";
#endif
  const std::string dir = MakeDataDir();
  const RunResult run =
      RunRoomwalk({"--headless", "--frames", "4", "--dump", "2,3,9", "--png", "--out", "frames/a"}, dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir + "/frames/a")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"frame-000002.png", "frame-000002.raw", "frame-000003.png", "frame-000003.raw"}));
  const std::string raw = ReadFile(dir + "/frames/a/frame-000003.raw");
  ASSERT_EQ(raw.size(), 64000u);
  EXPECT_EQ(ReadFile(dir + "/frames/a/frame-000003.png").substr(1, 3), "PNG");
  // The status line's row 192 carries text in colour 15 on colour 1.
  EXPECT_NE(raw.substr(192 * 320, 320).find('\x0f'), std::string::npos);
}

TEST(HeadlessRunTest, TakesOptionValuesAfterAnEqualsSign) {
  const std::string dir = MakeDataDir();
  const RunResult run = RunRoomwalk({"--headless", "--frames=2", "--dump=last", "--out=eq"}, dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Frames drawn = 2\n"), std::string::npos) << run.Out;
  EXPECT_TRUE(fs::exists(dir + "/eq/frame-000002.raw"));
}

TEST(HeadlessRunTest, AnOptionErrorSaysWhatTheValueMustBe) {
  const std::string dir = MakeTempDir();
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--headless", "--frames", "0"}, "roomwalk: option --frames needs a whole number of at least 1 (got '0')"},
      {{"--headless", "--dump=1,x"}, "option --dump needs all, last or a list of passes"},
      {{"--headless", "--png"}, "roomwalk: option --png needs --dump"},
      {{"--headless", "--scale", "2"},
       "roomwalk: option --scale is a window option, which a headless run does not take"},
      {{"--headless", "--fullscreen=yes"}, "roomwalk: option --fullscreen is a window option"},
      {{"--headless", "--play", "walk.txt"},
       "--play is a window option, which a headless run does not take: it reads "
       "a recording or script with --script FILE"},
      {{"--headless", "--walk-faster"}, "roomwalk: unknown headless option '--walk-faster'"},
      {{"--headless", "--level"}, "roomwalk: option --level needs a level's name or a level file"},
  };
  for (const auto& [args, message] : cases) {
    const RunResult run = RunRoomwalk(args, dir);
    EXPECT_EQ(run.ExitCode, 2) << args.back();
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

TEST(HeadlessRunTest, DumpsTheLastPassRunAndAllPasses) {
  const std::string dir = MakeDataDir();
  ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "3", "--dump", "last"}, dir).ExitCode, 0);
  EXPECT_TRUE(fs::exists(dir + "/frame-000003.raw"));
  EXPECT_FALSE(fs::exists(dir + "/frame-000002.raw"));
  ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "2", "--dump", "all", "--out", "all"}, dir).ExitCode, 0);
  EXPECT_TRUE(fs::exists(dir + "/all/frame-000001.raw"));
  EXPECT_TRUE(fs::exists(dir + "/all/frame-000002.raw"));
}

TEST(HeadlessRunTest, TwoRunsOfOneScriptGiveTheSameFrames) {
  const std::string dir = MakeDataDir();
  WriteFile(dir + "/walk.txt", "1 press 72\n20 release 72\n21 press 75\n40 release 75\n");
  for (const char* out : {"one", "two"})
    ASSERT_EQ(
        RunRoomwalk({"--headless", "--frames", "60", "--script", "walk.txt", "--dump", "10,30,60", "--out", out}, dir)
            .ExitCode,
        0);
  for (const char* name : {"frame-000010.raw", "frame-000030.raw", "frame-000060.raw"})
    EXPECT_EQ(ReadFile(dir + "/one/" + name), ReadFile(dir + "/two/" + name)) << name;
}

TEST(HeadlessRunTest, AnEarlierEscEndsTheRunAfterItsPass) {
  const std::string dir = MakeDataDir();
  WriteFile(dir + "/esc.txt", "5 press 1\n5 release 1\n");
  const RunResult run = RunRoomwalk({"--headless", "--script", "esc.txt"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  // The pass in which Esc arrives is still drawn and counted, so the result is 5 and not 4. The
  // script alone ends the run, as no frame count is given.
  EXPECT_NE(run.Out.find("Frames drawn = 5\n"), std::string::npos) << run.Out;
}

// Each of the programs: --help and -h, --version in the usual form,
// and a bad option in one line that points to --help.
TEST(CommandLineTest, EveryProgramAnswersHelpAndVersionInTheUsualForm) {
  const std::string dir = MakeTempDir();
  std::vector<std::pair<std::string, std::string>> programs = {
      {"roomwalk", ROOMWALK_BINARY}, {"roomwalk-makedata", ROOMWALK_MAKEDATA}, {"roomwalk-sounds", ROOMWALK_SOUNDS}};
#ifdef ROOMWALK_TEXTURES
  programs.push_back({"roomwalk-textures", ROOMWALK_TEXTURES});
#endif
  for (const auto& [name, program] : programs) {
    for (const char* asked : {"--help", "-h"}) {
      const RunResult help = RunProgram(program, {asked}, dir);
      EXPECT_EQ(help.ExitCode, 0) << name << " " << asked;
      EXPECT_EQ(help.Out.rfind("Usage: " + name + " ", 0), 0u) << help.Out;
      EXPECT_NE(help.Out.find("--version"), std::string::npos) << help.Out;
      EXPECT_EQ(help.Err, "");
    }
    const RunResult version = RunProgram(program, {"--version"}, dir);
    EXPECT_EQ(version.ExitCode, 0) << name;
    EXPECT_EQ(version.Out.rfind(name + " 1.0.0\nCopyright (C) 2026 the roomwalk developers\nLicense: ", 0), 0u)
        << version.Out;
    EXPECT_NE(version.Out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"), std::string::npos)
        << version.Out;
    // roomwalk's own options are its headless or its window's: the headless
    // ones are read in every build.
    std::vector<std::string> badArgs = {"--no-such-option"};
    if (name == "roomwalk") badArgs.insert(badArgs.begin(), "--headless");
    const RunResult bad = RunProgram(program, badArgs, dir);
    EXPECT_EQ(bad.ExitCode, 2) << name;
    EXPECT_EQ(bad.Err.rfind(name + ": ", 0), 0u) << bad.Err;
    EXPECT_NE(bad.Err.find("'--no-such-option'"), std::string::npos) << bad.Err;
    EXPECT_NE(bad.Err.find("(see " + name + " --help)\n"), std::string::npos) << bad.Err;
    EXPECT_EQ(std::count(bad.Err.begin(), bad.Err.end(), '\n'), 1) << bad.Err;
    EXPECT_EQ(bad.Out, "");
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

// --headless, --check-level and --list anywhere among the options; "--"
// ends them, so that a folder or file may start with a dash.
TEST(CommandLineTest, OptionsComeInAnyOrderAndADoubleDashEndsThem) {
  const std::string dir = MakeTempDir();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--level", "tower", "--headless", "--frames", "2"},
        {"--frames", "2", "--headless"},
        {"--headless", "--frames", "2", "--"}}) {
    const RunResult run = RunRoomwalk(args, dir);
    EXPECT_EQ(run.ExitCode, 0) << args[0] << " " << args[1] << ": " << run.Err;
    EXPECT_NE(run.Out.find("Frames drawn = 2\n"), std::string::npos) << run.Out;
  }
  const RunResult after = RunRoomwalk({"--headless", "--frames", "2", "--", "tower"}, dir);
  EXPECT_EQ(after.ExitCode, 2);
  EXPECT_EQ(after.Err.rfind("roomwalk: unexpected argument 'tower' after --", 0), 0u) << after.Err;
  const std::string level = std::string(ROOMWALK_SOURCE_DIR) + "/levels/tower.level";
  const RunResult strictFirst = RunRoomwalk({"--strict", "--check-level", level}, dir);
  EXPECT_EQ(strictFirst.ExitCode, 0) << strictFirst.Err;
  EXPECT_NE(strictFirst.Out.find("\"The Tower\": 8 rooms"), std::string::npos) << strictFirst.Out;
#ifdef ROOMWALK_HAVE_PNG  // the plan is a PNG image
  fs::copy_file(level, dir + "/-tower.level");
  const RunResult dashed = RunRoomwalk({"--plan", "--", "-tower.level", "-plan.png"}, dir);
  EXPECT_EQ(dashed.ExitCode, 0) << dashed.Err;
  EXPECT_TRUE(fs::exists(dir + "/-plan.png"));
#endif
  const RunResult list = RunRoomwalk({"--level", "tower", "--list"}, dir);
  EXPECT_EQ(list.ExitCode, 2);
  EXPECT_EQ(list.Err, "roomwalk: --list takes nothing else (see roomwalk --help)\n");

#ifdef ROOMWALK_HAVE_SDL  // refused before any window is asked for
  const RunResult forgotten = RunRoomwalk({"--frames", "3", "--level", "tower"}, dir);
  EXPECT_EQ(forgotten.ExitCode, 2);
  EXPECT_EQ(forgotten.Err, "roomwalk: unknown option '--frames' (a headless option: add --headless)\n");
#endif

  fs::create_directory(dir + "/-data");
  const RunResult made = RunProgram(ROOMWALK_MAKEDATA, {"--", "-data"}, dir);
  EXPECT_EQ(made.ExitCode, 0) << made.Err;
  EXPECT_EQ(fs::file_size(dir + "/-data/GAMEPAL.DAT"), 768u);
}

}  // namespace

namespace {

// The dynamic loader lists every library it loads: SDL2 must not be among
// them in a headless run.
TEST(HeadlessStartTest, AHeadlessRunLoadsNoWindowLibrary) {
  const std::string dir = MakeDataDir(true);
  // LD_DEBUG=libs makes the dynamic loader write its library searches to standard error, which is
  // why that stream is not expected to be empty here.
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2"}, dir, "LD_DEBUG=libs");
  ASSERT_EQ(0, run.ExitCode) << run.Err;
  // Guards the next check: if the loader had listed nothing, the absence of SDL2 would prove
  // nothing.
  ASSERT_NE(std::string::npos, run.Err.find("libstdc++")) << "the loader's list is missing:\n" << run.Err;
  EXPECT_EQ(std::string::npos, run.Err.find("libSDL2")) << run.Err;
}

#ifdef ROOMWALK_HAVE_SDL
// roomwalk starts its window program from beside itself; without one there,
// nor installed, a window run ends with one line that names what is missing.
TEST(HeadlessStartTest, AWindowRunWithoutTheWindowProgramSaysSo) {
  const std::string dir = MakeTempDir();
  // Only the main program is copied, so the new folder has no window program beside it.
  fs::copy_file(ROOMWALK_BINARY, dir + "/roomwalk");
  // The cd happens in the shell that std::system starts, so the test's own working directory stays
  // as it was.
  const std::string command = "cd '" + dir + "' && ./roomwalk --scale 2 < /dev/null > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  // The exit status has a meaning only if the shell ended normally, so this is asserted before it
  // is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  const std::string err = ReadFile(dir + "/err.txt");
  EXPECT_EQ(0u, err.rfind("roomwalk: cannot start the window program ", 0)) << err;
  EXPECT_NE(std::string::npos, err.find("roomwalk-window")) << err;
  EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
  EXPECT_EQ("", ReadFile(dir + "/out.txt"));
}
#endif

}  // namespace
