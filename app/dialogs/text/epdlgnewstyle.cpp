// The new style and reset dialogs of the paragraph style managers.
#include "app/dialogs/text/epdlgnewstyle.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// The new style dialog turns a belong number into a list of types and a starting genre, and then
// keeps m_wGenre and m_wLevel in step with its two combo boxes. The genre and the list position
// are converted both ways, by epStyleTypeIndex when the dialog opens and by OnTypeChange when the
// user chooses, so the tables and switches must agree. The reset dialog only stores the number of
// the chosen radio button.
constexpr UINT kNsIdsLevel = 7201;
// The genre of each entry of kExam, in the same order: entry 2 is genre 12, and epStyleTypeIndex
// turns 12 back into 2.
constexpr WORD kNsExamGenres[] = {15, 8, 12, 9, 10, 11};

#include "app/dialogs/text/epdlgnewstyle.dlg.h"

void RegisterNewStyleTemplates()
{
    epRegisterDialogTemplates({{IDD_NEWSTYLE, kNewStyleTemplate}, {IDD_STYLERESET, kStyleResetTemplate}});
}

// The type entries of a belong's page.
struct Entries
{
    const WORD* ids;
    int count;
};
// The arrays are static because the result only points to them. Each count must be changed
// together with its array.
Entries TypeEntries(int belong)
{
    static const WORD kBody[] = {2480};
    static const WORD kTitles[] = {2484, 2481, 2482, 2483, 2485, 2486, 2487};
    static const WORD kExam[] = {7211, 2488, 7210, 2489, 2490, 2491};
    static const WORD kQuote[] = {7213};
    static const WORD kCaption[] = {7212};
    switch (belong)
    {
    case 1:
        return {kTitles, 7};
    case 2:
    case 3:
    case 4:
        return {kExam, 6};
    case 5:
        return {kQuote, 1};
    case 6:
        return {kCaption, 1};
    default:
        return {kBody, 1};
    }
}

} // namespace

// Two runs of genres share the positions: 3 and 12 both give 2. The genres 0, 1, 13, 14 and 15
// fall to the default, the first entry.
int epStyleTypeIndex(WORD genre)
{
    switch (genre)
    {
    case 2:
    case 8:
        return 1;
    case 3:
    case 12:
        return 2;
    case 4:
    case 9:
        return 3;
    case 5:
    case 10:
        return 4;
    case 6:
    case 11:
        return 5;
    case 7:
        return 6;
    default:
        return 0;
    }
}
zwstr epLevelEntry(const zwstr& level, int number)
{
    zwstr digits;
    digits.Format(u"%d", number);
    // The table's text is never used as a format: only its "%d" takes the number.
    const int at = level.Find(u"%d");
    // A text without a place gets the number at its end: "Level" with 3 gives "Level 3", while
    // "Level %d" has its two characters "%d" replaced and gives the same.
    if (at < 0) return level + u" " + digits;
    return level.Left((unsigned)at) + digits + level.Mid((unsigned)at + 2, (unsigned)level.GetLength());
}

BEGIN_MESSAGE_MAP(epDlgNewStyle, xDialog)
ON_CBN_SELCHANGE(IDC_NEWSTYLE_TYPE, OnTypeChange)
ON_CBN_SELCHANGE(IDC_NEWSTYLE_LEVEL, OnLevelChange)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

WORD epDlgNewStyle::InitialGenre(int belong)
{
    // Genre 2 preselects the second entry of the titles page; the other starting genres preselect
    // the first entry.
    switch (belong)
    {
    case 1:
        return 2;
    case 2:
    case 3:
    case 4:
        return 15;
    case 5:
        return 13;
    case 6:
        return 14;
    default:
        return 0;
    }
}

epDlgNewStyle::epDlgNewStyle(int belong, CWnd* parent)
    : epModalDialog(IDD_NEWSTYLE, parent), m_nBelong(belong), m_wGenre(InitialGenre(belong))
{
    RegisterNewStyleTemplates();
}

BOOL epDlgNewStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    const Entries entries = TypeEntries(m_nBelong);
    for (int i = 0; i < entries.count; i++)
    {
        const zwstr text = eString(entries.ids[i]);
        SendDlgItemMessage(IDC_NEWSTYLE_TYPE, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
    }
    const int count = entries.count;
    const BOOL exam = m_nBelong >= 2 && m_nBelong <= 4;
    VisibleDlgItem(IDC_NEWSTYLE_NOTE, exam);
    VisibleDlgItem(IDC_NEWSTYLE_NOTE2, exam);
    // The entries must already be in the box, since CB_SETCURSEL fails for a position that does
    // not exist.
    SendDlgItemMessage(IDC_NEWSTYLE_TYPE, CB_SETCURSEL, (WPARAM)epStyleTypeIndex(m_wGenre), 0);
    // The level text may carry its number's place itself.
    zwstr level = eString(kNsIdsLevel);
    // The label is the same text without its number: the two characters of "%d" are cut out and
    // the spaces left at the ends are trimmed.
    const int at = level.Find(u"%d");
    SetDlgItemText(IDC_NEWSTYLE_LEVEL_LABEL,
                   (at >= 0
                        ? level.Left((unsigned)at) + level.Mid((unsigned)at + 2, (unsigned)level.GetLength())
                        : level)
                       .Trim());
    // The levels run from 0 to 7 and are added in order, so a position in the box is the level
    // itself, as OnLevelChange assumes.
    for (int i = 0; i < 8; i++)
        SendDlgItemMessage(IDC_NEWSTYLE_LEVEL, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)epLevelEntry(level, i));
    SendDlgItemMessage(IDC_NEWSTYLE_LEVEL, CB_SETCURSEL, m_wLevel, 0);
    // A page with one entry leaves nothing to choose. Disabling the box also keeps genres 13 and
    // 14, which OnTypeChange could not produce again.
    EnableDlgItem(IDC_NEWSTYLE_TYPE, count >= 2);
    return TRUE;
}

void epDlgNewStyle::OnTypeChange()
{
    const int s = (int)SendDlgItemMessage(IDC_NEWSTYLE_TYPE, CB_GETCURSEL, 0, 0);
    if (m_wGenre == 0 || s < 0) return;
    // The present genre tells which page is open, and both branches stay within their own run.
    // Entry 3 gives genre 4 on the titles page and genre 9 on the exam page.
    if (m_wGenre >= 1 && m_wGenre <= 7)
        m_wGenre = (WORD)(s + 1);
    else if (s < (int)(sizeof kNsExamGenres / sizeof kNsExamGenres[0]))
        m_wGenre = kNsExamGenres[s];
}

void epDlgNewStyle::OnLevelChange()
{
    const int s = (int)SendDlgItemMessage(IDC_NEWSTYLE_LEVEL, CB_GETCURSEL, 0, 0);
    if (s >= 0) m_wLevel = (WORD)s;
}

BEGIN_MESSAGE_MAP(epDlgParaStyleReset, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgParaStyleReset::epDlgParaStyleReset(CWnd* parent) : epModalDialog(IDD_STYLERESET, parent)
{
    RegisterNewStyleTemplates();
}

void epDlgParaStyleReset::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // DDX_Radio counts from the named button, which must be the first of its group: 0 is that
    // button, 1 the next, and -1 means none is checked.
    DDX_Radio(dx, IDC_STYLERESET_ORIGINAL, m_nChoice);
}

void epDlgParaStyleReset::OnOK()
{
    // The choice reaches m_nChoice only through this exchange, so it must come before the dialog
    // ends.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
