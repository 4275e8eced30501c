/*
 * Reference counting for ComObject and the typed constructors of Variant. Each stored pointer
 * either gets a new reference or adopts one that is already counted, and replacing or destroying
 * it releases the old pointer once.
 */
#include "util/com/ComObject.h"

#include "util/WideText.h"

#include <utility>

namespace ks {

ComObject::ComObject(IUnknown* p, bool adopt) : p_(p)
{
    if (p_ && !adopt) p_->AddRef();
}

ComObject::ComObject(const ComObject& other) : p_(other.p_)
{
    if (p_) p_->AddRef();
}

ComObject::ComObject(ComObject&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}

ComObject& ComObject::operator=(const ComObject& other)
{
    // AddRef comes before Attach releases the old pointer, so assigning an object to itself never
    // drops its count to zero in between.
    if (other.p_) other.p_->AddRef();
    Attach(other.p_);
    return *this;
}

ComObject& ComObject::operator=(ComObject&& other) noexcept
{
    if (this != &other) Attach(std::exchange(other.p_, nullptr));
    return *this;
}

ComObject::~ComObject()
{
    if (p_) p_->Release();
}

void ComObject::Attach(IUnknown* p)
{
    IUnknown* old = std::exchange(p_, p);
    if (old) old->Release();
}

ComObject ComObject::FromVariant(const VARIANT& v)
{
    switch (V_VT(&v)) {
    // The VARIANT keeps its own reference, so each object case adds one; a null pointer gives an
    // empty holder.
    case VT_DISPATCH: return ComObject(V_DISPATCH(&v));
    case VT_UNKNOWN: return ComObject(V_UNKNOWN(&v));
    case VT_DISPATCH | VT_BYREF: return V_DISPATCHREF(&v) ? ComObject(*V_DISPATCHREF(&v)) : ComObject();
    case VT_UNKNOWN | VT_BYREF: return V_UNKNOWNREF(&v) ? ComObject(*V_UNKNOWNREF(&v)) : ComObject();
    // A reference to a VARIANT is followed to the VARIANT it points at.
    case VT_VARIANT | VT_BYREF: return V_VARIANTREF(&v) ? FromVariant(*V_VARIANTREF(&v)) : ComObject();
    default: return ComObject();
    }
}

Variant::Variant(const std::wstring& text)
{
    VariantInit(&v_);
    V_VT(&v_) = VT_BSTR;
    // The explicit length keeps any embedded zeros of a UTF-16 text.
    V_BSTR(&v_) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The ANSI text goes through AnsiToWide, so it ends at its first zero byte.
Variant::Variant(const std::string& ansiText) : Variant(AnsiToWide(ansiText)) {}

Variant::Variant(std::int32_t value)
{
    VariantInit(&v_);
    V_VT(&v_) = VT_I4;
    V_I4(&v_) = value;
}

Variant::Variant(bool value)
{
    VariantInit(&v_);
    V_VT(&v_) = VT_BOOL;
    V_BOOL(&v_) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace ks
