#include "app/ConsoleRunner.h"
#include "gui/foundation/DelayProcessingEvents.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

using namespace app;

namespace {
constexpr UINT kPing = WM_APP + 17;

std::string (*const kRunners[])(const std::string&) = {&RunConsoleCommand, &RunConsoleCommandNoDelay};
} // namespace

TEST(ConsoleRunner, OutputOfBothRunners)
{
    struct Case { const char* command; std::string expected; } cases[] = {
        {"echo hello", "hello\r\n"},
        {"echo 中文输出", "中文输出\r\n"},
        {"echo only-error 1>&2", "only-error \r\n"},
        {"rem nothing at all", ""},
        {"echo one& echo two& echo three", "one\r\ntwo\r\nthree\r\n"},
    };
    for (auto run : kRunners)
        for (const auto& c : cases) EXPECT_EQ(run(c.command), c.expected) << c.command;
}

TEST(ConsoleRunner, LargeOutputArrivesWhole)
{
    // about 60 KB, more than a pipe buffer holds, all of it read before the child ends
    std::string out = RunConsoleCommandNoDelay("for /L %i in (1,1,3000) do @echo line %i of output");
    EXPECT_EQ(out.rfind("line 1 of output\r\n", 0), 0u);
    EXPECT_NE(out.find("line 3000 of output\r\n"), std::string::npos);
    size_t lines = 0;
    for (char c : out) lines += c == '\n';
    EXPECT_EQ(lines, 3000u);
}

TEST(ConsoleRunner, CommandLineUsesTheInterpreter)
{
    EXPECT_EQ(InterpreterCommandLine("x remove \"*ID\""), "cmd.exe /c x remove \"*ID\"");
}

TEST(ConsoleRunner, WindowMessagesAreDispatchedWhileWaiting)
{
    for (auto run : kRunners) {
        testsupport::MessageCounter counter(kPing);
        ASSERT_NE(counter.Handle(), nullptr);
        PostMessageA(counter.Handle(), kPing, 0, 0);
        PostMessageA(counter.Handle(), kPing, 0, 0);
        run("echo x");
        // handled inside the run, without any pumping of our own
        EXPECT_EQ(counter.Count(), 2);
    }
}

TEST(ConsoleRunner, PlantedInterpreterInCurrentFolderIsNotStarted)
{
    // A "cmd.exe" beside the program or in the current folder must not run in place of the
    // system's interpreter: the planted one would log its command line.
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_FALSE(devcon.empty());
    testsupport::TempFolder tmp;
    ASSERT_TRUE(CopyFileA(devcon.c_str(), tmp.File("cmd.exe").c_str(), FALSE));
    const std::string log = tmp.File("planted.log");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
    char old[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, old);
    SetCurrentDirectoryA(tmp.Path().c_str());
    std::string out = RunConsoleCommand("echo real");
    SetCurrentDirectoryA(old);
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    EXPECT_EQ(out, "real\r\n");
    EXPECT_FALSE(testsupport::FileExists(log));
}

TEST(ConsoleRunner, ToolOutputAndCommandLog)
{
    // the stand-in device-setup tool, run the way the program runs it (by full path under cmd)
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_FALSE(devcon.empty());
    testsupport::TempFolder tmp;
    const std::string tool = tmp.File("devcon64.dll");
    ASSERT_TRUE(CopyFileA(devcon.c_str(), tool.c_str(), FALSE));
    const std::string log = tmp.File("commands.log");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
    const std::string prefix = tool + " ";
    std::string out = RunConsoleCommandNoDelay(prefix + "remove \"*ASIOVADPRO\"");
    EXPECT_NE(out.find("removed"), std::string::npos) << out;
    std::string ids = RunConsoleCommand(prefix + "hwids @ROOT\\MEDIA\\0000");
    EXPECT_EQ(ids, "ROOT\\MEDIA\\0000\r\n    Name: Stand-in Virtual Audio Device\r\n    Hardware IDs:\r\n"
                   "        *ASIOVADPRO\r\n1 matching device(s) found.\r\n");
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    EXPECT_EQ(testsupport::ReadFileBytes(log), "remove *ASIOVADPRO\r\nhwids @ROOT\\MEDIA\\0000\r\n");
}

TEST(ConsoleRunner, LastLineWrittenRightBeforeTheExitIsKept)
{
    // The interpreter writes its line and ends at once: a pass that finds the pipe empty and
    // then learns that the child has ended must still take what arrived in between.
    for (auto run : kRunners)
        for (int i = 0; i < 6; ++i) ASSERT_EQ(run("echo first& echo last"), "first\r\nlast\r\n") << "run " << i;
}

namespace {
// Ends the test program with a message if a run has not returned in time: a runner that took
// exit code 259 for a running child would poll for ever.
void CALLBACK RunnerWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    static const char text[] = "ConsoleRunner: a run with exit code 259 did not end\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text - 1, &written, nullptr);
    ExitProcess(3);
}
} // namespace

TEST(ConsoleRunner, ChildEndingWithTheStillActiveCodeEndsTheRun)
{
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 60000, &RunnerWatchdog);
    for (auto run : kRunners) EXPECT_EQ(run("echo bye& exit 259"), "bye\r\n");
    KillTimer(nullptr, watchdog);
}

TEST(ConsoleRunner, QuotedArgumentsReadBackUnchanged)
{
    struct Case { const char* argument; const char* quoted; } cases[] = {
        {"plain", "\"plain\""},
        {"with blank", "\"with blank\""},
        {"a\"b", "\"a\\\"b\""},
        {"ends\\", "\"ends\\\\\""},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
        {"C:\\Windows\\ksasio\\x64", "\"C:\\Windows\\ksasio\\x64\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << c.argument;
    EXPECT_EQ(ProgramCommandLine("C:\\t\\tool.dll", {"remove", "*ID"}), "\"C:\\t\\tool.dll\" \"remove\" \"*ID\"");
}

TEST(ConsoleRunner, ProgramsRunDirectlySoNoShellCharacterTakesEffect)
{
    // The tool logs each argument as its C run time read it: every hostile argument must arrive
    // whole, unexpanded, and run nothing else.
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_FALSE(devcon.empty());
    testsupport::TempFolder tmp;
    const std::string tool = tmp.File("devcon64.dll");
    ASSERT_TRUE(CopyFileA(devcon.c_str(), tool.c_str(), FALSE));
    const std::string log = tmp.File("commands.log");
    const std::string marker = tmp.File("ran.txt");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
    const std::vector<std::string> hostile = {
        "remove",
        "ID\" & echo x > \"" + marker,
        "%COMSPEC%",
        "A & echo x > " + marker,
        "A|B^C<D>E",
        "trailing\\",
    };
    const ConsoleRun run = RunProgram(tool, hostile);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_NE(run.output.find("Removed"), std::string::npos) << run.output;
    std::string expected;
    for (const std::string& argument : hostile) expected += (expected.empty() ? "" : " ") + argument;
    expected += "\r\n";
    SetEnvironmentVariableA("KS_DEVCON_FAIL", "disable");
    const ConsoleRun failed = RunProgram(tool, {"disable", "X"});
    SetEnvironmentVariableA("KS_DEVCON_FAIL", nullptr);
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 2u);
    EXPECT_EQ(testsupport::ReadFileBytes(log), expected + "disable X\r\n");
    EXPECT_FALSE(testsupport::FileExists(marker));

    const ConsoleRun missing = RunProgram(tmp.File("absent.dll"), {"rescan"});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.startError, 0u);
    EXPECT_EQ(missing.output, "");
}

namespace {
// Processor time (user and kernel) the calling thread has used, in milliseconds.
double ThreadProcessorMs()
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return -1;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}
} // namespace

TEST(ConsoleRunner, WaitingForASlowToolCostsNoProcessorTime)
{
    // The tool sleeps two seconds before it answers: the waiting thread must sleep too, and the
    // output and exit code must be those of a quick run.
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_FALSE(devcon.empty());
    testsupport::TempFolder tmp;
    const std::string tool = tmp.File("devcon64.dll");
    ASSERT_TRUE(CopyFileA(devcon.c_str(), tool.c_str(), FALSE));
    const std::string line = "echo before& " + tool + " disable X& echo after";

    struct Case { const char* failing; unsigned long exitCode; } cases[] = {{nullptr, 0}, {"disable", 2}};
    for (const Case& c : cases) {
        SetEnvironmentVariableA("KS_DEVCON_FAIL", c.failing);
        const ConsoleRun quick = RunProgram(tool, {"disable", "X"});
        const std::string quickLine = RunConsoleCommand(line);
        ASSERT_EQ(quick.exitCode, c.exitCode);
        ASSERT_NE(quickLine.find("after"), std::string::npos) << quickLine;

        SetEnvironmentVariableA("KS_DEVCON_SLEEP", "2000");
        struct Run { const char* name; std::function<std::string()> run; } runs[] = {
            {"program", [&] {
                 const ConsoleRun slow = RunProgram(tool, {"disable", "X"});
                 EXPECT_EQ(slow.exitCode, c.exitCode);
                 return slow.output;
             }},
            {"RunConsoleCommand", [&] { return RunConsoleCommand(line); }},
            {"RunConsoleCommandNoDelay", [&] { return RunConsoleCommandNoDelay(line); }},
        };
        for (const Run& r : runs) {
            const double cpuBefore = ThreadProcessorMs();
            const DWORD start = GetTickCount();
            const std::string output = r.run();
            const DWORD elapsed = GetTickCount() - start;
            const double cpu = ThreadProcessorMs() - cpuBefore;
            EXPECT_GE(elapsed, 1900u) << r.name;
            // polling kept a core busy for the whole two seconds; a sleeping wait costs a few
            // milliseconds for the start of the child and the reads
            EXPECT_LT(cpu, 300.0) << r.name << ": " << cpu << " ms of " << elapsed;
            EXPECT_EQ(output, std::string(r.name) == "program" ? quick.output : quickLine) << r.name;
        }
        SetEnvironmentVariableA("KS_DEVCON_SLEEP", nullptr);
    }
    SetEnvironmentVariableA("KS_DEVCON_FAIL", nullptr);
}

TEST(ConsoleRunner, AChildSendingToTheWaitingWindowIsAnswered)
{
    // The tool first sends a message to a window of this thread and waits up to 8 s for the
    // answer: every runner must answer it while it waits for the tool, not once the tool has
    // given up and ended.
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_FALSE(devcon.empty());
    testsupport::MessageCounter counter(kPing);
    ASSERT_NE(counter.Handle(), nullptr);
    const std::string send = std::to_string(reinterpret_cast<std::uintptr_t>(counter.Handle())) + " " +
                             std::to_string(kPing);
    SetEnvironmentVariableA("KS_DEVCON_SEND", send.c_str());
    struct Run { const char* name; std::function<std::string()> run; } runs[] = {
        {"program", [&] { return RunProgram(devcon, {"rescan"}).output; }},
        {"RunConsoleCommand", [&] { return RunConsoleCommand(devcon + " rescan"); }},
        {"RunConsoleCommandNoDelay", [&] { return RunConsoleCommandNoDelay(devcon + " rescan"); }},
    };
    int expected = 0;
    for (const Run& r : runs) {
        const std::string output = r.run();
        EXPECT_EQ(output.rfind("answered 0\r\nScanning", 0), 0u) << r.name << ": " << output;
        EXPECT_EQ(counter.Count(), ++expected) << r.name;
    }
    SetEnvironmentVariableA("KS_DEVCON_SEND", nullptr);
}
