/*
 * Runs the local test server end to end: two fetches over its port get a canned page and a 404,
 * the server keeps both requests in order with method, target, path and headers, ClearRequests
 * empties that record, and RecordedRequest::Parse is then run directly on raw request text.
 */
#include "tests/util/http/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace {

// The tests' server itself: it answers, records what it received and parses it back.
TEST(LocalHttpServerTest, RecordsRequestsAndAnswersFromItsPages)
{
    httptest::LocalHttpServer server;
    ASSERT_TRUE(server.Running());
    EXPECT_EQ(httptest::LocalHttpServer::Fetch(server.Port(), "/page"),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 10\r\nConnection: close\r\n\r\nhello page");
    // An absolute-form target is kept whole in target, while path holds only its path part, as the
    // asserts below check.
    EXPECT_EQ(httptest::LocalHttpServer::Fetch(server.Port(), "http://h.invalid/none").rfind("HTTP/1.1 404", 0), 0u);
    auto all = server.Requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].method, "GET");
    EXPECT_EQ(all[0].path, "/page");
    EXPECT_EQ(all[0].Header("host"), "127.0.0.1");
    EXPECT_EQ(all[1].target, "http://h.invalid/none");
    EXPECT_EQ(all[1].path, "/none");
    server.ClearRequests();
    EXPECT_TRUE(server.Requests().empty());

    httptest::RecordedRequest r;
    ASSERT_TRUE(httptest::RecordedRequest::Parse("POST /x?q=1 HTTP/1.1\r\nA:  one \r\na: two\r\n\r\nbody", r));
    EXPECT_EQ(r.Header("a"), "one");
    EXPECT_EQ(r.HeaderCount("A"), 2);
    EXPECT_EQ(r.body, "body");
    EXPECT_FALSE(httptest::RecordedRequest::Parse("GET / HTTP/1.1\r\n", r));
}

} // namespace
