// Owners of COM resources: an interface pointer, a VARIANT, a BSTR and the thread's apartment.
// Each is owned the moment a call hands it out, so that an early return releases it, and the
// apartment is left only after everything declared after it has been released.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string_view>
#include <utility>

namespace darvane {

template <typename Interface>
class com_ptr {
public:
    com_ptr() = default;
    com_ptr(const com_ptr&) = delete;
    com_ptr& operator=(const com_ptr&) = delete;
    com_ptr(com_ptr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    com_ptr& operator=(com_ptr&& other) noexcept
    {
        if (this != &other) {
            reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ~com_ptr() { reset(); }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For a call that hands out a new interface: releases the one held first.
    Interface** put()
    {
        reset();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset()
    {
        if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
    }

private:
    Interface* pointer_ = nullptr;
};

// A VARIANT that is cleared when it goes (which also frees a BSTR or interface inside it).
class unique_variant {
public:
    unique_variant() { VariantInit(&value_); }
    unique_variant(const unique_variant&) = delete;
    unique_variant& operator=(const unique_variant&) = delete;
    ~unique_variant() { VariantClear(&value_); }

    // A VT_I4 number.
    explicit unique_variant(LONG number);
    // A BSTR copy of the text; empty (VT_EMPTY) when it cannot be allocated.
    explicit unique_variant(std::wstring_view text);

    VARIANT* get() { return &value_; }
    VARIANT& operator*() { return value_; }

private:
    VARIANT value_;
};

class unique_bstr {
public:
    explicit unique_bstr(std::wstring_view text);
    unique_bstr(const unique_bstr&) = delete;
    unique_bstr& operator=(const unique_bstr&) = delete;
    ~unique_bstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }

private:
    BSTR text_ = nullptr;
};

// COM on this thread for the owner's lifetime; left on destruction only when entering succeeded.
class com_apartment {
public:
    // Takes the result of CoInitializeEx (or of an attempt that was not made).
    explicit com_apartment(HRESULT entered) : result_(entered) {}
    com_apartment(const com_apartment&) = delete;
    com_apartment& operator=(const com_apartment&) = delete;
    ~com_apartment()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace darvane
