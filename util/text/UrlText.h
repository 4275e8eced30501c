// Taking a URL apart into host, port and path. A URL without "http://" or "https://" at its start
// is read as an http URL; the host ends at the first "/", "?" or "#".
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ks {

// The host, lower-cased. lastTwoLabels keeps only its last two "."-separated labels; keepPort keeps
// ":port". A label count N keeps the last N + 1 labels (with lastTwoLabels) or N + 2 (without); a
// host with fewer labels stays whole.
std::string UrlHost(std::string_view url, bool lastTwoLabels = false, bool keepPort = false,
                    std::optional<int> labelCount = std::nullopt);

// The port written in the URL; otherwise 443 for https and 80 for the others. A port that is no
// number gives 0.
int UrlPort(std::string_view url);

// The path with its query ("/" when the URL names no path).
std::string UrlPath(std::string_view url);

} // namespace ks
