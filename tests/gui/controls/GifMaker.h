// Animated GIF bytes made in the test: frames of one colour each, with or without a delay.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace gifmaker {

struct Frame {
    std::uint32_t rgb = 0;                 // 0xRRGGBB of the whole frame
    std::optional<std::uint16_t> delay;    // hundredths of a second; none: no control block
};

// Codes written least significant bit first into data sub-blocks.
class BitWriter {
public:
    void Put(unsigned code, int width)
    {
        for (int i = 0; i < width; ++i) {
            if (((code >> i) & 1u) != 0) current_ |= static_cast<std::uint8_t>(1u << bits_);
            if (++bits_ == 8) Flush();
        }
    }
    std::vector<std::uint8_t> Finish()
    {
        if (bits_ > 0) Flush();
        return bytes_;
    }

private:
    void Flush()
    {
        bytes_.push_back(current_);
        current_ = 0;
        bits_ = 0;
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int bits_ = 0;
};

// A width x height animation, looping for ever. Each frame uses colour index 1 of its own
// two-colour table; the picture data is written with a clear code before every two pixels, so
// the codes stay 3 bits wide.
inline std::vector<std::uint8_t> MakeGif(const std::vector<Frame>& frames, int width = 4, int height = 4)
{
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    out.insert(out.end(), {0x00, 0x00, 0x00});  // no global colour table
    // loop for ever
    const std::uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00};
    out.insert(out.end(), std::begin(loop), std::end(loop));
    for (const Frame& f : frames) {
        if (f.delay) {
            out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00});
            word(*f.delay);
            out.insert(out.end(), {0x00, 0x00});
        }
        out.push_back(0x2C);
        word(0);
        word(0);
        word(width);
        word(height);
        out.push_back(0x80);  // local colour table of 2 entries
        out.insert(out.end(), {0, 0, 0});
        out.insert(out.end(), {static_cast<std::uint8_t>(f.rgb >> 16), static_cast<std::uint8_t>(f.rgb >> 8),
                               static_cast<std::uint8_t>(f.rgb)});
        out.push_back(0x02);  // minimum code size
        BitWriter bits;
        const int pixels = width * height;
        for (int i = 0; i < pixels; ++i) {
            if (i % 2 == 0) bits.Put(4, 3);  // clear
            bits.Put(1, 3);
        }
        bits.Put(5, 3);  // end
        const std::vector<std::uint8_t> data = bits.Finish();
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.push_back(0x00);
    }
    out.push_back(0x3B);
    return out;
}

} // namespace gifmaker
