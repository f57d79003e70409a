// The label style page.
#include "app/dialogs/function/epdlglabel.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/function/epdlgsavescheme.h"
#include "app/dialogs/controls/epitemtext.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/function/eplabelscheme.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/eptext.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/segments/esseglable.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr DWORD kLabelCheck = WS_TABSTOP | BS_AUTO3STATE;
constexpr UINT kLabelStyleList = 2246;
constexpr WORD kLabelSaveCaption = 3829;
constexpr WORD kLabelNumerator = 2183, kLabelDenominator = 2190, kLabelUpper = 2175, kLabelLower = 2079;

#include "app/dialogs/function/epdlglabel.dlg.h"

void RegisterLabelPageTemplate()
{
    epRegisterDialogTemplate(IDD_LABELPAGE, kLabelPageTemplate);
}

// The controls the compact page hides, and those that move up with the texts.
const int kLabelSettingsIds[] = {IDC_LABEL_SETTINGS_GROUP, IDC_LABEL_CONTENTS_GROUP, IDC_LABEL_FONT_CAPTION, 5328,
                                 5329, IDC_LABEL_BACK_CAPTION, IDC_LABEL_SIZE_CAPTION, IDC_LABEL_MARGIN_CAPTION,
                                 IDC_LABEL_SYMBOLS_CAPTION, IDC_LABEL_NOTE, IDC_LABEL_FONT, IDC_LABEL_STYLE,
                                 IDC_LABEL_COLOR, IDC_LABEL_BACK, IDC_LABEL_SIZE, IDC_LABEL_MARGIN, IDC_LABEL_POINT,
                                 IDC_LABEL_BORDER, IDC_LABEL_MATHTYPE};
const int kLabelTextIds[] = {IDC_LABEL_BODY_CAPTION, IDC_LABEL_UPPER_CAPTION, IDC_LABEL_LOWER_CAPTION, IDC_LABEL_BODY,
                             IDC_LABEL_UPPER,        IDC_LABEL_LOWER,         IDC_LABEL_FRACTION};

// The scheme last chosen in any label page of the run (kept while it is in the list).
epLabelScheme* g_currentScheme = nullptr;
// One symbol chooser from the label pages at a time.
bool g_symbolChooserOpen = false;

void MoveLabelItems(HWND page, int dy)
{
    for (int id : kLabelTextIds)
    {
        HWND item = ::GetDlgItem(page, id);
        RECT r{};
        if (!item || !::GetWindowRect(item, &r)) continue;
        ::MapWindowPoints(nullptr, page, (POINT*)&r, 2);
        ::SetWindowPos(item, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The label's three texts: their items and edits.
struct LabelText
{
    WORD item;
    int control;
};
const LabelText kLabelTexts[] = {{ES_PROP_LABLE_MAIN, IDC_LABEL_BODY},
                                 {ES_PROP_LABLE_UPPER, IDC_LABEL_UPPER},
                                 {ES_PROP_LABLE_LOWER, IDC_LABEL_LOWER}};
} // namespace

BEGIN_MESSAGE_MAP(epDlgLabel, xDialog)
ON_CBN_SELCHANGE(IDC_LABEL_FONT, OnFontChange)
ON_CBN_SELCHANGE(IDC_LABEL_SIZE, OnSizeChange)
ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_BORDER, IDC_LABEL_BORDER, OnCheckClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_POINT, IDC_LABEL_FRACTION, OnCheckClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL_MATHTYPE, IDC_LABEL_MATHTYPE, OnCheckClicked)
ON_CONTROL_RANGE(EN_CHANGE, IDC_LABEL_BODY, IDC_LABEL_UPPER, OnTextChanged)
ON_CONTROL_RANGE(EN_CHANGE, IDC_LABEL_LOWER, IDC_LABEL_LOWER, OnTextChanged)
ON_BN_CLICKED(IDC_LABEL_EXPAND, OnExpandOrSave)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

epDlgLabel::epDlgLabel(CWnd* parent) : xDialog(IDD_LABELPAGE, parent)
{
    RegisterLabelPageTemplate();
}

epDlgLabel::~epDlgLabel()
{
    if (m_hTextFont) ::DeleteObject(m_hTextFont);
}

epLabelScheme* epDlgLabel::GetCurrentScheme()
{
    if (epLabelSchemeList::Get().IndexOf(g_currentScheme) < 0) g_currentScheme = nullptr;
    return g_currentScheme;
}

void epDlgLabel::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LABEL_SCHEME, m_schemes);
    DDX_Control(dx, IDC_LABEL_FONT, m_font);
    DDX_Control(dx, IDC_LABEL_STYLE, m_style);
    DDX_Control(dx, IDC_LABEL_SIZE, m_size);
    DDX_Control(dx, IDC_LABEL_COLOR, m_color);
    DDX_Control(dx, IDC_LABEL_BACK, m_back);
    DDX_ControlEx(dx, IDC_LABEL_MARGIN, m_margin);
}

BOOL epDlgLabel::OnInitDialog()
{
    m_margin.Format(0, kMaxMargin, 0, 2, TRUE, -1);
    m_margin.SetID((int)IDN_LABEL_MARGIN);
    xDialog::OnInitDialog();
    m_schemes.SetID(IDC_LABEL_SCHEME);
    m_font.FillFontList();
    m_color.SetNotifyProtocol(IDN_LABEL_COLOR);
    m_back.SetNotifyProtocol(IDN_LABEL_BACK);
    m_back.EnableNoneButton(1, eString(2525).GetString());
    m_style.Init(IDN_LABEL_STYLE, kLabelStyleList);
    m_style.SetCurSel(0);
    m_size.SetupList();
    m_margin.SetValue(0);
    for (int id : {IDC_LABEL_BODY, IDC_LABEL_UPPER, IDC_LABEL_LOWER})
        ::SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, 255, 0);
    ::SetDlgItemTextW(m_hWnd, IDC_LABEL_BODY, u"A");
    HideDlgItem(IDC_LABEL_PALETTE);
    epLabelSchemeList& list = epLabelSchemeList::Get();
    list.SetModified(FALSE);
    list.ReadSchemeFile();
    FillSchemes();
    UpdateCaptions();
    if (dynamic_cast<epLabelPageHost*>(GetParent()))
    {
        RECT body{}, scheme{};
        GetDlgItem(IDC_LABEL_BODY)->GetWindowRect(&body);
        GetDlgItem(IDC_LABEL_SCHEME)->GetWindowRect(&scheme);
        const int comboHeight = xVisualControl::GetButtonHeight(FALSE);
        m_nCompact = std::max(body.top - std::min<int>(scheme.bottom, scheme.top + comboHeight) - zPixel(8), 0);
    }
    else
    {
        m_bPropertyMode = TRUE;
        for (int id : {IDC_LABEL_CONTENTS_GROUP, IDC_LABEL_BODY_CAPTION, IDC_LABEL_UPPER_CAPTION,
                       IDC_LABEL_LOWER_CAPTION, IDC_LABEL_BODY, IDC_LABEL_UPPER, IDC_LABEL_LOWER, IDC_LABEL_FRACTION,
                       IDC_LABEL_NOTE, IDC_LABEL_SYMBOLS_CAPTION})
            HideDlgItem((UINT)id);
        ::SetDlgItemTextW(m_hWnd, IDC_LABEL_EXPAND, eString(kLabelSaveCaption).GetString());
    }
    PushChecks();
    RefreshTextFont();
    return TRUE;
}

void epDlgLabel::FillSchemes()
{
    m_schemes.Clear();
    const epLabelSchemeList& list = epLabelSchemeList::Get();
    for (int i = 0; i < list.GetCount(); i++)
        m_schemes.SetItemDataPtr(m_schemes.AddStringEx(list.GetAt(i)->m_strName.GetString()), list.GetAt(i));
    m_schemes.SetCurSel(-1);
}

void epDlgLabel::PushChecks()
{
    SetButtonCheck(IDC_LABEL_POINT, m_nShowPoint);
    SetButtonCheck(IDC_LABEL_BORDER, m_nShowBorder);
    SetButtonCheck(IDC_LABEL_MATHTYPE, m_nMathType);
    SetButtonCheck(IDC_LABEL_FRACTION, m_nFraction);
}

void epDlgLabel::ReadChecks()
{
    m_nShowPoint = GetButtonCheck(IDC_LABEL_POINT, FALSE);
    m_nShowBorder = GetButtonCheck(IDC_LABEL_BORDER, FALSE);
    m_nMathType = GetButtonCheck(IDC_LABEL_MATHTYPE, FALSE);
    m_nFraction = GetButtonCheck(IDC_LABEL_FRACTION, FALSE);
}

int epDlgLabel::SizeValue()
{
    const int chosen = m_size.GetFontSizeFromSel();
    return chosen > 0 ? chosen : m_size.GetFontSizeFromText(FALSE);
}

zwstr epDlgLabel::TextOf(int id) const
{
    return epItemText(m_hWnd, id);
}

void epDlgLabel::LoadFromGroup(esPropGroup* group)
{
    if (!group)
    {
        epLabelSchemeList& list = epLabelSchemeList::Get();
        epLabelScheme* current = GetCurrentScheme();
        if (!current) current = g_currentScheme = list.Find(list.GetActiveName().GetString());
        epLabelScheme& working = epLabelSchemeList::Working();
        if (current)
            working.CopyFrom(*current);
        else
            working.Reset();
        m_schemes.SetCurSel(list.IndexOf(current));
        // Without a scheme the default look is shown, so that a first run can place labels at
        // once; the checks keep what the page starts with.
        ApplyScheme(current != nullptr);
        return;
    }
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_FACE))
        m_font.SelectFontID((WORD)item->GetIntValue());
    else m_font.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_SIZE))
        m_size.SetFontSize(item->GetIntValue());
    else m_size.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_STYLE))
        m_style.SetCurSel((int)(item->GetDWordValue() & 3));
    else m_style.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_COLOR)) m_color.InitColor(item->GetDWordValue());
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_BACK)) m_back.InitColor(item->GetDWordValue());
    if (esPropItem* item = epSingleItem(group, ES_PROP_LABLE_MARGIN))
        m_margin.SetValue(item->GetIntValue());
    else m_margin.SetEmpty();
    const struct
    {
        WORD id;
        int* value;
    } checks[] = {{ES_PROP_LABLE_DOT, &m_nShowPoint},
                  {ES_PROP_LABLE_FRAME, &m_nShowBorder},
                  {ES_PROP_LABLE_FRACTION, &m_nFraction},
                  {ES_PROP_LABLE_MATHTYPE, &m_nMathType}};
    for (const auto& c : checks)
    {
        esPropItem* item = epSingleItem(group, c.id);
        *c.value = item ? std::clamp(item->GetIntValue(), 0, 1) : 2;
    }
    for (const LabelText& t : kLabelTexts)
    {
        esPropItem* item = epSingleItem(group, t.item);
        const WCHAR* value = item ? item->GetStringValue() : nullptr;
        ::SetDlgItemTextW(m_hWnd, t.control, value ? value : u"");
    }
    PushChecks();
    UpdateCaptions();
    RefreshTextFont();
    // Filling the texts reported edits: only what the user changes from now on is written.
    for (WORD id : {ES_PROP_LABLE_MAIN, ES_PROP_LABLE_UPPER, ES_PROP_LABLE_LOWER})
        if (esPropItem* item = group->Find(id)) item->SetModifyState(item->GetModifyState() == 0 ? 1 : item->GetModifyState());
    MatchScheme();
    m_pGroup = group;
}

void epDlgLabel::ApplyScheme(bool withChecks)
{
    const epLabelScheme& working = epLabelSchemeList::Working();
    // A face the machine lacks falls back to the default face, so that a font stays chosen.
    if (m_font.SelectFontName(working.m_strFontName.GetString()) < 0 &&
        m_font.SelectFontID(esFontList::GetDefaultFontID(0xFFFFFF)) < 0 && m_font.GetCount() > 0)
        m_font.SetCurSel(0);
    m_size.SetFontSize(working.m_nSize);
    m_style.SetCurSel((int)(working.m_dwFlags & epLabelScheme::kStyleBits));
    if (withChecks)
    {
        m_nShowPoint = (working.m_dwFlags & epLabelScheme::kShowPoint) ? 1 : 0;
        m_nShowBorder = (working.m_dwFlags & epLabelScheme::kShowBorder) ? 1 : 0;
        m_nMathType = (working.m_dwFlags & epLabelScheme::kMathType) ? 1 : 0;
    }
    m_color.InitColor(working.m_crColor);
    m_back.InitColor(working.m_crBack);
    m_margin.SetValue(std::clamp(working.m_nMargin, 0, kMaxMargin));
    PushChecks();
    RefreshTextFont();
    if (!m_pGroup) return;
    WORD id = 0;
    if (m_font.GetSelFontID(id)) WriteItem(ES_PROP_LABLE_FACE, (int)id);
    if (working.m_nSize > 0) WriteItem(ES_PROP_LABLE_SIZE, working.m_nSize);
    if (m_style.GetCurSel() >= 0) WriteItem(ES_PROP_LABLE_STYLE, (DWORD)m_style.GetCurSel());
    WriteItem(ES_PROP_LABLE_COLOR, working.m_crColor);
    WriteItem(ES_PROP_LABLE_BACK, working.m_crBack);
    WriteItem(ES_PROP_LABLE_MARGIN, std::clamp(working.m_nMargin, 0, kMaxMargin));
    WriteItem(ES_PROP_LABLE_DOT, m_nShowPoint);
    WriteItem(ES_PROP_LABLE_FRAME, m_nShowBorder);
    WriteItem(ES_PROP_LABLE_MATHTYPE, m_nMathType);
}

void epDlgLabel::WriteItem(WORD id, int value)
{
    if (esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr)
    {
        item->SetValue(value);
        item->SetModifyState(0);
    }
}

void epDlgLabel::WriteItem(WORD id, DWORD value)
{
    if (esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr)
    {
        item->SetValue(value);
        item->SetModifyState(0);
    }
}

int epDlgLabel::StoreScheme()
{
    ReadChecks();
    if (!m_margin.UpdateData(TRUE))
    {
        m_margin.SetSel(0, -1);
        m_margin.SetFocus();
        return 0;
    }
    int margin = 0;
    WORD face = 0;
    const int size = SizeValue();
    const struct
    {
        bool missing;
        int control;
    } checks[] = {{m_style.GetCurSel() < 0, IDC_LABEL_STYLE},     {!m_font.GetSelFontID(face), IDC_LABEL_FONT},
                  {size <= 0, IDC_LABEL_SIZE},                     {m_nMathType == 2, IDC_LABEL_MATHTYPE},
                  {m_nShowBorder == 2, IDC_LABEL_BORDER},          {m_nShowPoint == 2, IDC_LABEL_POINT}};
    for (const auto& c : checks)
        if (c.missing)
        {
            esMsgBox(kAskSettings, MB_ICONINFORMATION);
            SetFocusTo((UINT)c.control);
            return 0;
        }
    m_margin.GetNumValue(margin);
    epLabelScheme& working = epLabelSchemeList::Working();
    working.m_nMargin = margin;
    working.m_nSize = size;
    working.m_dwFlags = (DWORD)m_style.GetCurSel() | (m_nShowPoint ? epLabelScheme::kShowPoint : 0) |
                        (m_nShowBorder ? epLabelScheme::kShowBorder : 0) | (m_nMathType ? epLabelScheme::kMathType : 0);
    if (epLabelScheme* current = GetCurrentScheme()) working.m_strName = current->m_strName;
    working.m_crColor = m_color.GetColor();
    working.m_crBack = m_back.GetColor();
    if (esSetting::m_pFontList) working.m_strFontName = esSetting::m_pFontList->GetFontName(face, 0);
    return 1;
}

void epDlgLabel::MatchScheme()
{
    // Labels that differ in a setting match no scheme; the user is told which setting to choose.
    if (m_schemes.GetCurSel() >= 0 || !StoreScheme()) return;
    const epLabelSchemeList& list = epLabelSchemeList::Get();
    const epLabelScheme& working = epLabelSchemeList::Working();
    epLabelScheme* current = GetCurrentScheme();
    int at = current && current->SameSettings(working) ? list.IndexOf(current) : -1;
    for (int i = 0; at < 0 && i < list.GetCount(); i++)
        if (list.GetAt(i)->SameSettings(working)) at = i;
    if (at >= 0) m_schemes.SetCurSel(at);
}

int epDlgLabel::Compact()
{
    if (m_nCompact <= 0) return 0;
    for (int id : kLabelSettingsIds) HideDlgItem((UINT)id);
    MoveLabelItems(m_hWnd, -m_nCompact);
    return -m_nCompact;
}

void epDlgLabel::Expand()
{
    for (int id : kLabelSettingsIds) ShowDlgItem((UINT)id);
    ShowDlgItem(IDC_LABEL_SCHEMES_GROUP);
    MoveLabelItems(m_hWnd, m_nCompact);
    if (auto* host = dynamic_cast<epLabelPageHost*>(GetParent())) host->GrowForLabelPage(m_nCompact);
    m_nCompact = 0;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::SetDlgItemTextW(m_hWnd, IDC_LABEL_EXPAND, eString(kLabelSaveCaption).GetString());
}

void epDlgLabel::OnExpandOrSave()
{
    if (m_nCompact > 0)
    {
        Expand();
        return;
    }
    if (StoreScheme()) SaveSchemeByDialog();
}

void epDlgLabel::SaveSchemeByDialog()
{
    epLabelSchemeList& list = epLabelSchemeList::Get();
    epDlgSaveScheme dialog(&list, &epLabelSchemeList::Working(), this);
    dialog.DoModal();
    g_currentScheme = list.Find(epLabelSchemeList::Working().m_strName.GetString());
    if (!dialog.IsChanged()) return;
    list.WriteSchemeFile();
    FillSchemes();
    m_schemes.SetCurSel(list.IndexOf(g_currentScheme));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL epDlgLabel::OnChangeNotify(UINT id, long value)
{
    if (id == IDC_LABEL_SCHEME)
    {
        epLabelSchemeList& list = epLabelSchemeList::Get();
        if (epLabelScheme* chosen = list.GetAt((int)value))
        {
            g_currentScheme = chosen;
            epLabelSchemeList::Working().CopyFrom(*chosen);
            list.SetActiveName(chosen->m_strName);
            list.SetModified(TRUE);
            ApplyScheme();
        }
    }
    else if (id == IDN_LABEL_STYLE && m_pGroup)
        WriteItem(ES_PROP_LABLE_STYLE, (DWORD)(value & 3));
    else if ((id == IDN_LABEL_COLOR || id == IDN_LABEL_BACK) && m_pGroup)
    {
        WriteItem(id == IDN_LABEL_COLOR ? ES_PROP_LABLE_COLOR : ES_PROP_LABLE_BACK, (DWORD)value);
        return 1;
    }
    else if (id == IDN_LABEL_MARGIN && m_pGroup)
    {
        WriteItem(ES_PROP_LABLE_MARGIN, (int)value);
        return 1;
    }
    RefreshTextFont();
    return 1;
}

void epDlgLabel::OnFontChange()
{
    WORD id = 0;
    if (m_pGroup && m_font.GetSelFontID(id))
    {
        WriteItem(ES_PROP_LABLE_FACE, (int)id);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    RefreshTextFont();
}

void epDlgLabel::OnSizeChange()
{
    const int size = m_size.GetFontSizeFromSel();
    if (m_pGroup && size > 0) WriteItem(ES_PROP_LABLE_SIZE, size);
}

void epDlgLabel::OnCheckClicked(UINT id)
{
    if (id != IDC_LABEL_POINT && id != IDC_LABEL_BORDER && id != IDC_LABEL_MATHTYPE && id != IDC_LABEL_FRACTION) return;
    // A mixed state is offered only by the labels: a click makes the box plain.
    if (GetButtonCheck(id, FALSE) == 2) SetButtonCheck(id, 0);
    ReadChecks();
    if (m_pGroup)
    {
        const WORD item = id == IDC_LABEL_BORDER   ? ES_PROP_LABLE_FRAME
                          : id == IDC_LABEL_MATHTYPE ? ES_PROP_LABLE_MATHTYPE
                          : id == IDC_LABEL_POINT    ? ES_PROP_LABLE_DOT
                                                     : ES_PROP_LABLE_FRACTION;
        WriteItem(item, GetButtonCheck(id, FALSE));
    }
    if (id == IDC_LABEL_FRACTION) UpdateCaptions();
}

void epDlgLabel::OnTextChanged(UINT)
{
    UpdateCaptions();
    if (!m_pGroup) return;
    for (const LabelText& t : kLabelTexts)
        if (esPropItem* item = m_pGroup->Find(t.item))
        {
            item->SetValue(TextOf(t.control).GetString());
            item->SetModifyState(0);
        }
}

void epDlgLabel::RefreshTextFont()
{
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    lf.lfHeight = epGetLogFontHeight(12);
    WORD id = 0;
    if (m_font.GetSafeHwnd() && m_font.GetSelFontID(id) && esSetting::m_pFontList)
    {
        m_strFace = esSetting::m_pFontList->GetFontName(id, 0);
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        const int n = std::min(m_strFace.GetLength(), LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, m_strFace.GetString(), (size_t)n * sizeof(WCHAR));
    }
    HFONT font = ::CreateFontIndirectW(&lf);
    for (int control : {IDC_LABEL_BODY, IDC_LABEL_UPPER, IDC_LABEL_LOWER})
        ::SendDlgItemMessageW(m_hWnd, control, WM_SETFONT, (WPARAM)font, TRUE);
    if (m_hTextFont) ::DeleteObject(m_hTextFont);
    m_hTextFont = font;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void epDlgLabel::UpdateCaptions()
{
    const bool fraction = GetButtonCheck(IDC_LABEL_FRACTION, FALSE) > 0 && !TextOf(IDC_LABEL_UPPER).Trim().IsEmpty() &&
                          !TextOf(IDC_LABEL_LOWER).Trim().IsEmpty();
    ::SetDlgItemTextW(m_hWnd, IDC_LABEL_UPPER_CAPTION, eString(fraction ? kLabelNumerator : kLabelUpper).GetString());
    ::SetDlgItemTextW(m_hWnd, IDC_LABEL_LOWER_CAPTION, eString(fraction ? kLabelDenominator : kLabelLower).GetString());
}

BOOL epDlgLabel::CheckDDX()
{
    if (!m_margin.UpdateData(TRUE) || !UpdateData(TRUE)) return FALSE;
    ReadChecks();
    if (m_pGroup)
    {
        bool edited = false;
        for (WORD id : {ES_PROP_LABLE_MAIN, ES_PROP_LABLE_UPPER, ES_PROP_LABLE_LOWER})
            if (esPropItem* item = m_pGroup->Find(id)) edited = edited || item->IsModified();
        if (!edited) return TRUE;
    }
    else
    {
        WORD face = 0;
        // Without any face listed the default face serves (GetLabelFont).
        if ((m_font.GetCount() > 0 && !m_font.GetSelFontID(face)) || SizeValue() <= 0) return FALSE;
    }
    const bool body = !TextOf(IDC_LABEL_BODY).IsEmpty(), upper = !TextOf(IDC_LABEL_UPPER).IsEmpty(),
               lower = !TextOf(IDC_LABEL_LOWER).IsEmpty();
    WORD missing = 0;
    if (m_nFraction == 2 && !(body && upper && lower)) missing = kNeedAll;
    else if (m_nFraction == 1 && !(upper && lower)) missing = kNeedScripts;
    else if (m_nFraction == 0 && !body) missing = kNeedBody;
    if (missing)
    {
        esMsgBox(missing, MB_ICONINFORMATION);
        return FALSE;
    }
    epLabelSchemeList& list = epLabelSchemeList::Get();
    if (list.IsModified()) list.WriteSchemeFile();
    return TRUE;
}

void epDlgLabel::GetLabelFont(esFont* font)
{
    if (!font) return;
    WORD id = 0;
    if (!m_font.GetSelFontID(id)) id = esFontList::GetDefaultFontID(0xFFFFFF);
    font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = id;
    const int size = SizeValue();
    if (size > 0) font->m_nHeight = size;
    font->m_dwFlags = (font->m_dwFlags & ~3u) | (DWORD)std::max(m_style.GetCurSel(), 0);
    font->m_crColor = m_color.GetColor();
    font->m_crBase = 0;
    font->m_crBack = m_back.GetColor();
}

void epDlgLabel::StoreLabelText()
{
    ReadChecks();
    int margin = 0;
    m_margin.GetNumValue(margin);
    const BYTE flags = (BYTE)((m_nShowPoint > 0 ? ES_LABLE_DOT : 0) | (m_nShowBorder > 0 ? ES_LABLE_FRAME : 0) |
                              (m_nFraction > 0 ? ES_LABLE_FRACTION : 0) | (m_nMathType > 0 ? ES_LABLE_MATH : 0));
    epDlgLableText::SetLabelState(TextOf(IDC_LABEL_BODY), TextOf(IDC_LABEL_UPPER), TextOf(IDC_LABEL_LOWER),
                                  epDlgLableText::GetLabelOptions());
    epDlgLableText::SetLabelLook(flags, (WORD)(std::clamp(margin, 0, kMaxMargin) * 4));
}

// ---------------------------------------------------------------- the symbol palette

RECT epDlgLabel::PaletteCell(int index) const
{
    RECT frame{};
    HWND item = ::GetDlgItem(m_hWnd, IDC_LABEL_PALETTE);
    if (!item || index < 0 || index >= kPaletteRows * kPaletteColumns) return frame;
    ::GetWindowRect(item, &frame);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&frame, 2);
    const int g = zPixel(2), w = (frame.right - frame.left - 8 * g) / 9, h = (frame.bottom - frame.top - g) / 2;
    const int j = index / kPaletteColumns, k = index % kPaletteColumns;
    const int x = frame.left + (w + g) * k + 1, y = frame.top + (h + g) * j + 1;
    return RECT{x, y, x + w, y + h};
}

int epDlgLabel::PaletteHit(POINT client) const
{
    for (int i = 0; i < kPaletteRows * kPaletteColumns; i++)
    {
        const RECT r = PaletteCell(i);
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return i;
    }
    return -1;
}

zwstr epDlgLabel::PaletteFace() const
{
    return m_strFace.IsEmpty() ? epLabelSchemeList::Working().m_strFontName : m_strFace;
}

void epDlgLabel::OnPaint()
{
    CPaintDC paint(this);
    if (m_nCompact > 0 || m_bPropertyMode) return;
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    lf.lfHeight = epGetLogFontHeight(14);
    const zwstr face = PaletteFace();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face.GetString(), (size_t)std::min(face.GetLength(), LF_FACESIZE - 1) * sizeof(WCHAR));
    CFont font;
    font.CreateFontIndirect(&lf);
    const epLabelScheme& working = epLabelSchemeList::Working();
    for (int i = 0; i < kPaletteRows * kPaletteColumns; i++)
    {
        const WCHAR symbol = working.m_symbols[i];
        const WCHAR caption[2] = {symbol > 32 ? symbol : (WCHAR)0, 0};
        xVisualControl::DrawPushButtonEx(&paint, zRect(PaletteCell(i)), i == m_nHot ? (DWORD)m_nHotState : 0,
                                         CString(caption), &font);
    }
}

void epDlgLabel::SetHot(int cell, int state)
{
    if (cell == m_nHot && state == m_nHotState) return;
    m_nHot = cell;
    m_nHotState = state;
    if (cell >= 0 && ::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    if (cell < 0 && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    RECT frame{};
    if (GetItemRect(IDC_LABEL_PALETTE, &frame)) ::InvalidateRect(m_hWnd, &frame, FALSE);
}

void epDlgLabel::OnMouseMove(UINT flags, CPoint point)
{
    xDialog::OnMouseMove(flags, point);
    if (m_bPropertyMode || m_nCompact > 0) return;
    const int cell = PaletteHit(POINT{point.x, point.y});
    if (cell != m_nHot) SetHot(cell, cell >= 0 && (flags & MK_LBUTTON) ? 2 : 4);
}

void epDlgLabel::OnLButtonDown(UINT flags, CPoint point)
{
    xDialog::OnLButtonDown(flags, point);
    if (m_bPropertyMode || m_nCompact > 0) return;
    const int cell = PaletteHit(POINT{point.x, point.y});
    if (cell >= 0) SetHot(cell, 2);
}

void epDlgLabel::OnLButtonUp(UINT flags, CPoint point)
{
    xDialog::OnLButtonUp(flags, point);
    const int cell = m_nHot;
    if (m_bPropertyMode || cell < 0 || PaletteHit(POINT{point.x, point.y}) != cell) return;
    const WCHAR symbol = epLabelSchemeList::Working().m_symbols[cell];
    if (symbol <= 32 || (flags & MK_CONTROL))
    {
        ChooseSymbol(cell);
        return;
    }
    InsertSymbol(cell);
    SetHot(PaletteHit(POINT{point.x, point.y}), 4);
}

void epDlgLabel::ChooseSymbol(int cell)
{
    if (g_symbolChooserOpen) return;
    g_symbolChooserOpen = true;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    epDlgSymbol chooser(0, this);
    if (esSetting::m_pFontList) chooser.SetFontID(esSetting::m_pFontList->GetFontID(PaletteFace().GetString(), nullptr));
    const INT_PTR answer = chooser.DoModal();
    g_symbolChooserOpen = false;
    if (answer != IDOK) return;
    epLabelSchemeList::Working().m_symbols[cell] = chooser.GetSelChar();
    RECT frame{};
    if (GetItemRect(IDC_LABEL_PALETTE, &frame)) ::InvalidateRect(m_hWnd, &frame, FALSE);
}

void epDlgLabel::InsertSymbol(int cell)
{
    HWND focus = ::GetFocus();
    int target = IDC_LABEL_BODY;
    for (int id : {IDC_LABEL_BODY, IDC_LABEL_UPPER, IDC_LABEL_LOWER})
        if (focus == ::GetDlgItem(m_hWnd, id)) target = id;
    HWND edit = ::GetDlgItem(m_hWnd, target);
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    const zwstr text = TextOf(target);
    start = std::min<DWORD>(start, (DWORD)text.GetLength());
    end = std::clamp<DWORD>(end, start, (DWORD)text.GetLength());
    const WCHAR symbol = epLabelSchemeList::Working().m_symbols[cell];
    const zwstr next = text.Left(start) + zwstr(&symbol, 1) + text.Mid(end, 0xFFFFFFFFu);
    ::SetWindowTextW(edit, next.GetString());
    ::SendMessageW(edit, EM_SETSEL, start + 1, start + 1);
    ::SetFocus(edit);
}
