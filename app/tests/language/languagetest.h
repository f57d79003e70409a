#pragma once
// What the language tests share: a language's name for their messages, and an empty dialog of a
// template's font, whose units map the template's rectangles to pixels.
#include <windows.h>

#include "app/shell/eplanguage.h"
#include "platform/user/include/windlg.h"

namespace langtest
{
inline const char* LanguageName(enmLG language)
{
    return language == enmLG_Chinese ? "Chinese" : language == enmLG_Korean ? "Korean" : "English";
}

// Null when it cannot be made; the caller destroys it.
inline HWND ProbeDialogOf(const PLATFORM_DLGTEMPLATE& t)
{
    const PLATFORM_DLGTEMPLATE probe{u"", WS_POPUP, 0, 0, 0, 10, 10, t.fontFace, t.pointSize, nullptr, 0};
    return CreateDialogIndirectParamW(nullptr, &probe, nullptr, nullptr, 0);
}
} // namespace langtest
