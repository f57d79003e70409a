// A teacher opens pandoc's .docx of formulas through Ctrl+O: the display formulas stand centred
// in the text's width (their ink in the middle third of the line), a fraction shows its bar
// between numerator and denominator and a square root its sign, a stroke left of the radicand
// and a bar over it. A click into the fraction's numerator and typing "3" puts the 3 there.
// The pages of formulas are kept as pictures in test-output/omml.
// (The EQ field's fraction of a python3-docx file, and typing into it, is OpenDocxEqField.)
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

using scenario::Ink;
using scenario::Scenario;

namespace
{
// The first template of the kind directly in the paragraph.
esTextItem* ItemIn(esPara* para, const WCHAR* kind)
{
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(kind)) return static_cast<esTextItem*>(obj);
    return nullptr;
}

// The first paragraph holding nothing but one template of the kind.
esPara* DisplayOf(const std::vector<esPara*>& paragraphs, const WCHAR* kind)
{
    for (esPara* p : paragraphs)
        if (p->length() == 1 && ItemIn(p, kind)) return p;
    return nullptr;
}

bool Dark(const ui::Image& shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return false;
    const DWORD argb = shot.Pixel(x, y);
    return ((argb >> 16) & 0xFF) < 96 && ((argb >> 8) & 0xFF) < 96 && (argb & 0xFF) < 96;
}

// The longest horizontal run of dark pixels on the rows [top, bottom) within [left, right).
int LongestRun(const ui::Image& shot, int left, int top, int right, int bottom)
{
    int best = 0;
    for (int y = top; y < bottom; y++)
    {
        int run = 0;
        for (int x = left; x < right; x++)
        {
            run = Dark(shot, x, y) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// The scenario's picture path moved into test-output/omml.
std::string OmmlPicture(const std::string& scenarioPath)
{
    const std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output/omml";
    std::filesystem::create_directories(folder);
    return folder + "/" + std::filesystem::path(scenarioPath).filename().string();
}
} // namespace

TEST_F(Scenario, OpenDocxFormulas)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("formulas.docx");
    std::filesystem::copy_file(std::string(VARNICA_TESTDATA) + "/omml/formulas.docx", file,
                               std::filesystem::copy_options::overwrite_existing);
    epDoc* doc = OpenWithoutAMessage(file);
    ASSERT_NE(doc, nullptr) << "the .docx of formulas did not open";
    const std::vector<esPara*> paragraphs = Paragraphs(doc);
    esPara* fractionLine = DisplayOf(paragraphs, esTmplFrac::ID());
    esPara* rootLine = DisplayOf(paragraphs, esTmplRoot::ID());
    ASSERT_TRUE(fractionLine && rootLine) << "the display fraction and root did not arrive as templates";
    // The first paragraph of prose fills the text's width.
    esPara* prose = nullptr;
    for (esPara* p : paragraphs)
        if (!prose && p->length() > 80 && !ItemIn(p, esTextItem::ID())) prose = p;
    ASSERT_NE(prose, nullptr);

    HWND viewWnd = ActiveView();
    ShowFullSizeFromTop(viewWnd);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const RECT client = ViewOnFrame();
    // Whole on the screen: not clipped at the view's top or bottom.
    auto whole = [&](esPara* p) {
        const RECT r = LineOnFrame(p);
        return r.bottom > r.top && r.top > client.top && r.bottom < client.bottom;
    };
    for (int i = 0; i < 200 && !whole(fractionLine); i++)
    {
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        session.PumpUntilIdle();
    }
    for (int i = 0; i < 200 && whole(fractionLine) && !whole(rootLine); i++)
    {
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        session.PumpUntilIdle();
    }
    ASSERT_TRUE(whole(fractionLine) && whole(rootLine)) << "the fraction's and the root's lines do not show together";
    const ui::Image shot = Shot("formulas");
    EXPECT_TRUE(shot.SavePng(OmmlPicture(PicturePath("formulas"))));

    // Centred: the ink of each display line lies in the middle third of the text's width.
    const RECT text = LineOnFrame(prose);
    for (esPara* display : {fractionLine, rootLine})
    {
        const RECT line = LineOnFrame(display);
        ASSERT_LT(line.left, line.right) << "a display formula's line is not on the screen";
        const Ink ink = InkIn(shot, RECT{line.left, line.top, line.right, line.bottom});
        ASSERT_GT(ink.dark, 5) << "no formula pixels on the display line";
        if (text.right > text.left)
        {
            const int third = (text.right - text.left) / 3;
            EXPECT_GE(ink.box.left, text.left + third) << "the display formula is not centred";
            EXPECT_LE(ink.box.right, text.right - third) << "the display formula is not centred";
        }
    }

    // The fraction's bar: one long dark row between numerator and denominator, as wide as the
    // wider of them.
    esTextItem* fraction = ItemIn(fractionLine, esTmplFrac::ID());
    const RECT numerator = scenario::TemplateBoxOnFrame(view, client, fraction, 0);
    const RECT denominator = scenario::TemplateBoxOnFrame(view, client, fraction, 1);
    ASSERT_LT(numerator.bottom, denominator.bottom);
    EXPECT_GT(InkIn(shot, numerator).dark, 2) << "no numerator on the screen";
    EXPECT_GT(InkIn(shot, denominator).dark, 2) << "no denominator on the screen";
    const int wide = std::max(numerator.right - numerator.left, denominator.right - denominator.left);
    const int left = std::min(numerator.left, denominator.left) - 4;
    const int right = std::max(numerator.right, denominator.right) + 4;
    EXPECT_GE(LongestRun(shot, left, numerator.bottom - 3, right, denominator.top + 3), wide * 9 / 10)
        << "no fraction bar between numerator and denominator";

    // The radical: ink of the sign's stroke left of the radicand, and its bar over it.
    esTextItem* root = ItemIn(rootLine, esTmplRoot::ID());
    const RECT radicand = scenario::TemplateBoxOnFrame(view, client, root, root->GetBoxCount() - 1);
    const int h = radicand.bottom - radicand.top;
    ASSERT_GT(h, 0);
    EXPECT_GT(InkIn(shot, RECT{radicand.left - h, radicand.top, radicand.left, radicand.bottom}).dark, 5)
        << "no radical sign left of the radicand";
    EXPECT_GE(LongestRun(shot, radicand.left, radicand.top - h / 3, radicand.right, radicand.top + 2),
              (radicand.right - radicand.left) * 9 / 10)
        << "no radical bar over the radicand";

    // Into the numerator, right of its 1, and a 3 typed there: the formula is editable.
    ASSERT_NO_FATAL_FAILURE(TypeThreeIntoNumerator(fraction, shot, "formulas-typed"));

    // The rest of the formulas, page by page, for a person to look at.
    for (int page = 1; page <= 6; page++)
    {
        session.Key(VK_NEXT);
        session.PumpUntilIdle();
        const ui::Image more = Shot("formulas-" + std::to_string(page));
        EXPECT_TRUE(more.SavePng(OmmlPicture(PicturePath("formulas-" + std::to_string(page)))));
    }
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
