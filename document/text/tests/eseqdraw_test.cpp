// Equation lines, boxes, items and formula boxes drawn into an off-screen surface and loaded
// into the play scene, laid out by the deterministic test metrics.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/core/escolorset.h"
#include "document/core/esrender.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/text/estextitem.h"
#include "testsupport/testsupport.h"

using layouttest::LogicalCanvas;
using layouttest::TestSheet;

namespace
{
// Two or more slots side by side, 100 apart, on a common baseline.
class SlotRow : public esTextItem
{
protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override
    {
        int x = 0;
        m_nAscent = m_nDescent = 0;
        for (int i = 0; i < GetBoxCount(); i++)
        {
            esEquBox* b = box(i);
            b->Resize(gdc, sheet, level, zoom, 0);
            b->m_nX = x;
            x += b->m_nWidth + 100;
            m_nAscent = std::max(m_nAscent, b->m_nAscent);
            m_nDescent = std::max(m_nDescent, b->m_nDescent);
        }
        for (int i = 0; i < GetBoxCount(); i++) box(i)->m_nY = m_nAscent - box(i)->m_nAscent;
        m_abc = ABC{0, (UINT)std::max(x - 100, 0), 0};
        EraseModifyFlags(0);
    }
};

struct EqDrawFixture
{
    EqDrawFixture() : page(nullptr)
    {
        sheet().GetFont(0, 1.0f)->m_nHeight = 400;
        page.SetStyleSheet(&sheet());
    }
    esStyleSheet& sheet() { return ts.sheet; }
    void Fill(esTextLine* line, const std::u16string& text)
    {
        line->InsertString(text.data(), (int)text.size(), 0, -1);
    }
    SlotRow* Item(std::initializer_list<std::u16string> texts)
    {
        auto* item = new SlotRow();
        item->AddChild((int)texts.size(), 0);
        int i = 0;
        for (const auto& t : texts) Fill(item->box(i++)->GetFirst(), t);
        item->RecalcLayout(nullptr, &sheet(), 0, 1.0f);
        return item;
    }
    TestSheet ts;
    elfPage page;
};

// Every glyph loaded under a subject and its children, in order.
void CollectGlyphs(const elfSubject* s, std::u16string& out, std::vector<float>* xs = nullptr)
{
    for (int i = 0; i < s->GetCount(); i++)
        if (auto* str = dynamic_cast<const elfTextLine*>(s->GetAt(i)))
            for (size_t k = 0; k < str->GetGlyphs().size(); k++)
            {
                out += (char16_t)str->GetGlyphs()[k];
                if (xs) xs->push_back(str->GetOrigins()[2 * k]);
            }
    for (int i = 0; i < s->GetChildCount(); i++) CollectGlyphs(s->GetChild(i), out, xs);
}

int InkIn(testsupport::DibSurface& surface, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            if (surface.Pixel(x, y) != 0xFFFFFFFF) n++;
    return n;
}
} // namespace

// A laid-out line places its characters by the sheet's metrics and takes the fonts' heights.
TEST(EquationDrawing, LineLayoutMeasuresItsCharacters)
{
    EqDrawFixture f;
    esEQLine line;
    f.Fill(&line, u"x+1");
    line.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    EXPECT_EQ(line.m_nWidth, 1500);
    EXPECT_EQ(line.CharX(1), 500);
    EXPECT_EQ(line.CharX(3), 1500);
    EXPECT_EQ(line.m_nAscent, 800);
    EXPECT_EQ(line.m_nDescent, 200);
    EXPECT_FALSE(line.IsModified());
}

// An item loads as one subject holding a standing subject per box; each box's lines load their
// runs at the box's place, and the item's place moves them all.
TEST(EquationDrawing, ItemLoadsOneSubjectPerBox)
{
    EqDrawFixture f;
    SlotRow* item = f.Item({u"ab", u"c"});
    ASSERT_FALSE(item->IsModified());
    elfSubject* root = f.page.AddPage(nullptr, 0);
    item->Load(&f.page, root, 2000, 3000, 0, 1.0f);
    ASSERT_EQ(root->GetChildCount(), 1);
    elfSubject* own = root->GetChild(0);
    EXPECT_EQ(own->GetObject(), item);
    EXPECT_EQ(own->GetRect().left, 2000);
    EXPECT_EQ(own->GetRect().right, 2000 + item->Width());
    ASSERT_EQ(own->GetChildCount(), 2);
    EXPECT_EQ(own->GetChild(0)->GetObject(), item->box(0));
    EXPECT_TRUE(own->GetChild(1)->IsStandObj());
    std::u16string glyphs;
    std::vector<float> xs;
    CollectGlyphs(own, glyphs, &xs);
    EXPECT_EQ(glyphs, u"abc");
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], 2000.0f);
    EXPECT_FLOAT_EQ(xs[1], 2500.0f);
    // The second box starts 100 after the first one's 1000.
    EXPECT_FLOAT_EQ(xs[2], 3100.0f);
    const RECT& second = own->GetChild(1)->GetRect();
    EXPECT_EQ(second.left, 3100);
    // The boxes share a baseline; a template's box is as high as its ink ("ab" rises above "c").
    EXPECT_GE(item->box(0)->m_nAscent, item->box(1)->m_nAscent);
    EXPECT_EQ(second.top, 3000 + item->m_nAscent - item->box(1)->m_nAscent);

    // A stale item loads nothing of its boxes.
    item->SetModifiedFlags(0);
    elfSubject* again = f.page.AddPage(nullptr, 0);
    item->box(0)->SetModifiedFlags(0);
    item->Load(&f.page, again, 0, 0, 0, 1.0f);
    ASSERT_EQ(again->GetChildCount(), 1);
    EXPECT_EQ(again->GetChild(0)->GetChildCount(), 1);
    delete item;
}

// A formula box loads inside its border with the owner's matrix; a stale box is laid out first.
TEST(EquationDrawing, FormulaBoxLoadsWithItsMatrixAndRole)
{
    EqDrawFixture f;
    esFormulaBox box;
    box.Initialize(&f.sheet());
    box.AddLines(1);
    f.Fill(box.GetFirst(), u"y=2");
    box.SetModifiedFlags(0);
    elfSubject* root = f.page.AddPage(nullptr, 0);
    Gdiplus::Matrix m(1, 0, 0, 1, 700, 900);
    box.OnLoad(&f.page, root, m);
    EXPECT_FALSE(box.IsModified());
    ASSERT_EQ(root->GetChildCount(), 1);
    elfSubject* s = root->GetChild(0);
    EXPECT_EQ(s->GetRect().left, 50);
    EXPECT_EQ(s->GetRect().top, 50);
    EXPECT_FLOAT_EQ(s->GetMatrixA().dx(), 700.0f);
    EXPECT_FLOAT_EQ(s->GetMatrixA().dy(), 900.0f);
    std::u16string glyphs;
    std::vector<float> xs;
    CollectGlyphs(s, glyphs, &xs);
    EXPECT_EQ(glyphs, u"y=2");
    ASSERT_FALSE(xs.empty());
    EXPECT_FLOAT_EQ(xs[0], 50.0f);
}

// Drawn text lands inside the boxes' places and nowhere else; a stale item draws nothing.
TEST(EquationDrawing, BoxDrawsItsLinesAtItsPlace)
{
    EqDrawFixture f;
    SlotRow* item = f.Item({u"HH", u"HH"});
    auto draw = [&](const char* name) {
        LogicalCanvas canvas(400, 200, 8000, 4000);
        {
            esRender render(&canvas.dc, &f.sheet());
            item->Draw(&render, nullptr, 1000, 1000, 0, 1.0f);
        }
        if (name) canvas.surface.SavePng(testsupport::OutputDir() + "/" + name);
        // Pixels: 20 logical units each; the first box spans x 1000-2000, the second 2100-3100,
        // both over y 1000-2000.
        const int first = InkIn(canvas.surface, 50, 50, 100, 100);
        const int second = InkIn(canvas.surface, 105, 50, 155, 100);
        const int outside = InkIn(canvas.surface, 0, 0, 400, 200) - first - second;
        return std::vector<int>{first, second, outside};
    };
    const std::vector<int> ink = draw("eqitem_boxes.png");
    EXPECT_GT(ink[0], 20);
    EXPECT_GT(ink[1], 20);
    EXPECT_EQ(ink[2], 0);
    // A change in a slot makes the whole item stale until it is laid out again.
    item->box(1)->SetModifiedFlags(0);
    EXPECT_TRUE(item->IsModified());
    const std::vector<int> stale = draw(nullptr);
    EXPECT_EQ(stale[0] + stale[1] + stale[2], 0);
    item->RecalcLayout(nullptr, &f.sheet(), 0, 1.0f);
    EXPECT_EQ(draw(nullptr), ink);
    delete item;
}

// In edit display an empty slot of an equation box is outlined; an empty formula box line is not.
TEST(EquationDrawing, EmptySlotsAreOutlinedOnlyInEquationBoxes)
{
    EqDrawFixture f;
    DWORD saved[12];
    esColorSet::GetColors(saved);
    DWORD colours[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (DWORD& c : colours) c = 0xFF000000;
    esColorSet::SetColors(colours, 12, 0);
    SlotRow* item = f.Item({u"", u"x"});
    esFormulaBox formula;
    formula.Initialize(&f.sheet());
    formula.AddLines(1);
    formula.RecalcLayout();
    auto ink = [&](const std::function<void(esRender&, esDrawInfo*)>& paint, DWORD mode) {
        LogicalCanvas canvas(400, 200, 8000, 4000);
        {
            esRender render(&canvas.dc, &f.sheet());
            render.SetModeFlags(mode);
            esDrawInfo info(&render);
            paint(render, &info);
        }
        return InkIn(canvas.surface, 0, 0, 400, 200);
    };
    auto drawItem = [&](esRender& r, esDrawInfo* info) { item->Draw(&r, info, 1000, 1000, 0, 1.0f); };
    const int plain = ink(drawItem, 0);
    const int edit = ink(drawItem, ES_MODE_EDIT);
    EXPECT_GT(edit, plain);
    // Only the outline is added: it lies on the empty slot's edges, left of the second box.
    LogicalCanvas canvas(400, 200, 8000, 4000);
    {
        esRender render(&canvas.dc, &f.sheet());
        render.SetModeFlags(ES_MODE_EDIT);
        esDrawInfo info(&render);
        item->Draw(&render, &info, 1000, 1000, 0, 1.0f);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/eqitem_empty_slot.png");
    EXPECT_GT(InkIn(canvas.surface, 45, 45, 70, 105), 0);
    EXPECT_EQ(ink([&](esRender& r, esDrawInfo* info) { formula.esEquBox::Draw(&r, info, 0, 0, 0, 1.0f); }, ES_MODE_EDIT),
              0);
    esColorSet::SetColors(saved, 12, 0);
    delete item;
}

namespace
{
// Scheme colours all black, put back when the test ends.
struct BlackScheme
{
    BlackScheme()
    {
        esColorSet::GetColors(saved);
        DWORD colours[12];
        for (DWORD& c : colours) c = 0xFF000000;
        esColorSet::SetColors(colours, 12, 0);
    }
    ~BlackScheme() { esColorSet::SetColors(saved, 12, 0); }
    DWORD saved[12];
};

struct InkBounds
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

InkBounds BoundsOf(testsupport::DibSurface& s, int width, int height)
{
    InkBounds b;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (s.Pixel(x, y) != 0xFFFFFFFF)
            {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Runs of inked columns between two rows: how many separate marks stand side by side.
int InkedColumnRuns(testsupport::DibSurface& s, int left, int right, int top, int bottom)
{
    int runs = 0;
    bool inRun = false;
    for (int x = left; x < right; x++)
    {
        const bool inked = InkIn(s, x, top, x + 1, bottom) > 0;
        if (inked && !inRun) runs++;
        inRun = inked;
    }
    return runs;
}
} // namespace

// The empty slot's outline is dotted: along its sides inked and blank pixels alternate, one
// device pixel each, with no run of two inked pixels.
TEST(EquationDrawing, TheEmptySlotOutlineIsDotted)
{
    EqDrawFixture f;
    BlackScheme black;
    SlotRow* item = f.Item({u""});
    LogicalCanvas canvas(400, 200, 8000, 4000);
    {
        esRender render(&canvas.dc, &f.sheet());
        render.SetModeFlags(ES_MODE_EDIT);
        esDrawInfo info(&render);
        item->Draw(&render, &info, 1000, 1000, 0, 1.0f);
    }
    const InkBounds b = BoundsOf(canvas.surface, 400, 200);
    ASSERT_FALSE(b.Empty());
    ASSERT_GE(b.right - b.left, 6) << "the slot is h/2 = 10 pixels wide";
    // Along each side inked and blank pixels alternate, one device pixel each.
    for (int x : {b.left, b.right})
    {
        int inked = 0, blank = 0, longest = 0, run = 0;
        for (int y = b.top + 1; y < b.bottom; y++)
        {
            const bool on = InkIn(canvas.surface, x, y, x + 1, y + 1) > 0;
            on ? inked++ : blank++;
            run = on ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GT(inked, 4) << x;
        EXPECT_GT(blank, 4) << x;
        EXPECT_LE(std::abs(inked - blank), 1) << x;
        EXPECT_EQ(longest, 1) << x;
    }
    delete item;
}

// Cut at a width: a line narrower than its first character shows the three dots alone (three
// marks low on the baseline, nothing where the letters would stand tall); a width the whole line
// fits in, or none, draws exactly what the full drawing does; a cut after two characters draws
// the two and the dots after them. An empty line draws nothing.
TEST(EquationDrawing, DrawExEndsWithDotsWhereTheLineNoLongerFits)
{
    EqDrawFixture f;
    esEQLine line;
    f.Fill(&line, u"HHH");
    line.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    ASSERT_EQ(line.m_nWidth, 1500);
    ASSERT_EQ(line.m_nAscent, 800);
    auto paint = [&](const std::function<void(esRender&)>& fn, const char* name) {
        auto canvas = std::make_unique<LogicalCanvas>(400, 200, 8000, 4000);
        {
            esRender render(&canvas->dc, &f.sheet());
            fn(render);
        }
        if (name) canvas->surface.SavePng(testsupport::OutputDir() + "/" + name);
        return canvas;
    };
    // Pixels are 20 units: the line starts at pixel 50, its baseline is at pixel 90, letters reach
    // well above pixel 84, the dots do not.
    auto narrow = paint([&](esRender& r) { line.DrawEx(&r, 1000, 1000, 300); }, "eqline_drawex_dots.png");
    const InkBounds dots = BoundsOf(narrow->surface, 400, 200);
    ASSERT_FALSE(dots.Empty()) << "the dots are drawn";
    // The dots stand q = a quarter of the font height apart from q / 2 on; each is narrower than q.
    const int q = f.sheet().GetFont(0, 1.0f)->GetFontHeight() / 4;
    EXPECT_GE(dots.left, 50 + q / 2 / 20 - 1);
    EXPECT_LE(dots.right, 50 + (q / 2 + 3 * q) / 20);
    EXPECT_GT(dots.top, 84) << "no letter stands above the dots";
    EXPECT_EQ(InkedColumnRuns(narrow->surface, 0, 400, 0, 200), 3);

    auto full = paint([&](esRender& r) { line.DrawLine(&r, nullptr, 1000, 1000, 0, 1.0f); }, nullptr);
    ASSERT_GT(InkIn(full->surface, 0, 0, 400, 84), 20) << "the letters reach above the dots' rows";
    for (int width : {0, 1500, 5000})
    {
        auto whole = paint([&](esRender& r) { line.DrawEx(&r, 1000, 1000, width); }, nullptr);
        EXPECT_EQ(std::memcmp(whole->surface.Words(), full->surface.Words(), 400 * 200 * sizeof(DWORD)), 0) << width;
    }

    auto two = paint([&](esRender& r) { line.DrawEx(&r, 1000, 1000, 1100); }, nullptr);
    // The first two letters as the full drawing has them; the third only as dots.
    EXPECT_EQ(InkIn(two->surface, 50, 0, 100, 200), InkIn(full->surface, 50, 0, 100, 200));
    EXPECT_EQ(InkIn(two->surface, 100, 0, 125, 84), 0);
    EXPECT_EQ(InkedColumnRuns(two->surface, 100, 125, 85, 200), 3);

    esEQLine empty;
    empty.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    auto none = paint([&](esRender& r) { empty.DrawEx(&r, 1000, 1000, 100); }, nullptr);
    EXPECT_EQ(InkIn(none->surface, 0, 0, 400, 200), 0);
}

// The selection of a range covers its characters over the line's height and half the line
// spacing beyond; an empty range draws nothing; an empty line shows its whole slot.
TEST(EquationDrawing, DrawSelStateFillsTheRangeOfTheLine)
{
    EqDrawFixture f;
    esEQLine line;
    f.Fill(&line, u"abcd");
    line.m_wLineExtra = 200;
    line.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    struct Case
    {
        int a, b;
        int left, right; // inked pixel columns, -1 for none
    };
    // Characters are 500 units (25 pixels) wide; the line stands at pixel 50.
    const Case cases[] = {{1, 3, 75, 125}, {0, 4, 50, 150}, {2, 2, -1, -1}, {3, 1, -1, -1}, {2, 99, 100, 150}};
    for (const Case& c : cases)
    {
        LogicalCanvas canvas(400, 200, 8000, 4000);
        {
            esRender render(&canvas.dc, &f.sheet());
            line.DrawSelState(&render, 1000, 1000, eRange(&line, c.a, c.b), 0);
        }
        const InkBounds b = BoundsOf(canvas.surface, 400, 200);
        if (c.left < 0)
        {
            EXPECT_TRUE(b.Empty()) << c.a << "-" << c.b;
            continue;
        }
        ASSERT_FALSE(b.Empty()) << c.a << "-" << c.b;
        EXPECT_NEAR(b.left, c.left, 1) << c.a << "-" << c.b;
        EXPECT_NEAR(b.right + 1, c.right, 1) << c.a << "-" << c.b;
        // From 100 units above the line to 100 below its 1000-unit height: pixels 45 to 105.
        EXPECT_NEAR(b.top, 45, 1);
        EXPECT_NEAR(b.bottom + 1, 105, 1);
    }
    esEQLine empty;
    empty.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    LogicalCanvas canvas(400, 200, 8000, 4000);
    {
        esRender render(&canvas.dc, &f.sheet());
        empty.DrawSelState(&render, 1000, 1000, eRange(&empty, 0, 0), 1);
    }
    const InkBounds b = BoundsOf(canvas.surface, 400, 200);
    ASSERT_FALSE(b.Empty());
    EXPECT_NEAR(b.right + 1 - b.left, empty.m_nWidth / 20, 1);
}

// One picture of the drawing forms side by side: a formula line, an empty slot of an equation
// box in edit display (outlined), an empty formula-box line (not outlined), a line cut with dots,
// and a selected range.
TEST(EquationDrawing, PictureOfTheLineForms)
{
    EqDrawFixture f;
    BlackScheme black;
    SlotRow* item = f.Item({u"x+1", u""});
    esFormulaBox formula;
    formula.Initialize(&f.sheet());
    formula.AddLines(1);
    formula.RecalcLayout();
    esEQLine cut;
    f.Fill(&cut, u"HHHH");
    cut.RecalcLayout(nullptr, &f.sheet(), 0, 1.0f, 0);
    LogicalCanvas canvas(400, 300, 8000, 6000);
    {
        esRender render(&canvas.dc, &f.sheet());
        render.SetModeFlags(ES_MODE_EDIT);
        esDrawInfo info(&render);
        item->Draw(&render, &info, 500, 500, 0, 1.0f);
        formula.esEquBox::Draw(&render, &info, 4000, 500, 0, 1.0f);
        cut.DrawEx(&render, 500, 2500, 1200);
        cut.DrawLine(&render, nullptr, 500, 4000, 0, 1.0f);
        cut.DrawSelState(&render, 500, 4000, eRange(&cut, 1, 3), 0);
    }
    const std::string path = testsupport::OutputDir() + "/equation-lines.png";
    canvas.surface.SavePng(path);
    EXPECT_GT(InkIn(canvas.surface, 0, 0, 400, 300), 100);
    EXPECT_EQ(InkIn(canvas.surface, 195, 20, 400, 80), 0) << "the formula box's empty line shows nothing";
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    delete item;
}
