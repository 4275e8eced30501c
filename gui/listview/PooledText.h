// PooledText: a short text that many owners share with the same value (a font's face name), kept
// once in a pool for the life of the process and held by pointer. The pool only grows, by one
// entry for each distinct text ever stored, so it suits the few names a program uses.
#pragma once
#include <string>

#include "gui/foundation/FontRecord.h"

namespace ks {

// The pooled copy of text; stays valid for the life of the process.
const std::string& PoolText(const std::string& text);
// The pooled copy of font; likewise.
const FontSpec& PoolFont(const FontSpec& font);

class PooledText {
public:
    PooledText() = default;
    PooledText& operator=(const std::string& text)
    {
        text_ = text.empty() ? nullptr : &PoolText(text);
        return *this;
    }

    const std::string& get() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return get(); }
    bool empty() const { return !text_; }
    const char* c_str() const { return get().c_str(); }
    std::size_t size() const { return get().size(); }

    friend bool operator==(const PooledText& a, const std::string& b) { return a.get() == b; }
    friend bool operator==(const PooledText& a, const char* b) { return a.get() == b; }

private:
    static const std::string& Empty();

    const std::string* text_ = nullptr;
};

} // namespace ks
