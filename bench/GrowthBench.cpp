// How the cost of splitting and replacing in long texts and of parsing a settings store grows
// with the input: each is run at four sizes, each four times the one before, and the ratio of the
// times between neighbouring sizes is printed (4.0 is linear cost, 16.0 quadratic).
#include "gui/foundation/IniStore.h"
#include "util/text/GbkText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

double Seconds()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// The shortest of a few runs of the work, in milliseconds.
double BestOf(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Seconds();
        work();
        best = std::min(best, (Seconds() - t0) * 1000.0);
    }
    return best;
}

// Runs the work made for each size and prints its times and the ratios between neighbouring sizes.
void Report(const char* name, const char* unit, const std::vector<std::size_t>& sizes,
            const std::function<std::function<void()>(std::size_t)>& make)
{
    std::printf("%s\n", name);
    double previous = 0;
    for (std::size_t n : sizes) {
        const std::function<void()> work = make(n);
        const double ms = BestOf(3, work);
        if (previous > 0)
            std::printf("  %8zu %-10s %10.2f ms   x%.2f of the size before\n", n, unit, ms, ms / previous);
        else
            std::printf("  %8zu %-10s %10.2f ms\n", n, unit, ms);
        previous = ms;
    }
}

// Texts of n six-byte units, each with one comma as a separator and one comma as the second byte
// of a double-byte character.
std::string CommaText(std::size_t n)
{
    std::string text;
    text.reserve(n * 6);
    for (std::size_t i = 0; i < n; ++i) text += "ab\xB0,c,";
    return text;
}

// A store's text form with n keys in 16 sections.
std::vector<std::uint8_t> StoreText(std::size_t n)
{
    std::string text;
    for (std::size_t s = 0; s < 16; ++s) {
        text += "[section" + std::to_string(s) + "]\r\n";
        for (std::size_t k = s; k < n; k += 16) text += "key" + std::to_string(k) + "=value " + std::to_string(k) + "\r\n";
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

int main()
{
    const std::vector<std::size_t> textSizes = {8000, 32000, 128000, 512000};
    Report("SplitAt", "separators", textSizes, [](std::size_t n) {
        return [text = CommaText(n)] {
            const std::size_t parts = ks::SplitAt(text, ",").size();
            if (parts == 0) std::printf("no parts\n");
        };
    });
    Report("ReplaceAll", "matches", textSizes, [](std::size_t n) {
        return [text = CommaText(n)] {
            const std::size_t size = ks::ReplaceAll(text, ",", ";").size();
            if (size != text.size()) std::printf("wrong size\n");
        };
    });
    Report("IniStore::Parse", "keys", {1000, 4000, 16000, 64000}, [](std::size_t n) {
        return [bytes = StoreText(n)] {
            ks::IniStore store;
            if (!store.Parse(bytes)) std::printf("not parsed\n");
        };
    });
    return 0;
}
