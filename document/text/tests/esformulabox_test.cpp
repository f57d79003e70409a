#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/text/esformulabox.h"
#include "document/core/escolorset.h"
#include "document/core/esrender.h"
#include "document/text/escaret.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eseqline.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// Lines laid out as the test gives them (eseq_fixture.h).
using MeasuredLine = eqtest::PlacedLine;

// A controller that counts what its owner tells it.
class CountingUI : public esTextUI
{
public:
    int UpdateSelInfo(int, int) override
    {
        updates++;
        return 1;
    }
    void SetModifiedFlags(int) override { modified++; }
    int updates = 0;
    int modified = 0;
};

// A white 200 x 200 surface showing 1000 x 1000 logical units (a render scale of 0.2).
struct Canvas : layouttest::LogicalCanvas
{
    Canvas() : LogicalCanvas(200, 200, 1000, 1000) {}
};

// A laid-out box of the given lines.
esFormulaBox* Box(std::vector<esEQLine*> lines)
{
    auto* box = new esFormulaBox;
    for (esEQLine* l : lines)
        box->Append(l);
    box->RecalcLayout();
    return box;
}
} // namespace

// A new box: display layout, border 50, the formula box's codes; laid out, the border wraps the
// lines and the controller refreshes its selection; destroyed, it lets the controller go.
TEST(FormulaBox, NewBoxesAndTheBorderAroundTheLines)
{
    esFormulaBox fresh;
    EXPECT_EQ(fresh.GetBorder(), 50);
    EXPECT_EQ(fresh.GetBorderEx(), 150);
    EXPECT_EQ(fresh.GetFlags(), ES_EQB_DISPLAY);
    EXPECT_EQ(fresh.type(), ES_BOX_FORMULA);
    EXPECT_EQ(std::u16string(fresh.className()), u"esEquBox");
    EXPECT_TRUE(fresh.isKindOf(esEquBox::ID()));
    EXPECT_EQ(fresh.SearchUp(15), &fresh);
    EXPECT_EQ(fresh.SetRole(nullptr, u"role"), 0) << "no drawing object around it";
    EXPECT_EQ(fresh.GetLabelData(), nullptr);

    CountingUI ui;
    auto* box = new esFormulaBox;
    box->Append(new MeasuredLine(u"x", 300, 120, 40));
    box->SetUI(&ui);
    ui.SetTextUI(box);
    // Binding refreshes the controller's selection once of its own.
    const int bound = ui.updates;
    box->RecalcLayout();
    EXPECT_EQ(box->m_nWidth, 400);
    EXPECT_EQ(box->m_nAscent, 170);
    EXPECT_EQ(box->m_nDescent, 90);
    EXPECT_EQ(ui.updates, bound + 1);
    box->RecalcLayout();
    EXPECT_EQ(box->m_nWidth, 400) << "laid out only while modified";
    box->m_nX = 10;
    box->m_nY = 20;
    const RECT bounds = box->GetBounds();
    EXPECT_EQ(bounds.right - bounds.left, 400);
    EXPECT_EQ(bounds.bottom, 20 + 260);
    int x = 0, y = 0;
    box->OffXY(x, y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 70);

    box->SetModifiedFlags(0);
    EXPECT_EQ(ui.modified, 1);
    EXPECT_TRUE(box->IsModified());
    delete box;
    EXPECT_EQ(ui.GetOwner(), nullptr) << "the controller is detached";
}

// Hit tests clamp the point into the content: far left is the start of the nearest line, far
// right its end; a box still marked modified leaves the caret alone.
TEST(FormulaBox, HitTestsClampThePointIntoTheContent)
{
    esFormulaBox* box = Box({new MeasuredLine(u"abc", 300, 120, 40, {0, 100, 200, 300})});
    esCaret* caret = box->HitTestCaret(zPoint(-5000, 60), nullptr);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->Owner(), box->GetFirst());
    EXPECT_EQ(caret->Pos(), 0);
    EXPECT_EQ(caret->m_nRemX, esCaret::kUnsetX);
    caret->m_nRemX = 7;
    EXPECT_EQ(box->HitTestCaret(zPoint(5000, 5000), caret), caret);
    EXPECT_EQ(caret->Pos(), 3);
    EXPECT_EQ(caret->m_nRemX, esCaret::kUnsetX);
    box->HitTestCaret(zPoint(50 + 160, 100), caret);
    EXPECT_EQ(caret->Pos(), 2) << "nearest boundary";

    box->SetModifiedFlags(1);
    esCaret untouched;
    box->HitTestCaret(zPoint(5000, 5000), &untouched);
    EXPECT_EQ(untouched.Owner(), nullptr);
    delete caret;
    delete box;
}

// Character anchors: the middle of the character (the last one for -1 or beyond), three tenths
// of its font height above the baseline; offsets from the centre snap to them.
TEST(FormulaBox, CharacterAnchorsAndOffsetsFromTheCentre)
{
    esStyleSheet sheet(nullptr);
    esFormulaBox* box = Box({new MeasuredLine(u"ab", 200, 100, 20, {0, 80, 200}),
                             new MeasuredLine(u"cde", 300, 120, 40, {0, 100, 200, 300}), new MeasuredLine(u"", 60, 50, 10)});
    const esTextLine* second = box->GetFirst()->m_pNext;
    const int rise = (int)(0.3 * sheet.GetFontHeight(0, 1.0f));
    ASSERT_GT(rise, 0);
    const struct
    {
        int index;
        int line;
        int x;
        int y;
        bool withSheet;
    } anchors[] = {
        {0, 0, 40 + 50, 100 + 50, false},
        {1, 1, 150 + 50, 120 + 120 + 50, false},
        {-1, 1, 250 + 50, 120 + 120 + 50, false},
        {9, 1, 250 + 50, 120 + 120 + 50, false},
        {0, 7, 30 + 50, 120 + 160 + 50 + 50, false},
        {1, 1, 150 + 50, 120 + 120 + 50 - rise, true},
    };
    for (const auto& a : anchors)
    {
        box->Initialize(a.withSheet ? &sheet : nullptr);
        const esEQLine* line = static_cast<const esEQLine*>(box->GetFirst());
        ASSERT_EQ(line->m_nY, 0);
        ASSERT_EQ(static_cast<const esEQLine*>(second)->m_nY, 120);
        const POINT p = box->GetChrOffset(a.index, a.line);
        EXPECT_EQ(p.x, a.x) << a.index << " in line " << a.line;
        EXPECT_EQ(p.y, a.y) << a.index << " in line " << a.line;
    }
    box->Initialize(nullptr);
    EXPECT_EQ(box->GetSheet(), nullptr) << "no undo history open";

    // A point over the boundary between d and e of the second line, as an offset from the centre.
    const int halfW = box->m_nWidth / 2, halfH = box->Height() / 2;
    int x = halfW - 260, y = halfH - 200;
    box->CheckOffset(x, y, 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    x = halfW - 260;
    y = halfH - 200;
    box->CheckOffset(x, y, 0);
    const POINT e = box->GetChrOffset(2, 1);
    EXPECT_EQ(x, halfW - e.x);
    EXPECT_EQ(y, halfH - e.y);
    delete box;
}

// A segment's crossing with the line rectangles (border included on both sides) raises t only.
TEST(FormulaBox, SegmentsCrossTheLineRectangles)
{
    esFormulaBox* box = Box({new MeasuredLine(u"x", 300, 120, 40)});
    const struct
    {
        zPoint from;
        zPoint to;
        double start;
        double expected;
    } cases[] = {
        {zPoint(200, 130), zPoint(1000, 130), 0.0, 0.25}, {zPoint(200, 130), zPoint(1000, 130), 0.5, 0.5},
        {zPoint(200, 130), zPoint(300, 130), 0.0, 0.0},   {zPoint(200, -100), zPoint(200, 400), 0.0, 360.0 / 500},
    };
    for (const auto& c : cases)
    {
        double t = c.start;
        box->GetEntersectInfo(c.from, c.to, t);
        EXPECT_DOUBLE_EQ(t, c.expected) << c.from.x << "," << c.from.y;
    }
    delete box;
}

// The focus frame: drawn around an empty box, around a filled one only when asked.
TEST(FormulaBox, TheFocusFrameMarksEmptyBoxes)
{
    DWORD saved[12];
    esColorSet::GetColors(saved);
    DWORD colours[12] = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF0000FF};
    esColorSet::SetColors(colours, 12, 0);
    auto ink = [](esFormulaBox* box, int always) {
        Canvas canvas;
        {
            esRender render(&canvas.dc, nullptr);
            box->DrawEdge(&render, always);
        }
        if (always) canvas.surface.SavePng(testsupport::OutputDir() + "/formulabox_focus.png");
        return canvas.surface.CountNot(0xFFFFFFFF);
    };
    esFormulaBox* empty = Box({new MeasuredLine(u"", 300, 120, 40)});
    empty->m_nX = 300;
    empty->m_nY = 300;
    EXPECT_GT(ink(empty, 0), 100);
    esFormulaBox* filled = Box({new MeasuredLine(u"x", 300, 120, 40)});
    filled->m_nX = 300;
    filled->m_nY = 300;
    EXPECT_EQ(ink(filled, 0), 0);
    EXPECT_GT(ink(filled, 1), 100);
    esColorSet::SetColors(saved, 12, 0);
    delete empty;
    delete filled;
}

// ResetFont gives the first line a registered copy of the font in the kind asked for.
TEST(FormulaBox, ResetFontRegistersTheCopyForTheFirstLine)
{
    esStyleSheet sheet(nullptr);
    esFormulaBox* box = Box({new MeasuredLine(u"x", 300, 120, 40), new MeasuredLine(u"y", 300, 120, 40)});
    esFont font;
    font.m_nHeight = 2400;
    box->ResetFont(&font, &sheet, ES_FONT_KIND_MATH);
    const esFont* got = sheet.GetStyleObj(box->GetFirst()->m_wFont);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->m_nHeight, 2400);
    EXPECT_EQ(got->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(box->GetFirst()->m_pNext->m_wFont, 0) << "only the first line";
    delete box;
}

// Draw information: a text-mode render widens the break marks for its zoom.
TEST(FormulaBox, DrawInformationFollowsTheRendersZoom)
{
    Canvas canvas;
    esRender render(&canvas.dc, nullptr);
    esDrawInfo::m_break_width = 200;
    const esDrawInfo plain(&render);
    EXPECT_EQ(esDrawInfo::m_break_width, 200);
    EXPECT_EQ(plain.m_pSelector, nullptr);
    EXPECT_EQ(plain.m_dwFlags, 0u);
    render.SetModeFlags(ES_MODE_TEXT);
    const esDrawInfo text(&render);
    EXPECT_EQ(esDrawInfo::m_break_width, 8 * 5 + 200) << "scale 0.2";
    esDrawInfo::m_break_width = 200;
}
