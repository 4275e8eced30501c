// The HTTP server of the client tests: tests/util/http/local_http_server.py, run by the host's
// python3 as a process of its own, listening on 127.0.0.1 only. It records every request it
// receives and answers from a fixed table of pages (see the script).
//
// It runs outside the test process because under the emulator that runs 32-bit Wine, socket calls
// bring a process down while another of its threads waits (in a socket call or any other wait):
// a test process that makes requests must keep to one thread. The three clients make their
// requests on the calling thread, and the server's answers all close their connection, so that
// no idle connection is kept in a pool, which Wine watches from a thread of its own. GoogleTest
// starts a waiting thread at the first result that a thread records (SCOPED_TRACE, a skip, a
// failure), so these tests use none of them on their successful path: a failure may be followed
// by a crash, after the failure was printed.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace httptest {

struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: a path, or an absolute URL when the server is used as a proxy
    std::string path;    // the target's path and query
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received
    std::string body;

    // Value of the first header of that name (names compared ignoring case); empty when missing.
    std::string Header(const std::string& name) const;
    int HeaderCount(const std::string& name) const;

    // Parses the raw bytes of one request; false when they hold none.
    static bool Parse(const std::string& raw, RecordedRequest& out);
};

// True where 32-bit code runs under the emulator (KS_EMULATED=1).
bool RunsUnderTheEmulator();

// For the life of the object, on the emulator only, the clients resolve names without a time-out,
// on the calling thread: there a thread now and then crashes as it starts, and with a time-out
// WinHTTP resolves on a pool thread. Elsewhere the clients keep their own behaviour.
class CallingThreadResolution {
public:
    CallingThreadResolution();
    ~CallingThreadResolution();
    CallingThreadResolution(const CallingThreadResolution&) = delete;
    CallingThreadResolution& operator=(const CallingThreadResolution&) = delete;

private:
    bool before_ = false;
};

class LocalHttpServer {
public:
    // Starts the server and waits (at most 20 seconds) until it answers.
    LocalHttpServer();
    // Stops the server.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Running() const { return running_; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;

    // The requests received since the last ClearRequests, control pages left out.
    std::vector<RecordedRequest> Requests() const;
    // The last of them (an empty record when there is none).
    RecordedRequest Last() const;
    void ClearRequests() const;

    // A port on 127.0.0.1 on which nothing listens.
    static int ClosedPort();
    // GET of a path over a plain socket: the whole answer, head and body; empty when there is no server.
    static std::string Fetch(int port, const std::string& path);

private:
    int port_ = 0;
    bool running_ = false;
    bool winsock_ = false;
};

} // namespace httptest
