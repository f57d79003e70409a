// Paragraph rows loaded into the play scene (the items a subject receives), and block
// backgrounds both drawn into an off-screen surface and loaded as scene items.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/animation/esbatchinfo.h"
#include "document/animation/esrole.h"
#include "document/core/esrender.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/pararow_fixture.h"
#include "document/testing/pararow_sheet.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esulinelist.h"
#include "document/text/eschrobj.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eslinebox.h"

using layouttest::LogicalCanvas;
using layouttest::TestSheet;

namespace
{
const int kSceneChar = pararow::kRowChar;

using SceneRuns = pararow::Runs;

// A paragraph whose relation words (tab leaders, emphasis mark values) a test writes directly.
class ScenePara : public esPara
{
public:
    using esPara::MakeRelations;
};

// Paragraphs of one row each, 1000 units a character, stacked 1000 apart, and a scene page on
// their sheet.
struct SceneFixture : pararow::RowSheet
{
    SceneFixture() : page(nullptr) { page.SetStyleSheet(&sheet()); }
    WORD Block(const std::function<void(esBlockStyle&)>& change)
    {
        esBlockStyle* block = new esBlockStyle();
        change(*block);
        const WORD index = (WORD)sheet().m_blockSheet.GetIndex(block);
        return Style([&](esParaStyle& s) { s.m_wBlock = index; });
    }
    // fill adds to the runs (objects, marks) before the row is laid.
    ScenePara* Para(const SceneRuns& runs, DWORD rowFlags = 0, WORD style = 0,
                    const std::function<void(ScenePara&)>& fill = nullptr)
    {
        ScenePara* para = pararow::AppendWithRow(box, new ScenePara(), runs, (int)paras.size(), rowFlags, style, fill);
        paras.push_back(para);
        return para;
    }
    static esParaRow* RowOf(esPara* para) { return static_cast<esParaRow*>(para->GetFirstRow()); }
    void Load(esPara* para, int x = 0, int y = 0)
    {
        para->Load(&page, &subject, 0, para->length(), x, y, RowOf(para));
    }
    // The font item the subject holds just before the item (each run names its font), or null.
    const elfFont* FontBefore(const elfItem* item) const
    {
        for (int i = 1; i < subject.GetCount(); i++)
            if (subject.GetAt(i) == item) return dynamic_cast<const elfFont*>(subject.GetAt(i - 1));
        return nullptr;
    }
    template <class T> std::vector<T*> Items() const
    {
        std::vector<T*> found;
        for (int i = 0; i < subject.GetCount(); i++)
            if (auto* item = dynamic_cast<T*>(subject.GetAt(i))) found.push_back(item);
        return found;
    }

    elfPage page;
    elfSubject subject;
};

// Emphasis marks are a text line the hit test passes over.
bool IsMarks(const elfItem* item)
{
    auto* line = dynamic_cast<const elfTextLine*>(item);
    return line && (line->GetContentFlags() & elfContent::kNoHitTest);
}

std::u16string GlyphText(const elfTextLine* s)
{
    return std::u16string(s->GetGlyphs().begin(), s->GetGlyphs().end());
}
} // namespace

// Text runs become one item per font run, placed where drawing puts them, inside the row's
// rectangle narrowed to the glyphs; spaces and marks load no glyphs.
TEST(ParagraphScene, TextRunsBecomeGlyphItemsAtTheirPositions)
{
    SceneFixture f;
    const WORD red = f.Font([&](esFont& x) { x.m_crColor = 0xFFFF0000; });
    esPara* para = f.Para({{u"ab ", 0}, {u"cd", red}});
    f.Load(para, 500, 2000);
    const auto runs = f.Items<elfTextLine>();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(GlyphText(runs[0]), u"ab");
    EXPECT_EQ(GlyphText(runs[1]), u"cd");
    EXPECT_EQ(runs[1]->GetTextColor(), 0xFFFF0000u) << "colours go to the scene unresolved";
    const elfFont* font = f.FontBefore(runs[1]);
    ASSERT_NE(font, nullptr) << "each run is preceded by its font";
    LOGFONTW lf{};
    f.sheet().GetFont(red, 1.0f)->GetLogFontEx(&lf, 0xFFFF);
    EXPECT_EQ(font->GetLogFont().lfHeight, std::abs(lf.lfHeight));
    EXPECT_EQ(std::u16string(font->GetLogFont().lfFaceName), std::u16string(lf.lfFaceName));
    ASSERT_EQ(runs[1]->GetOrigins().size(), 4u);
    EXPECT_EQ(runs[1]->GetOrigins()[0], 500.0f + 3 * kSceneChar);
    EXPECT_EQ(runs[1]->GetOrigins()[1], 2000.0f + 800) << "on the row's baseline";
    EXPECT_EQ(runs[0]->GetRect().left, 500);
    EXPECT_EQ(runs[0]->GetRect().right, 500 + 2 * kSceneChar) << "narrowed to the last glyph";
    EXPECT_EQ(runs[0]->GetRect().top, 2000);
    EXPECT_EQ(runs[0]->GetRect().bottom, 3000) << "over the row's height";
}

// Neighbouring characters of one background colour make one brush and one rectangle.
TEST(ParagraphScene, OneBackgroundRectanglePerColourRun)
{
    SceneFixture f;
    const DWORD pink = 0xFFFFA0A0;
    const WORD a = f.Backed(pink);
    const WORD b = f.Backed(pink, 0xFF0000FF);
    f.Load(f.Para({{u"x", 0}, {u"  ", a}, {u" ", b}, {u"x", 0}, {u" ", a}}));
    const auto brushes = f.Items<elfSolidBrush>();
    const auto rects = f.Items<elfSimpleGeometry>();
    ASSERT_EQ(brushes.size(), 2u) << "[1, 4) and [5, 6)";
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(brushes[0]->GetColor(), pink);
    EXPECT_EQ(rects[0]->GetKind(), 2) << "filled";
    ASSERT_EQ(rects[0]->GetRects().size(), 1u);
    EXPECT_EQ(rects[0]->GetRects()[0].left, 1 * kSceneChar);
    EXPECT_EQ(rects[0]->GetRects()[0].right, 4 * kSceneChar);
    EXPECT_EQ(rects[1]->GetRects()[0].left, 5 * kSceneChar);
}

// An underline continues across two formats that underline alike and stops at a plain run; a
// double strike-through loads its two lines height / 5 either side of its position.
TEST(ParagraphScene, DecorationsLoadAsPensAndPaths)
{
    SceneFixture f;
    const DWORD blue = 0xFF0000FF;
    const WORD u1 = f.Underlined(blue);
    const WORD u2 = f.Underlined(blue, 0xFF008000);
    f.Load(f.Para({{u"ab", u1}, {u"cd", u2}, {u"e", 0}, {u"f", u1}}));
    const auto pens = f.Items<elfPen>();
    const auto paths = f.Items<elfPathGeometry>();
    ASSERT_EQ(pens.size(), 2u) << "one line for [0, 4), one for [5, 6)";
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(pens[0]->GetColor(), blue);
    ASSERT_EQ(paths[0]->GetFigures().size(), 1u);
    EXPECT_EQ(paths[0]->GetFigures()[0].points[0].x, 0);
    EXPECT_EQ(paths[0]->GetFigures()[0].points[1].x, 4 * kSceneChar);

    // A double strike-through at 10.5 points: two lines 420 units apart.
    esFont font;
    font.m_nHeight = 1050;
    font.m_dwFlags |= 0x20;
    tag_ZABC rec[2] = {{0, 0, 1000}, {1000, 0, 0}};
    esULineList lines(&f.sheet());
    lines.Add(&font, rec, 0, 0, 5000, 0);
    elfSubject subject;
    lines.LoadLines(&f.page, &subject);
    ASSERT_EQ(subject.GetCount(), 2);
    auto* strike = dynamic_cast<elfPathGeometry*>(subject.GetAt(1));
    ASSERT_NE(strike, nullptr);
    ASSERT_EQ(strike->GetFigures().size(), 2u);
    EXPECT_EQ(strike->GetFigures()[1].points[0].y - strike->GetFigures()[0].points[0].y, 420);
}

// The wave underline's polyline: n + 3 points alternating half a step either side, and a
// double wave repeats it 3u lower with the previous width (0).
TEST(ParagraphScene, WaveUnderlinesAreZigzags)
{
    esULine run(nullptr, 0, 1000, 500, 15);
    run.m_nHeight = 1000; // u = 50, step = 150, half = 75
    std::vector<std::pair<int, std::vector<POINT>>> emitted;
    esULineList::OnDraw(run,
                        [&](int width, const POINT* pts, int count)
                        { emitted.push_back({width, std::vector<POINT>(pts, pts + count)}); });
    ASSERT_EQ(emitted.size(), 2u);
    const int n = (1000 - 75) / 150;
    ASSERT_EQ((int)emitted[0].second.size(), n + 3);
    EXPECT_EQ(emitted[0].second[1].y, 500 - 75);
    EXPECT_EQ(emitted[0].second[2].y, 500 + 75);
    EXPECT_EQ(emitted[0].second.back().x, 75 + n * 150 + (1000 - 75) % 150);
    EXPECT_EQ(emitted[1].first, 0);
    EXPECT_EQ(emitted[1].second[1].y, 500 - 75 + 150);

    esULine narrow(nullptr, 0, 100, 0, 13);
    narrow.m_nHeight = 1000;
    int points = 0;
    esULineList::OnDraw(narrow, [&](int, const POINT*, int count) { points = count; });
    EXPECT_EQ(points, 3) << "narrower than 3u: one step over the whole width";
}

// A modified paragraph loads nothing until it is laid out again; so does an empty one.
TEST(ParagraphScene, AModifiedParagraphLoadsNothing)
{
    SceneFixture f;
    esPara* para = f.Para({{u"text", 0}});
    para->SetModifiedFlags(0);
    f.Load(para);
    EXPECT_EQ(f.subject.GetCount(), 0);
}

// A drop cap with a background loads a filled rectangle over its row, then its text in the drop
// font.
TEST(ParagraphScene, DropCapLoadsItsBackgroundAndText)
{
    SceneFixture f;
    const DWORD green = 0xFF00FF00;
    const WORD backFont = f.Font([&](esFont& x) { x.m_crBack = green; });
    esDropcapStyle* dropStyle = new esDropcapStyle();
    // On, two lines, in a format of its own.
    dropStyle->m_wFlags = 0x8 | 0x10 | 0x2;
    dropStyle->m_wFont = backFont;
    const WORD dropIndex = (WORD)f.sheet().m_dropcapSheet.GetIndex(dropStyle);
    const WORD style = f.Style([&](esParaStyle& s) { s.m_wDropcap = dropIndex; });
    esPara* para = f.Para({{u"H", 0}}, esBaseParaRow::ES_ROW_DROPCAP, style);
    para->LoadDropcap(&f.page, &f.subject, 0, 0, SceneFixture::RowOf(para));
    ASSERT_GE(f.subject.GetCount(), 3);
    auto* brush = dynamic_cast<elfSolidBrush*>(f.subject.GetAt(0));
    ASSERT_NE(brush, nullptr) << "the background comes first";
    EXPECT_EQ(brush->GetColor(), green);
    const auto rects = f.Items<elfSimpleGeometry>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->GetKind(), 2);
    const auto runs = f.Items<elfTextLine>();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(GlyphText(runs[0]), u"H");
}

// CheckRect closes the open ends of a split auto-closing block, GetEdgeSize gives the frame's
// thickness.
TEST(BlockBackground, CheckRectAndEdgeSize)
{
    TestSheet ts;
    esBlockStyle block;
    block.m_byFrame = 1 | 0x80;
    block.m_wInsideTB = 150;
    struct Case
    {
        WORD sides;
        int top, bottom;
        WORD result;
    };
    // Each open end (top bit 1, bottom bit 3) moves out by the inside margin.
    const Case cases[] = {{5, 850, 2150, 15}, {15, 1000, 2000, 15}, {7, 1000, 2150, 15}, {13, 850, 2000, 15}};
    for (const Case& c : cases)
    {
        RECT rc{0, 1000, 500, 2000};
        EXPECT_EQ(block.CheckRect(&rc, c.sides), c.result) << c.sides;
        EXPECT_EQ(rc.top, c.top) << c.sides;
        EXPECT_EQ(rc.bottom, c.bottom) << c.sides;
    }
    esBlockStyle plain;
    RECT rc{0, 1000, 500, 2000};
    EXPECT_EQ(plain.CheckRect(&rc, 5), 5) << "not auto-closing: unchanged";
    EXPECT_EQ(rc.top, 1000);

    esBlockStyle line;
    line.m_byFrame = 1;
    line.m_wStyle = 6;
    line.m_wWidth = 20;
    EXPECT_EQ(line.GetEdgeSize(&ts.sheet).cx, 100);
    EXPECT_EQ(line.GetEdgeSize(&ts.sheet).cy, 100);
    EXPECT_EQ(plain.GetEdgeSize(&ts.sheet).cx, 0);
    EXPECT_EQ(plain.GetEdgeSize(&ts.sheet).cy, 0);
}

// A paragraph's block draws through the paragraph: fill inside, frame at the edge; a paragraph
// without a block style draws nothing.
TEST(BlockBackground, ParagraphDrawsItsBlock)
{
    SceneFixture f;
    const WORD framed = f.Block(
        [](esBlockStyle& b)
        {
            b.m_byFrame = 1;
            b.m_wWidth = 100;
            b.m_crFill = 0xFFFFFF00;
            b.m_crBorder = 0xFF0000FF;
        });
    esPara* para = f.Para({{u"x", 0}}, 0, framed);
    esPara* bare = f.Para({{u"x", 0}});
    LogicalCanvas canvas(400, 400, 4000, 4000);
    {
        esRender render(&canvas.dc, &f.sheet());
        RECT rc{500, 500, 3500, 3500};
        bare->DrawBorderAndBack(&render, &rc, 15);
        EXPECT_EQ(canvas.surface.CountNot(0xFFFFFFFF), 0) << "no block style";
        para->DrawBorderAndBack(&render, &rc, 15);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/block_background.png");
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(200, 200), 0xFFFFFF00, 30)) << "filled";
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(50, 200), 0xFFFFFF00, 30) ||
                testsupport::NearColor(canvas.surface.Pixel(50, 200), 0xFF0000FF, 80) ||
                testsupport::NearColor(canvas.surface.Pixel(51, 200), 0xFF0000FF, 80))
        << "the frame on the left edge";
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(20, 200), 0xFFFFFFFF, 8)) << "nothing outside";
}

// A line frame of zero height is a top line only (and its shadow strip), never a fill; a
// shadowed frame without a fill colour is filled with the second colour reference.
TEST(BlockBackground, SceneItemsOfLineFrames)
{
    SceneFixture f;
    esBlockStyle block;
    block.m_byFrame = 1 | 0x10;
    block.m_wWidth = 20;
    {
        elfSubject subject;
        RECT flat{0, 1000, 3000, 1000};
        block.Load(&f.page, &subject, &flat, 15);
        int fills = 0, strokes = 0;
        for (int i = 0; i < subject.GetCount(); i++)
        {
            if (auto* g = dynamic_cast<elfSimpleGeometry*>(subject.GetAt(i))) fills += g->GetKind() == 2;
            if (auto* p = dynamic_cast<elfPathGeometry*>(subject.GetAt(i))) strokes += p->GetMode() == 1;
        }
        EXPECT_EQ(fills, 1) << "the shadow strip only";
        EXPECT_GE(strokes, 1) << "the top line";
    }
    {
        elfSubject subject;
        RECT rc{0, 1000, 3000, 2000};
        block.Load(&f.page, &subject, &rc, 15);
        std::vector<DWORD> brushes;
        for (int i = 0; i < subject.GetCount(); i++)
            if (auto* b = dynamic_cast<elfSolidBrush*>(subject.GetAt(i))) brushes.push_back(b->GetColor());
        ASSERT_EQ(brushes.size(), 2u);
        EXPECT_EQ(brushes[0], 0xFFC0C0C0u) << "the shadow";
        EXPECT_EQ(brushes[1], 0xFF02u) << "never see-through under a shadow";
        bool dashSwapped = false;
        for (int i = 0; i < subject.GetCount(); i++)
            if (auto* p = dynamic_cast<elfPen*>(subject.GetAt(i))) dashSwapped = (p->GetDash() & 0x2280) == 0x2280;
        EXPECT_TRUE(dashSwapped) << "scene pens carry the style flags";
    }
    {
        esBlockStyle none;
        elfSubject subject;
        RECT rc{0, 0, 100, 100};
        none.Load(&f.page, &subject, &rc, 15);
        EXPECT_EQ(subject.GetCount(), 0) << "no frame, no fill, no pattern";
        none.m_crFill = 0xFF123456;
        none.Load(&f.page, &subject, &rc, 15);
        ASSERT_EQ(subject.GetCount(), 2);
        EXPECT_EQ(dynamic_cast<elfSolidBrush*>(subject.GetAt(0))->GetColor(), 0xFF123456u);
    }
}

// A lace with rounded corners turns its corner symbols: those runs carry the turning matrix into
// the scene, the straight runs none.
TEST(BlockBackground, SceneLaceCornersCarryTheirRotation)
{
    SceneFixture f;
    esBlockStyle lace;
    lace.m_byFrame = 2 | 0x20;
    lace.m_wStyle = u'*';
    lace.m_wWidth = 200;
    lace.m_crBorder = 0xFF0000FF;
    elfSubject subject;
    RECT rc{0, 0, 6000, 4000};
    lace.Load(&f.page, &subject, &rc, 15);
    int turned = 0, straight = 0;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        auto* text = dynamic_cast<elfFixedText*>(subject.GetAt(i));
        if (!text) continue;
        EXPECT_EQ(text->GetTextColor(), 0xFF0000FFu);
        const float* m = text->GetMatrix();
        if (!m)
        {
            straight++;
            continue;
        }
        turned++;
        float off = std::abs(m[0] - 1) + std::abs(m[1]) + std::abs(m[2]) + std::abs(m[3] - 1);
        EXPECT_GT(off, 0.01f) << "a turned run, not the identity";
    }
    EXPECT_GT(turned, 0) << "the corners";
    EXPECT_GT(straight, 0) << "the sides";

    esBlockStyle square = lace;
    square.m_byFrame = 2;
    elfSubject plain;
    square.Load(&f.page, &plain, &rc, 15);
    for (int i = 0; i < plain.GetCount(); i++)
        if (auto* text = dynamic_cast<elfFixedText*>(plain.GetAt(i))) { EXPECT_EQ(text->GetMatrix(), nullptr); }
}

// A tab with a rule leader loads its rule; the same tab absorbed by the first-line indent (flag
// 0x02 of its position record, set by paragraph layout) only makes room and loads nothing.
TEST(ParagraphScene, TabAbsorbedByTheFirstLineIndentLoadsNoLeader)
{
    for (const bool absorbed : {false, true})
    {
        SceneFixture f;
        ScenePara* para = f.Para({{u"\tab", 0}});
        para->MakeRelations()[0] |= 15u << 16;
        if (absorbed) para->GetChrPositions()[0].w |= 0x02000000;
        f.Load(para);
        EXPECT_EQ(f.Items<elfPen>().size(), absorbed ? 0u : 1u) << absorbed;
        EXPECT_EQ(f.Items<elfPathGeometry>().size(), absorbed ? 0u : 1u) << absorbed;
        EXPECT_EQ(f.Items<elfTextLine>().size(), 1u) << "the text after the tab loads either way";
    }
}

// Emphasis marks go through the page's text loader: a font item of the mark face, then one text
// line the hit test passes over, one mark centred under each character whose mark value is 3 to
// 7; spaces and underscores never get one, and a page whose text colour resolves to 0 gets none.
// A hollow font's run loads as glyph outlines through the page's text loader, one outline per
// character where the character stands; the other runs stay strings.
TEST(ParagraphScene, HollowTextLoadsAsGlyphOutlines)
{
    SceneFixture f;
    const WORD hollow = f.Font([&](esFont& x) { x.m_dwFlags |= ES_FONT_HOLLOW; });
    esPara* para = f.Para({{u"ab ", 0}, {u"OO", hollow}});
    f.Load(para, 500, 2000);
    const auto strings = f.Items<elfTextLine>();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(GlyphText(strings[0]), u"ab");
    const auto outlined = f.Items<elfGlyphText>();
    ASSERT_EQ(outlined.size(), 1u);
    ASSERT_EQ(outlined[0]->GetCharCount(), 2);
    EXPECT_EQ(f.Items<elfFont>().size(), 1u) << "the plain run names its font; outlines need none";
    EXPECT_EQ(f.FontBefore(strings[0]), f.Items<elfFont>()[0]);
    for (int i = 0; i < 2; i++)
    {
        const GLYPH_PATH& g = outlined[0]->GetGlyphs()[i];
        ASSERT_GT(g.count, 4) << i;
        const RECT b = g.bounds;
        EXPECT_GE(b.left, 500 + (3 + i) * kSceneChar - 50) << i;
        EXPECT_LT(b.left, 500 + (4 + i) * kSceneChar) << i;
        EXPECT_LE(b.bottom, 2000 + 800 + 10) << i << ": on the baseline";
    }
}

TEST(ParagraphScene, EmphasisMarksLoadThroughThePagesTextLoader)
{
    SceneFixture f;
    esColorScheme scheme;
    f.page.SetColorScheme(&scheme);
    const WORD dotted = f.Font([&](esFont& x) { x.m_dwFlags |= ES_FONT_EMPHASIS; });
    ScenePara* para = f.Para({{u"abc d_e", dotted}});
    DWORD* marks = para->MakeRelations();
    const DWORD values[] = {2, 4, 8, 4, 3, 4, 7};
    for (int i = 0; i < 7; i++) marks[i] = values[i];
    f.Load(para, 500, 2000);
    // The run's own font and line, then the marks' face and their line.
    const auto fonts = f.Items<elfFont>();
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(std::u16string(fonts[1]->GetLogFont().lfFaceName), u"RI Zadez");
    EXPECT_EQ(fonts[1]->GetLogFont().lfItalic, 0);
    auto lines = f.Items<elfTextLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(GlyphText(lines[0]), u"abcd_e");
    EXPECT_EQ(f.FontBefore(lines[1]), fonts[1]);
    lines.erase(lines.begin());
    // b (4), d (3) and e (7): a is 2, c is 8, the space and the underscore never.
    ASSERT_EQ(lines[0]->GetGlyphs().size(), 3u);
    esFont* font = f.sheet().GetFont(dotted, 1.0f);
    const float w = (float)(font->GetZZH_Width() / 2);
    const auto& xy = lines[0]->GetOrigins();
    EXPECT_FLOAT_EQ(xy[0], 500 - w + 1 * kSceneChar + kSceneChar / 2) << "centred under b";
    EXPECT_FLOAT_EQ(xy[2], 500 - w + 4 * kSceneChar + kSceneChar / 2) << "under d";
    EXPECT_FLOAT_EQ(xy[4], 500 - w + 6 * kSceneChar + kSceneChar / 2) << "under e";
    EXPECT_FLOAT_EQ(xy[1], (float)(2000 + 800 + font->GetFontHeight() / 2 + font->GetUnderLineHeight()));
    const DWORD noHit = elfTextLine::kNoHitTest;
    EXPECT_EQ(lines[0]->GetContentFlags() & noHit, noHit);
    EXPECT_EQ(lines[0]->GetTextColor(), scheme.GetColor(0xFF01));
    EXPECT_EQ(lines[0]->GetRect().left, (LONG)xy[0]);
    EXPECT_EQ(lines[0]->GetRect().right, (LONG)xy[4]);

    // Without a scheme the text colour resolves to 0.
    SceneFixture g;
    const WORD dotted2 = g.Font([&](esFont& x) { x.m_dwFlags |= ES_FONT_EMPHASIS; });
    ScenePara* other = g.Para({{u"bb", dotted2}});
    other->MakeRelations()[0] = 4;
    g.Load(other);
    const auto loaded = g.Items<elfTextLine>();
    ASSERT_EQ(loaded.size(), 1u) << "the text itself loads; no text colour, no marks";
    EXPECT_FALSE(IsMarks(loaded[0]));
    EXPECT_EQ(g.Items<elfFont>().size(), 1u) << "the text's font only";
}

namespace
{
// A play page that gives every paragraph without a role of its own the same automatic role.
class AutoRolePage : public elfPPage
{
public:
    AutoRolePage() : elfPPage(nullptr) {}
    esRole* GetAutoRole(esObject*) override { return &role; }
    esRole role;
};

// "abcdef" in two rows of three characters, 1000 units each, the second row 1000 below.
esPara* TwoRowPara(SceneFixture& f)
{
    esPara* para = new esPara();
    f.box.Append(para);
    para->InsertString(u"abcdef", 6, 0, -1);
    tag_ZABC* rec = para->MakeChrPositions();
    for (int i = 0; i <= 6; i++)
    {
        rec[i].x = i * kSceneChar;
        rec[i].w = i < 6 ? kSceneChar : 0;
    }
    for (int r = 0; r < 2; r++)
    {
        auto* row = new esParaRow(para, 3 * r, 3 * r + 2, 3 * kSceneChar, 800, 200, 800, 200);
        para->AppendRow(row);
        row->OnFinishLayout(0, 8000, 8000);
        row->SetPosition(1000 * r, 1000 * r + 800, 1000 * r + 1000);
    }
    para->EraseModifyFlags(0);
    return para;
}

std::vector<elfActor*> Actors(const elfSubject& root)
{
    std::vector<elfActor*> found;
    for (int i = 0; i < root.GetChildCount(); i++)
        if (auto* a = dynamic_cast<elfActor*>(root.GetChild(i))) found.push_back(a);
    return found;
}
} // namespace

// A paragraph that plays in runs of characters: each run's part in a row becomes its own actor
// (a part at the row's edge knows it was cut there), shown one after another, with the part's
// characters in it.
TEST(ParagraphScene, BatchRunsBecomeOneActorPerRowPart)
{
    SceneFixture f;
    AutoRolePage page;
    page.SetStyleSheet(&f.sheet());
    esPara* para = TwoRowPara(f);
    para->SetMarkWord((WORD)(para->GetMarkWord() | (2 << 4)));
    esBatchInfo* batch = f.sheet().GetRoleList()->GetBatchInfo();
    batch->Clear();
    batch->SetOwner(para);
    batch->Add(0, 2);
    batch->Add(2, 5);
    batch->Add(5, 6);
    RECT all{0, 0, 10000, 10000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow) row->Load(&page, root, 0, 0);

    const std::vector<elfActor*> actors = Actors(*root);
    ASSERT_EQ(actors.size(), 4u);
    struct Part
    {
        LONG left, right, top;
        int cut;
        std::u16string text;
    };
    const Part parts[] = {{0, 2000, 0, 0, u"ab"}, {2000, 3000, 0, 2, u"c"}, {0, 2000, 1000, 1, u"de"},
                          {2000, 3000, 1000, 0, u"f"}};
    for (size_t k = 0; k < 4; k++)
    {
        EXPECT_EQ(actors[k]->GetRect().left, parts[k].left) << k;
        EXPECT_EQ(actors[k]->GetRect().right, parts[k].right) << k;
        EXPECT_EQ(actors[k]->GetRect().top, parts[k].top) << k;
        EXPECT_EQ(actors[k]->GetCutFlags(), parts[k].cut) << k;
        EXPECT_EQ(actors[k]->GetExType(), 2) << k;
        EXPECT_EQ(actors[k]->GetRole(), &page.role);
        std::u16string text;
        for (int i = 0; i < actors[k]->GetCount(); i++)
            if (auto* run = dynamic_cast<elfTextLine*>(actors[k]->GetAt(i))) text += GlyphText(run);
        EXPECT_EQ(text, parts[k].text) << k;
    }
    EXPECT_EQ(root->GetCount(), 0) << "the text went into the actors";
}

// A paragraph's own role: its rows join one actor over both rows, which holds the text; a
// paragraph without any role loads straight into the subject.
TEST(ParagraphScene, RowsOfAParagraphWithARoleShareOneActor)
{
    SceneFixture f;
    elfPPage page(nullptr);
    page.SetStyleSheet(&f.sheet());
    esPara* para = TwoRowPara(f);
    ASSERT_NE(para->SetRole(&f.sheet(), u"fly"), 0);
    ASSERT_NE(para->GetRole(), nullptr);
    RECT all{0, 0, 10000, 10000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow) row->Load(&page, root, 0, 0);
    const std::vector<elfActor*> actors = Actors(*root);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->GetRect().top, 0);
    EXPECT_EQ(actors[0]->GetRect().bottom, 2000) << "grown over the second row";
    EXPECT_EQ(actors[0]->GetObjMark(), 1);
    EXPECT_EQ(page.FindSubj(para), actors[0]);
    EXPECT_EQ(root->GetCount(), 0);

    elfSubject* plain = page.NewSubj(nullptr, nullptr, &all, 0);
    esPara* other = TwoRowPara(f);
    other->GetFirstRow()->Load(&page, plain, 0, 0);
    EXPECT_EQ(plain->GetChildCount(), 0) << "no role: no subject of its own";
    EXPECT_GT(plain->GetCount(), 0);
}

namespace
{
// The strings of a subject's items, in order.
std::vector<std::u16string> SceneStrings(const elfSubject& s)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < s.GetCount(); i++)
        if (auto* run = dynamic_cast<elfTextLine*>(s.GetAt(i))) out.push_back(GlyphText(run));
    return out;
}

// The first string item of a subject that shows text.
const elfTextLine* SceneStringOf(const elfSubject& s, const std::u16string& text)
{
    for (int i = 0; i < s.GetCount(); i++)
        if (auto* run = dynamic_cast<elfTextLine*>(s.GetAt(i)); run && GlyphText(run) == text) return run;
    return nullptr;
}
} // namespace

// A paragraph's head loads with its first row where the editing view draws it: the tag, then the
// numbered bullet, each a scene string at its place in front of the text; the second row has no
// head. With the paragraph's role the head plays in the paragraph's actor, except a style that
// takes no part in animation, which stays in the page's subject.
TEST(ParagraphScene, RowHeadsLoadInFrontOfTheFirstRow)
{
    SceneFixture f;
    esBultStyle number(0), tag(127);
    number.m_strSuffix = u".";
    tag.m_strPrefix = u"Q";
    auto headed = [&]() {
        esPara* para = TwoRowPara(f);
        para->SetLineHead(new esLineHead(para, &number, &tag));
        para->GetBullet()->SetNumber(3);
        para->GetLineHead()->Rebuild(nullptr, para, &f.sheet());
        return para;
    };
    RECT all{0, 0, 10000, 10000};
    {
        esPara* para = headed();
        elfSubject* root = f.page.NewSubj(nullptr, nullptr, &all, 0);
        for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow) row->Load(&f.page, root, 100, 0);
        EXPECT_EQ(SceneStrings(*root), (std::vector<std::u16string>{u"Q", u"3.", u"abc", u"def"}));
        const elfTextLine* q = SceneStringOf(*root, u"Q");
        const elfTextLine* n = SceneStringOf(*root, u"3.");
        ASSERT_TRUE(q && n);
        EXPECT_EQ(q->GetOrigins()[0], 100.0f + para->GetLineHead()->GetParaTag()->GetLeftPos());
        EXPECT_EQ(n->GetOrigins()[0], 100.0f + para->GetLineHead()->GetBulltStartX());
        EXPECT_GT(n->GetOrigins()[0], q->GetOrigins()[0]) << "the bullet follows the tag";
        // On the first row's baseline, as drawing puts it.
        EXPECT_GT(n->GetOrigins()[1], 0.0f);
        EXPECT_LE(n->GetOrigins()[1], 1000.0f);
        EXPECT_EQ(root->GetChildCount(), 0) << "no role: no subject of its own";
    }
    {
        elfPPage page(nullptr);
        page.SetStyleSheet(&f.sheet());
        esPara* para = headed();
        ASSERT_NE(para->SetRole(&f.sheet(), u"fly"), 0);
        tag.m_byFlags |= 0x08;
        EXPECT_EQ(para->GetLineHead()->IsAnimatable(), 1) << "the bullet still plays";
        elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
        for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow) row->Load(&page, root, 0, 0);
        EXPECT_EQ(SceneStrings(*root), (std::vector<std::u16string>{u"Q"})) << "the tag takes no part";
        auto* actor = dynamic_cast<elfActor*>(page.FindSubj(para));
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->GetRole(), para->GetRole());
        std::vector<std::u16string> played;
        std::function<void(const elfSubject&)> walk = [&](const elfSubject& s) {
            for (const std::u16string& t : SceneStrings(s)) played.push_back(t);
            for (int i = 0; i < s.GetChildCount(); i++) walk(*s.GetChild(i));
        };
        walk(*actor);
        EXPECT_EQ(played, (std::vector<std::u16string>{u"3.", u"abc", u"def"}));
        number.m_byFlags |= 0x08;
        EXPECT_EQ(para->GetLineHead()->IsAnimatable(), 0);
    }
}

namespace
{
// An object that notes where a row puts it, drawn or loaded.
class PlacedObject : public esCharEx
{
public:
    explicit PlacedObject(std::vector<std::pair<POINT, float>>& calls) : calls(calls)
    {
        m_nAscent = 300;
        m_nDescent = 100;
    }
    void Draw(esRender*, esDrawInfo*, int x, int y, int, float scale) override { calls.push_back({{x, y}, scale}); }
    void Load(elfPage*, elfSubject*, int x, int y, int, float scale) override { calls.push_back({{x, y}, scale}); }
    std::vector<std::pair<POINT, float>>& calls;
};

template <class T> bool IsItem(const elfItem* item)
{
    return dynamic_cast<const T*>(item) != nullptr;
}

// The kinds of the scene items a subject received, in order.
std::vector<std::string> ItemKinds(const elfSubject& subject)
{
    const std::pair<bool (*)(const elfItem*), const char*> names[] = {
        {&IsMarks, "marks"}, {&IsItem<elfTextLine>, "string"},       {&IsItem<elfFont>, "font"},
        {&IsItem<elfSolidBrush>, "brush"}, {&IsItem<elfPen>, "pen"},          {&IsItem<elfSimpleGeometry>, "rect"},
        {&IsItem<elfPathGeometry>, "path"},
    };
    std::vector<std::string> kinds;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        std::string kind = "other";
        for (const auto& [is, name] : names)
            if (is(subject.GetAt(i)))
            {
                kind = name;
                break;
            }
        kinds.push_back(kind);
    }
    return kinds;
}
} // namespace

// One row with every kind of character, drawn and loaded: a background run (the tab after it
// takes part), a tab with its leader (loaded; drawing shows tabs only as formatting marks),
// underlined and emphasised text, an object on the row's baseline and a bookmark's anchor.
// Drawing and loading walk the row alike, so the object lands at one place both ways; the anchor
// is an editing mark, drawn only.
TEST(ParagraphScene, EveryKindOfCharacterDrawsAndLoadsInItsPlace)
{
    SceneFixture f;
    esColorScheme scheme;
    f.page.SetColorScheme(&scheme);
    const DWORD pink = 0xFFFFA0A0, blue = 0xFF0000FF;
    const WORD back = f.Font([&](esFont& x) { x.m_crBack = pink; });
    const WORD under = f.Underlined(blue);
    const WORD dotted = f.Font([&](esFont& x) { x.m_dwFlags |= ES_FONT_EMPHASIS; });
    std::vector<std::pair<POINT, float>> calls;
    // "ab" on pink, a tab, "cd" underlined, "ef" dotted, the object, a bookmark, "g".
    ScenePara* para = f.Para({{u"ab", back}, {u"\t", 0}, {u"cd", under}, {u"ef", dotted}, {u"g", 0}}, 0, 0,
                             [&](ScenePara& p)
                             {
                                 p.AddChrObj(new PlacedObject(calls), 7, nullptr);
                                 p.AddChrObj(new esTmplBookMark(0), 8, nullptr);
                             });
    ASSERT_EQ(para->length(), 10);
    ASSERT_EQ(para->GetAt(7), ES_CHR_OBJECT);
    ASSERT_EQ(para->GetAt(8), ES_CHR_BOOKMARK);
    DWORD* relations = para->MakeRelations();
    relations[2] |= 15u << 16;
    relations[6] = 4;

    LogicalCanvas canvas(1000, 100, 10000, 1000);
    {
        esRender render(&canvas.dc, &f.sheet());
        render.SetShowFlags(0x40000000 | 0x38000000);
        render.SetModeFlags(ES_MODE_TEXT);
        esDrawInfo info(&render);
        const zRect area(0, 0, 10000, 0);
        SceneFixture::RowOf(para)->Draw(&render, area, 0, 0, &info, 0);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_every_kind.png");
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(150, 50), pink, 8)) << "the background run";
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(350, 50), 0xFFFFFFFF, 8)) << "not beyond it";
    auto marked = [&](int x0, int x1)
    {
        int n = 0;
        for (int y = 0; y < 100; y++)
            for (int x = x0; x < x1; x++)
            {
                const DWORD pixel = canvas.surface.Pixel(x, y);
                if (!testsupport::NearColor(pixel, 0xFFFFFFFF, 8) && !testsupport::NearColor(pixel, pink, 8)) n++;
            }
        return n;
    };
    auto below = [&](int x0, int x1, DWORD colour, int tolerance)
    {
        for (int y = 75; y < 100; y++)
            for (int x = x0; x < x1; x++)
                if (testsupport::NearColor(canvas.surface.Pixel(x, y), colour, tolerance)) return true;
        return false;
    };
    EXPECT_TRUE(below(320, 480, blue, 40)) << "the underline under cd";
    EXPECT_FALSE(below(520, 680, blue, 40)) << "none under ef";
    EXPECT_GT(marked(790, 870), 0) << "the bookmark's anchor mark";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first.x, 7 * kSceneChar);
    EXPECT_EQ(calls[0].first.y, 800 - 300) << "its top on the row's baseline less its ascent";
    EXPECT_EQ(calls[0].second, 1.0f);

    calls.clear();
    f.Load(para, 0, 0);
    // The background, "ab", the tab's leader, "cd", "ef" with its dots, "g", the underline.
    EXPECT_EQ(ItemKinds(f.subject),
              (std::vector<std::string>{"brush", "rect", "font", "string", "pen", "path", "font", "string", "font",
                                        "string", "font", "marks", "font", "string", "pen", "path"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first.x, 7 * kSceneChar);
    EXPECT_EQ(calls[0].first.y, 800 - 300) << "where drawing put it";
    EXPECT_EQ(calls[0].second, 1.0f);
}
