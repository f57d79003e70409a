// The colour picker button: its options, the panel it opens and the panel's answers.
#include "ui/frame/xtoolbarcolorbutton.h"

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xtoolbarpanel.h"

#include <gdiplus.h>

namespace
{
constexpr WORD kIdsColourButtonOther = 2508;
constexpr DWORD kColourButtonArrowPressed = 0x8000;
constexpr DWORD kColourButtonChangeFlags = 3;

// An option that is off yields an empty text without loading the id, so a stale or zero id does no
// harm.
zwstr ColourButtonText(BOOL on, WORD id)
{
    const WCHAR* text = on ? esHelper::LoadAppString(id) : nullptr;
    return text ? zwstr(text) : zwstr();
}
} // namespace

// A click on the arrow part builds a colour panel from the current value and options; a click on
// the face applies the current value again. The panel's answers come back through OnColorSel,
// OnFavorite and OnFinishPopup. Each path stores the new colour in m_pValue first, then records
// the change, then posts the command, so the handler finds the value ready when it runs.
ZOBJECT_IDENTITY(xToolbarColorButton, xToolbarPopupButton)

xToolbarColorButton::xToolbarColorButton() = default;

// A new button offers just the "other" entry; the automatic, none and effect entries stay off
// until their Enable method is called.
xToolbarColorButton::xToolbarColorButton(xBtnInfo* info, DWORD style)
    : xToolbarPopupButton(info, style), m_nOptions(kOptionOther), m_nOtherTextID(kIdsColourButtonOther)
{
}

void xToolbarColorButton::EnableAutoButton(BOOL on, UINT textId)
{
    SetOption(kOptionAuto, on);
    m_nAutoTextID = on ? (WORD)textId : 0;
}

void xToolbarColorButton::EnableNoneButton(BOOL on, UINT textId)
{
    SetOption(kOptionNone, on);
    m_nNoneTextID = on ? (WORD)textId : 0;
}

void xToolbarColorButton::EnableOtherButton(UINT textId, BOOL, BOOL on)
{
    SetOption(kOptionOther, on);
    // Switching off keeps the old text id, unlike the other entries, which reset theirs to 0. It
    // is not loaded while the option is off.
    if (on) m_nOtherTextID = (WORD)textId;
}

void xToolbarColorButton::EnableOtherEffect(UINT textId, BOOL on)
{
    SetOption(kOptionEffect, on);
    m_nEffectTextID = on ? (WORD)textId : 0;
}

void xToolbarColorButton::PostButtonCommand(CWnd* wnd)
{
    // Posting means the handler runs after the current call has returned, so callers must have
    // stored and recorded the value by then. A command id of 0 posts nothing.
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd()) || !m_pInfo || !m_pInfo->m_nID) return;
    ::PostMessageW(wnd->GetSafeHwnd(), WM_COMMAND, m_pInfo->m_nID, 0);
}

void xToolbarColorButton::RecordChange(DWORD flags)
{
    // The cast yields null both for a missing value and for a value of another kind, and either is
    // skipped.
    if (auto* ex = dynamic_cast<xBtnValueEx*>(m_pValue)) ex->OnPostCommand(flags);
}

xBasePopupPanel* xToolbarColorButton::GetPopupPanel(xToolbarPanel* toolbar)
{
    CWnd* site = toolbar ? toolbar->GetDockSite() : nullptr;
    if (!site || !m_pValue) return nullptr;

    zArray<DWORD> documentColors;
    xMDIFrameWnd* frame = nullptr;
    // Climbs through nested frames to the nearest xMDIFrameWnd. GetParentFrame begins above the
    // site, so the site itself is tried separately afterwards.
    for (CFrameWnd* f = site->GetParentFrame(); f && !frame; f = f->GetParentFrame())
        frame = dynamic_cast<xMDIFrameWnd*>(f);
    if (!frame) frame = dynamic_cast<xMDIFrameWnd*>(site);
    if (frame && ::IsWindow(frame->GetSafeHwnd()))
        frame->SendMessage(xGetDocumentColorsMessage(), m_pInfo ? m_pInfo->m_nID : 0, (LPARAM)&documentColors);

    auto* panel = new xColorPanel(m_pInfo, m_pValue->GetValue(), m_nOptions,
                                  ColourButtonText(IsAutoButton(), m_nAutoTextID),
                                  ColourButtonText(IsNoneButton(), m_nNoneTextID),
                                  ColourButtonText(IsOtherButton(), m_nOtherTextID),
                                  ColourButtonText(IsOtherEffect(), m_nEffectTextID), documentColors, m_pFavorites);
    if (!m_commands.empty())
    {
        // A separator (style bit 0x1, no description) divides the colour area from the extra
        // commands, and is added only when there are some.
        panel->AddTail(new xToolbarButton(nullptr, 0x1, 0, 0));
        for (UINT id : m_commands) panel->AddButton(id, 0x80, 0, 0);
    }
    panel->Initialize(frame);
    // Remembered so that OnButtonClicked can delete the panel if the popup does not open.
    m_pOpening = panel;
    return panel;
}

BOOL xToolbarColorButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (m_dwFlags & kColourButtonArrowPressed)
    {
        if (m_pFavorites) m_pFavorites->EnableTransparent(IsTransparentEnabled());
        // The panel built below is the popup's once its window is up; otherwise it is ours.
        struct Opening
        {
            xToolbarColorButton* self;
            ~Opening() { self->m_pOpening = nullptr; }
        } opening{this};
        // Clears a pointer left by an earlier GetPopupPanel call, so the cleanup below concerns
        // only a panel built during this click. The guard resets it again on every way out.
        m_pOpening = nullptr;
        const BOOL opened = xToolbarPopupButton::OnButtonClicked(panel);
        // A panel that already has a dock site belongs to the popup window and must not be deleted
        // here, even when opening failed.
        if (!opened && m_pOpening && !m_pOpening->GetDockSite()) delete m_pOpening;
        return opened;
    }
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!m_pValue || !owner) return FALSE;
    // The face does not change the value; it records and posts the current one again, and FALSE
    // keeps the button from staying pressed.
    RecordChange(kColourButtonChangeFlags);
    PostButtonCommand(owner);
    return FALSE;
}

BOOL xToolbarColorButton::OnFavorite(CWnd* wnd, int index)
{
    // ApplyFavorite stands last because it works on the value itself: with no window, favourites
    // or value, nothing is changed, recorded or posted.
    if (!wnd || !m_pFavorites || !m_pValue || !m_pFavorites->ApplyFavorite(m_pValue, index)) return FALSE;
    RecordChange(kColourButtonChangeFlags);
    PostButtonCommand(wnd);
    return TRUE;
}

void xToolbarColorButton::OnColorSel(CWnd* wnd, DWORD colour)
{
    if (!m_pValue) return;
    // Without transparency a picked colour is made fully opaque. Colour 0 is exempt, so that popup
    // result 7 can store it unchanged.
    if (!IsTransparentEnabled() && colour != 0) colour = esColorSet::MakeEpColorForAlpha(colour, 255);
    m_pValue->SetValue(colour);
    // Without a window the value is still stored, but no change is recorded and no command posted.
    if (!wnd) return;
    RecordChange(kColourButtonChangeFlags);
    PostButtonCommand(wnd);
}

void xToolbarColorButton::OnFinishPopup(CWnd* wnd, int result)
{
    switch (result)
    {
    case 7:
        OnColorSel(wnd, 0);
        break;
    case 8:
    {
        if (!m_pValue) return;
        xColorDialog dialog(wnd, m_pValue->GetValue(), IsTransparentEnabled(), 1);
        // Cancelling leaves the value, the change record and the command queue untouched.
        if (dialog.DoModal() != IDOK) return;
        m_pValue->SetValue(dialog.GetSelColor());
        // The dialog reports its own change flags, which is why this case does not go through
        // OnColorSel and its fixed flags.
        RecordChange(dialog.GetSelInfo());
        PostButtonCommand(wnd);
        break;
    }
    default:
        // Larger results are command ids, such as those of the extra buttons, and are posted as
        // they are: 51 is posted, 50 does nothing. The colour value is not involved.
        if (result > 50 && wnd && ::IsWindow(wnd->GetSafeHwnd()))
            ::PostMessageW(wnd->GetSafeHwnd(), WM_COMMAND, (WPARAM)result, 0);
        break;
    }
}

UINT xToolbarColorButton::OnUpdateCmdUI(CWnd* target)
{
    UINT answer = xToolbarPopupButton::OnUpdateCmdUI(target);
    const DWORD current = m_pValue ? m_pValue->GetValue() : 0;
    // The base pass runs first, so a value changed by the update handler is noticed at once. If
    // the colour went from 0 to 5, an answer of 2 (enabled) becomes 3 (repaint too); the next pass
    // finds both equal and adds nothing.
    if (current != m_dwShownColor)
    {
        m_dwShownColor = current;
        answer |= 1;
    }
    return answer;
}

void xToolbarColorButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    xToolbarPopupButton::DrawButton(dc, clip, state);
    if (!dc || !m_pInfo) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect r = GetImageRect();
    const BOOL enabled = !(m_dwFlags & 0x4);
    if (!(m_dwFlags & 0x2))
    {
        const BOOL image = m_pInfo->GetImageID(FALSE) >= 0;
        const int one = zPixel(1);
        // The swatch becomes a strip along the bottom of the image. Unscaled, a 16 x 16 image at
        // 0,0 gives rows 12 to 16, then columns -1 to 17 and rows 13 to 17 after the two steps
        // below. Without an image the whole area is the swatch.
        if (image) r.top = r.bottom - zPixel(4);
        r.InflateRect(one, 0);
        r.OffsetRect(0, one);
        if (image)
        {
            zRect frame = r;
            frame.InflateRect(one, one);
            const COLORREF edge = vm->GetColor(13);
            dc->Draw3dRect(&frame, edge, edge);
        }
        if (enabled)
        {
            RECT swatch = r;
            OnDrawColor(dc, &swatch);
        }
        else
            dc->FillSolidRect(&r, vm->GetColor(7));
        return;
    }
    static const int inset = zPixel(3);
    r.DeflateRect(inset, inset);
    // With an image only the lowest quarter shows the colour: a 32 px high area inset by 3 leaves
    // 26, and 26 / 4 gives a strip of 6.
    if (m_pInfo->GetImageID(TRUE) >= 0) r.top = r.bottom - r.Height() / 4;
    if (enabled)
    {
        // OnDrawColor takes a writable rectangle, so it gets a copy and the edge below still
        // follows r.
        RECT swatch = r;
        OnDrawColor(dc, &swatch);
        const COLORREF edge = vm->GetColor(8);
        dc->Draw3dRect(&r, edge, edge);
    }
    else
    {
        const COLORREF edge = vm->GetColor(7);
        dc->Draw3dRect(&r, edge, edge);
    }
}

void xToolbarColorButton::OnDrawColor(CDC* dc, RECT* rect)
{
    if (!dc || !rect || !dc->GetSafeHdc()) return;
    const DWORD c = m_pValue ? m_pValue->GetValue() : 0;
    // A plain GDI fill is enough for an opaque colour. With transparency switched off, the alpha
    // of any colour but 0 is ignored.
    if (c != 0 && (!IsTransparentEnabled() || esColorSet::GetAlpha(c) == 255))
    {
        CBrush brush((COLORREF)esColorSet::GetGdiColor(c));
        dc->FillRect(rect, &brush);
        return;
    }
    const BOOL large = (m_dwFlags & 0x2) != 0;
    // The background goes down first so that a partly transparent colour blends over it; at alpha
    // 0 it is all a large button shows, while a small one gets an outline.
    if (large) wqFillTrsBackround(dc, rect, zPixel(8), zPixel(8), 1, 1);
    const DWORD argb = esColorSet::GetColor(c);
    if ((argb >> 24) == 0)
    {
        if (!large) xVisualManager::GetInstance()->draw_rect(dc, zRect(*rect), xVisualManager::GetInstance()->GetColor(27));
        return;
    }
    // GDI+ is used because a GDI brush ignores alpha. The bytes are taken from the top: 0x80FF0000
    // gives alpha 128, red 255, green 0, blue 0.
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush(Gdiplus::Color((BYTE)(argb >> 24), (BYTE)(argb >> 16), (BYTE)(argb >> 8), (BYTE)argb));
    graphics.FillRectangle(&brush, (INT)rect->left, (INT)rect->top, (INT)(rect->right - rect->left),
                           (INT)(rect->bottom - rect->top));
}
