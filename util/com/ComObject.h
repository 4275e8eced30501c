// A holder of one COM interface pointer, empty when the pointer is null.
// Storing into it releases what it held; copying it takes a new reference.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <cstdint>
#include <string>

namespace ks {

class ComObject {
public:
    ComObject() = default;
    // Takes a new reference to p (AddRef) unless adopt is true.
    explicit ComObject(IUnknown* p, bool adopt = false);
    ComObject(const ComObject& other);
    ComObject(ComObject&& other) noexcept;
    ComObject& operator=(const ComObject& other);
    ComObject& operator=(ComObject&& other) noexcept;
    ~ComObject();

    IUnknown* Get() const { return p_; }
    bool Empty() const { return p_ == nullptr; }
    // The raw interface pointer as a number (0 when empty).
    std::uintptr_t RawPointer() const { return reinterpret_cast<std::uintptr_t>(p_); }

    // Releases what the holder held and adopts p (no AddRef).
    void Attach(IUnknown* p);
    // Gives up the pointer without a Release; the holder is empty afterwards.
    IUnknown* Detach() { IUnknown* p = p_; p_ = nullptr; return p; }
    // Releases what the holder held; the holder is empty afterwards.
    void Clear() { Attach(nullptr); }

    // The object held by a VARIANT (VT_DISPATCH or VT_UNKNOWN, by value or by reference);
    // empty for any other value.
    static ComObject FromVariant(const VARIANT& v);

private:
    IUnknown* p_ = nullptr;
};

// A VARIANT that clears itself.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    // A BSTR of the UTF-16 text, or of the ANSI text converted.
    explicit Variant(const std::wstring& text);
    explicit Variant(const std::string& ansiText);
    explicit Variant(const char* ansiText) : Variant(std::string(ansiText ? ansiText : "")) {}
    // VT_I4 and VT_BOOL values.
    explicit Variant(std::int32_t value);
    explicit Variant(bool value);
    ~Variant() { VariantClear(&v_); }
    Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* operator&() { return &v_; }
    const VARIANT& Get() const { return v_; }
    VARIANT& Get() { return v_; }
    void Clear() { VariantClear(&v_); }

private:
    VARIANT v_;
};

} // namespace ks
