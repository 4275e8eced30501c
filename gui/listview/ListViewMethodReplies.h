// What the list view's numbered methods hand back that is not one 32-bit value: the last text,
// byte set and record each stays with the list until the next answer of its kind, and the caller
// gets its address (a text zero-terminated; a byte set as the kept byte set object).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace ks {

class ListViewMethodReplies {
public:
    std::int32_t Keep(std::string text)
    {
        text_ = std::move(text);
        return Address(text_.c_str());
    }
    std::int32_t Keep(std::vector<std::uint8_t> bytes)
    {
        bytes_ = std::move(bytes);
        return Address(&bytes_);
    }
    template <class T> std::int32_t Keep(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "a record handed back is plain data");
        record_.assign(sizeof(T), 0);
        std::memcpy(record_.data(), &value, sizeof(T));
        return Address(record_.data());
    }

private:
    static std::int32_t Address(const void* p)
    {
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p));
    }
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> record_;
};

} // namespace ks
