// The bullets and numbering dialog.
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epbullethang.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epdlgheadtext.h"
#include "app/dialogs/text/epdlgusymbol.h"
#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/text/epsinglefont.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/core/essettings.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr WORD kEbGroupBullet = 0x5100;
constexpr WORD kEbItemCaretFont = 0x511D;
constexpr WORD kEbItemBullet = 0x5120;
constexpr WORD kEbItemType = 0x5121;
constexpr WORD kEbItemStart = 0x5126;
constexpr WORD kEbItemMode = 0x5127;
constexpr WORD kEbItemAlign = 0x5128;
constexpr WORD kEbItemLeading = 0x5129;
constexpr WORD kEbItemTemplate = 0x5130;
constexpr WORD kEbItemHang = 0x5131;
constexpr WORD kEbItemFont = 0x5132;
constexpr WORD kEbItemNoAnimation = 0x5133;
constexpr WORD kEbItemTagText = 0x5138;
constexpr WORD kEbItemStyle = 0x5160;
constexpr WORD kEbNone = 0xFFFF;

constexpr UINT kEbNotifyHang = 0x5101;
constexpr UINT kEbNotifyAlign = 21764;
constexpr UINT kEbNotifyLeading = 21765;
constexpr UINT kEbNotifyHangBy = 21766;
constexpr UINT kEbNotifyStart = 21767;
constexpr UINT kEbNotifyMode = 21768;

constexpr UINT kEbIdsHang = 2154;
constexpr UINT kEbIdsNoBullet = 2247;
constexpr UINT kEbIdsAlign = 2321;
constexpr WORD kEbIdsTypes[] = {7202, 7203, 7204, 7205, 7206, 7208};
// Unit kinds of the numeric edits: string 2515 (mm) and 2517 (times the font height).
constexpr int kEbUnitMm = 0;
constexpr int kEbUnitHeight = 3;
// The font bits a bullet's font keeps from the text's.
constexpr DWORD kEbFontBits = 0x360C0;

constexpr DWORD kEbOwnerList =
    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epdlgeditbullet.dlg.h"

void RegisterEditBulletTemplate()
{
    epRegisterDialogTemplate(IDD_EDITBULLET, kEditBulletTemplate);
}

bool EbDiffers(esPropItem* item)
{
    return item && item->GetModifyState() >= 2;
}

// A copy of a sheet font that keeps only the bits a bullet's font keeps.
void EbCopyBulletFont(esFont& out, const esFont* font)
{
    if (!font) return;
    out.CopyFrom(*font);
    out.m_dwFlags &= kEbFontBits;
}

const esBulletObj* EbHeldBullet(esPropItem* item)
{
    return item ? dynamic_cast<const esBulletObj*>(item->GetObj()) : nullptr;
}
} // namespace

// ------------------------------------------------------------------------------------ default styles

esBultStyle* epMakeDefaultBulletStyle(int n, esStyleSheet* sheet, const esBultStyle* base, WORD font)
{
    if (!sheet) return nullptr;
    if (n <= 0)
    {
        if (!base || base->m_wIndex == 0) return nullptr;
        return new esBultStyle(32);
    }
    if (n > 4) return nullptr;
    static const WCHAR kCodes[] = {108, 0, 0, 127};
    auto* style = new esBultStyle(kCodes[n - 1]);
    style->m_byFlags = 0;
    esFont* copy = new esFont();
    if (const esFont* source = sheet->GetStyleObj(font)) copy->CopyFrom(*source);
    if (n == 1 && esSetting::m_pFontList)
    {
        const WORD face = esSetting::m_pFontList->GetFontID(u"Wingdings", nullptr);
        copy->m_wFontID = copy->m_wRefFont1 = copy->m_wRefFont2 = face;
    }
    if (n == 2 || n == 3) style->m_strSuffix = u".";
    if (n == 3) style->m_byFlags = 0x40;
    if (n == 4) style->m_wStart = 0;
    style->SetAlign(2);
    if (base)
    {
        style->m_wEdge = base->m_wEdge;
        if (base->IsNumber() && style->IsNumber() && base->IsSeries()) style->m_byFlags |= 0x80;
    }
    const int index = sheet->GetIndex(copy);
    style->m_wFont = (WORD)std::max(0, index);
    return style;
}

// ------------------------------------------------------------------------------------ dialog

BEGIN_MESSAGE_MAP(epDlgEditBullet, xDialog)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_BN_CLICKED(IDC_EDITBULLET_EDIT, OnEditBullet)
ON_BN_CLICKED(IDC_EDITBULLET_AUTOMATIC, OnNumberingMode)
ON_BN_CLICKED(IDC_EDITBULLET_SERIES, OnNumberingMode)
ON_BN_CLICKED(IDC_EDITBULLET_SETUP, OnSetupTemplate)
ON_BN_CLICKED(IDC_EDITBULLET_REMOVE, OnRemoveTemplate)
ON_BN_CLICKED(IDC_EDITBULLET_COLLECT, OnCollectTemplate)
ON_BN_CLICKED(IDC_EDITBULLET_NO_ANIMATION, OnNoAnimation)
ON_CBN_SELCHANGE(IDC_EDITBULLET_TYPE, OnTypeChange)
ON_BN_CLICKED(IDC_EDITBULLET_FONT, OnFont)
END_MESSAGE_MAP()

epDlgEditBullet::epDlgEditBullet(esPropManager* bag, esBulletsManager* bullets, esColorScheme* scheme,
                                 BOOL showStart, CWnd* parent)
    : epModalDialog(IDD_EDITBULLET, parent), m_pBag(bag), m_pBullets(bullets), m_pScheme(scheme),
      m_bShowStart(showStart), m_pBullet(new esBulletObj)
{
    RegisterEditBulletTemplate();
    m_pSheet = bag ? bag->GetSheet() : nullptr;
    m_pGroup = bag ? bag->FindGroup(kEbGroupBullet) : nullptr;
}

epDlgEditBullet::~epDlgEditBullet()
{
    delete m_pBullet;
    ReleaseTemplate();
}

void epDlgEditBullet::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDITBULLET_HANGING, m_hangList);
    DDX_Control(dx, IDC_EDITBULLET_ALIGN, m_alignList);
    DDX_Control(dx, IDC_EDITBULLET_HANGING_BY, m_hangBy);
    DDX_Control(dx, IDC_EDITBULLET_LEADING, m_leading);
    DDX_Control(dx, IDC_EDITBULLET_START, m_start);
}

esPropItem* epDlgEditBullet::Find(WORD id) const
{
    return m_pGroup ? m_pGroup->Find(id) : nullptr;
}

void epDlgEditBullet::Write(WORD id, DWORD value)
{
    if (!m_pGroup) return;
    if (esPropItem* item = m_pGroup->Find(id))
    {
        // A loaded item keeps its kind: the model reads it back by that kind.
        item->SetValue(value);
        item->SetModifyState(0);
    }
    else if (id == kEbItemHang)
        m_pGroup->UpdateItem(id, value, 1);
    else
        m_pGroup->UpdateItem(id, (int)value, 1);
}

BOOL epDlgEditBullet::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_hangBy.SetID((int)kEbNotifyHangBy);
    m_leading.Format(0, 200, kEbUnitHeight, 2, FALSE, 10);
    m_leading.SetID((int)kEbNotifyLeading);
    m_start.HideZero(TRUE);
    m_start.Format(0, 10000, -1, 0, FALSE, -1);
    m_start.SetID((int)kEbNotifyStart);
    m_alignList.Init(kEbNotifyAlign, kEbIdsAlign);
    m_hangList.Init(kEbNotifyHang, kEbIdsHang);
    for (WORD id : kEbIdsTypes)
    {
        const zwstr text = eString(id);
        SendDlgItemMessage(IDC_EDITBULLET_TYPE, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
    }
    // The two areas are places only: the dialog paints the bullet, the box shows the sample.
    HideDlgItem(IDC_EDITBULLET_PREVIEW);
    HideDlgItem(IDC_EDITBULLET_TEMPLATE);
    RECT area{};
    if (GetItemRect(IDC_EDITBULLET_TEMPLATE, &area)) m_preview.Create(this, area, IDC_PREBOX);
    LoadFromBag();
    m_bReady = TRUE;
    UpdateTemplatePreview();
    return TRUE;
}

void epDlgEditBullet::LoadSource(const esBultStyle* source)
{
    const esFont* font = nullptr;
    if (source)
    {
        m_pBullet->m_wCode = source->m_wCode;
        m_pBullet->SetABChar(source->m_strPrefix, source->m_strSuffix);
        m_pBullet->m_dwFlags = source->m_byFlags;
        font = m_pSheet ? m_pSheet->GetStyleObj(source->m_wFont) : nullptr;
    }
    else
    {
        esPropItem* caret = Find(kEbItemCaretFont);
        font = m_pSheet ? m_pSheet->GetStyleObj((WORD)epItemNumber(caret)) : nullptr;
    }
    EbCopyBulletFont(m_pBullet->m_font, font);
}

void epDlgEditBullet::LoadFromBag()
{
    m_start.SetEmpty();
    if (!m_pSheet) return;
    m_preview.SetSampleFont(m_pSheet->GetStyleObj((WORD)epItemNumber(Find(kEbItemCaretFont))));
    esPropItem* type = Find(kEbItemType);
    m_nType = !type ? 0 : EbDiffers(type) ? -1 : epItemNumber(type);
    const esBultStyle* source = m_pSheet->m_bulletSheet.GetStyleObj(0);
    BOOL unstored = FALSE;
    if (m_nType > 0)
    {
        const WORD index = (WORD)epItemNumber(Find(kEbItemStyle));
        unstored = index == kEbNone;
        if (!unstored) source = m_pSheet->m_bulletSheet.GetStyleObj(index);
    }
    LoadSource(source);
    if (unstored) m_pBullet->m_wCode = 127;
    esPropItem* text = Find(kEbItemTagText);
    m_bHeadEmpty = !text             ? TRUE
                   : EbDiffers(text) ? FALSE
                                     : !(text->GetStringValue() && *text->GetStringValue());
    esPropItem* tmpl = Find(kEbItemTemplate);
    m_bTemplateUniform = !EbDiffers(tmpl);
    if (m_bTemplateUniform && tmpl && (WORD)epItemNumber(tmpl) != kEbNone)
        m_pTemplate = m_pSheet->m_edgeSheet.GetStyleObj((WORD)epItemNumber(tmpl));
    m_bNumbering = Find(0x5123) || Find(0x5124);
    LoadLayout();
    if (m_pBullet->m_wCode == 31) m_pBullet->m_wCode = 127;
    ShowType();
    UpdateData(FALSE);
    UpdateEnableState();
}

void epDlgEditBullet::LoadHang()
{
    esPropItem* item = Find(kEbItemHang);
    if (!item)
        m_nHang = 2;
    else if (EbDiffers(item))
        m_nHang = -1;
    else
    {
        const DWORD code = (DWORD)epItemNumber(item);
        m_bKeep = (code & 0x40000000) ? TRUE : FALSE;
        if (!epHangIsSet(code))
            m_nHang = -1;
        else
        {
            (epHangIsRelative(code) ? m_nRelative : m_nAbsolute) = epHangAmount(code);
            m_nHang = epHangEntry(code);
        }
    }
    m_hangList.SetCurSel(m_nHang);
    FormatCustomHang();
}

void epDlgEditBullet::LoadLayout()
{
    LoadHang();
    esPropItem* align = Find(kEbItemAlign);
    if (align) m_nAlign = EbDiffers(align) ? -1 : epItemNumber(align);
    m_alignList.SetCurSel(m_nAlign);
    esPropItem* leading = Find(kEbItemLeading);
    if (EbDiffers(leading))
        m_leading.SetEmpty();
    else
        m_leading.SetValue(m_nLeading = epItemNumber(leading));
    esPropItem* still = Find(kEbItemNoAnimation);
    SetButtonCheck(IDC_EDITBULLET_NO_ANIMATION, EbDiffers(still) ? 2 : (epItemNumber(still) ? 1 : 0));
    esPropItem* start = Find(kEbItemStart);
    m_nStart = start && !EbDiffers(start) ? epItemNumber(start) : 0;
    if (m_nStart)
        m_start.SetValue(m_nStart);
    else
        m_start.SetEmpty();
    esPropItem* mode = Find(kEbItemMode);
    m_nMode = !mode ? 0 : EbDiffers(mode) ? -1 : (epItemNumber(mode) ? 1 : 0);
    CheckDlgButton(IDC_EDITBULLET_AUTOMATIC, m_nMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EDITBULLET_SERIES, m_nMode == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void epDlgEditBullet::FormatCustomHang()
{
    if (m_nHang == 5)
    {
        m_hangBy.Format(0, 25000, kEbUnitMm, 1, TRUE, -1);
        m_hangBy.SetValue(m_nAbsolute);
    }
    else if (m_nHang == 4)
    {
        m_hangBy.Format(0, 1000, kEbUnitHeight, 2, TRUE, -1);
        m_hangBy.SetValue(m_nRelative);
    }
    else
        m_hangBy.SetEmpty();
    EnableDlgItem(IDC_EDITBULLET_HANGING_BY, m_nHang == 4 || m_nHang == 5);
}

void epDlgEditBullet::ShowType()
{
    SendDlgItemMessage(IDC_EDITBULLET_TYPE, CB_SETCURSEL, (WPARAM)m_nType, 0);
}

void epDlgEditBullet::UpdateEnableState()
{
    const int t = m_nType;
    for (UINT id :
         {IDC_EDITBULLET_NO_ANIMATION, IDC_EDITBULLET_ALIGN, IDC_EDITBULLET_HANGING, IDC_EDITBULLET_LEADING})
        EnableDlgItem(id, t != 0);
    // Only numbers take a start number.
    EnableDlgItem(IDC_EDITBULLET_START, t == 2 || t == 3);
    EnableDlgItem(IDC_EDITBULLET_EDIT, t > 0);
    EnableDlgItem(IDC_EDITBULLET_FONT, t > 0);
    EnableDlgItem(IDC_EDITBULLET_HANGING_BY, t != 0 && m_nHang > 3);
    const BOOL tmpl = m_bTemplateUniform && m_pTemplate;
    EnableDlgItem(IDC_EDITBULLET_REMOVE, tmpl);
    EnableDlgItem(IDC_EDITBULLET_COLLECT, tmpl);
    const UINT numbering[] = {IDC_EDITBULLET_NUMBER_GROUP, IDC_EDITBULLET_AUTOMATIC, IDC_EDITBULLET_SERIES,
                              IDC_EDITBULLET_MODE_LABEL};
    if (!m_bNumbering)
    {
        for (UINT id : numbering)
            HideDlgItem(id);
        HideDlgItem(IDC_EDITBULLET_START_LABEL);
        HideDlgItem(IDC_EDITBULLET_START);
        return;
    }
    for (UINT id : numbering)
        ShowDlgItem(id);
    EnableDlgItem(IDC_EDITBULLET_AUTOMATIC, TRUE);
    EnableDlgItem(IDC_EDITBULLET_SERIES, TRUE);
    VisibleDlgItem(IDC_EDITBULLET_START_LABEL, m_bShowStart);
    VisibleDlgItem(IDC_EDITBULLET_START, m_bShowStart);
}

DWORD epDlgEditBullet::HangCode(int index, int relative, int absolute, BOOL keep)
{
    return epTabUSymbol::HangingValue(index, relative, absolute, keep);
}

BOOL epDlgEditBullet::OnChangeNotify(UINT id, long value)
{
    if (!m_bReady) return 0;
    switch (id)
    {
    case kEbNotifyHang:
    case kEbNotifyHangBy:
        if (id == kEbNotifyHang)
        {
            m_nHang = (int)value;
            FormatCustomHang();
        }
        else
            (m_nHang == 5 ? m_nAbsolute : m_nRelative) = (int)value;
        if (m_nHang >= 0) Write(kEbItemHang, HangCode(m_nHang, m_nRelative, m_nAbsolute, m_bKeep));
        break;
    case kEbNotifyAlign:
        m_nAlign = (int)(value & 0xFF);
        m_pBullet->m_dwFlags = (m_pBullet->m_dwFlags & ~(DWORD)3) | (DWORD)(m_nAlign & 3);
        Write(kEbItemAlign, (DWORD)m_nAlign);
        break;
    case kEbNotifyLeading:
        m_nLeading = (int)(value & 0xFF);
        Write(kEbItemLeading, (DWORD)m_nLeading);
        break;
    case kEbNotifyStart:
        m_nStart = (int)(value & 0xFFFF);
        Write(kEbItemStart, (DWORD)m_nStart);
        break;
    case kEbNotifyMode:
        m_nMode = (int)value;
        Write(kEbItemMode, (DWORD)m_nMode);
        break;
    default:
        return 0;
    }
    AfterChange();
    return 0;
}

void epDlgEditBullet::AfterChange()
{
    UpdateEnableState();
    RECT area{};
    if (GetItemRect(IDC_EDITBULLET_PREVIEW, &area)) InvalidateRect(&area, FALSE);
    UpdateTemplatePreview();
}

void epDlgEditBullet::OnNumberingMode()
{
    const int mode = IsDlgButtonChecked(IDC_EDITBULLET_SERIES) == BST_CHECKED ? 1 : 0;
    OnChangeNotify(kEbNotifyMode, mode);
}

void epDlgEditBullet::OnNoAnimation()
{
    const int on = GetButtonCheck(IDC_EDITBULLET_NO_ANIMATION, TRUE);
    Write(kEbItemNoAnimation, on == 1 ? 1 : 0);
}

void epDlgEditBullet::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epAttachedChild(IDC_EDITBULLET_ALIGN, m_alignList),
                            epAttachedChild(IDC_EDITBULLET_HANGING, m_hangList)))
        xDialog::OnMeasureItem(id, item);
}

// ------------------------------------------------------------------------------------ the type

BOOL epDlgEditBullet::TakeTypeStyle(int n, esBultStyle* style)
{
    (void)n;
    if (style->m_wCode == 31) style->m_wCode = 127;
    esFont font;
    if (const esFont* f = m_pSheet->GetStyleObj(style->m_wFont)) font.CopyFrom(*f);
    if (!style->IsParaTag())
    {
        m_pBullet->m_wCode = style->m_wCode;
        m_pBullet->m_dwFlags = (m_pBullet->m_dwFlags & ~(DWORD)0xFF) | style->m_byFlags;
        m_pBullet->SetABChar(style->m_strPrefix, style->m_strSuffix);
        m_pBullet->m_font.CopyFrom(font);
        return TRUE;
    }
    if (m_pTemplate)
    {
        m_pBullet->m_wCode = 127;
        m_pBullet->m_font.CopyFrom(font);
        return TRUE;
    }
    epDlgHeadText dialog(style, &font, this);
    if (RunModalDialog(&dialog) != IDOK || dialog.GetText().IsEmpty()) return FALSE;
    m_pBullet->m_wCode = 127;
    m_pBullet->SetABChar(dialog.GetText(), zwstr());
    m_pBullet->m_font.CopyFrom(dialog.GetFont());
    m_bHeadEmpty = FALSE;
    return TRUE;
}

void epDlgEditBullet::OnTypeChange()
{
    const int n = (int)SendDlgItemMessage(IDC_EDITBULLET_TYPE, CB_GETCURSEL, 0, 0);
    if (n == m_nType || n < 0 || !m_pSheet) return;
    if (n == 5)
    {
        ChooseOtherBullet();
        AfterChange();
        return;
    }
    esBultStyle* style = nullptr;
    if (esPropItem* held = Find((WORD)(kEbItemType + n)))
        if (const esBultStyle* stored = m_pSheet->m_bulletSheet.GetStyleObj((WORD)epItemNumber(held)))
            style = stored->Clone();
    if (!style)
    {
        WORD font = 0;
        if (n != 1)
        {
            esFont* copy = new esFont();
            EbCopyBulletFont(*copy, &m_preview.GetSampleFont());
            copy->m_nHeight = 1050;
            font = (WORD)std::max(0, m_pSheet->GetIndex(copy));
        }
        esBultStyle base(32);
        base.CopyFrom(m_pBullet);
        style = epMakeDefaultBulletStyle(n, m_pSheet, &base, font);
    }
    const BOOL taken = style && TakeTypeStyle(n, style);
    delete style;
    if (!taken)
    {
        ShowType();
        return;
    }
    m_nType = n;
    ShowType();
    Write(kEbItemType, (DWORD)n);
    m_bNumbering = n == 2 || n == 3;
    UpdateData(FALSE);
    AfterChange();
}

void epDlgEditBullet::ChooseOtherBullet()
{
    epDlgUSymbol dialog(m_pBag, m_pBullets, 1, this);
    if (RunModalDialog(&dialog) != IDOK)
    {
        ShowType();
        return;
    }
    LoadLayout();
    esPropItem* held = Find(kEbItemBullet);
    const esBulletObj* chosen = held && held->IsModified() ? EbHeldBullet(held) : nullptr;
    if (chosen)
    {
        m_pBullet->Reset(chosen);
        if (const esFont* font = m_pSheet->GetStyleObj(chosen->m_wFont)) m_pBullet->m_font.CopyFrom(*font);
        m_nType = std::min(4, m_pBullet->GetBulletType());
        Write(kEbItemType, (DWORD)m_nType);
        if (m_nType == 2 || m_nType == 3) m_bNumbering = TRUE;
    }
    ShowType();
}

void epDlgEditBullet::OnEditBullet()
{
    const WCHAR code = m_pBullet->m_wCode;
    if (code == 127)
    {
        epDlgHeadText dialog(m_pBullet, this);
        if (RunModalDialog(&dialog) != IDOK) return;
        if (!dialog.GetFont().IsEqual(&m_pBullet->m_font)) m_pBullet->m_font.CopyFrom(dialog.GetFont());
        m_pBullet->SetABChar(dialog.GetText(), zwstr());
        if (m_pGroup) m_pGroup->UpdateItem(kEbItemTagText, dialog.GetText(), 1);
        m_bHeadEmpty = dialog.GetText().IsEmpty();
    }
    else if (code <= 31)
    {
        epDlgCusNumber dialog(m_pBullet, FALSE, this);
        if (RunModalDialog(&dialog) != IDOK) return;
        m_pBullet->Reset(&dialog.GetBullet());
    }
    else if (code > 32)
    {
        if (!epChooseBulletSymbol(m_pBullet->m_wCode, m_pBullet->m_font, this)) return;
    }
    else
        return;
    if (m_nType >= 0) Write(kEbItemType, (DWORD)m_nType);
    AfterChange();
}

void epDlgEditBullet::OnFont()
{
    if (!m_pBullet) return;
    const WCHAR sample[2] = {m_pBullet->GetBulletType() == 1 ? m_pBullet->m_wCode : (WCHAR)0, 0};
    if (!epEditSingleFont(&m_pBullet->m_font, sample, this)) return;
    AfterChange();
}

// ------------------------------------------------------------------------------------ template

void epDlgEditBullet::ReleaseTemplate()
{
    if (m_pTemplate && m_pTemplate->m_wIndex == kEbNone) delete m_pTemplate;
    m_pTemplate = nullptr;
}

void epDlgEditBullet::SetTagType()
{
    m_nType = 4;
    m_pBullet->m_wCode = 127;
    m_pBullet->SetABChar(zwstr(), zwstr());
    Write(kEbItemType, 4);
    ShowType();
}

void epDlgEditBullet::OnSetupTemplate()
{
    epDlgEdgeStyle dialog(0, this);
    dialog.SetData(m_bTemplateUniform && m_pTemplate ? m_pTemplate->Clone() : nullptr, m_pSheet, m_pScheme);
    dialog.SetBulletSample(m_pBullet);
    if (RunModalDialog(&dialog) != IDOK) return;
    esEdgeStyle* chosen = dialog.TakeEdgeStyle();
    if (!chosen) return;
    if (m_pTemplate && chosen->IsEqual(m_pTemplate))
        delete chosen;
    else
    {
        ReleaseTemplate();
        m_pTemplate = chosen;
        if (m_nType == 0) SetTagType();
    }
    m_bTemplateUniform = TRUE;
    AfterChange();
}

void epDlgEditBullet::OnRemoveTemplate()
{
    ReleaseTemplate();
    if (m_bHeadEmpty && m_nType == 4)
    {
        m_pBullet->m_wCode = 32;
        m_nType = 0;
        Write(kEbItemType, 0);
        ShowType();
    }
    AfterChange();
}

void epDlgEditBullet::OnCollectTemplate()
{
    if (!m_pTemplate) return;
    zwstr name;
    epSaveEdgeTemplate(m_pSheet, m_pTemplate, name, this);
}

void epDlgEditBullet::UpdateTemplatePreview()
{
    if (!m_preview.GetSafeHwnd() || !m_pSheet || !m_pBullet) return;
    esBultStyle sample(32);
    if (m_nType > 0 && m_pBullet->m_wCode != 32)
        sample.CopyFrom(m_pBullet);
    else
        sample.m_wCode = 127;
    m_preview.ShowBulletSample(m_pSheet, &sample, m_bTemplateUniform ? m_pTemplate : nullptr,
                               &m_pBullet->m_font, nullptr, nullptr);
}

// ------------------------------------------------------------------------------------ preview

int epDlgEditBullet::GetPreviewKind() const
{
    if (!m_pBullet) return 0;
    const WCHAR code = m_pBullet->m_wCode;
    if (code == 127 || code == 31) return 3;
    return code < 32 ? 2 : code > 32 ? 1 : 0;
}

void epDlgEditBullet::PaintBulletPreview(HDC hdc, RECT area)
{
    const HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FrameRect(hdc, &area, shadow);
    ::DeleteObject(shadow);
    area = RECT{area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
    if (m_nType < 0 || !m_pBullet) return;
    const int kind = GetPreviewKind();
    if (kind == 0)
    {
        const zwstr none = eString(kEbIdsNoBullet);
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(hdc, none, none.GetLength(), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    epTabUSymbol::DrawBulletSample(hdc, *m_pBullet, m_nAlign, kind, area, 1);
}

void epDlgEditBullet::DrawPreview(CDC* dc)
{
    RECT rect{};
    if (!dc || !GetItemRect(IDC_EDITBULLET_PREVIEW, &rect) || rect.right <= rect.left ||
        rect.bottom <= rect.top)
        return;
    xMemDC buffer(dc, &rect);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillBack(::GetSysColor(COLOR_WINDOW));
    PaintBulletPreview(buffer.GetSafeHdc(), buffer.GetBmpRect());
    buffer.EndPaint();
}

void epDlgEditBullet::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

// ------------------------------------------------------------------------------------ OK

void epDlgEditBullet::OnOK()
{
    if (!m_pGroup || !m_pSheet)
    {
        EndDialog(IDCANCEL);
        return;
    }
    const int index = m_pSheet->GetIndex(m_pBullet->m_font.Clone());
    m_pBullet->m_wFont = (WORD)std::max(0, index);
    BOOL differs = FALSE;
    m_pGroup->EnumItem(
        [&](esPropItem* item)
        {
            if (EbDiffers(item)) differs = TRUE;
            return differs ? 1 : 0;
        });
    if (!differs) Write(kEbItemFont, m_pBullet->m_wFont);
    m_pGroup->UpdateItem(kEbItemBullet, m_pBullet, 1);
    m_pBullet = nullptr;
    if (m_bTemplateUniform)
    {
        WORD stored = kEbNone;
        if (m_pTemplate && m_pTemplate->m_wIndex != kEbNone)
            stored = m_pTemplate->m_wIndex;
        else if (m_pTemplate)
        {
            const int at = m_pSheet->m_edgeSheet.GetIndex(m_pTemplate);
            stored = at < 0 ? kEbNone : (WORD)at;
            m_pTemplate = nullptr;
        }
        Write(kEbItemTemplate, stored);
    }
    EndDialog(IDOK);
}
