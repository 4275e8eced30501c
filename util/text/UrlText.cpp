/*
 * Splits a URL into its host, port and path. FindAuthority finds the span after an optional http
 * or https prefix, up to the first "/", "?" or "#". UrlHost and UrlPort read that span, and
 * UrlPath takes what follows it.
 */
#include "util/text/UrlText.h"

#include "util/text/GbkText.h"

namespace ks {

namespace {

// Offsets of the part between the scheme and the path.
struct Authority {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Set only for the https prefix; UrlPort reads it to choose the default port.
    bool secure = false;
};

Authority FindAuthority(std::string_view url)
{
    Authority a;
    if (TextAt(url, 0, "https://", true)) {
        a.begin = 8;
        a.secure = true;
    } else if (TextAt(url, 0, "http://", true)) {
        a.begin = 7;
    }
    a.end = url.find_first_of("/?#", a.begin);
    if (a.end == std::string_view::npos) a.end = url.size();
    return a;
}

std::string LastLabels(const std::string& host, std::size_t keep)
{
    std::vector<std::string> labels = SplitAt(host, ".");
    if (labels.size() <= keep) return host;
    // Keeps the trailing keep labels: "a.b.example.com" with keep 2 gives "example.com".
    labels.erase(labels.begin(), labels.end() - static_cast<std::ptrdiff_t>(keep));
    return JoinTexts(labels, ".");
}

} // namespace

std::string UrlHost(std::string_view url, bool lastTwoLabels, bool keepPort, std::optional<int> labelCount)
{
    const Authority a = FindAuthority(url);
    std::string host = LowerAscii(url.substr(a.begin, a.end - a.begin));
    if (labelCount) {
        // A count of 1 keeps 2 labels with lastTwoLabels and 3 without; a negative result is
        // clamped to 0.
        const int keep = *labelCount + (lastTwoLabels ? 1 : 2);
        host = LastLabels(host, keep > 0 ? static_cast<std::size_t>(keep) : 0);
    } else if (lastTwoLabels) {
        host = LastLabels(host, 2);
    }
    // The port is cut off after the labels are trimmed, so until then the last label still carries
    // ":8080".
    if (!keepPort) host = host.substr(0, host.find(':'));
    return host;
}

int UrlPort(std::string_view url)
{
    const std::string host = UrlHost(url, false, true);
    const std::size_t colon = host.rfind(':');
    // With no colon, or nothing after the colon, the scheme's default port is returned.
    if (colon == std::string::npos || colon + 1 == host.size()) return FindAuthority(url).secure ? 443 : 80;
    long port = 0;
    for (std::size_t i = colon + 1; i < host.size(); ++i) {
        if (host[i] < '0' || host[i] > '9') return 0;
        port = port * 10 + (host[i] - '0');
        // Checked after each digit so the value never exceeds 65535: ":99999" gives 0.
        if (port > 65535) return 0;
    }
    return static_cast<int>(port);
}

std::string UrlPath(std::string_view url)
{
    const std::string_view rest = url.substr(FindAuthority(url).end);
    if (rest.empty()) return "/";
    std::string path;
    if (rest[0] != '/') path = "/";
    path.append(rest);
    return path;
}

} // namespace ks
