// Stand-in for the device-setup console tool carried in the driver package.
// Accepts the command lines the program uses, prints output of the same form as the real tool,
// and appends every command line it gets to the file named by KS_DEVCON_LOG (when set).
// Tests steer it: KS_DEVCON_FAIL names a command that fails (exit code 2); KS_DEVCON_HOLD names a
// file: the command "install" waits until that file exists before it ends; KS_DEVCON_SLEEP
// holds milliseconds that every command sleeps before it answers; KS_DEVCON_SEND holds a window
// handle and a message number (decimal, "window message"): every command first sends that message
// to that window, waiting at most 8 s for the answer, and prints "answered <result>" or
// "no answer".
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void LogCommandLine(int argc, char** argv)
{
    const char* log = getenv("KS_DEVCON_LOG");
    if (!log || !*log) return;
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    line += "\r\n";
    HANDLE h = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
    CloseHandle(h);
}

int main(int argc, char** argv)
{
    LogCommandLine(argc, argv);
    if (argc < 2) {
        printf("usage: devcon <remove|disable|enable|update|install|rescan|hwids> [arguments]\n");
        return 1;
    }
    const std::string cmd = argv[1];
    const std::string arg = argc > 2 ? argv[2] : "";
    if (const char* sleep = getenv("KS_DEVCON_SLEEP"); sleep && *sleep) Sleep(static_cast<DWORD>(atol(sleep)));
    if (const char* send = getenv("KS_DEVCON_SEND"); send && *send) {
        unsigned long window = 0, message = 0;
        DWORD_PTR answer = 0;
        if (sscanf(send, "%lu %lu", &window, &message) == 2 &&
            SendMessageTimeoutA(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window)), static_cast<UINT>(message), 0, 0,
                                SMTO_NORMAL, 8000, &answer))
            printf("answered %lu\n", static_cast<unsigned long>(answer));
        else
            printf("no answer\n");
    }
    const char* fail = getenv("KS_DEVCON_FAIL");
    if (fail && cmd == fail) {
        printf("%s failed: stand-in told to fail.\n", cmd.c_str());
        return 2;
    }
    const char* hold = getenv("KS_DEVCON_HOLD");
    if (hold && *hold && cmd == "install")
        while (GetFileAttributesA(hold) == INVALID_FILE_ATTRIBUTES) Sleep(50);
    if (cmd == "rescan") {
        printf("Scanning for new hardware.\nScanning completed.\n");
    } else if (cmd == "hwids") {
        const char* hwid = getenv("KS_DEVCON_HWID");
        std::string instance = arg.size() > 1 && arg[0] == '@' ? arg.substr(1) : arg;
        printf("%s\n", instance.c_str());
        printf("    Name: Stand-in Virtual Audio Device\n");
        printf("    Hardware IDs:\n");
        printf("        %s\n", hwid && *hwid ? hwid : "*ASIOVADPRO");
        printf("1 matching device(s) found.\n");
    } else if (cmd == "remove") {
        printf("%s: Removed\n1 device(s) were removed.\n", arg.c_str());
    } else if (cmd == "disable") {
        printf("%s: Disabled\n1 device(s) disabled.\n", arg.c_str());
    } else if (cmd == "enable") {
        printf("%s: Enabled\n1 device(s) are enabled.\n", arg.c_str());
    } else if (cmd == "update" || cmd == "install") {
        const std::string id = argc > 3 ? argv[3] : "";
        printf("Updating drivers for %s from %s.\nDrivers installed successfully.\n", id.c_str(), arg.c_str());
    } else {
        printf("devcon failed: unknown command '%s'.\n", cmd.c_str());
        return 2;
    }
    return 0;
}
