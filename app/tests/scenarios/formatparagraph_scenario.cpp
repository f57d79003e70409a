// A new user formats a paragraph: two paragraphs typed, the paragraph dialog opened over them with
// Ctrl+Shift+P, its controls walked with Tab in the order of its template, Escape that leaves the dialog open
// (nothing typed is lost), and Cancel reached by its mnemonic, which closes it with the document
// as it was. Then a left indent typed on the indents page and a line spacing picked with the
// mouse: OK moves the paragraph right and Ctrl+Z puts it back; a fixed line spacing typed with
// the keyboard spreads the lines. The font dialog over the last word: Escape leaves it open,
// Cancel changes nothing, Bold and 20 points re-lay the word wider and Ctrl+Z restores it; the
// underline list, reached with Tab from the size field and opened with Alt+Down, shows its line
// patterns, and the Latin face list its faces' names, each in its own face; a size of 4 points
// typed is refused with the size message and the dialog stays; red picked from the text colour's
// panel shows in the preview. With the marks of spaces chosen, a grey dot stands between "a" and
// "b"; the Home tab's show-marks button hides it and shows it again. Enter at the start of a
// bulleted line opens an empty line above it; Backspace at its start takes the bullet away,
// then the level. A tab stop set at 3.00 in the tabs dialog from the Home tab moves the word after
// a typed Tab to 30 mm, and Ctrl+Z puts it back; the Background tab gives that line a fill and a
// line frame, and Ctrl+Z takes them away. Tab at the start of a question's text makes a
// choice, and Tab in that choice paragraph the next one. The dialogs' pictures are kept with the scenario's.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgtab.h"
#include "app/dialogs/text/eptabbackround.h"
#include "app/dialogs/text/eptabfont.h"
#include "app/dialogs/text/eptabindent.h"
#include "app/dialogs/text/eptabcharoffset.h"
#include "app/dialogs/text/epulinestylecombobox.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xpopupmenu.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The option bit of the marks of spaces.
constexpr DWORD kSpaceMarks = 0x1000000;

// Pixels of the area that are light grey in one picture (the channels equal, between the paper
// and the text) and paper in the other.
int DotPixels(const ui::Image& with, const ui::Image& without, const RECT& area)
{
    auto grey = [](DWORD p, int low, int high)
    {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::abs(r - g) <= 6 && std::abs(g - b) <= 6 && r >= low && r <= high;
    };
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (grey(with.Pixel(x, y), 150, 235) && grey(without.Pixel(x, y), 240, 255)) ++n;
    return n;
}
} // namespace

TEST_F(Scenario, FormatParagraph)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"The first paragraph");
    Key(VK_RETURN);
    Type(u"The second paragraph");
    const std::u16string typed = Text(doc);
    ExpectText(doc, u"The first paragraph\nThe second paragraph", "typed");
    const BOOL modified = doc->IsModified();

    // The template order of the controls that take the focus.
    const std::vector<int> order{IDC_PARA_OK, IDC_PARA_CANCEL, IDC_PARA_TAB, IDC_PARA_APPLYTO};
    std::vector<int> walked;
    bool openAfterEscape = false;
    bool applyTo = false;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND combo = ::GetDlgItem(dialog, IDC_PARA_APPLYTO);
                        applyTo = ::IsWindowVisible(combo);
                        // "All selected paragraphs", then the kind the two paragraphs counted.
                        EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
                        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("dialog")));
                        for (size_t i = 0; i < order.size(); ++i)
                        {
                            walked.push_back(::GetDlgCtrlID(::GetFocus()));
                            session.Key(VK_TAB);
                        }
                        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), order.front()) << "Tab does not come round";
                        session.Key(VK_ESCAPE);
                        openAfterEscape = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Key('C', ui::kAlt);
                    });
    // The paragraph command from the keyboard (Ctrl+Shift+P).
    session.Key('P', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(applyTo) << "the body text's dialog offers ApplyTo";
    EXPECT_EQ(walked, order);
    EXPECT_TRUE(openAfterEscape);
    ExpectText(doc, typed, "after Cancel");
    EXPECT_EQ(doc->IsModified(), modified);
    Shot("after-cancel");

    // The second paragraph (the caret's) gets a left indent of two lines typed on the indents
    // page and a line spacing picked with the mouse; OK re-lays it further right, and one Ctrl+Z
    // puts it back.
    const RECT first = FirstLineOnFrame(doc);
    ASSERT_LT(first.top, first.bottom);
    const RECT second{first.left, first.bottom + 1, first.right, first.bottom + (first.bottom - first.top)};
    const auto before = InkIn(Shot("before-indent"), second);
    ASSERT_GT(before.dark, 0) << "the second paragraph is drawn below the first";
    int picked = -1;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND page = TypeLeftIndent(dialog, u"2");
                        ASSERT_NE(page, nullptr);
                        HWND spacing = ::GetDlgItem(page, IDC_INDENT_LINESPACING);
                        HWND list = DropDownByArrow(spacing);
                        ASSERT_EQ(WindowClassOf(list), WC_COMBOLBOXW);
                        ASSERT_NE(list, nullptr) << "the line spacing list drops down";
                        ClickListEntry(list, 2); // "1.5 lines"
                        picked = (int)::SendMessageW(spacing, CB_GETCURSEL, 0, 0);
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("indents")));
                        session.Click(IDC_PARA_OK);
                    });
    session.Key('P', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(picked, 2);
    ExpectText(doc, typed, "after the indent");
    const auto indented = InkIn(Shot("indented"), second);
    EXPECT_GT(indented.box.left, before.box.left + 4) << "the paragraph moved right";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    const auto undone = InkIn(Shot("indent-undone"), second);
    EXPECT_EQ(undone.box.left, before.box.left) << "Ctrl+Z puts the paragraph back";
    ExpectText(doc, typed, "after the undo");

    // A fixed line spacing of 8 mm chosen and typed with the keyboard: OK spreads the lines,
    // the second paragraph's text moves down.
    const RECT below{first.left, first.bottom + 1, first.right, first.bottom + 6 * (first.bottom - first.top)};
    const auto single = InkIn(Shot("before-spacing"), below);
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_PARA_TAB), GW_CHILD);
                        HWND spacing = ::GetDlgItem(page, IDC_INDENT_LINESPACING);
                        ::SetFocus(spacing);
                        session.Key(VK_END); // "Fixed", the last entry
                        EXPECT_EQ(::SendMessageW(spacing, CB_GETCURSEL, 0, 0), 5);
                        // The value's edit has the focus with its text selected.
                        EXPECT_EQ(::GetFocus(), ::GetDlgItem(page, IDC_INDENT_LINEVALUE));
                        session.Type(u"8");
                        session.Key(VK_TAB);
                        session.Click(IDC_PARA_OK);
                    });
    session.Key('P', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    const auto spread = InkIn(Shot("spacing-fixed"), below);
    EXPECT_GT(spread.box.top, single.box.top) << "the fixed line spacing moved the second paragraph down";
    ExpectText(doc, typed, "after the line spacing");

    // The font dialog over the last word of the second paragraph, selected with Shift and the arrows:
    // Escape leaves the dialog open and Cancel changes nothing; then Bold picked with the mouse
    // and a size of 20 typed: OK re-lays the word wider, one Ctrl+Z restores it.
    Key(VK_END);
    for (int i = 0; i < 9; ++i) Key(VK_LEFT, ui::kShift); // "paragraph"
    session.PumpUntilIdle();
    const RECT lines{first.left, first.bottom + 1, first.left + 3 * (first.right - first.left),
                     first.bottom + 10 * (first.bottom - first.top)};
    const auto plain = InkIn(Shot("before-font"), lines);
    ASSERT_GT(plain.dark, 0);
    bool fontOpenAfterEscape = false;
    // The size field's text over the selection: one size shows, a mixed selection shows none.
    auto sizeShown = [](HWND dialog)
    {
        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
        WCHAR text[16] = {};
        ::GetWindowTextW(::GetWindow(::GetDlgItem(page, IDC_FONT_SIZE), GW_CHILD), text, 16);
        return std::u16string(text);
    };
    std::u16string plainSize;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        plainSize = sizeShown(dialog);
                        session.Key(VK_ESCAPE);
                        fontOpenAfterEscape = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Click(IDC_FONT_CANCEL);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(fontOpenAfterEscape) << "Escape leaves the font dialog open";
    ExpectText(doc, typed, "after the font dialog's Cancel");
    EXPECT_EQ(InkIn(Shot("font-cancelled"), lines).box.right, plain.box.right) << "Cancel changes nothing";

    int style = -1;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND styles = ::GetDlgItem(page, IDC_FONT_STYLE);
                        ASSERT_NE(styles, nullptr);
                        HWND list = DropDownByArrow(styles);
                        ASSERT_NE(list, nullptr) << "the style list drops down";
                        ClickListEntry(list, 1); // "Bold"
                        style = (int)::SendMessageW(styles, CB_GETCURSEL, 0, 0);
                        HWND size = ::GetDlgItem(page, IDC_FONT_SIZE);
                        HWND sizeEdit = ::GetWindow(size, GW_CHILD);
                        ASSERT_NE(sizeEdit, nullptr);
                        ::SetFocus(sizeEdit);
                        ::SendMessageW(sizeEdit, EM_SETSEL, 0, -1);
                        session.Type(u"20");
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("font")));
                        session.Click(IDC_FONT_OK);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(style, 1);
    ExpectText(doc, typed, "after the font change");
    const auto bold = InkIn(Shot("font-bold-20"), lines);
    EXPECT_GT(bold.box.right, plain.box.right + 4) << "the word is re-laid wider";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(InkIn(Shot("font-undone"), lines).box.right, plain.box.right) << "one Ctrl+Z restores the word";
    ExpectText(doc, typed, "after the font undo");

    // OK on a dialog where nothing changed opens no undo step.
    esUndo* history = doc->GetDocument()->get_ppl()->GetUndoObj();
    const int steps = history->GetCount();
    std::u16string undoneSize;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        undoneSize = sizeShown(dialog);
                        session.Click(IDC_FONT_OK);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(history->GetCount(), steps) << "an unchanged font dialog left an undo step";
    EXPECT_FALSE(plainSize.empty());
    EXPECT_EQ(undoneSize, plainSize) << "after the undo the word's one size shows again";

    // The underline list with the keyboard: Tab to it from the size field, Alt+Down drops it, Down moves to the
    // double line. Every row shown draws its entry's line pattern, ink exactly where the
    // pattern bitmap has it; Escape closes the list and leaves the dialog, Cancel ends it.
    int underlineRows = 0, patternMismatches = 0, strayInk = 0, faceRows = 0, faceRowsNamed = 0;
    int ownFaceRows = 0, ownFaceRowsMatch = 0;
    bool listShown = false, listClosedByEscape = false;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND underline = ::GetDlgItem(page, IDC_FONT_UNDERLINE);
                        ASSERT_NE(underline, nullptr);
                        // Into the page with a click in the size field, then Tab on from there.
                        HWND sizeEdit = ::GetWindow(::GetDlgItem(page, IDC_FONT_SIZE), GW_CHILD);
                        ASSERT_NE(sizeEdit, nullptr);
                        RECT field{};
                        ::GetClientRect(sizeEdit, &field);
                        session.Click(sizeEdit, POINT{field.right / 2, field.bottom / 2});
                        for (int i = 0; i < 40 && ::GetFocus() != underline; ++i)
                            session.Key(VK_TAB);
                        ASSERT_EQ(::GetFocus(), underline) << "Tab reaches the underline list";
                        session.Key(VK_DOWN, ui::kAlt);
                        session.Key(VK_DOWN);
                        session.Key(VK_DOWN);
                        session.PumpUntilIdle();
                        HWND list = ListBelow(underline);
                        ASSERT_EQ(WindowClassOf(list), WC_COMBOLBOXW) << "the underline list drops down";
                        listShown = ::IsWindowVisible(list) != FALSE;
                        EXPECT_EQ(::SendMessageW(underline, CB_GETCURSEL, 0, 0), 2);
                        ui::Image shown = session.Snapshot(list);
                        ASSERT_TRUE(shown.valid());
                        EXPECT_TRUE(shown.SavePng(PicturePath("underline-list")));
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("font-underline")));
                        // The pattern's ink is the visual style's text colour (black is painted
                        // one step off black by the transparent copy).
                        const COLORREF text = xVisualControl::GetTextColor(TRUE);
                        const COLORREF paint = text == 0 ? RGB(5, 5, 5) : text;
                        const DWORD ink = (GetRValue(paint) << 16) | (GetGValue(paint) << 8) | GetBValue(paint);
                        const DWORD* bitmap = epUlineStyleComboBox::GetPatternPixels();
                        RECT frame{}, client{};
                        ::GetWindowRect(list, &frame);
                        ::GetClientRect(list, &client);
                        POINT origin{0, 0};
                        ::ClientToScreen(list, &origin);
                        const int dx = origin.x - frame.left, dy = origin.y - frame.top;
                        for (int entry = 1; entry < epUlineStyleComboBox::kEntries; ++entry)
                        {
                            RECT row{};
                            if (::SendMessageW(list, LB_GETITEMRECT, (WPARAM)entry, (LPARAM)&row) == LB_ERR ||
                                row.top < 0 || row.bottom > client.bottom)
                                continue;
                            ++underlineRows;
                            int top = 0, height = 0;
                            epUlineStyleComboBox::GetStrip(entry, top, height);
                            const int below = entry == 16 ? 3 : 6;
                            const int width = std::min((int)(row.right - row.left) - 10,
                                                       epUlineStyleComboBox::kBitmapWidth - 7);
                            for (int y = 0; y < row.bottom - row.top; ++y)
                                for (int x = 0; x < row.right - row.left; ++x)
                                {
                                    const bool inked =
                                        (shown.Pixel(dx + row.left + x, dy + row.top + y) & 0xFFFFFF) == ink;
                                    const int bx = x - 5, by = y - below;
                                    if (bx >= 0 && bx < width && by >= 0 && by < height)
                                        patternMismatches +=
                                            inked != (bitmap[(top + by) * epUlineStyleComboBox::kBitmapWidth + 7 + bx] !=
                                                      0x00FFFFFF);
                                    else
                                        strayInk += inked;
                                }
                        }
                        session.Key(VK_ESCAPE);
                        listClosedByEscape = !::IsWindowVisible(list) && ::IsWindow(dialog);

                        // The Latin face list, opened with Alt+Down in its field: every row shown
                        // carries its face's name, drawn 17 pixels in by the box itself.
                        HWND latin = ::GetDlgItem(page, IDC_FONT_LATIN);
                        HWND latinEdit = ::GetWindow(latin, GW_CHILD);
                        ASSERT_NE(latinEdit, nullptr);
                        ::GetClientRect(latinEdit, &field);
                        session.Click(latinEdit, POINT{field.right / 2, field.bottom / 2});
                        session.Key(VK_DOWN, ui::kAlt);
                        session.PumpUntilIdle();
                        HWND faces = ListBelow(latin);
                        ASSERT_EQ(WindowClassOf(faces), WC_COMBOLBOXW) << "the face list drops down";
                        ui::Image facesShown = session.Snapshot(faces);
                        ASSERT_TRUE(facesShown.valid());
                        EXPECT_TRUE(facesShown.SavePng(PicturePath("face-list")));
                        ::GetWindowRect(faces, &frame);
                        ::GetClientRect(faces, &client);
                        origin = POINT{0, 0};
                        ::ClientToScreen(faces, &origin);
                        const int fx = origin.x - frame.left, fy = origin.y - frame.top;
                        const int count = (int)::SendMessageW(faces, LB_GETCOUNT, 0, 0);
                        for (int i = (int)::SendMessageW(faces, LB_GETTOPINDEX, 0, 0); i < count; ++i)
                        {
                            RECT row{};
                            if (::SendMessageW(faces, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&row) == LB_ERR ||
                                row.bottom > client.bottom)
                                break;
                            // Away from the focus rectangle's edges: the row's ground between the
                            // kind icon (15 pixels from the left) and the name (from 17 pixels in).
                            const DWORD ground = facesShown.Pixel(fx + row.left + 16, fy + row.top + 3);
                            const int h = row.bottom - row.top - 4;
                            if (facesShown.Count(ground, fx + row.left + 15, fy + row.top + 2, fx + row.left + 17,
                                                 fy + row.bottom - 2) == 2 * h &&
                                facesShown.Count(ground, fx + row.left + 17, fy + row.top + 2, fx + row.right - 2,
                                                 fy + row.bottom - 2) < (row.right - row.left - 19) * h)
                                ++faceRowsNamed;
                            ++faceRows;
                        }
                        // Each face's row is drawn in that face: its ink is as wide as the name
                        // set in the face at the list's size.
                        HFONT listFont = (HFONT)::SendMessageW(latin, WM_GETFONT, 0, 0);
                        LOGFONTW lf{};
                        if (listFont) ::GetObjectW(listFont, sizeof(lf), &lf);
                        HDC measure = ::CreateCompatibleDC(nullptr);
                        for (const char16_t* face : {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"})
                        {
                            const int at = (int)::SendMessageW(latin, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)face);
                            RECT row{};
                            if (at < 0 || !listFont) continue;
                            ::SendMessageW(faces, LB_SETTOPINDEX, (WPARAM)at, 0);
                            session.PumpUntilIdle();
                            if (::SendMessageW(faces, LB_GETITEMRECT, (WPARAM)at, (LPARAM)&row) == LB_ERR ||
                                row.bottom > client.bottom)
                                continue;
                            ui::Image rowShown = session.Snapshot(faces);
                            const DWORD ground = rowShown.Pixel(fx + row.left + 8, fy + row.top + 3);
                            int left = -1, right = -1;
                            for (int x = row.left + 17; x < row.right - 2; ++x)
                                for (int y = row.top + 2; y < row.bottom - 2; ++y)
                                    if (rowShown.Pixel(fx + x, fy + y) != ground)
                                    {
                                        if (left < 0) left = x;
                                        right = x;
                                    }
                            LOGFONTW own = lf;
                            const std::u16string name(face);
                            std::copy(name.begin(), name.end(), own.lfFaceName);
                            own.lfFaceName[name.size()] = 0;
                            HFONT ownFont = ::CreateFontIndirectW(&own);
                            HGDIOBJ was = ::SelectObject(measure, ownFont);
                            SIZE extent{};
                            ::GetTextExtentPoint32W(measure, face, (int)name.size(), &extent);
                            ::SelectObject(measure, was);
                            ::DeleteObject(ownFont);
                            ++ownFaceRows;
                            if (left >= 0 && std::abs((right - left + 1) - extent.cx) <= 3) ++ownFaceRowsMatch;
                            else
                                ADD_FAILURE() << std::string(name.begin(), name.end()) << ": ink " << (right - left + 1) << ", face "
                                              << extent.cx;
                        }
                        ::DeleteDC(measure);
                        session.Key(VK_ESCAPE);
                        session.Click(IDC_FONT_CANCEL);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(listShown);
    EXPECT_GE(underlineRows, 5) << "pattern rows shown";
    EXPECT_EQ(patternMismatches, 0) << "the rows show the pattern bitmap's strips";
    EXPECT_EQ(strayInk, 0) << "no ink outside the strips";
    EXPECT_TRUE(listClosedByEscape) << "Escape closes the list, not the dialog";
    EXPECT_GT(faceRows, 0);
    EXPECT_EQ(faceRowsNamed, faceRows) << "every face row shows a name from 17 pixels in";
    EXPECT_GT(ownFaceRows, 0) << "a face of the test's fonts is listed";
    EXPECT_EQ(ownFaceRowsMatch, ownFaceRows) << "each face's row is drawn in that face";

    // A size below 5 points typed in the size field: OK is refused with the size message,
    // answered with its button, and the dialog stays.
    const size_t boxesBefore = session.MessageBoxTexts().size();
    bool openAfterRefusal = false;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND sizeEdit = ::GetWindow(::GetDlgItem(page, IDC_FONT_SIZE), GW_CHILD);
                        ASSERT_NE(sizeEdit, nullptr);
                        ::SetFocus(sizeEdit);
                        ::SendMessageW(sizeEdit, EM_SETSEL, 0, -1);
                        session.Type(u"4");
                        session.AnswerMessageBox(IDOK);
                        session.Click(IDC_FONT_OK);
                        session.PumpUntilIdle();
                        openAfterRefusal = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Click(IDC_FONT_CANCEL);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(session.MessageBoxTexts().size(), boxesBefore + 1) << "one message for the size";
    const WCHAR* rangeText = esHelper::LoadAppString(1003);
    const std::u16string shownText = session.MessageBoxTexts().back(), wanted(rangeText ? rangeText : u"");
    ASSERT_FALSE(wanted.empty());
    // The box indents its text; the words are the size message's.
    EXPECT_NE(shownText.find(wanted), std::u16string::npos) << "the size message, 1003";
    EXPECT_TRUE(openAfterRefusal) << "the refused size keeps the dialog open";
    EXPECT_EQ(history->GetCount(), steps) << "the refused size changed nothing";

    // The text colour picked from its button's colour panel: the preview shows the word in it.
    int redBefore = -1, redAfter = -1;
    bool panelOpened = false;
    auto redInPreview = [&](HWND page)
    {
        RECT area{};
        ::GetWindowRect(::GetDlgItem(page, IDC_FONT_PREVIEW), &area);
        POINT origin{0, 0};
        ::ClientToScreen(page, &origin);
        ui::Image shot = session.Snapshot(page);
        int red = 0;
        for (int y = area.top - origin.y; y < area.bottom - origin.y; ++y)
            for (int x = area.left - origin.x; x < area.right - origin.x; ++x)
            {
                const DWORD px = shot.Pixel(x, y);
                red += ((px >> 16) & 0xFF) > 150 && ((px >> 8) & 0xFF) < 90 && (px & 0xFF) < 90;
            }
        return red;
    };
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND colour = ::GetDlgItem(page, IDC_FONT_TEXT_COLOR);
                        ASSERT_NE(colour, nullptr);
                        redBefore = redInPreview(page);
                        RECT r{};
                        ::GetClientRect(colour, &r);
                        session.Click(colour, POINT{r.right / 2, r.bottom / 2});
                        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
                        auto* panel = menu ? dynamic_cast<xColorPanel*>(menu->GetPanel()) : nullptr;
                        panelOpened = panel != nullptr;
                        ASSERT_NE(panel, nullptr) << "the colour panel opens under the button";
                        xColorBox* red = panel->GetStandardBoxes().GetAt(1);
                        ASSERT_NE(red, nullptr);
                        ui::Image shown = session.Snapshot(menu->GetSafeHwnd());
                        EXPECT_TRUE(shown.valid() && shown.SavePng(PicturePath("colour-panel")));
                        const POINT at{(red->m_rect.left + red->m_rect.right) / 2, (red->m_rect.top + red->m_rect.bottom) / 2};
                        session.MoveTo(menu->GetSafeHwnd(), at);
                        session.Click(menu->GetSafeHwnd(), at);
                        session.PumpUntilIdle();
                        redAfter = redInPreview(page);
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("font-colour")));
                        session.Click(IDC_FONT_CANCEL);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(panelOpened);
    EXPECT_EQ(redBefore, 0) << "the preview had no red";
    EXPECT_GT(redAfter, 20) << "the picked red shows in the preview";
    EXPECT_EQ(history->GetCount(), steps) << "Cancel changed nothing";

    // Editing marks: with the options choosing the marks of spaces (as the profile's option word
    // holds them), a grey dot stands between "a" and "b"; the Home tab's show-marks button hides
    // the marks, and a second press shows them again.
    const DWORD options = esSetting::m_Options.Options2;
    esSetting::m_Options.Options2 |= kSpaceMarks;
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Type(u"a b");
    session.PumpUntilIdle();
    esPara* marked = Paragraphs(doc).back();
    ASSERT_EQ(linetest::Text(*marked), u"a b");
    const RECT view = ViewOnFrame();
    // The caret points stand one pixel right of the character boundaries.
    const POINT a = ClientAtChar(ActiveDocView(), marked, 1);
    const POINT b = ClientAtChar(ActiveDocView(), marked, 2);
    Key(VK_END);
    const RECT row = LineOnFrame(marked);
    // The space's cell, inside the row.
    const RECT gap{view.left + a.x - 1, row.top, view.left + b.x - 1, row.bottom};
    ASSERT_LT(gap.left, gap.right);
    if (!MainToolButton(epcmd::kShowMarks)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_NE(MainToolButton(epcmd::kShowMarks), nullptr) << "the Home tab shows the marks button";
    EXPECT_TRUE(WaitUntil([&] { return (MainToolButton(epcmd::kShowMarks)->GetFlags() & 0x8) != 0; }, 2000))
        << "the marks button shows checked while marks show";
    const ui::Image shown = Shot("marks-shown");
    ASSERT_TRUE(ClickMainToolButton(epcmd::kShowMarks));
    session.Advance(1000);
    const ui::Image hidden = Shot("marks-hidden");
    EXPECT_GT(DotPixels(shown, hidden, gap), 0) << "a grey dot for the space, gone after the button";
    EXPECT_EQ(DotPixels(hidden, shown, gap), 0);
    EXPECT_TRUE(WaitUntil([&] { return (MainToolButton(epcmd::kShowMarks)->GetFlags() & 0x8) == 0; }, 2000));
    ASSERT_TRUE(ClickMainToolButton(epcmd::kShowMarks));
    session.Advance(1000);
    const ui::Image again = Shot("marks-shown-again");
    EXPECT_GT(DotPixels(again, hidden, gap), 0) << "the dot is back after a second press";
    EXPECT_EQ(ChangedPixels(shown, again, gap), 0) << "the same dot";
    ExpectText(doc, typed + u"\na b", "after the marks");
    esSetting::m_Options.Options2 = options;

    // Bullets on the "a b" line from the Home tab; Enter at the start of its text opens an empty
    // line above it (the bulleted line moves down a row), and Ctrl+Z takes the line away again.
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBullets)) << "the Home tab shows the bullets button";
    session.Advance(1000);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    ASSERT_EQ(Paragraphs(doc).back()->QueryBulletType(sheet), ES_BULLET_SYMBOL);
    const RECT bulleted = LineOnFrame(Paragraphs(doc).back());
    Key(VK_HOME);
    Key(VK_RETURN);
    session.Advance(1000);
    ExpectText(doc, typed + u"\n\na b", "after Enter before the bullet");
    EXPECT_EQ(Paragraphs(doc).back()->QueryBulletType(sheet), ES_BULLET_SYMBOL) << "the text keeps its bullet";
    const RECT lowered = LineOnFrame(Paragraphs(doc).back());
    EXPECT_GT(lowered.top, bulleted.top + (bulleted.bottom - bulleted.top) / 2) << "the bulleted line moved down";
    Shot("enter-before-bullet");
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    ExpectText(doc, typed + u"\na b", "after the undo of the Enter");

    // Backspace at the start of the bulleted line, raised a level with Tab over its text: the
    // first takes the bullet away, the second the level; the text stays and moves left each time.
    Key(VK_HOME);
    Key(VK_END, ui::kShift);
    Key(VK_TAB);
    session.Advance(1000);
    esPara* listed = Paragraphs(doc).back();
    const int raised = listed->GetStyle(sheet)->GetLevel();
    ASSERT_GT(raised, 0) << "Tab over the line's text raised its level";
    ASSERT_EQ(listed->QueryBulletType(sheet), ES_BULLET_SYMBOL);
    Key(VK_HOME);
    session.Advance(1000);
    // The line's row from the text's left margin, where a bullet stands.
    auto rowOf = [&](esPara* para)
    {
        RECT r = LineOnFrame(para);
        r.left = std::min<LONG>(r.left, first.left - 30);
        return r;
    };
    const auto withBullet = InkIn(Shot("bullet-raised"), rowOf(listed));
    Key(VK_BACK);
    session.Advance(1000);
    ExpectText(doc, typed + u"\na b", "after Backspace on the bullet");
    EXPECT_EQ(listed->QueryBulletType(sheet), ES_BULLET_NONE) << "the first Backspace removes the bullet";
    EXPECT_EQ(listed->GetStyle(sheet)->GetLevel(), raised) << "and keeps the level";
    const auto unbulleted = InkIn(Shot("bullet-removed"), rowOf(listed));
    // The text takes the bullet's place: less ink, no further left.
    EXPECT_LT(unbulleted.dark, withBullet.dark) << "the bullet's ink is gone";
    EXPECT_GE(unbulleted.box.left + 3, withBullet.box.left);
    Key(VK_BACK);
    session.Advance(1000);
    ExpectText(doc, typed + u"\na b", "after Backspace on the level");
    EXPECT_EQ(listed->GetStyle(sheet)->GetLevel(), raised - 1) << "the second Backspace lowers the level";
    EXPECT_LT(InkIn(Shot("level-removed"), rowOf(listed)).box.left, unbulleted.box.left)
        << "the line moves left with its level";

    // Tab stops from the Home tab's button: on a new line "x", a typed Tab and "word"; the tabs
    // dialog sets a stop at 3.00 (cm) and OK moves "word" to 30 mm from the paragraph's edge, on
    // the screen as in the model; one Ctrl+Z puts it back.
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Type(u"x");
    Key(VK_TAB);
    Type(u"word");
    session.Advance(1000);
    esPara* tabbed = Paragraphs(doc).back();
    const std::u16string tabbedText = linetest::Text(*tabbed);
    const size_t tabAt = tabbedText.find(u"x\tword");
    ASSERT_NE(tabAt, std::u16string::npos) << "a Tab typed in the text is a tab character";
    const int word = (int)tabAt + 2;
    auto wordUnits = [&]
    {
        const tag_ZABC* pos = tabbed->GetChrPositions();
        return pos ? pos[word].x - pos[tabAt].x : -1;
    };
    const int defaultUnits = wordUnits();
    const int defaultX = ClientAtChar(ActiveDocView(), tabbed, word).x;
    Key(VK_END);
    std::vector<DWORD> stops;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND dialog)
                    {
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("tabs")));
                        session.Edit(IDC_TABS_POSITION).Type(u"3");
                        session.Click(IDC_TABS_SET);
                        auto* tabs = dynamic_cast<epDlgTab*>(CWnd::FromHandlePermanent(dialog));
                        if (tabs) stops = tabs->GetStops();
                        session.Click(IDC_TABS_OK);
                    });
    if (!MainToolButton(epcmd::kTabs)) ShowMainToolPage(eptabs::kTabHome);
    // The Home tab's button, or its command where the button lies past a narrow window's edge.
    xToolbarButton* tabsButton = ReachableMainToolButton(epcmd::kTabs);
    SendUnlessClicked(tabsButton && ClickMainToolButton(epcmd::kTabs), epcmd::kTabs);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    session.Advance(1000);
    EXPECT_EQ(stops, (std::vector<DWORD>{12000})) << "one left stop at 30 mm (12000 layout units)";
    EXPECT_EQ(wordUnits(), 12000) << "the word after the tab starts at the stop";
    const int stopX = ClientAtChar(ActiveDocView(), tabbed, word).x;
    EXPECT_GT(stopX, defaultX) << "the word moved right to the stop";
    Shot("tab-stop");
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(wordUnits(), defaultUnits) << "Ctrl+Z puts the word back";
    EXPECT_EQ(ClientAtChar(ActiveDocView(), tabbed, word).x, defaultX);
    EXPECT_EQ(linetest::Text(*tabbed), tabbedText) << "the text stays as typed";

    // The paragraph dialog's Background tab over the tabbed line: a light fill picked and a
    // line frame chosen; OK gives the paragraph that block in one step, and Ctrl+Z takes it away.
    constexpr DWORD kFill = 0xFFFFE080;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND)
                    {
                        auto* d = dynamic_cast<epDlgPara*>(CWnd::FromHandlePermanent(session.Scope()));
                        epTabBackround* page = d ? d->GetBackgroundPage() : nullptr;
                        ASSERT_NE(page, nullptr);
                        for (int i = 0; d->m_tab.GetPageAt(i); ++i)
                            if (d->m_tab.GetPageAt(i) == page) session.Tab(IDC_PARA_TAB).Select(i);
                        page->m_fill.ChooseColor(kFill);
                        session.Click(::GetDlgItem(page->m_hWnd, IDC_BACK_LINEAR), POINT{4, 4});
                        ui::Image picture = session.Snapshot(session.Scope());
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("background")));
                        session.Click(IDC_PARA_OK);
                    });
    session.Key('P', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    session.Advance(1000);
    // What the screen shows: the fill behind the line, framed at its left side.
    const RECT viewArea = ViewOnFrame();
    const auto fillBox = [&](const ui::Image& shot, RECT& box)
    {
        const scenario::Ink fill =
            scenario::InkWhere(shot, viewArea, [](DWORD argb) { return testsupport::NearColor(argb, kFill, 12); });
        box = fill.box;
        return fill.dark;
    };
    RECT filled{};
    const ui::Image backed = Shot("background");
    EXPECT_GT(fillBox(backed, filled), 400) << "the paragraph's fill does not show";
    const POINT atWord = ClientAtChar(ActiveDocView(), tabbed, word);
    const int wordY = viewArea.top + atWord.y;
    EXPECT_TRUE(filled.top <= wordY && wordY <= filled.bottom) << "the fill is not behind the tabbed line";
    int frameInk = 0;
    for (int x = filled.left - 4; x < filled.left + 2; ++x)
    {
        // The frame's line, smoothed into the paper and the fill: darker than both.
        const DWORD px = backed.Pixel(x, (filled.top + filled.bottom) / 2);
        const int luma = (int)(((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11) / 100;
        if (luma < 200) ++frameInk;
    }
    EXPECT_GT(frameInk, 0) << "no frame at the fill's left side";
    esStyleSheet* blockSheet = doc->GetDocument()->GetStyleSheet();
    const esParaStyle* blockStyle = tabbed->GetStyle(blockSheet);
    const esBlockStyle* block = blockStyle && blockStyle->m_wBlock ? blockSheet->m_blockSheet[blockStyle->m_wBlock] : nullptr;
    ASSERT_NE(block, nullptr) << "the paragraph has a block";
    EXPECT_EQ(block->GetType(), 1) << "a line frame";
    EXPECT_EQ(block->m_crFill, kFill);
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    RECT unfilled{};
    EXPECT_LT(fillBox(Shot("background-undone"), unfilled), 20) << "the fill stays after Ctrl+Z";
    const esParaStyle* restored = tabbed->GetStyle(blockSheet);
    EXPECT_TRUE(!restored || !restored->m_wBlock || !blockSheet->m_blockSheet[restored->m_wBlock] ||
                !blockSheet->m_blockSheet[restored->m_wBlock]->IsHasBlockEdge(TRUE))
        << "and the block";

    // A question on two new lines (F9 over them); Tab at the start of its text makes a choice,
    // and Tab after the typed option makes the next one, each drawn with its label.
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Type(u"Which is prime?");
    Key(VK_RETURN);
    Type(u"seven");
    Key(VK_UP);
    Key(VK_HOME);
    Key(VK_DOWN, ui::kShift);
    Key(VK_F9);
    session.Advance(1000);
    esPara* stem = Paragraphs(doc).back();
    ASSERT_NE(stem->GetQues(), nullptr) << "F9 made a question";
    ASSERT_EQ(stem->GetGenre(), 8) << "the second line is the question's text";
    auto choices = [](esPara* para)
    {
        int n = 0;
        for (int i = 0; i < para->length(); ++i)
            n += para->IsEqObj(i, 39) ? 1 : 0;
        return n;
    };
    Key(VK_END, ui::kCtrl);
    Key(VK_HOME);
    const RECT stemRow = LineOnFrame(stem);
    const ui::Image plainStem = Shot("choice-before");
    Key(VK_TAB);
    session.Advance(1000);
    EXPECT_EQ(choices(stem), 1) << "Tab at the start of the question's text made a choice";
    EXPECT_TRUE(stem->IsChoiPara()) << "the line became a choice paragraph";
    const ui::Image firstShot = Shot("choice-first");
    const auto oneChoice = InkIn(firstShot, LineOnFrame(stem));
    EXPECT_GT(ChangedPixels(plainStem, firstShot, stemRow), 50) << "the choice's label shows";
    Key(VK_END);
    Key(VK_TAB);
    session.Advance(1000);
    EXPECT_EQ(choices(stem), 2) << "Tab in the choice paragraph made the next choice";
    Type(u"nine");
    session.Advance(1000);
    EXPECT_TRUE(linetest::Text(*stem).find(u"seven") != std::u16string::npos);
    EXPECT_TRUE(linetest::Text(*stem).find(u"nine") != std::u16string::npos);
    const auto twoChoices = InkIn(Shot("choice-next"), LineOnFrame(stem));
    EXPECT_GT(twoChoices.box.right, oneChoice.box.right) << "the next choice and its option show";

    // The typed text is not kept.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
