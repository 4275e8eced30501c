#include "tests/util/http/LocalHttpServer.h"

#include "util/http/NameResolution.h"

#include <cstdlib>
#include <cstring>

namespace httptest {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && _strnicmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The script's Unix path, beside this source file.
std::string ScriptPath()
{
    std::string path = __FILE__;
    const size_t slash = path.find_last_of("/\\");
    return path.substr(0, slash + 1) + "local_http_server.py";
}

class WinsockUse {
public:
    WinsockUse()
    {
        WSADATA wsa;
        ok_ = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    }
    ~WinsockUse()
    {
        if (ok_) WSACleanup();
    }
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;

private:
    bool ok_ = false;
};

sockaddr_in Loopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<u_short>(port));
    return addr;
}

} // namespace

std::string RecordedRequest::Header(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (SameIgnoringCase(n, name)) return v;
    return std::string();
}

int RecordedRequest::HeaderCount(const std::string& name) const
{
    int count = 0;
    for (const auto& h : headers)
        if (SameIgnoringCase(h.first, name)) ++count;
    return count;
}

bool RecordedRequest::Parse(const std::string& raw, RecordedRequest& out)
{
    const size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const std::string head = raw.substr(0, headEnd);
    const size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = requestLine.rfind(' ');
    if (sp1 == std::string::npos || sp2 == sp1) return false;
    out = RecordedRequest();
    out.method = requestLine.substr(0, sp1);
    out.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    out.path = out.target;
    const size_t scheme = out.path.find("://");
    if (scheme != std::string::npos) {
        const size_t slash = out.path.find('/', scheme + 3);
        out.path = slash == std::string::npos ? "/" : out.path.substr(slash);
    }
    for (size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2; pos < head.size();) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(pos, end - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) out.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    out.body = raw.substr(headEnd + 4);
    return true;
}

bool RunsUnderTheEmulator()
{
    char value[8] = {};
    return GetEnvironmentVariableA("KS_EMULATED", value, sizeof value) > 0 && value[0] == '1';
}

CallingThreadResolution::CallingThreadResolution() : before_(ks::UnboundedNameResolution())
{
    if (RunsUnderTheEmulator()) ks::SetUnboundedNameResolution(true);
}

CallingThreadResolution::~CallingThreadResolution()
{
    ks::SetUnboundedNameResolution(before_);
}

LocalHttpServer::LocalHttpServer()
{
    // Winsock stays started while the server is in use: under the emulator its clean-up at the
    // last WSACleanup and the next start can overlap, which brings the process down.
    WSADATA wsa;
    winsock_ = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    port_ = ClosedPort();
    std::string command = "Z:\\usr\\bin\\python3 -u \"" + ScriptPath() + "\" " + std::to_string(port_);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    // Wine starts a program of the host without a process or thread handle: what it leaves in pi
    // is no handle of ours, so it is not closed.
    // Ready when it answers; the start of a process of the host takes well under a second.
    const DWORD deadline = GetTickCount() + 20000;
    while (!running_ && GetTickCount() < deadline) {
        running_ = Fetch(port_, "/__clear").rfind("HTTP/1.1 200", 0) == 0;
        if (!running_) Sleep(50);
    }
}

LocalHttpServer::~LocalHttpServer()
{
    if (running_) Fetch(port_, "/__quit");
    if (winsock_) WSACleanup();
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const
{
    std::vector<RecordedRequest> requests;
    const std::string answer = Fetch(port_, "/__log");
    const size_t bodyAt = answer.find("\r\n\r\n");
    if (bodyAt == std::string::npos) return requests;
    const std::string log = answer.substr(bodyAt + 4);
    for (size_t pos = 0; pos < log.size();) {
        const size_t newline = log.find('\n', pos);
        if (newline == std::string::npos) break;
        const size_t length = std::strtoul(log.c_str() + pos, nullptr, 10);
        RecordedRequest r;
        if (RecordedRequest::Parse(log.substr(newline + 1, length), r)) requests.push_back(r);
        pos = newline + 1 + length;
    }
    return requests;
}

RecordedRequest LocalHttpServer::Last() const
{
    std::vector<RecordedRequest> all = Requests();
    return all.empty() ? RecordedRequest() : all.back();
}

void LocalHttpServer::ClearRequests() const
{
    Fetch(port_, "/__clear");
}

int LocalHttpServer::ClosedPort()
{
    WinsockUse winsock;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = Loopback(0);
    int len = sizeof addr;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    closesocket(s);
    return port;
}

std::string LocalHttpServer::Fetch(int port, const std::string& path)
{
    WinsockUse winsock;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = Loopback(port);
    std::string answer;
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(s, request.data(), static_cast<int>(request.size()), 0);
        char buf[4096];
        int n;
        while ((n = recv(s, buf, sizeof buf, 0)) > 0) answer.append(buf, static_cast<size_t>(n));
    }
    closesocket(s);
    return answer;
}

} // namespace httptest
