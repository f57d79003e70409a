// The paragraph filter and the paragraph category lists.
#include "app/find/epdlgparaselector.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <string>
#include "document/core/eshelper.h"
#include "document/edit/esfinder.h"
#include "document/para/espara.h"

namespace
{
#include "app/find/epdlgparaselector.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterParaSelectorTemplate()
{
    epRegisterDialogTemplate(IDD_PARASELECTOR, kParaSelectorTemplate);
}

// The array order defines the category number used throughout this code: positions 0 to 4 of the
// list when it has no any row.
const WORD kCategories[] = {5079, 5078, 5072, 5073, 5074};
// The any row takes position 0, so these seven entries land at 1 to 7, the range epMapParaGenre
// accepts for category 0.
const WORD kHeadingTypes[] = {2484, 2481, 2482, 2483, 2485, 2486, 2487};
const WORD kBodyTypes[] = {2480, 7213, 7212};
// Categories 2 to 4 share this list. Its entries stand at positions 1 to 6, so their order must
// match kCodes in epMapParaGenre and the switch in FindListIndex.
const WORD kExamTypes[] = {7211, 2488, 7210, 2489, 2490, 2491};
const WORD kItemTypes[] = {7202, 7203, 7204, 7205, 7206};
const WCHAR kAny[] = u"所有";

// A list entry; a fixed text the dialog texts hold comes in the interface language.
void Add(CWnd* combo, const WCHAR* text)
{
    // A null text still adds an empty row, so later entries keep their positions; choices are
    // mapped by position, not by text.
    if (combo) combo->SendMessage(CB_ADDSTRING, 0, (LPARAM)(text ? PlatformDialogText(text) : u""));
}

template <size_t N> void AddStrings(CWnd* combo, const WORD (&ids)[N])
{
    for (WORD id : ids) Add(combo, esHelper::LoadAppString(id));
}

// A level item: the format's %d replaced by the level.
std::u16string LevelText(const WCHAR* fmt, int level)
{
    std::u16string text(fmt);
    const size_t at = text.find(u"%d");
    // Just one digit is written, so the level must lie between 0 and 9. A format without %d comes
    // back unchanged.
    if (at != std::u16string::npos) text.replace(at, 2, 1, (char16_t)(u'0' + level));
    return text;
}
} // namespace

// A category outside 0 to 4 leaves the any row alone in the list. The default position is returned
// even when select is 0 and the combo's selection is left for the caller to set.
int epFillParaTypeList(CWnd* combo, int category, int select)
{
    if (!combo) return 0;
    combo->SendMessage(CB_RESETCONTENT, 0, 0);
    Add(combo, kAny);
    int position = 0;
    if (category == 0)
        AddStrings(combo, kHeadingTypes);
    else if (category == 1)
    {
        AddStrings(combo, kBodyTypes);
        // Category 1 opens on its first type, the others on the any row.
        position = 1;
    }
    else if (category >= 2 && category <= 4)
        AddStrings(combo, kExamTypes);
    if (select) combo->SendMessage(CB_SETCURSEL, (WPARAM)position, 0);
    return position;
}

// Turns list positions into attribute values; the two FindListIndex functions do the reverse. Both
// outputs start at -1, so a type at position 0 restricts by genre alone: category 3 with type 2
// gives genre 3 and code 8, with type 0 it gives genre 3 and code -1.
void epMapParaGenre(int category, int type, int& genre, int& code)
{
    genre = -1;
    code = -1;
    if (category == 0)
    {
        genre = 1;
        if (type >= 1 && type <= 7) code = type;
    }
    else if (category == 1)
    {
        genre = 0;
        // Types 2 and 3 replace the genre as well as the code, which is why FindListIndex leads
        // genres 0, 5 and 6 back to category 1.
        if (type == 1) code = 0;
        else if (type == 2) { genre = 5; code = 13; }
        else if (type == 3) { genre = 6; code = 14; }
    }
    else if (category >= 2 && category <= 4)
    {
        static const int kCodes[] = {-1, 15, 8, 12, 9, 10, 11};
        genre = category;
        if (type >= 0 && type <= 6) code = kCodes[type];
    }
}

void epFillParaCategoryList(CWnd* combo, int withAny)
{
    // The any row shifts the categories down by one, so a caller that asks for it must subtract 1
    // before using the position as a category number. The combo is not emptied first.
    if (withAny) Add(combo, kAny);
    AddStrings(combo, kCategories);
}

void epFillLevelList(CWnd* combo, const WCHAR* fmt)
{
    Add(combo, kAny);
    // Level 3 stands at position 4 because of the any row; readers of the position subtract 1.
    for (int level = 0; level < 8; ++level) Add(combo, LevelText(PlatformDialogText(fmt), level).c_str());
}

BEGIN_MESSAGE_MAP(epDlgParaSelector, xDialog)
ON_CBN_SELCHANGE(IDC_PARASEL_CATEGORY, OnCategoryChanged)
END_MESSAGE_MAP()

epDlgParaSelector::epDlgParaSelector(esPara* para, CWnd* parent) : epModalDialog(IDD_PARASELECTOR, parent), m_pPara(para)
{
    // The base class receives just the resource number, so the template has to be registered
    // before the dialog is created from it.
    RegisterParaSelectorTemplate();
}

int epDlgParaSelector::FindListIndex(int genre)
{
    if (genre == 0 || genre == 5 || genre == 6) return 1;
    if (genre == 1) return 0;
    if (genre >= 2 && genre <= 4) return genre;
    return -1;
}

int epDlgParaSelector::FindListIndex(int category, int genre, int code)
{
    // The genre must belong to the category before the code is looked up, because a position has a
    // meaning only within its own category's list.
    const bool fits = category == 0 || category == 1 ? (genre == 0 || genre == 1 || genre == 5 || genre == 6)
                                                     : (category >= 2 && category <= 4 && genre == category);
    if (!fits) return -1;
    // Codes that share a position across the type lists are grouped: position 2 is code 2 in
    // category 0, code 13 in category 1 and code 8 in categories 2 to 4.
    switch (code)
    {
    case 0: case 1: case 15: return 1;
    case 2: case 8: case 13: return 2;
    case 3: case 12: case 14: return 3;
    case 4: case 9: return 4;
    case 5: case 10: return 5;
    case 6: case 11: return 6;
    case 7: return 7;
    default: return -1;
    }
}

void epDlgParaSelector::SetCategory(int genre)
{
    m_nType = m_nLevel = m_nItem = 0;
    const int category = FindListIndex(genre);
    // A genre without a category leaves the current category as it was.
    if (category >= 0) m_nCategory = category;
}

void epDlgParaSelector::GetGenre(int& genre, int& type, int& level, int& item) const
{
    epMapParaGenre(m_nCategory, m_nType, genre, type);
    level = m_nLevel - 1;
    item = m_nItem - 1;
}

esSpider* epDlgParaSelector::GetPatternSpider(int& inSelection, int& withSubordinates)
{
    inSelection = m_bInSelection;
    withSubordinates = m_bSubordinates;
    // The two checks are handed out before this exit, so the caller receives them even without a
    // text.
    if (m_strText.IsEmpty()) return nullptr;
    const DWORD options = m_bRegex ? 11 : 3;
    zwstr text((const WCHAR*)m_strText);
    // The answer is not tested here because OnOK keeps the dialog open for an expression that
    // fails this check.
    esSpider::CheckSearchText(text, options);
    m_spider.ResetSearch(text);
    m_spider.m_dwOptions = options;
    m_spider.m_bForward = 1;
    m_spider.m_nOperation = 2;
    return &m_spider;
}

BOOL epDlgParaSelector::OnInitDialog()
{
    xDialog::OnInitDialog();
    if (m_pPara)
    {
        EnableDlgItem(IDC_PARASEL_INSELECTION, FALSE);
        const ESCOMPOS& c = m_pPara->GetCompos();
        m_nCategory = FindListIndex(c.position());
        m_nType = FindListIndex(m_nCategory, c.position(), c.genre());
        // Reverses GetGenre: a stored -1 becomes position 0, the any row, and level 2 becomes
        // position 3.
        m_nLevel = c.level() + 1;
        m_nItem = c.bullet() + 1;
        // A paragraph the lists have no place for: they stay empty and OK matches nothing.
        if (m_nCategory < 0 || m_nType < 0) return TRUE;
    }
    else
        m_bInSelection = 1;
    epFillParaCategoryList(GetDlgItem(IDC_PARASEL_CATEGORY), 0);
    // No selection is made here; the UpdateData call below sets it from m_nType, which may come
    // from the reference paragraph.
    epFillParaTypeList(GetDlgItem(IDC_PARASEL_TYPE), m_nCategory, 0);
    epFillLevelList(GetDlgItem(IDC_PARASEL_LEVEL), u"级别 %d");
    CWnd* items = GetDlgItem(IDC_PARASEL_ITEM);
    Add(items, kAny);
    AddStrings(items, kItemTypes);
    // Must follow the filling of the lists, since a combo cannot select a row it does not have
    // yet.
    UpdateData(FALSE);
    return TRUE;
}

void epDlgParaSelector::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_PARASEL_CATEGORY, m_nCategory);
    DDX_CBIndex(dx, IDC_PARASEL_TYPE, m_nType);
    DDX_CBIndex(dx, IDC_PARASEL_LEVEL, m_nLevel);
    DDX_CBIndex(dx, IDC_PARASEL_ITEM, m_nItem);
    DDX_Check(dx, IDC_PARASEL_REGEX, m_bRegex);
    DDX_Check(dx, IDC_PARASEL_SUBORDINATES, m_bSubordinates);
    DDX_Check(dx, IDC_PARASEL_INSELECTION, m_bInSelection);
    DDX_Text(dx, IDC_PARASEL_TEXT, m_strText);
}

void epDlgParaSelector::OnCategoryChanged()
{
    m_nCategory = (int)SendDlgItemMessage(IDC_PARASEL_CATEGORY, CB_GETCURSEL, 0, 0);
    m_nType = epFillParaTypeList(GetDlgItem(IDC_PARASEL_TYPE), m_nCategory, 1);
}

void epDlgParaSelector::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The search engine checks the pattern; without the expression check the text is literal.
    zwstr pattern((const WCHAR*)m_strText);
    // The check runs on a copy, so the text in the dialog stays as typed when the expression is
    // refused.
    if (m_bRegex && !m_strText.IsEmpty() && !esSpider::CheckSearchText(pattern, 11))
    {
        esMsgBox(u"无效的正则表达式!", MB_ICONERROR);
        SetFocusTo(IDC_PARASEL_TEXT);
        return;
    }
    EndDialog(IDOK);
}
