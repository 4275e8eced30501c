// SparseValue<T>: a value that most owners leave empty, held out of line only while it is not
// empty; one pointer wide. An empty value reads as a default T. Used for the texts and images of
// list cells and items, so that a row that never sets them pays a pointer for each.
#pragma once
#include <memory>
#include <utility>

namespace ks {

template <class T>
class SparseValue {
public:
    SparseValue() = default;
    SparseValue(const SparseValue& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    SparseValue& operator=(const SparseValue& other)
    {
        if (this != &other) Set(other.get());
        return *this;
    }
    SparseValue(SparseValue&&) noexcept = default;
    SparseValue& operator=(SparseValue&&) noexcept = default;

    // Stores value (an empty one frees the block).
    SparseValue& operator=(T value)
    {
        Set(std::move(value));
        return *this;
    }

    const T& get() const { return value_ ? *value_ : Empty(); }
    operator const T&() const { return get(); }
    bool empty() const { return !value_; }
    auto size() const { return get().size(); }
    auto data() const { return get().data(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    // The value for changing in place; an empty value gets its block first.
    T& Edit()
    {
        if (!value_) value_ = std::make_unique<T>();
        return *value_;
    }

    friend bool operator==(const SparseValue& a, const T& b) { return a.get() == b; }

private:
    static const T& Empty()
    {
        static const T empty{};
        return empty;
    }
    void Set(T value)
    {
        if (value.empty())
            value_.reset();
        else if (value_)
            *value_ = std::move(value);
        else
            value_ = std::make_unique<T>(std::move(value));
    }

    std::unique_ptr<T> value_;
};

} // namespace ks
