// A user formats a word in the font dialog: a word typed and selected with Shift and the arrows,
// Ctrl+Shift+F, the double underline picked from the underline list with the mouse and the
// named size of 22 points typed by the name the size box lists; OK: under the word two lines
// run across its whole width and its ink stands taller; Ctrl+Z brings back the earlier pixels.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/eptabfont.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
// Upright strokes only: no row of the letters is dark across the word.
const std::u16string kWord = u"ill";

// Bands of rows inside box where nine in ten columns of the box are dark: lines across it.
int LineBands(const ui::Image& shot, const RECT& box)
{
    const int width = box.right - box.left;
    if (width <= 0) return 0;
    int bands = 0;
    bool inBand = false;
    for (int y = box.top; y < box.bottom; ++y)
    {
        int dark = 0;
        for (int x = box.left; x < box.right; ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            if (((argb >> 16) & 0xFF) < 96 && ((argb >> 8) & 0xFF) < 96 && (argb & 0xFF) < 96) ++dark;
        }
        const bool line = dark * 10 >= width * 9;
        if (line && !inBand) ++bands;
        inBand = line;
    }
    return bands;
}
} // namespace

TEST_F(Scenario, FontDialogFormats)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kWord);
    ExpectText(doc, kWord, "typed");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    const RECT line = LineOnFrame(paras[0]);
    ASSERT_LT(line.top, line.bottom);
    // The line and room below it for the larger size.
    const RECT area{line.left, line.top, line.right, line.bottom + 4 * (line.bottom - line.top)};
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image plainShot = Shot("plain");
    const scenario::Ink plain = InkIn(plainShot, area);
    ASSERT_GT(plain.dark, 20) << "the typed word shows";
    EXPECT_EQ(LineBands(plainShot, plain.box), 0) << "no line under the plain word";

    for (size_t i = 0; i < kWord.size(); ++i) Key(VK_LEFT, ui::kShift);
    session.PumpUntilIdle();
    // The name the size box lists for 22 points (the named size "No. 2").
    std::u16string sizeName;
    int underlinePicked = -1;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND underline = ::GetDlgItem(page, IDC_FONT_UNDERLINE);
                        HWND size = ::GetDlgItem(page, IDC_FONT_SIZE);
                        ASSERT_NE(underline, nullptr);
                        ASSERT_NE(size, nullptr);
                        // The double line, the third entry of the dropped underline list.
                        HWND list = DropDownByArrow(underline);
                        ASSERT_NE(list, nullptr) << "the underline list drops down";
                        ClickListEntry(list, 2);
                        underlinePicked = (int)::SendMessageW(underline, CB_GETCURSEL, 0, 0);

                        // The size box's entry for 22 points is a name of the size table.
                        const int entry = esFont::GetSizeIndex(2200);
                        ASSERT_GE(entry, 0);
                        EXPECT_EQ((int)::SendMessageW(size, CB_GETITEMDATA, (WPARAM)entry, 0), 2200);
                        WCHAR name[64] = {};
                        ::SendMessageW(size, CB_GETLBTEXT, (WPARAM)entry, (LPARAM)name);
                        sizeName = name;
                        HWND sizeEdit = ::GetWindow(size, GW_CHILD);
                        ASSERT_NE(sizeEdit, nullptr);
                        ::SetFocus(sizeEdit);
                        ::SendMessageW(sizeEdit, EM_SETSEL, 0, -1);
                        session.Type(sizeName);
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("dialog")));
                        session.Click(IDC_FONT_OK);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(underlinePicked, 2) << "the double underline picked";
    EXPECT_FALSE(sizeName.empty());
    EXPECT_NE(sizeName, u"22") << "22 points is listed by its name first";
    ExpectText(doc, kWord, "after the font dialog");
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const esFont* font = sheet->GetFont(paras[0]->GetFontAt(1), 1.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, 2200);
    EXPECT_NE(font->Is(ES_FONT_UNDERLINE), 0u);
    EXPECT_EQ(font->GetUnderType(), 1) << "double";

    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image formattedShot = Shot("formatted");
    const scenario::Ink formatted = InkIn(formattedShot, area);
    EXPECT_GT(formatted.height(), plain.height() * 3 / 2) << "the word's ink stands taller";
    EXPECT_EQ(LineBands(formattedShot, formatted.box), 2) << "two lines across the word";
    EXPECT_GE(formatted.box.bottom, formatted.box.top + 2);

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image undoneShot = Shot("undone");
    const scenario::Ink undone = InkIn(undoneShot, area);
    EXPECT_EQ(undone.dark, plain.dark) << "Ctrl+Z brings back the word's pixels";
    EXPECT_EQ(undone.box.left, plain.box.left);
    EXPECT_EQ(undone.box.top, plain.box.top);
    EXPECT_EQ(undone.box.right, plain.box.right);
    EXPECT_EQ(undone.box.bottom, plain.box.bottom);
    EXPECT_EQ(ChangedPixels(plainShot, undoneShot, area), 0);

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
