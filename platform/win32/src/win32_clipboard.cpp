// Registered clipboard formats. The table lives for the whole process, as the system's atom
// table does; formats are never unregistered.
#include "winclipfmt.h"
#include "winerror.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <mutex>
#include <string>
#include <vector>

namespace win32_clipboard
{
constexpr UINT kFirstFormat = 0xC000;
constexpr UINT kLastFormat = 0xFFFF;

std::mutex g_lock;
// Index i holds format kFirstFormat + i.
std::vector<std::u16string>& Names()
{
    static std::vector<std::u16string> names;
    return names;
}
} // namespace win32_clipboard

UINT WINAPI RegisterClipboardFormatW(LPCWSTR formatName)
{
    using namespace win32_clipboard;
    if (!formatName || !formatName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string name(formatName);
    std::lock_guard<std::mutex> hold(g_lock);
    std::vector<std::u16string>& names = Names();
    for (size_t i = 0; i < names.size(); i++)
    {
        UErrorCode status = U_ZERO_ERROR;
        if (u_strCaseCompare(names[i].data(), (int32_t)names[i].size(), name.data(), (int32_t)name.size(),
                             U_FOLD_CASE_DEFAULT, &status) == 0 &&
            U_SUCCESS(status))
            return kFirstFormat + (UINT)i;
    }
    if (kFirstFormat + names.size() > kLastFormat)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.push_back(std::move(name));
    return kFirstFormat + (UINT)(names.size() - 1);
}
