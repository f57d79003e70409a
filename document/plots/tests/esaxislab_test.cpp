// Axis labels: the texts of decimal, fraction and pi axes, their ids and tick points, the cells
// they are hit in, the offsets the user drags them to (with undo, one record for the same offset
// twice) and the ink they leave beside the ticks when drawn.
#include <gtest/gtest.h>

#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/plots/esaxisobj.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const int kHeight = 400;

// Every glyph half an em wide: texts and places do not depend on the installed fonts.
float HalfEm(WCHAR)
{
    return kHeight / 2.0f;
}

// Labels on both axes over +-60000 from the origin (0, 0), built with the fixed advances.
void Build(esAxisObj& a)
{
    RECT area{-60000, -60000, 60000, 60000};
    a.InitSize(&area, zPoint(0, 0), 1);
    a.Build(nullptr, 0);
    a.ResetLables(HalfEm, 1854, 434, kHeight);
}

// A label as text: "-" for a minus line, "n/d" for a stacked fraction with anything after its
// bar (a pi) appended.
std::string Describe(const esAxisLab& lab)
{
    std::string minus, top, bottom, after, plain;
    float barY = 0, barEnd = 0;
    bool bar = false;
    for (size_t i = 0; i < lab.chars.size(); i++)
    {
        if (lab.chars[i] == 0)
        {
            minus = "-";
            i++;
        }
        else if (lab.chars[i] == 1)
        {
            bar = true;
            barY = lab.points[i].Y;
            barEnd = lab.points[i + 1].X;
            i++;
        }
    }
    for (size_t i = 0; i < lab.chars.size(); i++)
    {
        const WCHAR c = lab.chars[i];
        if (c <= 1) continue;
        const std::string s = c == 0x03C0 ? "pi" : std::string(1, (char)c);
        if (!bar)
            plain += s;
        else if (lab.points[i].X >= barEnd)
            after += s;
        else if (lab.points[i].Y < barY)
            top += s;
        else
            bottom += s;
    }
    return bar ? minus + top + "/" + bottom + after : minus + plain;
}

std::vector<std::string> Texts(const esAxisObj& a, int list, size_t count)
{
    std::vector<std::string> out;
    for (const esAxisLab& lab : a.GetLabels(list))
        if (out.size() < count) out.push_back(Describe(lab));
    return out;
}

const WORD kLabelsBelow = 1 << 4;
} // namespace

TEST(AxisLabels, DecimalTexts)
{
    struct Case
    {
        long long value;
        int decimals;
        bool pi;
        std::u16string text;
    };
    const Case cases[] = {
        {5000, 2, false, u"0.50"},   {10000, 2, false, u"1.00"},   {15000, 2, false, u"1.50"},
        {0, 0, false, u"0"},         {-2500, 0, false, u"-0.25"},  {12345, 0, false, u"1.2345"},
        {10000, 0, true, u"\u03C0"}, {-10000, 0, true, u"-\u03C0"}, {20000, 0, true, u"2\u03C0"},
        {0, 0, true, u"0"},          {5000, 0, true, u"0.5\u03C0"}, {-30000, 1, false, u"-3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, esAxisObj::DecimalText(c.value, c.decimals, c.pi)) << c.value << " " << c.decimals;
}

TEST(AxisLabels, FractionPiAndDecimalAxesLabelTheirTicks)
{
    struct Case
    {
        const char* what;
        WORD style;
        DWORD increment;
        BYTE options;
        std::vector<std::string> right;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"halves", kLabelsBelow, 0x80000000u | (1u << 16) | 2u, 1, {"1/2", "1", "3/2", "2"}, {"-1/2", "-1"}},
        {"pi", kLabelsBelow | 0x0002, 10000, 1, {"pi", "2pi"}, {"-pi", "-2pi"}},
        {"pi halves in the numerator", kLabelsBelow | 0x0002, 0x80000000u | (1u << 16) | 2u, 1, {"pi/2", "pi"}, {}},
        {"pi halves after the fraction", kLabelsBelow | 0x0002, 0x80000000u | (1u << 16) | 2u, 0, {"1/2pi", "pi"}, {}},
        {"two places", kLabelsBelow | (2 << 13), 5000, 1, {"0.50", "1.00", "1.50"}, {"-0.50"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esAxisObj a;
        a.xAxis.style = (WORD)(c.style | 0x100);
        a.xAxis.increment = c.increment;
        a.options = c.options;
        Build(a);
        EXPECT_EQ(c.right, Texts(a, 1, c.right.size()));
        EXPECT_EQ(c.left, Texts(a, 0, c.left.size()));
        EXPECT_TRUE(a.GetLabels(2).empty()) << "the vertical axis has no labels";
    }
}

TEST(AxisLabels, LabelsAreFoundByIdAtTheirTicksAndHitInTheirCells)
{
    esAxisObj a;
    a.xAxis.style = 0x100 | kLabelsBelow;
    a.yAxis.style = 0x100 | kLabelsBelow;
    a.options = 1 | 2;
    Build(a);
    const int step = a.GetStep(1);
    esAxisLab* second = a.GetLabel(0x52);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("2", Describe(*second));
    EXPECT_EQ(2 * step, a.GetLableOrg(second).x);
    EXPECT_EQ(0, a.GetLableOrg(second).y);
    // The label stands centred under its tick.
    const zRect box = a.GetBounds(second);
    // A box of the glyphs' points: the one glyph stands half its advance left of the tick.
    EXPECT_EQ(2 * step - kHeight / 4, box.left);
    EXPECT_TRUE(box.bottom < 0 || box.top > 0) << "beside the axis, not on it";
    ASSERT_NE(nullptr, a.GetLabel(0x41));
    EXPECT_EQ(-step, a.GetLableOrg(a.GetLabel(0x41)).x);
    ASSERT_NE(nullptr, a.GetLabel(0x61));
    EXPECT_EQ(-a.GetStep(0), a.GetLableOrg(a.GetLabel(0x61)).y);
    EXPECT_EQ(nullptr, a.GetLabel(0x20));
    EXPECT_EQ(nullptr, a.GetLabel(0x5F)) << "no label that far";
    // The origin label has id 0: it can be neither found nor hit.
    EXPECT_EQ("0", Describe(a.GetLabels(1).front()));
    EXPECT_EQ(0, a.GetLabels(1).front().id);
    // Inside the glyph's cell: hit; beside it: not.
    const Gdiplus::PointF glyph = second->points.front();
    EXPECT_EQ(0x52, a.HittestLables(zPoint((LONG)glyph.X + 20, (LONG)glyph.Y - 20)));
    EXPECT_EQ(0, a.HittestLables(zPoint((LONG)glyph.X + 20, (LONG)glyph.Y + 300)));
}

TEST(AxisLabels, OffsetsMoveLabelsAndUndoOnce)
{
    estest::OpenUndo open;
    esSolidBrush owner(0xFF000000, 255);
    esAxisObj a;
    a.xAxis.style = 0x100 | kLabelsBelow;
    open.undo.BeginUndoSet(330);
    EXPECT_EQ(1, a.SetLabOffset(&owner, 0x51, Gdiplus::PointF(0.0f, 600.0f)));
    EXPECT_EQ(0, a.SetLabOffset(&owner, 0x51, Gdiplus::PointF(0.0f, 600.0f))) << "the same offset again";
    open.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(1, open.undo.GetCurActiveRec()->GetCount());
    Build(a);
    // A relative offset of 0 keeps the label centred on its tick; dy 600 puts its top there.
    const esAxisLab* moved = a.GetLabel(0x51);
    ASSERT_NE(nullptr, moved);
    const zRect box = a.GetBounds(moved);
    EXPECT_NEAR(600, box.top, 1);
    EXPECT_NEAR(a.GetStep(1), (box.left + box.right) / 2, 2);
    EXPECT_EQ(1, a.GetLabelOffsets()[0].applied);

    // A changed offset records the old one; the records swap back and forth.
    open.undo.BeginUndoSet(331);
    EXPECT_EQ(1, a.SetLabOffset(&owner, 0x51, Gdiplus::PointF(-900.0f, 600.0f)));
    open.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(-900.0f, a.GetLabelOffsets()[0].dx);
    BYTE changed[9] = {0x51};
    const float old[2] = {0.0f, 600.0f};
    std::memcpy(changed + 1, old, 8);
    WORD code = 3146;
    void* data = changed;
    int size = 9;
    EXPECT_EQ(1, a.OnUndata(code, data, size));
    EXPECT_EQ(0.0f, a.GetLabelOffsets()[0].dx);
    float back[2];
    std::memcpy(back, changed + 1, 8);
    EXPECT_EQ(-900.0f, back[0]);

    // Undoing the addition removes the record and hands back a removal; that brings it back.
    BYTE id = 0x51;
    code = 3147;
    data = &id;
    size = 1;
    EXPECT_EQ(1, a.OnUndata(code, data, size));
    EXPECT_TRUE(a.GetLabelOffsets().empty());
    EXPECT_EQ(3148, code);
    ASSERT_EQ(9, size);
    void* removal = data;
    EXPECT_EQ(1, a.OnUndata(code, data, size));
    EXPECT_EQ(3147, code);
    ASSERT_EQ(1u, a.GetLabelOffsets().size());
    EXPECT_EQ(0x51, a.GetLabelOffsets()[0].id);
    EXPECT_EQ(600.0f, a.GetLabelOffsets()[0].dy);
    free(removal);
    free(data);
    WORD other = 77;
    EXPECT_EQ(0, a.OnUndata(other, data, size));
}

TEST(AxisLabels, DrawnLabelsLeaveInkBesideTheirTicks)
{
    testsupport::DibSurface dib(400, 300);
    dib.Fill(0xFFFFFFFF);
    esAxisObj axis;
    axis.xAxis.style = 0x100 | kLabelsBelow;
    axis.yAxis.style = 0x100 | kLabelsBelow;
    RECT area{0, 0, 400, 300};
    axis.InitSize(&area, zPoint(200, 150), 100);
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 100;
    LOGFONTW lf{};
    lf.lfHeight = -1200;
    lf.lfWeight = 400;
    std::memcpy(lf.lfFaceName, u"Arial", 6 * sizeof(WCHAR));
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        Gdiplus::Matrix m(0.01f, 0, 0, 0.01f, 200, 150);
        graphics.SetTransform(&m);
        axis.DrawAxis(&render, &pen, 0x0302, 0xFF0000FF, &lf, 0);
    }
    const std::string dir = testsupport::OutputDir() + "/plots";
    std::filesystem::create_directories(dir);
    dib.SavePng(dir + "/axis-labels.png");
    ASSERT_FALSE(axis.GetLabels(1).empty());
    // Blue ink below the horizontal axis beside the first tick right of the origin, and left of
    // the vertical axis beside the first tick above it.
    auto blue = [&](int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const DWORD p = dib.Pixel(x, y);
                n += (p & 0xFF) > 0x80 && ((p >> 16) & 0xFF) < 0x80 ? 1 : 0;
            }
        return n;
    };
    // Ink on one side of the horizontal axis beside the first tick right of the origin, none on
    // the other; the same beside the first tick above the origin on the vertical axis.
    const int step = axis.GetStep(1) / 100;
    const int below = blue(200 + step - 10, 152, 200 + step + 10, 178);
    const int above = blue(200 + step - 10, 122, 200 + step + 10, 148);
    EXPECT_TRUE((below > 0) != (above > 0)) << below << " " << above;
    const int up = axis.GetStep(0) / 100;
    const int right = blue(202, 150 - up - 12, 232, 150 - up + 12);
    const int left = blue(168, 150 - up - 12, 198, 150 - up + 12);
    EXPECT_TRUE((right > 0) != (left > 0)) << right << " " << left;
}

TEST(AxisLabels, TheSceneGetsLinesPensAndLabelTexts)
{
    esAxisObj axis;
    axis.xAxis.style = 0x100 | kLabelsBelow;
    axis.yAxis.style = 0x100;
    RECT area{-10000, -10000, 10000, 10000};
    axis.InitSize(&area, zPoint(0, 0), 1);
    axis.Build(nullptr, 0);
    LOGFONTW lf{};
    lf.lfHeight = -400;
    lf.lfWeight = 400;
    std::memcpy(lf.lfFaceName, u"Arial", 6 * sizeof(WCHAR));
    elfPage page(nullptr);
    elfSubject subject;
    Gdiplus::Matrix m(1, 0, 0, 1, 500, 0);
    axis.Load(&page, &subject, 0xFF0000FF, &lf, &m, 0);
    int lines = 0, pens = 0, texts = 0, fonts = 0;
    std::vector<std::string> shown;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        elfItem* item = subject.GetAt(i);
        if (dynamic_cast<elfPathGeometry*>(item)) lines++;
        if (dynamic_cast<elfPen*>(item)) pens++;
        if (dynamic_cast<elfFont*>(item)) fonts++;
        if (auto* text = dynamic_cast<elfFixedText*>(item))
        {
            texts++;
            std::string s;
            for (WORD c : text->GetChars()) s += (char)c;
            shown.push_back(s);
            EXPECT_EQ(0xFF0000FFu, text->GetTextColor());
        }
    }
    EXPECT_EQ((int)axis.GetLines().size() + 1, lines) << "every line, and one path of minus lines";
    // A pen where the look changes, not one a line: at most one per change of line class.
    int classChanges = 0;
    DWORD last = 0xFFFFFFFF;
    for (const ESLINE& l : axis.GetLines())
        if ((l.kind & 0xF) != last) classChanges++, last = l.kind & 0xF;
    EXPECT_GE(pens, 2) << "the label pen and at least one line pen";
    EXPECT_LE(pens, classChanges + 1);
    EXPECT_EQ(1, fonts);
    EXPECT_EQ((int)(axis.GetLabels(0).size() + axis.GetLabels(1).size()), texts);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1"), shown.end());
    // The labels' points went through the matrix.
    const float expectedX = axis.GetLabels(1).front().points.back().X + 500;
    bool moved = false;
    for (int i = 0; i < subject.GetCount(); i++)
        if (auto* text = dynamic_cast<elfFixedText*>(subject.GetAt(i)))
            for (size_t k = 0; k < text->GetOrigins().size(); k += 2) moved |= text->GetOrigins()[k] == expectedX;
    EXPECT_TRUE(moved);

    // Without a font only the lines go to the scene.
    elfSubject bare;
    axis.Load(&page, &bare, 0xFF0000FF, nullptr, nullptr, 0);
    EXPECT_EQ((int)axis.GetLines().size() + 1, bare.GetCount()) << "the lines and their one pen";
}
