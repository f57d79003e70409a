// Random bytes through the UTF-8 and UTF-16 conversions, replacing and strict, held to ICU's
// converter (one character at a time): the same units and bytes, a strict conversion that fails
// exactly when ICU stops, the same result with room to spare and with exactly the room needed, and
// the size query agreeing with both. The bytes are read as UTF-8 and, in pairs, as UTF-16.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include <unicode/ucnv.h>

namespace
{
const size_t kLongest = 1 << 16;

void Check(bool holds)
{
    if (!holds) std::abort();
}

UConverter* Icu(bool stop)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("UTF-8", &err);
    Check(U_SUCCESS(err));
    if (stop)
    {
        ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    }
    return c;
}

// ICU's units for the bytes; false when a strict converter stopped.
bool IcuWide(const char* s, size_t n, bool stop, std::u16string& out)
{
    UConverter* c = Icu(stop);
    UErrorCode err = U_ZERO_ERROR;
    out.assign(2 * n + 4, u'\0');
    int32_t len = ucnv_toUChars(c, out.data(), int32_t(out.size()), s, int32_t(n), &err);
    ucnv_close(c);
    out.resize(U_SUCCESS(err) ? size_t(len) : 0);
    return U_SUCCESS(err);
}

bool IcuNarrow(const char16_t* s, size_t n, bool stop, std::string& out)
{
    UConverter* c = Icu(stop);
    UErrorCode err = U_ZERO_ERROR;
    out.assign(3 * n + 4, '\0');
    int32_t len = ucnv_fromUChars(c, out.data(), int32_t(out.size()), s, int32_t(n), &err);
    ucnv_close(c);
    out.resize(U_SUCCESS(err) ? size_t(len) : 0);
    return U_SUCCESS(err);
}

void CheckToWide(const char* s, size_t n, DWORD flags)
{
    std::u16string expected;
    bool ok = IcuWide(s, n, flags != 0, expected);
    int query = MultiByteToWideChar(CP_UTF8, flags, s, int(n), nullptr, 0);
    std::u16string roomy(n + 64, u'#');
    int got = MultiByteToWideChar(CP_UTF8, flags, s, int(n), roomy.data(), int(roomy.size()));
    if (!ok || expected.empty())
    {
        Check(query == 0 && got == 0);
        return;
    }
    Check(query == int(expected.size()) && got == query);
    Check(roomy.compare(0, expected.size(), expected) == 0);
    std::u16string exact(expected.size() + 1, u'#');
    Check(MultiByteToWideChar(CP_UTF8, flags, s, int(n), exact.data(), query) == query);
    Check(exact.compare(0, expected.size(), expected) == 0 && exact.back() == u'#');
}

void CheckToUtf8(const char16_t* s, size_t n, DWORD flags)
{
    std::string expected;
    bool ok = IcuNarrow(s, n, flags != 0, expected);
    int query = WideCharToMultiByte(CP_UTF8, flags, s, int(n), nullptr, 0, nullptr, nullptr);
    std::string roomy(3 * n + 64, '#');
    int got = WideCharToMultiByte(CP_UTF8, flags, s, int(n), roomy.data(), int(roomy.size()), nullptr, nullptr);
    if (!ok || expected.empty())
    {
        Check(query == 0 && got == 0);
        return;
    }
    Check(query == int(expected.size()) && got == query);
    Check(roomy.compare(0, expected.size(), expected) == 0);
    std::string exact(expected.size() + 1, '#');
    Check(WideCharToMultiByte(CP_UTF8, flags, s, int(n), exact.data(), query, nullptr, nullptr) == query);
    Check(exact.compare(0, expected.size(), expected) == 0 && exact.back() == '#');
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > kLongest) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    CheckToWide(bytes, size, 0);
    CheckToWide(bytes, size, MB_ERR_INVALID_CHARS);
    std::u16string units(size / 2, u'\0');
    for (size_t k = 0; k < units.size(); ++k)
        units[k] = char16_t(data[2 * k] | data[2 * k + 1] << 8);
    if (units.empty()) return 0;
    CheckToUtf8(units.data(), units.size(), 0);
    CheckToUtf8(units.data(), units.size(), WC_ERR_INVALID_CHARS);
    return 0;
}
