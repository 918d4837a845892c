#include "main/com_win32.h"

namespace darvane {

unique_bstr::unique_bstr(std::wstring_view text)
    : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
{
}

unique_variant::unique_variant(LONG number) : unique_variant()
{
    value_.vt = VT_I4;
    value_.lVal = number;
}

unique_variant::unique_variant(std::wstring_view text) : unique_variant()
{
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (copy != nullptr) {
        value_.vt = VT_BSTR;
        value_.bstrVal = copy;
    }
}

}  // namespace darvane
