// The request verbs of the HTTP clients, by method number.
#pragma once

namespace ks {

// 0 "GET", 1 "POST", 2 "HEAD", 3 "PUT", 4 "OPTIONS", 5 "DELETE", 6 "TRACE", 7 "CONNECT".
// A client that knows only the first verbCount verbs sends "GET" for any other number.
const char* HttpVerbName(int method, int verbCount = 8);

} // namespace ks
