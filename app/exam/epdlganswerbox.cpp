// The answer-box dialogs of a choice question.
#include "app/exam/epdlganswerbox.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>

#include "app/dialogs/controls/epitemtext.h"
#include "app/exam/epexamtext.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esanswerchecker.h"
#include "document/tables/esintext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Ours: the refusals of OK.
constexpr WORD kIdsChooseType = 2652, kIdsNeedTwo = 2653, kIdsOnlyOne = 2654;
// What the options edit shows for a true/false box.
const WCHAR kTrueFalseText[] = u"T(TRUE) or F(FALSE)";
constexpr int kMaxCells = 9;
// In tenths of a point. It has to stay within 1023, the most that the ten score bits of a setting
// can hold.
constexpr int kScoreMax = 1000;

#include "app/exam/epdlganswerbox.dlg.h"

// Called by both dialog constructors, so the templates are known before either form runs. The
// static initialiser registers them on the first call only.
void RegisterAnswerTemplates()
{
    static const BOOL registered =
        epRegisterDialogTemplates({{IDD_ANSWERBOX, kAnswerTemplate}, {IDD_ANSWERBOXEX, kAnswerExTemplate}});
    (void)registered;
}

// The score edit of both forms: 0.0 to 100.0 points held in tenths.
void FormatScore(xNumEdit& edit, WORD setting)
{
    edit.Format(0, kScoreMax, -1, 1, 0, 10);
    edit.SetValue(setting & 0x3FF);
}

int ReadScore(xNumEdit& edit, xDialog* dialog)
{
    if (edit.UpdateData(TRUE)) return 1;
    dialog->SetFocusTo(IDC_ANSWER_SCORE);
    return 0;
}
} // namespace

// Bits 12 and 13 hold the type plus one, so that a setting of 0 reads as -1, no type. Setting
// 0x2055 gives 2 - 1 = 1, and its low bits 0x55 are a score of 85.
int epAnswerTypeOf(WORD setting)
{
    return ((setting >> 12) & 3) - 1;
}

// Packs what epAnswerTypeOf takes apart. A score of 85 with type 1 gives 0x55 | 0x2000 = 0x2055; a
// score of 1200 is cut to 1000, and type -1 leaves both type bits clear. The remaining four bits
// come out as 0.
WORD epAnswerSetting(int score, int type)
{
    if (score < 0) score = 0;
    if (score > kScoreMax) score = kScoreMax;
    return (WORD)(score | (((type + 1) << 12) & 0x3000));
}

// Shared by the OK handlers of both forms. The options are checked before the answer, and message
// is filled only when the result is 0. For a true/false question options is overwritten, even if
// the answer is then refused, so callers pass a copy.
int epCheckAnswerBox(int type, zwstr& options, const zwstr& answer, zwstr& message)
{
    if (type < 0)
    {
        message = epExamText(kIdsChooseType, u"Please choose the question type.", {});
        return 0;
    }
    if (type == kAnswerTypeTrueFalse) options = u"TF";
    esAnswerChecker checker(options);
    if (checker.IsHasError())
    {
        message = checker.GetlastErrorInfomation();
        return 0;
    }
    if (answer.IsEmpty()) return 1;
    zwstr typed = answer;
    const int n = checker.SetAnswer(typed);
    if (checker.IsHasError())
    {
        message = checker.GetlastErrorInfomation();
        return 0;
    }
    // The count is used only after the error test above. A count of 1 is refused for a multiple
    // choice, a count of 2 for the other types.
    if (type == kAnswerTypeMultiple && n < 2)
    {
        message = epExamText(kIdsNeedTwo, u"This question type needs at least two correct options.", {});
        return 0;
    }
    if (type != kAnswerTypeMultiple && n > 1)
    {
        message = epExamText(kIdsOnlyOne, u"This question type allows only one of the given options.", {});
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- the answer edit

BEGIN_MESSAGE_MAP(epEditAnswerBox, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

WCHAR epEditAnswerBox::MapChar(WCHAR ch, const WCHAR* options)
{
    // Lower-case letters become capitals unless the options contain that very letter in lower
    // case: typing b gives B with options ABCD but stays b with abcd. Null options count as empty.
    if (ch < u'a' || ch > u'z') return ch;
    for (const WCHAR* p = options; p && *p; ++p)
        if (*p == ch) return ch;
    return (WCHAR)(ch - u'a' + u'A');
}

// A letter that MapChar changes is posted back as a new WM_CHAR with a repeat count of 1, and the
// original is dropped. The capital passes unchanged the second time and reaches the base class, so
// there is no loop.
void epEditAnswerBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    CString options;
    // Read anew for each key, so the rule follows what the edit shows now. In the true/false text
    // T and F occur only as capitals, so a typed t or f is raised.
    if (CWnd* parent = GetParent()) parent->GetDlgItemText(IDC_ANSWER_OPTIONS, options);
    const WCHAR mapped = MapChar((WCHAR)ch, options);
    if (mapped != (WCHAR)ch)
    {
        PostMessage(WM_CHAR, mapped, (flags << 16) | 1);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
}

// ---------------------------------------------------------------- the plain form

int epDlgAnswerBox::m_nLastType = kAnswerTypeNone;

BEGIN_MESSAGE_MAP(epDlgAnswerBox, xDialog)
ON_BN_CLICKED(IDC_ANSWER_SINGLE, OnTypeRadio)
ON_BN_CLICKED(IDC_ANSWER_MULTIPLE, OnTypeRadio)
ON_BN_CLICKED(IDC_ANSWER_TRUEFALSE, OnTypeRadio)
ON_BN_CLICKED(IDC_ANSWER_TRUE, OnTrue)
ON_BN_CLICKED(IDC_ANSWER_FALSE, OnFalse)
END_MESSAGE_MAP()

epDlgAnswerBox::epDlgAnswerBox(const WCHAR* options, const WCHAR* answer, WORD setting, int lock, CWnd* parent)
    : epModalDialog(IDD_ANSWERBOX, parent), m_nLock(lock), m_strOptions(options ? options : u""),
      m_strAnswer(answer ? answer : u""), m_wSetting(setting)
{
    RegisterAnswerTemplates();
}

void epDlgAnswerBox::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_ANSWER_SINGLE, m_nType);
    DDX_Text(dx, IDC_ANSWER_TEXT, m_strAnswer);
}

void epDlgAnswerBox::ShowOptions()
{
    // The true/false text is for display only. While it is shown the edit must not be read into
    // m_strOptions, or the typed options would be lost; the readers of the edit test m_nType
    // first.
    SetDlgItemText(IDC_ANSWER_OPTIONS, m_nType == kAnswerTypeTrueFalse ? kTrueFalseText : (const WCHAR*)m_strOptions);
    EnableDlgItem(IDC_ANSWER_OPTIONS, m_nType != kAnswerTypeTrueFalse && !m_nLock ? TRUE : FALSE);
}

BOOL epDlgAnswerBox::OnInitDialog()
{
    m_scoreEdit.SubclassDlgItem(IDC_ANSWER_SCORE, this);
    m_answerEdit.SubclassDlgItem(IDC_ANSWER_TEXT, this);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_nType = epAnswerTypeOf(m_wSetting);
    // A setting without a type starts with the one last confirmed by OK in this run.
    if (m_nType < 0) m_nType = m_nLastType;
    if (m_nLock)
    {
        HideDlgItem(IDC_ANSWER_TRUEFALSE);
        // With its radio hidden, true/false must not stay chosen unseen.
        if (m_nType == kAnswerTypeTrueFalse) m_nType = kAnswerTypeNone;
    }
    UpdateData(FALSE);
    ShowOptions();
    FormatScore(m_scoreEdit, m_wSetting);
    return TRUE;
}

void epDlgAnswerBox::OnTypeRadio()
{
    int type = kAnswerTypeNone;
    // The buttons are asked directly because UpdateData would overwrite m_nType, and the old type
    // is still needed to tell whose text the options edit holds.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(IDC_ANSWER_SINGLE + i) == BST_CHECKED) type = i;
    if (type == m_nType) return;
    // The typed options are kept while the edit shows the true/false text.
    if (m_nType != kAnswerTypeTrueFalse) m_strOptions = (const WCHAR*)epItemText(m_hWnd, IDC_ANSWER_OPTIONS);
    m_nType = type;
    ShowOptions();
}

void epDlgAnswerBox::SetTrueFalse(const WCHAR* answer)
{
    m_strAnswer = answer;
    if (m_nType != kAnswerTypeTrueFalse)
    {
        m_strOptions = (const WCHAR*)epItemText(m_hWnd, IDC_ANSWER_OPTIONS);
        m_nType = kAnswerTypeTrueFalse;
    }
    UpdateData(FALSE);
    ShowOptions();
}

void epDlgAnswerBox::OnOK()
{
    // Each refusal returns before EndDialog, so the dialog stays open; the last type and the
    // setting change only once everything has passed.
    if (!ReadScore(m_scoreEdit, this)) return;
    if (m_scoreEdit.IsInvalidate())
    {
        SetFocusTo(IDC_ANSWER_SCORE);
        return;
    }
    if (!UpdateData(TRUE)) return;
    if (m_nType != kAnswerTypeTrueFalse) m_strOptions = (const WCHAR*)epItemText(m_hWnd, IDC_ANSWER_OPTIONS);
    zwstr options((const WCHAR*)m_strOptions), message;
    if (!epCheckAnswerBox(m_nType, options, zwstr((const WCHAR*)m_strAnswer), message))
    {
        esMsgBox(message, MB_ICONINFORMATION);
        return;
    }
    // For true/false this stores TF, which epCheckAnswerBox put in place of the typed options.
    m_strOptions = (const WCHAR*)options;
    m_nLastType = m_nType;
    m_wSetting = epAnswerSetting((int)m_scoreEdit.GetValue(), m_nType);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the cell form

BEGIN_MESSAGE_MAP(epDlgAnswerBoxEx, xDialog)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

epDlgAnswerBoxEx::epDlgAnswerBoxEx(esStyleSheet* sheet, const WCHAR* choices, const WCHAR* answer,
                                   WORD setting, CWnd* parent)
    : epModalDialog(IDD_ANSWERBOXEX, parent), m_items(1), m_wSetting(setting),
      m_strChoices(choices ? choices : u"")
{
    RegisterAnswerTemplates();
    m_pStyle = sheet ? sheet->GetExamStyle() : nullptr;
    const int count = m_strChoices.GetLength() < kMaxCells ? m_strChoices.GetLength() : kMaxCells;
    for (int i = 0; i < count; ++i)
    {
        const WCHAR letter = m_strChoices[i];
        // Keeps the index given to GetChoice within 0 to 8: C gives 2. Other characters get no
        // cell but still use up one of the places looked at.
        if (letter < u'A' || letter > u'I') continue;
        const zwstr label = m_pStyle ? m_pStyle->GetChoice(letter - u'A') : zwstr(letter);
        m_items.AddTail(new epSelectorItem(letter, label));
    }
    if (!answer) return;
    m_strAnswer = answer;
    const zwstr given(answer);
    if (given.Find(u',') >= 0) return;
    const int marks = given.GetLength() < kMaxCells ? given.GetLength() : kMaxCells;
    // Each mark selects the first cell with its letter; marks without a cell are ignored. AAC
    // selects A and C.
    for (int i = 0; i < marks; ++i)
        for (auto pos = m_items.GetHeadPosition(); pos;)
        {
            epSelectorItem* item = m_items.GetNext(pos);
            if (item->m_wLetter != given[i]) continue;
            item->m_nSelected = 1;
            break;
        }
}

epDlgAnswerBoxEx::~epDlgAnswerBoxEx() = default;

void epDlgAnswerBoxEx::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_ANSWER_SINGLE, m_nType);
    DDX_Text(dx, IDC_ANSWER_TEXT, m_strAnswer);
}

// What the answer edit shows, in the style's own labels where there is a style; LetterText gives
// the plain letters that OnOK checks. Both follow the order of the cells, not of the clicks, so
// choosing C and then A yields A before C.
zwstr epDlgAnswerBoxEx::LabelText() const
{
    zwstr text;
    const int separate = m_pStyle ? m_pStyle->NeedToSeparation() : 0;
    for (auto pos = m_items.GetHeadPosition(); pos;)
    {
        const epSelectorItem* item = m_items.GetNext(pos);
        if (!item->m_nSelected) continue;
        if (separate && !text.IsEmpty()) text += u',';
        text += item->m_strLabel;
    }
    return text;
}

zwstr epDlgAnswerBoxEx::LetterText() const
{
    zwstr text;
    for (auto pos = m_items.GetHeadPosition(); pos;)
    {
        const epSelectorItem* item = m_items.GetNext(pos);
        if (item->m_nSelected) text += item->m_wLetter;
    }
    return text;
}

// Flows the cells from left to right, each as wide as its label plus the row height. With a frame
// of 100 by 20 and labels 15 wide, cells of 35 start at 0 and 35; the third would end at 105, so
// it wraps to x 0, y 20. Cells are relative to the selector, whose rectangle becomes 70 by 40 here
// and is empty without items.
void epDlgAnswerBoxEx::LayoutCells(const zRect& frame, const std::function<int(const zwstr&)>& measure)
{
    const int h = frame.Height(), w = frame.Width();
    int x = 0, y = 0, right = 0, bottom = 0;
    for (auto pos = m_items.GetHeadPosition(); pos;)
    {
        epSelectorItem* item = m_items.GetNext(pos);
        const int c = measure(item->m_strLabel);
        if (x + c + h > w)
        {
            x = 0;
            y += h;
        }
        item->m_rcCell.SetRect(x, y, x + c + h, y + h);
        x += c + h;
        if (x > right) right = x;
        if (y + h > bottom) bottom = y + h;
    }
    m_rcSelector.SetRect(frame.left, frame.top, frame.left + right, frame.top + bottom);
}

// The point is in dialog coordinates, the cells are relative to the selector. The inset equals the
// one in OnPaint, so the gaps between the drawn boxes do not react.
epSelectorItem* epDlgAnswerBoxEx::HitTest(CPoint client) const
{
    const CPoint at(client.x - m_rcSelector.left, client.y - m_rcSelector.top);
    const int inset = zPixel(2);
    for (auto pos = m_items.GetHeadPosition(); pos;)
    {
        epSelectorItem* item = m_items.GetNext(pos);
        zRect cell = item->m_rcCell;
        cell.DeflateRect(inset, inset);
        if (cell.IsPtInRect(at.x, at.y)) return item;
    }
    return nullptr;
}

void epDlgAnswerBoxEx::RebuildAnswer()
{
    m_strAnswer = (const WCHAR*)LabelText();
}

void epDlgAnswerBoxEx::Toggle(epSelectorItem* item)
{
    if (!item) return;
    item->m_nSelected = item->m_nSelected ? 0 : 1;
    RebuildAnswer();
    // Letters are counted, not the shown text, because labels may be longer than one character and
    // joined by commas.
    const int count = LetterText().GetLength();
    m_nType = count == 0 ? kAnswerTypeNone : count == 1 ? kAnswerTypeSingle : kAnswerTypeMultiple;
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    InvalidateRect(&m_rcSelector, FALSE);
}

BOOL epDlgAnswerBoxEx::OnInitDialog()
{
    m_scoreEdit.SubclassDlgItem(IDC_ANSWER_SCORE, this);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    zRect frame;
    if (CWnd* edit = GetDlgItem(IDC_ANSWER_OPTIONS))
    {
        edit->ShowWindow(SW_HIDE);
        GetItemRect(IDC_ANSWER_OPTIONS, &frame);
    }
    CWindowDC dc(this);
    // The same font as in OnPaint, so that the measured widths fit.
    CFont* font = xVisualControl::GetFont(GetSafeHwnd());
    HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
    LayoutCells(frame, [&dc](const zwstr& label) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(dc.m_hDC, label, label.GetLength(), &size);
        return (int)size.cx;
    });
    if (old) dc.SelectObject(old);
    m_nType = epAnswerTypeOf(m_wSetting);
    // The cell form offers no true/false.
    if (m_nType == kAnswerTypeTrueFalse) m_nType = kAnswerTypeNone;
    // Replaces the letters the constructor stored with the labels of the selected cells.
    RebuildAnswer();
    UpdateData(FALSE);
    FormatScore(m_scoreEdit, m_wSetting);
    return TRUE;
}

void epDlgAnswerBoxEx::OnPaint()
{
    // Created before the early return, because beginning the paint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC paint(this);
    if (m_rcSelector.IsEmpty()) return;
    zRect area = m_rcSelector;
    xMemDC mem(&paint, &area);
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    CFont* font = xVisualControl::GetFont(GetSafeHwnd());
    HGDIOBJ old = font ? mem.SelectObject(font) : nullptr;
    mem.SetTextColor(xVisualControl::GetTextColor(1));
    mem.SetBkMode(TRANSPARENT);
    const int inset = zPixel(2);
    for (auto pos = m_items.GetHeadPosition(); pos;)
    {
        const epSelectorItem* item = m_items.GetNext(pos);
        zRect cell = item->m_rcCell;
        cell.DeflateRect(inset, inset);
        {
            // The inner block destroys the GDI+ objects before DrawText uses the same device
            // context, so the box is finished before its text goes on top.
            Gdiplus::Graphics graphics(mem.GetSafeHdc());
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::GraphicsPath path;
            xVisualManager::MackRoundRect(path, cell, inset);
            const COLORREF fill = ::GetSysColor(item->m_nSelected ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
            const COLORREF line = ::GetSysColor(item->m_nSelected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
            Gdiplus::SolidBrush brush(Gdiplus::Color((Gdiplus::ARGB)xVisualManager::ToARGB(fill, 255)));
            graphics.FillPath(&brush, &path);
            Gdiplus::Pen pen(Gdiplus::Color((Gdiplus::ARGB)xVisualManager::ToARGB(line, 255)), (float)zPixel(1));
            graphics.DrawPath(&pen, &path);
        }
        mem.DrawText(item->m_strLabel, item->m_strLabel.GetLength(), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (old) mem.SelectObject(old);
    mem.EndPaint(SRCCOPY);
}

BOOL epDlgAnswerBoxEx::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return xDialog::OnSetCursor(wnd, hitTest, message);
}

void epDlgAnswerBoxEx::OnLButtonDown(UINT flags, CPoint point)
{
    if (epSelectorItem* item = HitTest(point)) Toggle(item);
    xDialog::OnLButtonDown(flags, point);
}

void epDlgAnswerBoxEx::OnOK()
{
    // An emptied score edit means no score here, not a number out of range.
    const int noScore = m_scoreEdit.IsEmpty() || epItemText(m_hWnd, IDC_ANSWER_SCORE).Trim().IsEmpty();
    if (!noScore && !ReadScore(m_scoreEdit, this)) return;
    if (!UpdateData(TRUE)) return;
    zwstr choices = m_strChoices, message;
    // UpdateData has just filled m_strAnswer from the edit, which shows labels, so the letters to
    // check and hand back are taken from the cells.
    const zwstr letters = LetterText();
    if (!epCheckAnswerBox(m_nType, choices, letters, message))
    {
        esMsgBox(message, MB_ICONINFORMATION);
        return;
    }
    m_strAnswer = (const WCHAR*)letters;
    const int score = noScore ? 0 : (int)m_scoreEdit.GetValue();
    m_wSetting = epAnswerSetting(score, m_nType);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the opener

int epEditChoiceBox(esChoiBox* box, esStyleSheet* sheet, CWnd* parent)
{
    if (!box) return 0;
    // Comes first because the form is chosen and filled from what the box reports afterwards.
    box->UpdateChoices();
    if (box->IsAutoMode())
    {
        epDlgAnswerBoxEx dialog(sheet, box->GetChoices(), box->GetAnswer(), box->GetSetting(), parent);
        // Any ending but OK returns without calling ConfigBox; a result of 1 needs both OK and a
        // nonzero answer from it.
        if (RunModalDialog(&dialog) != IDOK) return 0;
        return box->ConfigBox(dialog.GetChoices(), (const WCHAR*)dialog.GetAnswer(), dialog.GetSetting()) ? 1 : 0;
    }
    epDlgAnswerBox dialog(box->GetChoices(), box->GetAnswer(), box->GetSetting(), box->IsAutoMode(), parent);
    if (RunModalDialog(&dialog) != IDOK) return 0;
    return box->ConfigBox((const WCHAR*)dialog.GetOptions(), (const WCHAR*)dialog.GetAnswer(), dialog.GetSetting())
               ? 1
               : 0;
}
