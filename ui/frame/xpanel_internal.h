#pragma once
// Helpers shared by the panel sources: the clip test, the toolbar-button test, and the texts and
// images of a command description, read in one place.
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace xpanel
{
// Whether r and clip share no pixel (no clip: they always meet).
inline BOOL Misses(const RECT& r, const RECT* clip)
{
    if (!clip) return FALSE;
    CRect both;
    return !both.IntersectRect(r, *clip);
}

// The object as a toolbar button (by its class identity); null for anything else.
inline xToolbarButton* AsToolbarButton(zObject* obj)
{
    return obj && obj->isKindOf(xToolbarButton::ID()) ? static_cast<xToolbarButton*>(obj) : nullptr;
}
// The command id, the caption, the short caption and an image id (-1 for none) of a
// description; null texts without one.
UINT InfoCommand(const xBtnInfo* info);
const WCHAR* InfoCaption(const xBtnInfo* info);
const WCHAR* InfoShortCaption(const xBtnInfo* info);
int InfoImage(const xBtnInfo* info, BOOL large);
// Draws image `index` of the image set of `imageId` in rect for the button state.
void DrawCommandImage(CDC* dc, int imageId, int index, const zRect& rect, UINT state);
// The regular interface font (the system's GUI font before the fonts are made).
HGDIOBJ InterfaceFont();

// The paint passes of DoPaint's flags.
constexpr DWORD kBackPass = 0x10000000;
constexpr DWORD kForePass = 0x20000000;
// Whether a rectangle covers no pixel (zRect::IsRectEmpty asks only for a null rectangle).
inline BOOL Flat(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}
// A visual-manager metric (already scaled).
inline int Metric(int id)
{
    return xVisualManager::GetInstance()->GetMetrics(id, 0);
}
} // namespace xpanel
