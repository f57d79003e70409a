// Answer boxes: the layout of the answer between two break marks, widening, plain text, scene
// loading and drawing into a picture.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esquesstyle.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/tables/esintext.h"
#include "document/text/esanswerbox.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
int Set(esBaseMiniText& t, const std::u16string& s)
{
    return t.SetText(s.data(), (int)s.size());
}

std::vector<int> Xs(const esAnswerBox& box)
{
    std::vector<int> xs;
    for (int i = 0; i <= box.GetCharCount(); i++) xs.push_back((int)box.GetPositions()[i].x);
    return xs;
}

// One format (by address) measured taller than the rest, so that an answer font shows in the
// box's height.
class TallMetrics : public layouttest::TestFontMetrics
{
public:
    const esFont* tall = nullptr;
    int ascent = kAscent, descent = kDescent;
    void GetAscDesc(const esFont* font, int& a, int& d) override
    {
        a = font == tall ? 1300 : ascent;
        d = font == tall ? 300 : descent;
    }
};

struct TallSheet
{
    TallSheet()
    {
        sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
    }
    TallMetrics metrics;
    esStyleSheet sheet{nullptr};
};

std::u16string Plain(const zMemory& memory)
{
    std::u16string s;
    const BYTE* b = memory.GetData();
    for (int i = 0; i + 1 < memory.GetLength(); i += 2) s += (char16_t)(b[i] | b[i + 1] << 8);
    return s;
}
} // namespace

// unit = (ascent + descent) / 5 = 200: half a unit at each end, a space one unit wide, the marks
// no room, kerning between neighbours.
TEST(AnswerBox, CellsTakeHalfAUnitAtEachEndAndASpaceIsOneUnit)
{
    layouttest::TestSheet s;
    s.metrics.SetKerning(u'A', u'B', -100);
    struct Case
    {
        std::u16string text;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {u"(\x08" "AB\x08)", {100, 600, 600, 1000, 1500, 1500, 2100}},
        {u"( )", {100, 600, 800, 1400}},
        {u"(\x08\x08)", {100, 600, 600, 600, 1200}},
        {u"BA", {100, 600, 1200}},
    };
    for (const Case& c : cases)
    {
        esAnswerBox box;
        Set(box, c.text);
        const SIZE size = box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
        EXPECT_EQ(Xs(box), c.xs) << c.text.size();
        EXPECT_EQ(size.cx, box.GetWidth());
        EXPECT_EQ(size.cx, c.xs.back());
        EXPECT_EQ(size.cy, 1000);
        EXPECT_EQ(box.GetPositions()[1].Width(), c.text[1] == 8 ? 0 : c.text[1] == 32 ? 200 : 500);
    }
    esAnswerBox empty;
    const SIZE none = empty.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    EXPECT_EQ(none.cx, 0);
    EXPECT_FALSE(empty.IsValid());
}

// The answer's font counts for the height only when the marks enclose a character; the true and
// false marks are lowered by half a unit when the exam style asks.
TEST(AnswerBox, TheAnswerFontRaisesTheHeightAndMarksAreLoweredOnRequest)
{
    TallSheet s;
    s.metrics.tall = s.sheet.GetGivenFont(ES_GIVEN_RIGHT_MARK, 0, 1.0f);
    esAnswerBox box;
    Set(box, u"(\x08T\x08)");
    box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_RIGHT_MARK, 0, 1.0f);
    EXPECT_EQ(box.GetAsc(), 1300);
    EXPECT_EQ(box.GetDsc(), 300);
    EXPECT_EQ(box.GetGivenFontID(), ES_GIVEN_RIGHT_MARK);
    EXPECT_EQ(box.GetPositions()[0].x, 100) << "the unit is the base font's";
    Set(box, u"(\x08\x08)");
    box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_RIGHT_MARK, 0, 1.0f);
    EXPECT_EQ(box.GetAsc(), 800) << "an empty answer keeps the base font";

    struct Case
    {
        eGivenFont font;
        DWORD options;
        int lowering;
    };
    const Case cases[] = {
        {ES_GIVEN_RIGHT_MARK, 0x2000000, 100},
        {ES_GIVEN_WRONG_MARK, 0x2000000, 100},
        {ES_GIVEN_BLANK_ANSWER, 0x2000000, 0},
        {ES_GIVEN_RIGHT_MARK, 0, 0},
    };
    const DWORD kept = s.sheet.GetExamStyle()->m_dwLayout[2];
    for (const Case& c : cases)
    {
        s.sheet.GetExamStyle()->m_dwLayout[2] = (kept & ~0x2000000u) | c.options;
        box.RecalcLayout(nullptr, &s.sheet, c.font, 0, 1.0f);
        EXPECT_EQ(box.GetAnswerLowering(), c.lowering) << (int)c.font << " " << c.options;
    }
    s.sheet.GetExamStyle()->m_dwLayout[2] = kept;
}

// AdjustMidWith centres the answer in a blank of at least the minimum; InflateWidth opens each
// mark by the extra.
TEST(AnswerBox, WideningCentresTheAnswerAndOpensTheMarks)
{
    layouttest::TestSheet s;
    esAnswerBox box;
    struct Case
    {
        int minimum;
        std::vector<int> xs;
        int width;
    };
    // The answer span "AB" is 1000 wide.
    const Case cases[] = {
        {600, {100, 600, 600, 1100, 1600, 1600, 2200}, 2200},
        {1000, {100, 600, 600, 1100, 1600, 1600, 2200}, 2200},
        {2000, {100, 600, 1100, 1600, 2600, 2600, 3200}, 3200},
        {2001, {100, 600, 1100, 1600, 2600, 2600, 3200}, 3200},
    };
    for (const Case& c : cases)
    {
        Set(box, u"(\x08" "AB\x08)");
        box.Invalid(0);
        box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
        EXPECT_EQ(box.AdjustMidWith(c.minimum), c.width) << c.minimum;
        EXPECT_EQ(Xs(box), c.xs) << c.minimum;
    }
    box.Invalid(0);
    box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    EXPECT_EQ(box.InflateWidth(300), 2800);
    EXPECT_EQ(Xs(box), (std::vector<int>{100, 600, 900, 1400, 1900, 2200, 2800}));

    // One mark is no answer: nothing to centre.
    Set(box, u"(\x08" "AB)");
    box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    EXPECT_EQ(box.AdjustMidWith(5000), 2200);
    esAnswerBox empty;
    EXPECT_EQ(empty.AdjustMidWith(700), 700);
    EXPECT_EQ(empty.InflateWidth(300), 0);
}

// Plain text: the characters and each mark's own text; outside a line no spaces are added.
TEST(AnswerBox, PlainTextWritesTheMarksThroughTheCallback)
{
    esAnswerBox box;
    Set(box, u"(\x08" "ab\x08)");
    std::vector<int> asked;
    zMemory memory;
    zArchive ar(&memory, 0);
    box.GetTextEx(ar, nullptr, [&](int n) {
        asked.push_back(n);
        ar << (WCHAR)(n == 0 ? u'[' : u']');
        return (WCHAR)(n == 0 ? u'[' : u']');
    });
    ar.Close();
    EXPECT_EQ(Plain(memory), u"([ab])");
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

// Loading puts only the text outside the answer into the scene.
TEST(AnswerBox, LoadingKeepsTheAnswerOutOfTheScene)
{
    layouttest::TestSheet s;
    esAnswerBox box;
    Set(box, u"(\x08" "XY\x08)");
    box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    elfPage page(nullptr);
    page.SetStyleSheet(&s.sheet);
    RECT all{0, 0, 100, 100};
    elfSubject* subject = page.NewSubj(nullptr, nullptr, &all, 0);
    const ABC abc = box.Load(&page, subject, 1000, 2000, 0, 1.0f);
    EXPECT_EQ(abc.abcA, 0);
    EXPECT_EQ(abc.abcB, 0u);
    EXPECT_EQ(abc.abcC, 0);
    std::u16string loaded;
    for (int i = 0; i < subject->GetCount(); i++)
        if (const auto* run = dynamic_cast<const elfFixedText*>(subject->GetAt(i)))
            for (WORD c : run->GetChars()) loaded += (char16_t)c;
    EXPECT_EQ(loaded, u"()");

    // The underline goes in as a pen and one line from the first mark to the cell after the last.
    esFont* font = s.sheet.GetFont(0, 1.0f);
    const int before = subject->GetCount();
    box.LoadUnderLine(&page, subject, font, 1000, 2000);
    ASSERT_EQ(subject->GetCount(), before + 2);
    EXPECT_NE(dynamic_cast<const elfPen*>(subject->GetAt(before)), nullptr);
    EXPECT_NE(dynamic_cast<const elfPathGeometry*>(subject->GetAt(before + 1)), nullptr);
}

// Drawn with the real faces: the brackets always, the answer only when shown, the underline
// under the answer span and the marker; the picture is written for a person to look at.
TEST(AnswerBox, DrawingShowsTheAnswerOnRequestWithItsUnderline)
{
    layouttest::TestSheet s;
    esStyleSheet& sheet = s.sheet;
    sheet.SetMetrics(nullptr);
    esFont* font = sheet.GetFont(0, 1.0f);
    font->m_nHeight = 2400;
    sheet.GetExamStyle()->m_crUnderline = 0xFF0000FF;
    esAnswerBox box;
    Set(box, u"[\x08" "88\x08]");
    box.RecalcLayout(nullptr, &sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    ASSERT_GT(box.GetWidth(), 0);
    box.AdjustMidWith(box.GetHeight() * 3);

    // 20 units a pixel; the shown box above the hidden one, the marker right of both.
    const int k = 20, x = 1000, shownY = 1000 + box.GetAsc();
    const int hiddenY = shownY + box.GetHeight() + 1500;
    const int markX = x + box.GetWidth() + 3000, markY = hiddenY;
    const int w = (markX + 3000) / k, h = (hiddenY + box.GetDsc() + 1000) / k;
    layouttest::LogicalCanvas canvas{w, h, w * k, h * k};
    testsupport::DibSurface& surface = canvas.surface;
    eg_gui::GDC& dc = canvas.dc;
    {
        esRender render(&dc, &sheet);
        box.Draw(&render, x, shownY, 0, 1.0f, 1);
        box.DrawUnderLine(&render, font, x, shownY);
        box.Draw(&render, x, hiddenY, 0, 1.0f, 0);
        esAnswerBox::DrawTriangle(&render, font, markX, markY);
        render.ReleaseGraphics();
    }
    surface.SavePng(testsupport::OutputDir() + "/answer-boxes.png");

    const tag_ZABC* p = box.GetPositions();
    const int spanLeft = x + (int)p[1].x, spanRight = x + (int)p[4].x;
    auto dark = [&](int left, int top, int right, int bottom, bool blueOnly) {
        int n = 0;
        for (int py = std::max(0, top / k); py <= bottom / k && py < h; py++)
            for (int px = std::max(0, left / k); px <= right / k && px < w; px++)
            {
                const DWORD c = surface.Pixel(px, py);
                if (blueOnly ? (testsupport::Channel(c, 0) > 128 && testsupport::Channel(c, 16) < 128)
                             : testsupport::Channel(c, 8) < 128)
                    n++;
            }
        return n;
    };
    const int inner = (int)p[2].x;
    const int answerLeft = x + inner + 40, answerRight = x + (int)p[4].x - 40;
    // Shown: the digits inside the span and the brackets outside it.
    EXPECT_GT(dark(answerLeft, shownY - box.GetAsc(), answerRight, shownY, false), 10) << "the answer is drawn";
    EXPECT_GT(dark(x, shownY - box.GetAsc(), spanLeft - 20, shownY + box.GetDsc(), false), 5) << "the bracket";
    // The underline: a blue line below the descent across the span, not beyond it.
    const int lineY = shownY + box.GetDsc() + font->GetPenWidth();
    EXPECT_GT(dark(spanLeft + 100, lineY - 60, spanRight - 100, lineY + 60, true), (spanRight - spanLeft - 200) / k - 2);
    EXPECT_EQ(dark(x, lineY - 60, spanLeft - 100, lineY + 60, true), 0);
    EXPECT_EQ(dark(spanRight + 100, lineY - 60, x + box.GetWidth() + 400, lineY + 60, true), 0);
    // Hidden: the brackets stay, the answer's place is empty.
    EXPECT_EQ(dark(answerLeft, hiddenY - box.GetAsc(), answerRight, hiddenY + box.GetDsc(), false), 0);
    EXPECT_GT(dark(x, hiddenY - box.GetAsc(), spanLeft - 20, hiddenY + box.GetDsc(), false), 5);
    // The marker stands on its point, 3/4 of the font height tall.
    const int th = font->GetFontHeight() * 3 / 4;
    EXPECT_GT(dark(markX - 100, markY - th / 3, markX + 100, markY - 40, false), 5);
    EXPECT_EQ(dark(markX - 200, markY - th - 400, markX + 200, markY - th - 100, false), 0);
    EXPECT_EQ(dark(markX - th, markY + 100, markX + th, markY + 400, false), 0) << "nothing below its base";
}

// A box of no width (a format of no height and nothing but marks) draws and loads nothing and
// does not fail; AdjustMidWith still widens it.
TEST(AnswerBox, ABoxOfNoWidthDrawsNothing)
{
    TallSheet s;
    s.metrics.ascent = 0;
    s.metrics.descent = 0;
    esAnswerBox box;
    Set(box, u"\x08\x08");
    const SIZE size = box.RecalcLayout(nullptr, &s.sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    const int w = 50, h = 50;
    testsupport::DibSurface surface{w, h};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    {
        esRender render(&dc, &s.sheet);
        box.Draw(&render, 10, 10, 0, 1.0f, 1);
        box.DrawUnderLine(&render, s.sheet.GetFont(0, 1.0f), 10, 10);
        render.ReleaseGraphics();
    }
    for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++) ASSERT_EQ(surface.Pixel(px, py), 0xFFFFFFFFu) << px << "," << py;
    elfPage page(nullptr);
    page.SetStyleSheet(&s.sheet);
    RECT all{0, 0, 100, 100};
    elfSubject* subject = page.NewSubj(nullptr, nullptr, &all, 0);
    box.Load(&page, subject, 0, 0, 0, 1.0f);
    box.LoadUnderLine(&page, subject, s.sheet.GetFont(0, 1.0f), 0, 0);
    EXPECT_EQ(subject->GetCount(), 0);
    EXPECT_EQ(box.AdjustMidWith(600), 600);
}

// Inside a line the box is spaced from letters beside it, not from spaces; a box that starts
// with a space needs none before it.
TEST(AnswerBox, PlainTextInALineIsSpacedFromItsNeighbours)
{
    struct Case
    {
        std::u16string before, box, after, expected;
    };
    const Case cases[] = {
        {u"a", u"(\x08\x08)", u"b", u" () "},
        {u"a ", u"(\x08\x08)", u" b", u"()"},
        {u"a", u"(\x08\x08)", u"", u" () "},
        {u"", u"(\x08\x08)", u" ", u" ()"},
        {u"a", u" (\x08\x08)", u" ", u" ()"},
        {u"a", u"(\x08\x08) ", u"b", u" () "},
    };
    for (const Case& c : cases)
    {
        esTextLine line;
        if (!c.before.empty()) line.InsertString(c.before.data(), (int)c.before.size(), 0, -1);
        auto* host = new esBlankBox();
        ASSERT_EQ(line.AppendChrObj(host), 1);
        if (!c.after.empty()) line.InsertString(c.after.data(), (int)c.after.size(), 0, -1);
        ASSERT_EQ(host->GetParent(), &line);
        esAnswerBox box;
        Set(box, c.box);
        zMemory memory;
        zArchive ar(&memory, 0);
        box.GetTextEx(ar, host, [](int) { return (WCHAR)0; });
        ar.Close();
        EXPECT_EQ(Plain(memory), c.expected) << (int)c.before.size() << "/" << (int)c.after.size();
    }
}

// With the exam style's double-width option the underline is twice as thick, at the same place.
TEST(AnswerBox, TheDoubleWidthOptionThickensTheUnderline)
{
    layouttest::TestSheet s;
    esStyleSheet& sheet = s.sheet;
    esFont* font = sheet.GetFont(0, 1.0f);
    font->m_nHeight = 3000;
    sheet.GetExamStyle()->m_crUnderline = 0xFF0000FF;
    esAnswerBox box;
    Set(box, u"(\x08" "AB\x08)");
    box.RecalcLayout(nullptr, &sheet, ES_GIVEN_BLANK_ANSWER, 0, 1.0f);
    const int pen = font->GetPenWidth();
    ASSERT_GE(pen, 100);
    const DWORD kept = sheet.GetExamStyle()->m_dwLayout[2];
    auto rows = [&](DWORD options) {
        sheet.GetExamStyle()->m_dwLayout[2] = (kept & ~0x1000000u) | options;
        const int w = 200, h = 200;
        layouttest::LogicalCanvas canvas{w, h, w * 10, h * 10};
        testsupport::DibSurface& surface = canvas.surface;
        eg_gui::GDC& dc = canvas.dc;
        {
            esRender render(&dc, &sheet);
            box.DrawUnderLine(&render, font, 0, 500);
            render.ReleaseGraphics();
        }
        const int column = (int)(box.GetPositions()[1].x + box.GetPositions()[5].x) / 2 / 10;
        std::vector<int> blue;
        for (int py = 0; py < h; py++)
            if (testsupport::Channel(surface.Pixel(column, py), 16) < 128) blue.push_back(py * 10);
        return blue;
    };
    const std::vector<int> single = rows(0), twice = rows(0x1000000);
    sheet.GetExamStyle()->m_dwLayout[2] = kept;
    ASSERT_FALSE(single.empty());
    ASSERT_FALSE(twice.empty());
    const int lineY = 500 + box.GetDsc() + pen;
    EXPECT_NEAR((single.front() + single.back()) / 2, lineY, 20);
    EXPECT_NEAR((twice.front() + twice.back()) / 2, lineY, 20);
    EXPECT_NEAR((int)single.size() * 10, pen, 20);
    EXPECT_NEAR((int)twice.size() * 10, 2 * pen, 20);
}

// A lowered answer's glyphs sit the lowering below the baseline; the brackets stay on it.
TEST(AnswerBox, ALoweredAnswerIsDrawnBelowTheBaseline)
{
    layouttest::TestSheet s;
    esStyleSheet& sheet = s.sheet;
    sheet.SetMetrics(nullptr);
    sheet.GetFont(0, 1.0f)->m_nHeight = 2400;
    const DWORD kept = sheet.GetExamStyle()->m_dwLayout[2];
    const int k = 10, y = 4000;
    struct Bottoms
    {
        int answer, bracket, lowering;
    };
    auto draw = [&](DWORD options) {
        sheet.GetExamStyle()->m_dwLayout[2] = (kept & ~0x2000000u) | options;
        esAnswerBox box;
        Set(box, u"[\x08T\x08]");
        box.RecalcLayout(nullptr, &sheet, ES_GIVEN_RIGHT_MARK, 0, 1.0f);
        const int w = (box.GetWidth() + 2000) / k, h = (y + 3000) / k;
        layouttest::LogicalCanvas canvas{w, h, w * k, h * k};
        testsupport::DibSurface& surface = canvas.surface;
        eg_gui::GDC& dc = canvas.dc;
        {
            esRender render(&dc, &sheet);
            box.Draw(&render, 0, y, 0, 1.0f, 1);
            render.ReleaseGraphics();
        }
        const tag_ZABC* p = box.GetPositions();
        auto lowest = [&](int left, int right) {
            int bottom = -1;
            for (int py = 0; py < h; py++)
                for (int px = std::max(0, left / k); px <= right / k && px < w; px++)
                    if (testsupport::Channel(surface.Pixel(px, py), 8) < 128) bottom = py;
            return bottom * k;
        };
        return Bottoms{lowest((int)p[2].x, (int)p[3].x), lowest(0, (int)p[1].x), box.GetAnswerLowering()};
    };
    const Bottoms plain = draw(0), lowered = draw(0x2000000);
    sheet.GetExamStyle()->m_dwLayout[2] = kept;
    ASSERT_GT(plain.answer, 0);
    ASSERT_GT(lowered.lowering, 0);
    EXPECT_EQ(plain.lowering, 0);
    EXPECT_NEAR(plain.answer, y, 2 * k) << "a T stands on the baseline";
    EXPECT_NEAR(lowered.answer - plain.answer, lowered.lowering, 2 * k);
    EXPECT_EQ(lowered.bracket, plain.bracket);
}
