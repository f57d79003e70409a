// The page numbers dialog.
#include "app/dialogs/page/print/epdlgpagenumber.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/eppropvalue.h"
#include "app/dialogs/text/epdlgminifont.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xmemdc.h"

namespace
{
// These two ids name the string lists that fill the position boxes, and the entry index is what
// the bag stores, so their order has to agree with PageIndexH, PageIndexV and DrawPage.
constexpr WORD kIdsVerticalPositions = 2365;
constexpr WORD kIdsHorizontalPositions = 2366;
// Distances are tenths of a millimetre shown as centimetres with two decimals.
constexpr int kNumberUnitCentimetre = 1;
// Enforced through DDV_MaxChars in DoDataExchange, so a longer format text makes UpdateData(TRUE)
// fail and OnOk keeps the dialog open.
constexpr int kFormatMax = 64;

// The numbering styles, each ended by a tab, in the order of their indexes.
const WCHAR kStyles[] = u"1,  2,  3  … [半角]\t １, ２, ３ …\t a,  b,  c  … [半角]\t A,  B,  C  … [半角]\t"
                        u" 一, 二, 三 …\t 壹, 贰, 叁 …\t I, II, III … [半角]\t i, ii, iii … [半角]\t"
                        u" Ⅰ, Ⅱ, Ⅲ …\t ⅰ, ⅱ, ⅲ …\t 甲, 乙, 丙 …\t 子, 丑, 寅 …\t 甲子,乙丑,丙寅 …\t"
                        u" ⒈, ⒉, ⒊ …\t ⑴, ⑵, ⑶ …\t ①, ②, ③ …\t ㈠, ㈡, ㈢ …\t";
// Has to equal the number of tab-ended entries above: 4 + 4 + 5 + 4 = 17. The entry's index is
// what EP_PN_STYLE stores, so a new style belongs at the end; moving one would change the meaning
// of stored values.
constexpr int kStyleCount = 17;

#include "app/dialogs/page/print/epdlgpagenumber.dlg.h"

// Called from the constructor, because the template has to be known by its id before the dialog
// window is created.
void RegisterPageNumberTemplate()
{
    epRegisterDialogTemplate(IDD_PAGENUMBER, kPageNumberTemplate);
}

// The right and bottom edges are exclusive, as usual for GDI rectangles: x to x + 3 paints three
// pixels.
void PageNumberFill(CDC* dc, int left, int top, int right, int bottom, COLORREF color)
{
    RECT r{left, top, right, bottom};
    dc->FillSolidRect(&r, color);
}
} // namespace

// OK and Cancel carry ids of their own here instead of IDOK and IDCANCEL. OnOk is therefore an
// ordinary click handler and not an override of the framework's OnOK.
BEGIN_MESSAGE_MAP(epDlgPageNumber, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_PAGENUMBER_OK, OnOk)
ON_BN_CLICKED(IDC_PAGENUMBER_DISABLE, OnDisable)
ON_BN_CLICKED(IDC_PAGENUMBER_CANCEL, OnCancelClicked)
ON_BN_CLICKED(IDC_PAGENUMBER_FIRSTPAGE, OnFirstPage)
ON_BN_CLICKED(IDC_PAGENUMBER_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_PAGENUMBER_FONT, OnFont)
END_MESSAGE_MAP()

epDlgPageNumber::epDlgPageNumber(esPropManager* bag, int printMode, CWnd* parent)
    : xDialog(IDD_PAGENUMBER, parent), printMode(printMode), bag(bag)
{
    RegisterPageNumberTemplate();
}

// A font is still held here after Cancel, after OK with the numbers disabled, or when there was no
// style sheet to take it. Once OnOk has handed it over the pointer is null and the delete does
// nothing.
epDlgPageNumber::~epDlgPageNumber()
{
    delete newFont;
}

// Looked up afresh on each call and null when there is no bag or the bag lacks the group. Code
// that writes through the result tests it first.
esPropGroup* epDlgPageNumber::Group() const
{
    return bag ? bag->FindGroup(EP_PN_GROUP) : nullptr;
}

// The DDX_Control lines attach the members to their windows on the first pass, so those members
// are usable only after the base OnInitDialog has run. DDV_MaxChars has to follow the DDX_Text of
// the same field, since it checks the value just transferred.
void epDlgPageNumber::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGENUMBER_VPOS, vPosBox);
    DDX_Control(dx, IDC_PAGENUMBER_HPOS, hPosBox);
    DDX_Control(dx, IDC_PAGENUMBER_START, startEdit);
    DDX_Control(dx, IDC_PAGENUMBER_HMARGIN, hMarginEdit);
    DDX_Control(dx, IDC_PAGENUMBER_EDGE, edgeEdit);
    DDX_Control(dx, IDC_PAGENUMBER_STYLE, styleCombo);
    DDX_Check(dx, IDC_PAGENUMBER_FIRSTPAGE, firstPage);
    DDX_Check(dx, IDC_PAGENUMBER_DISABLE, disabled);
    DDX_Check(dx, IDC_PAGENUMBER_CONTINUE, continuePrevious);
    DDX_Text(dx, IDC_PAGENUMBER_FORMAT, formatText);
    DDV_MaxChars(dx, formatText, kFormatMax);
}

// Fills the controls from the bag while ready is still FALSE, so change notices caused by the
// filling are ignored by OnChangeNotify and write nothing back.
BOOL epDlgPageNumber::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Limits are in stored units: 2000 is shown as 20.00. The horizontal distance may be negative,
    // the edge distance may not.
    edgeEdit.Format(0, 2000, kNumberUnitCentimetre, 2, TRUE, -1);
    hMarginEdit.Format(-2000, 2000, kNumberUnitCentimetre, 2, TRUE, -1);
    startEdit.Format(1, 32767, -1, 0, FALSE, -1);
    // The edit reports changes under the item's own id, which lets OnChangeNotify pass the id
    // straight to WriteItem. The two position boxes get theirs from Init.
    startEdit.SetID(EP_PN_START);
    // The picture's place only: the dialog paints it.
    HideDlgItem(IDC_PAGENUMBER_PICTURE);
    if (printMode)
        for (UINT id : {IDC_PAGENUMBER_DEFAULT, IDC_PAGENUMBER_FIRSTPAGE, IDC_PAGENUMBER_CONTINUE}) HideDlgItem(id);

    zwstr styles(kStyles);
    LoadComboboxStrings(IDC_PAGENUMBER_STYLE, styles, 0, kStyleCount);
    vPosBox.Init(EP_PN_VPOS, kIdsVerticalPositions);
    hPosBox.Init(EP_PN_HPOS, kIdsHorizontalPositions);
    // A start value for the case where the bag has no group or stores 0, so the edit is not left
    // empty when the user later clears the continue box.
    startEdit.SetValue(1);

    if (esPropGroup* group = Group())
    {
        disabled = epGroupIntValue(group, EP_PN_DISABLED, 0) == 1;
        firstPage = epGroupIntValue(group, EP_PN_FIRSTPAGE, 0) == 1;
        hPosBox.SetCurSel(epGroupIntValue(group, EP_PN_HPOS, 0));
        vPosBox.SetCurSel(epGroupIntValue(group, EP_PN_VPOS, 0));
        hMarginEdit.SetValue(epGroupIntValue(group, EP_PN_HMARGIN, 0));
        edgeEdit.SetValue(epGroupIntValue(group, EP_PN_EDGE, 0));
        // A stored start of 0 means "continue from the previous section"; it is not a page number,
        // as the edit's range begins at 1. OnOk writes the same 0 back.
        const int start = epGroupIntValue(group, EP_PN_START, 0);
        if (start != 0)
            startEdit.SetValue(start);
        else
            continuePrevious = TRUE;
        styleCombo.SetCurSel(epGroupIntValue(group, EP_PN_STYLE, 0));
        if (esPropItem* format = group->Find(EP_PN_FORMAT))
            formatText = format->GetStringValue() ? format->GetStringValue() : u"";
    }
    // Sends the check states and the format text set above to the window. From the next line on,
    // changes are the user's and go to the bag.
    UpdateData(FALSE);
    ready = TRUE;
    ApplyEnabling();
    return TRUE;
}

// Applies two rules in turn: "Disable" greys the whole description, and in document mode
// "Continue" additionally greys the start number. With numbers shown and "Continue" ticked, just
// the start label and edit are grey.
void epDlgPageNumber::ApplyEnabling()
{
    BOOL on = !disabled;
    for (UINT id : {IDC_PAGENUMBER_LABEL_VPOS, IDC_PAGENUMBER_LABEL_HPOS, IDC_PAGENUMBER_LABEL_STYLE,
                    IDC_PAGENUMBER_LABEL_FORMAT, IDC_PAGENUMBER_LABEL_HMARGIN, IDC_PAGENUMBER_LABEL_EDGE,
                    IDC_PAGENUMBER_LABEL_HINT, IDC_PAGENUMBER_FORMAT, IDC_PAGENUMBER_FONT, IDC_PAGENUMBER_STYLE,
                    IDC_PAGENUMBER_VPOS, IDC_PAGENUMBER_HPOS, IDC_PAGENUMBER_HMARGIN, IDC_PAGENUMBER_EDGE})
        EnableDlgItem(id, on);
    if (!printMode)
    {
        EnableDlgItem(IDC_PAGENUMBER_FIRSTPAGE, on);
        EnableDlgItem(IDC_PAGENUMBER_CONTINUE, on);
        // The variable is reused for the two start controls below, so this has to come after the
        // other controls have been set.
        if (continuePrevious) on = FALSE;
    }
    EnableDlgItem(IDC_PAGENUMBER_LABEL_START, on);
    EnableDlgItem(IDC_PAGENUMBER_START, on);
}

// Does nothing until OnInitDialog has finished or when the group is absent, so handlers can call
// it without testing either.
void epDlgPageNumber::WriteItem(WORD id, int value)
{
    esPropGroup* group = Group();
    if (!ready || !group) return;
    group->UpdateItem(id, value, 1);
}

// Receives changes from the controls that were given item ids. TRUE marks a change as handled;
// other ids, and notices sent during filling, return FALSE.
BOOL epDlgPageNumber::OnChangeNotify(UINT id, long value)
{
    if (!ready) return FALSE;
    if (id != EP_PN_VPOS && id != EP_PN_HPOS && id != EP_PN_START) return FALSE;
    // In print mode the continue box is hidden: a start number the user types is the one kept.
    if (id == EP_PN_START && printMode)
    {
        continuePrevious = FALSE;
        // The hidden box is cleared along with the member, because the UpdateData(TRUE) in OnOk
        // reads the box again and would bring the old state back.
        CheckDlgButton(IDC_PAGENUMBER_CONTINUE, BST_UNCHECKED);
    }
    WriteItem((WORD)id, (int)value);
    // The picture shows positions but no number, so a new start value needs no repaint.
    if (id != EP_PN_START) InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void epDlgPageNumber::OnDisable()
{
    // Reads this one box directly. A full UpdateData(TRUE) would also check the format text and
    // could raise a message on a mere click.
    disabled = IsDlgButtonChecked(IDC_PAGENUMBER_DISABLE) == BST_CHECKED;
    WriteItem(EP_PN_DISABLED, disabled ? 1 : 0);
    InvalidateRect(nullptr, FALSE);
    ApplyEnabling();
}

void epDlgPageNumber::OnFirstPage()
{
    firstPage = IsDlgButtonChecked(IDC_PAGENUMBER_FIRSTPAGE) == BST_CHECKED;
    WriteItem(EP_PN_FIRSTPAGE, firstPage ? 1 : 0);
}

// Changes just the member and the enabling. The choice reaches the bag on OK, as a start value of
// 0.
void epDlgPageNumber::OnContinue()
{
    continuePrevious = IsDlgButtonChecked(IDC_PAGENUMBER_CONTINUE) == BST_CHECKED;
    ApplyEnabling();
}

// The first click makes a private font, a clone of the sheet's current one or a default one, so
// the sheet's own font is not edited. Later clicks go on from the same private font.
void epDlgPageNumber::OnFont()
{
    if (!newFont)
    {
        esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
        esFont* current = sheet ? sheet->GetFont(epGroupIntValue(Group(), EP_PN_FONT, 0), 1.0f) : nullptr;
        newFont = current ? current->Clone() : new esFont;
    }
    epDlgMiniFont dialog(newFont, FALSE, TRUE, FALSE, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    dialog.CopyFontTo(newFont);
    // The marker in the picture is drawn in the font's colour, which may have changed.
    InvalidateRect(nullptr, FALSE);
}

// Checks the fields before writing the first item, so a bad value leaves the dialog open with none
// of the items below stored.
void epDlgPageNumber::OnOk()
{
    // With numbers disabled the other fields are not checked or stored. The disabled state itself
    // is already in the bag, written by OnDisable.
    if (disabled)
    {
        setAsDefault = IsDlgButtonChecked(IDC_PAGENUMBER_DEFAULT) == BST_CHECKED;
        EndDialog(IDOK);
        return;
    }
    if (!hMarginEdit.UpdateData(TRUE) || !edgeEdit.UpdateData(TRUE)) return;
    // While continuing, the start edit is grey and its content unused, so it must not block OK.
    if (!continuePrevious && !startEdit.UpdateData(TRUE)) return;
    if (!UpdateData(TRUE)) return;
    setAsDefault = IsDlgButtonChecked(IDC_PAGENUMBER_DEFAULT) == BST_CHECKED;
    if (esPropGroup* group = Group())
    {
        if (newFont)
        {
            // The bag is not tested again: Group() returns a group only when there is one.
            esStyleSheet* sheet = bag->GetSheet();
            if (sheet)
            {
                // The sheet keeps the font (or deletes it for an equal one it lists).
                const int index = sheet->GetIndex(newFont);
                // The font now belongs to the sheet. Without this line the destructor would delete
                // it a second time.
                newFont = nullptr;
                group->UpdateItem(EP_PN_FONT, (DWORD)index, 1);
            }
        }
        group->UpdateItem(EP_PN_FORMAT, zwstr(formatText.GetString()), 1);
        // A combo box without a selection gives -1, which is stored as style 0.
        group->UpdateItem(EP_PN_STYLE, styleCombo.GetCurSel() < 0 ? 0 : styleCombo.GetCurSel(), 1);
        group->UpdateItem(EP_PN_START, continuePrevious ? 0 : (int)startEdit.GetValue(), 1);
        group->UpdateItem(EP_PN_HMARGIN, (int)hMarginEdit.GetValue(), 1);
        group->UpdateItem(EP_PN_EDGE, (int)edgeEdit.GetValue(), 1);
    }
    EndDialog(IDOK);
}

void epDlgPageNumber::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}

// Plain positions are 0 left, 1 centre, 2 right. Position 3 is the side next to the spine: right
// (2) on the left page, left (0) on the right page. Position 4 is the outer side, the reverse.
int epDlgPageNumber::PageIndexH(int index, int rightPage)
{
    if (index == 3) return rightPage ? 0 : 2;
    if (index == 4) return rightPage ? 2 : 0;
    return index;
}

// Plain positions are 0 top, 1 bottom, 2 beside the text. Position 3 gives bottom on the left page
// and top on the right one; position 4 swaps them.
int epDlgPageNumber::PageIndexV(int index, int rightPage)
{
    if (index == 3) return rightPage ? 0 : 1;
    if (index == 4) return rightPage ? 1 : 0;
    return index;
}

// Prefers the font chosen in this dialog over the stored one, so the picture shows a choice not
// yet saved. Without either font the colour is black.
COLORREF epDlgPageNumber::NumberColor()
{
    const esFont* font = newFont;
    if (!font)
    {
        esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
        font = sheet ? sheet->GetFont(epGroupIntValue(Group(), EP_PN_FONT, 0), 1.0f) : nullptr;
    }
    return font ? (COLORREF)esColorSet::GetGdiColor(font->m_crColor) : RGB(0, 0, 0);
}

void epDlgPageNumber::OnPaint()
{
    CPaintDC dc(this);
    DrawPicture(&dc);
}

// Draws into a memory DC and copies the result once, which avoids flicker. An alternating position
// (3 or 4) needs two facing pages to be seen; otherwise one page is centred.
void epDlgPageNumber::DrawPicture(CDC* dc)
{
    RECT area;
    if (!GetItemRect(IDC_PAGENUMBER_PICTURE, &area)) return;
    area.left += 2, area.top += 2, area.right -= 2, area.bottom -= 2;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    xMemDC mem(dc, &area);
    if (!mem.m_hDC) return;
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    // Painting may happen before the boxes are attached to their windows; position 0 is used then.
    const int h = hPosBox.m_hWnd ? hPosBox.GetCurSel() : 0;
    const int v = vPosBox.m_hWnd ? vPosBox.GetCurSel() : 0;
    const BOOL shown = !disabled;
    const COLORREF color = NumberColor();
    const int pageWidth = PicturePageWidth(height);
    const int centre = width / 2;
    if (shown && (h > 2 || v > 2))
    {
        // For a 200 by 101 picture a page is 77 wide and the centre is 100: the left page starts
        // at 18, the right one at 105, with 10 pixels between them.
        DrawPage(&mem, centre - 5 - pageWidth, 0, pageWidth, height, PageIndexH(h, 0), PageIndexV(v, 0), TRUE, color);
        DrawPage(&mem, centre + 5, 0, pageWidth, height, PageIndexH(h, 1), PageIndexV(v, 1), TRUE, color);
    }
    else
        DrawPage(&mem, centre - pageWidth / 2, 0, pageWidth, height, h, v, shown, color);
    mem.EndPaint();
}

// Paints from back to front: shadow, black page, white page one pixel smaller on each side, text
// rows, marker. The black left visible is the page's outline.
void epDlgPageNumber::DrawPage(CDC* dc, int left, int top, int width, int height, int h, int v, BOOL marker,
                               COLORREF color)
{
    // The shadow leaves room for itself inside the picture.
    const int right = left + width - 2, bottom = top + height - 2;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    PageNumberFill(dc, left + 2, top + 2, right + 2, bottom + 2, shadow);
    PageNumberFill(dc, left, top, right, bottom, RGB(0, 0, 0));
    PageNumberFill(dc, left + 1, top + 1, right - 1, bottom - 1, RGB(255, 255, 255));
    // The text area and its rows: none, indented by 4, full, 15 short, repeating.
    const int textLeft = left + 12, textRight = right - 12, textTop = top + 10, textBottom = bottom - 10;
    int row = 0;
    for (int y = textTop; y + 2 <= textBottom; y += 5, row++)
    {
        switch (row % 4)
        {
        case 1: PageNumberFill(dc, textLeft + 4, y, textRight, y + 2, shadow); break;
        case 2: PageNumberFill(dc, textLeft, y, textRight, y + 2, shadow); break;
        case 3: PageNumberFill(dc, textLeft, y, textRight - 15, y + 2, shadow); break;
        default: break;
        }
    }
    if (!marker) return;
    int x, y;
    // Beside the text there is no centre, so a horizontal position of 1 lands on the right like 2.
    if (v >= 2)
    {
        // Beside the text area, outside the side the number stands on.
        y = (textTop + textBottom) / 2 - 1;
        x = h == 0 ? textLeft - 3 - 3 : textRight + 3;
    }
    else
    {
        y = v == 0 ? textTop - 3 - 2 : textBottom + 2;
        // The marker is 3 wide and stays within the text's width. For text from 12 to 63 it starts
        // at 12, 36 or 60.
        x = h == 0 ? textLeft : h == 1 ? (textLeft + textRight) / 2 - 1 : textRight - 3;
    }
    PageNumberFill(dc, x, y, x + 3, y + 3, color);
}
