/*
 * Maps a method number to its verb, limited to the first verbCount verbs; with verbCount 4, method
 * 5 gives "GET".
 */
#include "util/http/HttpVerb.h"

namespace ks {

const char* HttpVerbName(int method, int verbCount)
{
    static const char* const verbs[] = {"GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    constexpr int known = static_cast<int>(sizeof verbs / sizeof verbs[0]);
    if (verbCount > known) verbCount = known;
    return method >= 0 && method < verbCount ? verbs[method] : verbs[0];
}

} // namespace ks
