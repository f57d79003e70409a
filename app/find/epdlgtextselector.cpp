// The text style filter.
#include "app/find/epdlgtextselector.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/find/epdlgparaselector.h"
#include "document/core/eshelper.h"

namespace
{
// Windows cycles the three states itself on a click. The undetermined state means that the effect
// is not compared.
constexpr DWORD kTri = WS_TABSTOP | BS_AUTO3STATE;
// The face and underline lists draw their own rows.
constexpr DWORD kOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/find/epdlgtextselector.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterTextSelectorTemplate()
{
    epRegisterDialogTemplate(IDD_TEXTSELECTOR, kTextSelectorTemplate);
}

constexpr WORD kIdsStyles = 2246;
// The format's style bits the style list writes: type bold, italic, bold, type italic.
constexpr DWORD kTypeBold = 0x1, kItalic = 0x2, kBold = 0x10000, kTypeItalic = 0x20000;

// A three-state effect: its check, compare bit and the format's bit, in the order OK reads them.
struct Effect
{
    int id;
    DWORD mask;
    DWORD flag;
};
// The compare bit and the format bit are separate numbers, so a row can ask for an effect's
// absence: the compare bit is set while the format bit is clear.
const Effect kEffects[] = {
    {5276, 0x40, ES_FONT_STRIKE},  {5277, 0x80, ES_FONT_DSTRIKE},  {5278, 0x400, ES_FONT_SHADOW},
    {5279, 0x800, ES_FONT_HOLLOW}, {5280, 0x1000, ES_FONT_EMBOSS}, {5281, 0x2000, ES_FONT_ENGRAVE},
    {5282, 0x200, ES_FONT_EMPHASIS},
};
// The kinds of text and the symbols a run may contain: a plain check and its compare bit.
struct Include
{
    int id;
    DWORD mask;
};
const Include kTextTypes[] = {{5847, 0x100000}, {5848, 0x200000}, {5849, 0x400000}, {5850, 0x800000}};
const Include kSymbols[] = {{5851, 0x1000000}, {5480, 0x2000000},  {5478, 0x4000000},
                            {5852, 0x8000000}, {5853, 0x10000000}, {5854, 0x20000000}};

DWORD& Mask()
{
    // One mask serves all instances of the dialog and lasts as long as the program. The start
    // value covers the six symbol bits and none of the text type bits.
    static DWORD mask = 0xFF000000;
    return mask;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgTextSelector, xDialog)
ON_CBN_SELCHANGE(IDC_TEXTSEL_CATEGORY, OnParaTypeChanged)
ON_BN_CLICKED(IDC_TEXTSEL_USEFACE, OnCriterion)
ON_BN_CLICKED(IDC_TEXTSEL_USESIZE, OnCriterion)
ON_BN_CLICKED(IDC_TEXTSEL_USECOLOR, OnCriterion)
ON_BN_CLICKED(IDC_TEXTSEL_USEBACK, OnCriterion)
ON_BN_CLICKED(IDC_TEXTSEL_USEULINE, OnCriterion)
ON_BN_CLICKED(IDC_TEXTSEL_USESTYLE, OnCriterion)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// The boxes are measured while they are created, before they are attached to their objects.
void epDlgTextSelector::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_TEXTSEL_FACE, m_face),
                            epChild(IDC_TEXTSEL_ULINE, m_underline)))
        xDialog::OnMeasureItem(idCtl, item);
}

epDlgTextSelector::epDlgTextSelector(const esFont* format, int hasSelection, CWnd* parent)
    : epModalDialog(IDD_TEXTSELECTOR, parent), m_bInSelection(hasSelection)
{
    if (format) m_font.CopyFrom(*format);
    RegisterTextSelectorTemplate();
}

DWORD epDlgTextSelector::GetMask()
{
    return Mask();
}

void epDlgTextSelector::ResetMask()
{
    Mask() = 0xFF000000;
}

int epDlgTextSelector::GetCriteria(DWORD& mask, int& genre, int& type, int& level) const
{
    mask = Mask();
    // This category list has an any row, so position 0 means no restriction and the type is
    // ignored. Other positions drop by one for epMapParaGenre: position 2 with type 1 becomes
    // category 1 and gives genre 0, type 0.
    if (m_nCategory <= 0)
        genre = type = -1;
    else
        epMapParaGenre(m_nCategory - 1, m_nType, genre, type);
    level = m_nLevel - 1;
    return m_bInSelection;
}

void epDlgTextSelector::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The control members are attached to their windows here, so an exchange must have run before
    // OnInitDialog fills or selects through them.
    DDX_Control(dx, IDC_TEXTSEL_FACE, m_face);
    DDX_Control(dx, IDC_TEXTSEL_SIZE, m_size);
    DDX_Control(dx, IDC_TEXTSEL_COLOR, m_color);
    DDX_Control(dx, IDC_TEXTSEL_BACK, m_back);
    DDX_Control(dx, IDC_TEXTSEL_UCOLOR, m_underColor);
    DDX_Control(dx, IDC_TEXTSEL_ULINE, m_underline);
    DDX_CBIndex(dx, IDC_TEXTSEL_CATEGORY, m_nCategory);
    DDX_CBIndex(dx, IDC_TEXTSEL_TYPE, m_nType);
    DDX_CBIndex(dx, IDC_TEXTSEL_LEVEL, m_nLevel);
    DDX_Check(dx, IDC_TEXTSEL_INSELECTION, m_bInSelection);
}

BOOL epDlgTextSelector::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The combo lists are still empty at this point, so their selections are set by message after
    // each list is filled.
    UpdateData(FALSE);
    m_face.FillFontList();
    m_size.SetupList();
    m_back.EnableNoneButton(TRUE, u"");
    m_underline.InitItems(IDC_TEXTSEL_ULINE);
    m_face.SelectFontID(m_font.m_wFontID);
    m_size.SetFontSize(m_font.m_nHeight);
    m_color.InitColor(m_font.m_crColor);
    m_back.InitColor(m_font.m_crBack);
    m_underColor.InitColor(m_font.m_crUnderline);

    const DWORD f = m_font.m_dwFlags;
    const bool italic = (f & kItalic) != 0;
    // The style number is a row of the style list: 0 plain, 1 bold, 2 italic, 3 both, 4 type bold,
    // 5 type bold with italic. Type bold is tested first and wins over bold. Flags of 0x10002 hold
    // bold and italic and give row 3.
    int style = italic ? 2 : 0;
    if (f & kTypeBold) style = italic ? 5 : 4;
    else if (f & kBold) style = italic ? 3 : 1;
    // The two texts added after these must land on rows 4 and 5, so the loaded strings have to
    // fill rows 0 to 3; OnOK reads the same numbers back.
    LoadComboboxStrings(IDC_TEXTSEL_STYLE, kIdsStyles, 0, 1000);
    SendDlgItemMessage(IDC_TEXTSEL_STYLE, CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(u"类型粗体"));
    SendDlgItemMessage(IDC_TEXTSEL_STYLE, CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(u"类型粗斜体"));
    SendDlgItemMessage(IDC_TEXTSEL_STYLE, CB_SETCURSEL, (WPARAM)style, 0);

    epFillParaCategoryList(GetDlgItem(IDC_TEXTSEL_CATEGORY), 1);
    SendDlgItemMessage(IDC_TEXTSEL_CATEGORY, CB_SETCURSEL, 0, 0);
    // The category starts at any, so this content is only a placeholder: UpdateEnables disables
    // the list, and choosing a category refills it.
    epFillParaTypeList(GetDlgItem(IDC_TEXTSEL_TYPE), 0, 1);
    epFillLevelList(GetDlgItem(IDC_TEXTSEL_LEVEL), u"级别 %d");
    SendDlgItemMessage(IDC_TEXTSEL_LEVEL, CB_SETCURSEL, 0, 0);
    // Row 0 means no underline, and the style in bits 8 to 11 is shifted up by one. Style bits of
    // 0x300 select row 4, which OnOK turns back into 0x300.
    SendDlgItemMessage(IDC_TEXTSEL_ULINE, CB_SETCURSEL, (f & ES_FONT_UNDERLINE) ? ((f >> 8) & 0xF) + 1 : 0, 0);

    for (const Include& c : kTextTypes) SetButtonCheck((UINT)c.id, BST_CHECKED);
    for (int id : {IDC_TEXTSEL_USEFACE, IDC_TEXTSEL_USESTYLE, IDC_TEXTSEL_USECOLOR, IDC_TEXTSEL_USESIZE,
                   IDC_TEXTSEL_USEULINE})
        SetButtonCheck((UINT)id, BST_CHECKED);
    // An effect the format lacks starts undetermined, not unchecked, so its absence is not
    // compared unless the user asks for that.
    for (const Effect& e : kEffects) SetButtonCheck((UINT)e.id, (f & e.flag) ? BST_CHECKED : BST_INDETERMINATE);
    for (const Include& c : kSymbols) SetButtonCheck((UINT)c.id, (Mask() & c.mask) ? BST_CHECKED : BST_UNCHECKED);
    SetButtonCheck(IDC_TEXTSEL_USEBACK, m_font.m_crBack ? BST_CHECKED : BST_UNCHECKED);

    // With a selection the check stays enabled but starts off; without one it is disabled.
    if (m_bInSelection)
        m_bInSelection = 0;
    else
        EnableDlgItem(IDC_TEXTSEL_INSELECTION, FALSE);
    SetButtonCheck(IDC_TEXTSEL_INSELECTION, BST_UNCHECKED);
    // Must come after the checks and the category are set, because the enabled states are read
    // from them.
    UpdateEnables();
    return TRUE;
}

void epDlgTextSelector::UpdateEnables()
{
    // Only a full check counts; an undetermined one does not.
    auto on = [&](int id) { return GetButtonCheck((UINT)id, FALSE) == BST_CHECKED; };
    EnableDlgItem(IDC_TEXTSEL_FACE, on(IDC_TEXTSEL_USEFACE));
    EnableDlgItem(IDC_TEXTSEL_SIZE, on(IDC_TEXTSEL_USESIZE));
    EnableDlgItem(IDC_TEXTSEL_STYLE, on(IDC_TEXTSEL_USESTYLE));
    EnableDlgItem(IDC_TEXTSEL_COLOR, on(IDC_TEXTSEL_USECOLOR));
    EnableDlgItem(IDC_TEXTSEL_BACK, on(IDC_TEXTSEL_USEBACK));
    EnableDlgItem(IDC_TEXTSEL_ULINE, on(IDC_TEXTSEL_USEULINE));
    EnableDlgItem(IDC_TEXTSEL_UCOLOR, on(IDC_TEXTSEL_USEULINE));
    // Covers both the any row and the -1 a combo reports when nothing is selected.
    EnableDlgItem(IDC_TEXTSEL_TYPE, SendDlgItemMessage(IDC_TEXTSEL_CATEGORY, CB_GETCURSEL, 0, 0) > 0);
}

void epDlgTextSelector::OnCriterion()
{
    UpdateEnables();
}

void epDlgTextSelector::OnParaTypeChanged()
{
    const int category = (int)SendDlgItemMessage(IDC_TEXTSEL_CATEGORY, CB_GETCURSEL, 0, 0);
    EnableDlgItem(IDC_TEXTSEL_TYPE, category > 0);
    // For any category the type goes back to row 0 and its old rows stay. Otherwise the any row is
    // taken off the position, so row 1 fills the types of category 0.
    if (category <= 0)
        SendDlgItemMessage(IDC_TEXTSEL_TYPE, CB_SETCURSEL, 0, 0);
    else
        epFillParaTypeList(GetDlgItem(IDC_TEXTSEL_TYPE), category - 1, 1);
}

void epDlgTextSelector::OnOK()
{
    if (!UpdateData(TRUE)) return;
    auto on = [&](int id) { return GetButtonCheck((UINT)id, FALSE) == BST_CHECKED; };
    DWORD& mask = Mask();
    mask = 0;
    DWORD& f = m_font.m_dwFlags;
    if (on(IDC_TEXTSEL_USEFACE))
    {
        WORD id = 0;
        // A face that gives no font number keeps the dialog open, with the focus on the list to be
        // corrected.
        if (!m_face.GetSelFontID(id))
        {
            esMsgBox(u"无效的字体.", MB_ICONINFORMATION);
            SetFocusTo(IDC_TEXTSEL_FACE);
            return;
        }
        m_font.m_wFontID = id;
        mask |= 0x1;
    }
    if (on(IDC_TEXTSEL_USESIZE))
    {
        const int size = m_size.GetFontSizeFromText(TRUE);
        // A negative size is the refusal; the dialog stays open and the focus returns to the size
        // box.
        if (size < 0)
        {
            SetFocusTo(IDC_TEXTSEL_SIZE);
            return;
        }
        m_font.m_nHeight = size;
        mask |= 0x10;
    }
    if (on(IDC_TEXTSEL_USESTYLE))
    {
        const int style = (int)SendDlgItemMessage(IDC_TEXTSEL_STYLE, CB_GETCURSEL, 0, 0);
        // All four style bits are cleared first, so nothing of the starting format survives beside
        // the chosen row. Row 3 then gives flags 0x10002 with compare bits 0x40002, and row 5
        // gives flags 0x3 with compare bits 0x6.
        f &= ~(kTypeBold | kItalic | kBold | kTypeItalic);
        if (style == 2 || style == 3 || style == 5) f |= kItalic;
        mask |= 0x2;
        if (style == 1 || style == 3)
        {
            f |= kBold;
            mask |= 0x40000;
        }
        if (style == 4 || style == 5)
        {
            f |= kTypeBold;
            mask |= 0x4;
        }
    }
    if (on(IDC_TEXTSEL_USECOLOR))
    {
        m_font.m_crColor = m_color.GetColor();
        mask |= 0x8;
    }
    if (on(IDC_TEXTSEL_USEBACK))
    {
        m_font.m_crBack = m_back.GetColor();
        mask |= 0x20;
    }
    if (on(IDC_TEXTSEL_USEULINE))
    {
        const int position = (int)SendDlgItemMessage(IDC_TEXTSEL_ULINE, CB_GETCURSEL, 0, 0);
        // Clears the old style bits before the new ones are put in. Row 0 adds nothing, yet the
        // compare bits are still set below, so text without an underline can be searched for.
        f &= ~(DWORD)0x1F00;
        if (position > 0) f |= ES_FONT_UNDERLINE | ((DWORD)(position - 1) & 0xF) << 8;
        m_font.m_crUnderline = m_underColor.GetColor();
        mask |= 0xC000;
    }
    for (const Effect& e : kEffects)
    {
        const int state = GetButtonCheck((UINT)e.id, FALSE);
        // Leaves both the compare bit and the format bit alone. For the first effect, a check sets
        // compare bit 0x40 and the strike flag, while an empty box sets 0x40 and clears the flag.
        if (state == BST_INDETERMINATE) continue;
        mask |= e.mask;
        if (state == BST_CHECKED) f |= e.flag;
        else f &= ~e.flag;
    }
    // These checks and the symbols below change the mask alone; the format has no part in them.
    for (const Include& c : kTextTypes)
        if (on(c.id)) mask |= c.mask;
    for (const Include& c : kSymbols)
        if (on(c.id)) mask |= c.mask;
    // By now the mask and m_font agree on what is compared; the caller fetches them through
    // GetCriteria and GetFont.
    EndDialog(IDOK);
}
