#pragma once
// Test helpers of the frame and backup tests: a document made to look edited by the user, and
// the main frames of the headless screen.
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"

#include <vector>

namespace apptest
{
// The document, titled, with changes in its library document and the framework's flag set;
// null stays null.
inline epDoc* MarkEdited(epDoc* doc, const char16_t* title)
{
    if (!doc) return nullptr;
    doc->SetTitle(title);
    doc->GetDocument()->NotifyDocumentChange(0);
    doc->SetModifiedFlag(TRUE);
    return doc;
}

// The windows of the main frame's class, in the screen's order.
inline std::vector<HWND> MainFrames()
{
    std::vector<HWND> out;
    for (HWND h = ::FindWindowExW(nullptr, nullptr, kMainFrameClass, nullptr); h;
         h = ::FindWindowExW(nullptr, h, kMainFrameClass, nullptr))
        out.push_back(h);
    return out;
}
} // namespace apptest
