// The fill buttons.
#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/controls/epareapaint.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/shape/epdlgbrush.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xtransbutton.h"

namespace
{
constexpr WORD kBbIdsNoColour = 2010;

constexpr WORD kBbIdsBrushEntry = 2445;

// The brush entry: the fill dialog on the attached fill; TRUE when it was confirmed.
BOOL BbRunBrushDialog(CWnd* button, esBrushInfo* brush, BOOL alpha)
{
    if (!brush) return FALSE;
    if (::GetCapture() == button->GetSafeHwnd()) ::ReleaseCapture();
    epDlgBrush dialog(brush, alpha, button);
    return RunModalDialog(&dialog) == IDOK;
}

// The fill over rect at an alpha (full opacity unless given).
void BbFillBrush(CDC* dc, const RECT& rect, esBrushInfo* brush, esColorScheme* scheme, DWORD alpha = 255)
{
    eg_gui::GDC gdc(dc->GetSafeHdc());
    RECT r = rect;
    brush->FillRect(&gdc, &r, (int)std::min<DWORD>(alpha, 255), scheme ? scheme : esColorScheme::GetActiveColorScheme());
}

} // namespace

// ================================================================ epBrushButton

IMPLEMENT_DYNAMIC(epBrushButton, xColorButton)

BEGIN_MESSAGE_MAP(epBrushButton, xColorButton)
ON_MESSAGE(WM_XCOLOR_PANEL, OnMyMessage)
END_MESSAGE_MAP()

epBrushButton::epBrushButton()
{
    EnableNoneButton(1, eString(kBbIdsNoColour).GetString());
    SetOption(kOptEffect, 1);
}

zwstr epBrushButton::GetEffectEntryText() const
{
    return eString(kBbIdsBrushEntry);
}

void epBrushButton::SetBrushInfo(esBrushInfo* brush, int alwaysShow)
{
    m_pBrush = brush;
    m_bAlwaysShow = alwaysShow;
    if (brush && brush->IsUsable(ES_BI_TYPE))
    {
        if (brush->m_byType == ES_BRUSH_NONE)
            InitColor(0);
        else if (brush->m_byType == ES_BRUSH_SOLID)
        {
            if (brush->IsUsable(ES_BI_SOLID)) InitColor(brush->m_crSolid);
        }
        else
        {
            // The face shows the fill, not a colour.
            SetOption(kOptUnset, 0);
            InitColor(GetColor());
        }
        if (GetTransButton() && brush->IsUsable(ES_BI_ALPHA)) GetTransButton()->SetValue(brush->m_byAlpha, 0);
    }
    OnTrsChange();
}

void epBrushButton::UpdateColor(DWORD colour)
{
    SetOption(kOptUnset, 0);
    if (colour)
    {
        const BOOL alpha = esColorSet::GetColor(colour) > 0xFFFFFF;
        if (alpha) colour = esColorSet::MakeEpColorForAlpha(colour, 255);
        if (GetTransButton() && GetTransButton()->GetSafeHwnd()) GetTransButton()->EnableWindow(alpha);
        InitColor(colour);
        if (m_pBrush)
        {
            m_pBrush->SetAsSolidBrush(GetColor());
            m_pBrush->NormalMasks(0);
            m_pBrush->OnChange(ES_BI_ALPHA);
        }
    }
    else
    {
        if (m_pBrush)
        {
            m_pBrush->Clear();
            m_pBrush->NormalMasks(0);
        }
        InitColor(0);
    }
    OnTrsChange();
    Notify(0);
}

void epBrushButton::OnTrsChange()
{
    if (m_hWnd) Invalidate();
}

LRESULT epBrushButton::OnMyMessage(WPARAM entry, LPARAM colour)
{
    if (entry != EP_PANEL_BRUSH) return xColorButton::OnMyMessage(entry, colour);
    if (BbRunBrushDialog(this, m_pBrush, IsAlphaEnabled()))
    {
        // The fill dialog sets the transparency too: the linked field follows what it chose.
        xTransButton* trans = GetTransButton();
        if (trans && trans->GetSafeHwnd() && m_pBrush->IsUsable(ES_BI_ALPHA)) trans->SetValue(m_pBrush->m_byAlpha, 0);
        // The button holds the confirmed fill, also when it showed nothing before.
        ClearEmpty();
        OnTrsChange();
        Notify(0);
    }
    return 0;
}

void epBrushButton::OnDraw(CDC* dc)
{
    if (!m_pBrush || m_pBrush->m_byType == ES_BRUSH_NONE || !dc || !m_hWnd)
    {
        xColorButton::OnDraw(dc);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    if (!m_bAlwaysShow && (m_pBrush->m_dwMixed & ~(DWORD)ES_BI_ALPHA))
    {
        dc->FillSolidRect(&rc, RGB(255, 255, 255));
        epFrameIn(dc->GetSafeHdc(), rc, ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    zRect face(rc.left, rc.top, rc.right, rc.bottom);
    xTransButton* trans = GetTransButton();
    if (IsWindowEnabled() && trans && trans->GetValue() != 0)
    {
        // Right of a square as wide as the face is high: the fill at the field's transparency,
        // over white inside a two-tone frame, so that what shows through is plain.
        zRect part(face.left + face.Height() + 1, face.top, face.right, face.bottom);
        if (part.Width() > 4)
        {
            epFrameIn(dc->GetSafeHdc(), part, globalData.hiliteColor);
            part.DeflateRect(1);
            dc->FillSolidRect(&part, RGB(255, 255, 255));
            epFrameIn(dc->GetSafeHdc(), part, globalData.darkShadowColor);
            part.DeflateRect(1);
            BbFillBrush(dc, part, m_pBrush, nullptr, (DWORD)trans->GetValue());
            face.right = face.left + face.Height() + 1;
        }
    }
    epFrameIn(dc->GetSafeHdc(), face, ::GetSysColor(COLOR_BTNSHADOW));
    face.DeflateRect(1);
    BbFillBrush(dc, face, m_pBrush, nullptr);
}

void epBrushButton::DrawColor(CDC* dc, DWORD alpha, zRect rect)
{
    if (!(GetOptions() & kOptUnset) || !m_pBrush || m_pBrush->m_byType == ES_BRUSH_NONE || !dc)
    {
        xColorButton::DrawColor(dc, alpha, rect);
        return;
    }
    rect.right = std::min<LONG>(rect.right, rect.left + 16);
    BbFillBrush(dc, rect, m_pBrush, nullptr, alpha);
}

// ================================================================ epBrushButtonEx

IMPLEMENT_DYNAMIC(epBrushButtonEx, xColorButtonEx)

BEGIN_MESSAGE_MAP(epBrushButtonEx, xColorButtonEx)
ON_MESSAGE(WM_XCOLOR_PANEL, OnMyMessage)
END_MESSAGE_MAP()

epBrushButtonEx::epBrushButtonEx()
{
    EnableNoneButton(1, eString(kBbIdsNoColour).GetString());
    EnableOtherEffectButton(1, eString(kBbIdsBrushEntry).GetString());
    // The fill's kind is written beside the sample: the button keeps its dialog's width.
    m_bShowText = 1;
}

epBrushButtonEx::~epBrushButtonEx()
{
    delete m_pOwned;
}

void epBrushButtonEx::SetOwnedObject(zObject* object)
{
    if (object == m_pOwned) return;
    delete m_pOwned;
    m_pOwned = object;
}

void epBrushButtonEx::SetBrushInfo(esBrushInfo* brush)
{
    m_pBrush = brush;
    if (!brush || !brush->IsUsable(ES_BI_TYPE)) return;
    if (brush->m_byType == ES_BRUSH_NONE)
        SetColor(0);
    else if (brush->m_byType == ES_BRUSH_SOLID && brush->IsUsable(ES_BI_SOLID))
        SetColor(brush->m_crSolid);
    // The sample shows the fill itself for every kind but none.
    SetOption(kOptUnset, brush->m_byType != ES_BRUSH_NONE);
    if (m_hWnd) Invalidate();
}

void epBrushButtonEx::UpdateColor(DWORD colour)
{
    SetOption(kOptUnset, 0);
    if (colour)
    {
        if (esColorSet::GetColor(colour) > 0xFFFFFF) colour = esColorSet::MakeEpColorForAlpha(colour, 255);
        SetColor(colour);
        if (m_pBrush)
        {
            m_pBrush->SetAsSolidBrush(GetColor());
            m_pBrush->m_dwMixed &= ES_BI_ALPHA;
        }
    }
    else
    {
        if (m_pBrush) m_pBrush->Clear();
        SetColor(0);
    }
    SetOption(kOptUnset, 0);
    if (m_hWnd) Invalidate();
    Notify(0);
}

LRESULT epBrushButtonEx::OnMyMessage(WPARAM entry, LPARAM colour)
{
    if (entry != EP_PANEL_BRUSH) return xColorButtonEx::OnMyMessage(entry, colour);
    if (BbRunBrushDialog(this, m_pBrush, IsAlphaEnabled()))
    {
        SetOption(kOptUnset, m_pBrush->m_byType != ES_BRUSH_NONE);
        if (m_hWnd) Invalidate();
        Notify(0);
    }
    return 0;
}

zwstr epBrushButtonEx::GetCaption() const
{
    WORD id = 2447;
    if ((GetOptions() & kOptUnset) && m_pBrush)
        switch (m_pBrush->m_byType)
        {
        case ES_BRUSH_NONE: id = 2447; break;
        case ES_BRUSH_SOLID: id = 2145; break;
        case ES_BRUSH_HATCH:
        case ES_BRUSH_HATCH_EX: id = 2255; break;
        case ES_BRUSH_GRADIENT: id = 2256; break;
        case ES_BRUSH_TEXTURE: id = 2257; break;
        case ES_BRUSH_PICTURE: id = 2258; break;
        default: return zwstr();
        }
    return eString(id);
}

void epBrushButtonEx::OnDraw(CDC* dc)
{
    if (!dc || !m_hWnd) return;
    if (!(GetOptions() & kOptUnset) || !m_pBrush || m_pBrush->m_byType == ES_BRUSH_NONE)
    {
        xColorButtonEx::OnDraw(dc);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    // The sample at the left, the fill's kind beside it.
    const int side = rc.Height() - 6;
    RECT sample{rc.left + 3, rc.top + 3, rc.left + 3 + side * 2, rc.bottom - 3};
    BbFillBrush(dc, sample, m_pBrush, m_pScheme);
    epFrameIn(dc->GetSafeHdc(), sample, ::GetSysColor(COLOR_BTNSHADOW));
    const zwstr caption = GetCaption();
    RECT text{sample.right + 4, rc.top, rc.right - 2, rc.bottom};
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc->DrawText(caption.GetString(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    epFrameIn(dc->GetSafeHdc(), rc, ::GetSysColor(COLOR_BTNSHADOW));
}
