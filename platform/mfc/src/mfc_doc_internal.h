#pragma once
// Shared by the frame, document and view sources.
#include <afxwin.h>

namespace mfc_internal
{

// A string resource up to its first '\n' (a frame's title).
CString FirstPart(UINT id);
// How many frames show the document's views.
int FrameCount(CDocument* doc);
// The file name of a Windows or Linux path.
CString FileNameOf(const CString& path);
// The window class of a frame made from resource `id` (its icon, when the module has one).
LPCWSTR FrameClass(UINT id);

// A POSITION over a vector: the 1-based index of the next element, null after the last.
template <typename T> POSITION FirstPosition(const std::vector<T>& items)
{
    return items.empty() ? nullptr : reinterpret_cast<POSITION>((UINT_PTR)1);
}
template <typename T> T NextAt(const std::vector<T>& items, POSITION& pos)
{
    size_t i = (size_t)reinterpret_cast<UINT_PTR>(pos) - 1;
    if (!pos || i >= items.size())
    {
        pos = nullptr;
        return T{};
    }
    pos = i + 1 < items.size() ? reinterpret_cast<POSITION>((UINT_PTR)(i + 2)) : nullptr;
    return items[i];
}

} // namespace mfc_internal
