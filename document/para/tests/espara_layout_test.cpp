#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/layout/estmplmark.h"
#include "document/layout/esparow.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/eskinsoku.h"
#include "document/style/esparastyle.h"
#include "document/formula/estemplates.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"

using namespace layouttest;

namespace
{
// A paragraph in a test sheet, with the paragraph styles the tests make.
struct Fixture
{
    explicit Fixture(const std::u16string& text)
    {
        para.InsertString(text.data(), (int)text.size(), 0, -1);
    }
    template <class Change> WORD Style(Change change)
    {
        if (sheet.sheet.m_paraSheet.GetCount() == 0) sheet.sheet.m_paraSheet.GetIndex(new esParaStyle());
        esParaStyle* style = new esParaStyle();
        change(*style);
        const WORD index = (WORD)sheet.sheet.m_paraSheet.GetIndex(style);
        para.ResetParaSIdx(index, nullptr);
        return index;
    }
    // A drop cap of the flags, distance 400, taken by the paragraph's style.
    void Dropcap(WORD flags)
    {
        esDropcapStyle* drop = new esDropcapStyle();
        drop->m_wFlags = flags;
        drop->m_wDistance = 400;
        const WORD index = (WORD)sheet.sheet.m_dropcapSheet.GetIndex(drop);
        Style([&](esParaStyle& s) { s.m_wDropcap = index; });
    }
    esStyleSheet* Sheet() { return &sheet.sheet; }

    TestSheet sheet;
    esPara para;
};

// Everything a relayout leaves behind: the rows and the character records.
struct Snapshot
{
    std::vector<std::tuple<int, int, int, int, int, int, DWORD, int>> rows;
    std::vector<std::tuple<LONG, LONG, DWORD>> records;
    bool operator==(const Snapshot& o) const { return rows == o.rows && records == o.records; }
};

Snapshot Take(const esPara& para)
{
    Snapshot s;
    for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
    {
        const esParaRow* p = dynamic_cast<const esParaRow*>(row);
        if (!p) continue;
        s.rows.emplace_back(p->m_nFirst, p->m_nEnd, p->m_rcRow.left, p->m_rcRow.top, p->m_rcRow.right,
                            p->m_rcRow.bottom, p->m_dwFlags, p->m_nFreeSpace);
    }
    if (const tag_ZABC* pos = para.GetChrPositions())
        for (int i = 0; i <= para.length(); i++) s.records.emplace_back(pos[i].x, pos[i].y, pos[i].w);
    return s;
}

std::string Describe(const Snapshot& s)
{
    std::string out;
    for (const auto& r : s.rows)
        out += "[" + std::to_string(std::get<0>(r)) + "," + std::to_string(std::get<1>(r)) + " r" +
               std::to_string(std::get<4>(r)) + " f" + std::to_string(std::get<6>(r)) + "]";
    return out;
}
} // namespace

// The line box of a font: half the leading on each side, then evenly up to the spacing, cut
// down to multiples of 64.
TEST(ParagraphMetrics, ToBestMetricSpreadsLeadingAndSpacing)
{
    struct Case
    {
        short leading, spacing;
        int ascent, descent, half;
    };
    const Case cases[] = {
        {50, 100, 1024, 448, 250},   // 1050 and 450 cut to 64s
        {-100, 100, 832, 192, 50},   // an absolute leading of 100
        {50, 200, 1280, 640, 250},   // 500 more spacing, 250 a side
        {0, -3000, 1792, 1152, 0},   // an absolute spacing of 3000: 1000 a side
    };
    for (const Case& c : cases)
    {
        esPara para;
        para.SetLeadingValue(c.leading);
        para.SetSpacingValue(c.spacing);
        int a = 800, d = 200;
        EXPECT_EQ(para.ToBestMetric(a, d), c.half) << c.leading << "/" << c.spacing;
        EXPECT_EQ(a, c.ascent) << c.leading << "/" << c.spacing;
        EXPECT_EQ(d, c.descent) << c.leading << "/" << c.spacing;
    }
}

// Widths of a paragraph without wrapping: nothing for an empty text, the indents and 1000 more
// for the no-wrap width; with text, the widest stretch up to a line break or the end.
TEST(ParagraphMetrics, MaxAndNoWrapWidths)
{
    Fixture empty(u"");
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 10;    // 400
    indent->m_nRight = 4;    // 160 (the cache keeps 16-unit steps)
    indent->m_nSpecial = 20; // 800
    const WORD ii = (WORD)empty.sheet.sheet.m_indentSheet.GetIndex(indent);
    empty.Style([&](esParaStyle& s) { s.m_wIndent = ii; });
    EXPECT_EQ(empty.para.CalcMaxWidth(nullptr, empty.Sheet()), 0);
    EXPECT_EQ(empty.para.CalcWidthForNoWrap(empty.Sheet()), 160 + 1200 + 1000);
    EXPECT_EQ(empty.para.GetCache().GetLength(PARA_CACHE::OTHER_START), 400);

    Fixture text(u"aaaa");
    EXPECT_EQ(text.para.CalcMaxWidth(nullptr, text.Sheet()), 2000);
    EXPECT_EQ(text.para.CalcWidthForNoWrap(text.Sheet()), 2000 + 1000);
}

// The drop cap: its queries, its font (size int(t x 9/10) x 0.70866142 with t the lines' best
// metric less twice the half leading) and its offset (half + t / 20).
TEST(ParagraphDropcaps, QueriesAndTheDropFont)
{
    Fixture f(u"  abc");
    EXPECT_EQ(f.para.GetDropcapInfo(0, f.Sheet()), -1) << "no drop cap";
    EXPECT_EQ(f.para.GetDropcapInfo(1, f.Sheet()), 0) << "the font answers without one";
    f.Dropcap(0x8 | 0x2 | 0x20);
    const std::pair<DWORD, int> queries[] = {{0, 1}, {2, 3}, {3, 2}, {4, 400}, {16, 1}, {32, 0}, {7, -1}};
    for (const auto& q : queries) EXPECT_EQ(f.para.GetDropcapInfo(q.first, f.Sheet()), q.second) << q.first;

    const std::tuple<WORD, int, int> fonts[] = {
        // lines, height, offset: t = lines x (1024 + 448) - 500
        {0x8 | 0x1, (int)((int)(2444 * 9 / 10) * 0.70866142), 250 + 2444 / 20},
        {0x8 | 0x2, (int)((int)(3916 * 9 / 10) * 0.70866142), 250 + 3916 / 20},
    };
    for (const auto& [flags, height, offset] : fonts)
    {
        Fixture g(u"abc");
        g.Dropcap(flags);
        int off = 0;
        esFont* font = g.para.GetDropFont(g.Sheet(), off);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_nHeight, height);
        EXPECT_EQ(off, offset);
        delete font;
    }
}

// The spacing step of a squeezed or stretched row stays within 1 to 50 however large the free
// space is.
TEST(ParagraphSpacing, AdjustCharSpacingClampsItsStep)
{
    struct Case
    {
        int stretch, free, step;
    };
    const Case cases[] = {
        {1, 100000, 50}, // ((100000 + 400) / 4 + 1) x 0.7087 + 1: far above 50
        {1, -2000, 1},   // negative: below 1
        {1, -300, 19},   // (100 / 4 + 1) x 0.7087 + 1
        {0, 0, 45},      // 400 / 9 + 1: nothing follows the row
    };
    for (const Case& c : cases)
    {
        Fixture f(u"aaaa bbbb");
        LineColumn column(20000);
        column.Layout(f.para, f.Sheet());
        esParaRow* row = dynamic_cast<esParaRow*>(f.para.GetFirstRow());
        ASSERT_NE(row, nullptr);
        row->m_nFreeSpace = c.free;
        const int step = f.para.OnAdjustCharSpacing(f.Sheet(), row, c.stretch);
        EXPECT_EQ(step, c.step) << c.free;
        const esFont* font = f.sheet.sheet.GetFont(f.para.GetFontAt(0), 1.0f);
        EXPECT_EQ(font->m_nSpacing, c.stretch ? step : -step);
    }
}

// The cache is computed against the visible neighbours, so a hidden paragraph between two
// others leaves it valid.
TEST(ParagraphCache, AHiddenNeighbourLeavesTheCacheValid)
{
    TestSheet sheet;
    esLineBox box;
    esPara* a = new esPara();
    esPara* hidden = new esPara();
    esPara* b = new esPara();
    box.Append(a);
    box.Append(hidden);
    box.Append(b);
    hidden->ResetParaSIdx(3, nullptr);
    hidden->m_wState |= esPara::ES_PS_HIDDEN;
    b->reset_cache(&sheet.sheet);
    EXPECT_EQ(b->GetCache().w[PARA_CACHE::PREV_STYLE], a->GetStyleIdx());
    EXPECT_EQ(b->is_invalid_cache(), 0);
    a->ResetParaSIdx(2, nullptr);
    EXPECT_EQ(b->is_invalid_cache(), 1) << "the visible neighbour's style changed";
}

namespace
{
void RandomEditsMatch(int align)
{
    Fixture f(u"aaaa bbb cc \u4E2D\u6587\u3002 dd\teee ffff gg hhhhh");
    if (align >= 0) f.Style([&](esParaStyle& s) { s.SetHorzAlign(align); });
    LineColumn column(6000);
    column.Layout(f.para, f.Sheet());
    std::mt19937 rng(20261214);
    const std::u16string alphabet = u"abcde   \u4E2D\u6587\u3002\t";
    int quick = 0;
    for (int n = 0; n < 1000; n++)
    {
        const int length = f.para.length();
        const bool erase = length > 80 || (length > 20 && rng() % 2);
        const int pos = (int)(rng() % (unsigned)(erase ? length : length + 1));
        if (erase)
        {
            f.para.DeleteForRange(pos, pos + 1, 1);
        }
        else
        {
            const WCHAR c = alphabet[rng() % alphabet.size()];
            f.para.InsertString(&c, 1, 0, pos);
        }
        f.para.set_modify_flag();
        if (f.para.QuickRelayout(pos, 0, nullptr, f.Sheet()))
        {
            quick++;
            const Snapshot relaid = Take(f.para);
            column.Layout(f.para, f.Sheet());
            const Snapshot full = Take(f.para);
            ASSERT_TRUE(relaid == full) << "edit " << n << " at " << pos << "\nquick " << Describe(relaid) << "\nfull  "
                                        << Describe(full);
        }
        else
        {
            column.Layout(f.para, f.Sheet());
        }
    }
    // Most edits keep every row's metrics: the comparison must not be vacuous.
    EXPECT_GT(quick, 300);
}
} // namespace

// After every one of 1000 random one-character edits, the quick relayout (when it does not ask
// for a full one) leaves exactly the rows and records a full relayout makes.
TEST(QuickRelayout, MatchesAFullRelayoutAfterRandomEdits)
{
    // Without a style of its own, and justified, distributed, centred (every row, the first
    // among them, aligned as a full layout aligns it).
    for (int align : {-1, 1, 4, 2})
    {
        SCOPED_TRACE(testing::Message() << "alignment " << align);
        RandomEditsMatch(align);
    }
}

// The quick relayout refuses a paragraph whose first row is a drop cap edited before its end,
// and one with a row that forbids it (flag 0x400).
TEST(QuickRelayout, FallsBackForDropcapsAndForbiddingRows)
{
    Fixture drop(u"abc def ghi");
    drop.Dropcap(0x8 | 0x1);
    LineColumn column(6000);
    column.Layout(drop.para, drop.Sheet());
    ASSERT_TRUE(dynamic_cast<esParaRow*>(drop.para.GetFirstRow())->IsDropcapRow());
    drop.para.set_modify_flag();
    EXPECT_EQ(drop.para.QuickRelayout(0, 0, nullptr, drop.Sheet()), 0);

    Fixture flagged(u"abc def ghi");
    column.Layout(flagged.para, flagged.Sheet());
    flagged.para.GetFirstRow()->m_dwFlags |= 0x400;
    flagged.para.set_modify_flag();
    EXPECT_EQ(flagged.para.QuickRelayout(5, 0, nullptr, flagged.Sheet()), 0);

    Fixture plain(u"abc def ghi");
    column.Layout(plain.para, plain.Sheet());
    EXPECT_EQ(plain.para.QuickRelayout(5, 0, nullptr, plain.Sheet()), 1) << "nothing changed";
}

namespace
{
// A driver that only records the steps a paragraph asks of it.
struct StepRecorder : esLayouter
{
    int AppendRun(esConner*, int) override { return 1; }
    int ApplyBreakBefore(esPara*) override { return calls.push_back("break"), 0; }
    void SaveParaState(esPara*) override { calls.push_back("save"); }
    void BeginPara(esPara*) override { calls.push_back("begin"); }
    esPara* LayoutPara(esPara*) override { return calls.push_back("layout"), nullptr; }
    void SkipSpace(int space, int gap) override
    {
        calls.push_back("skip " + std::to_string(space) + " " + std::to_string(gap));
    }
    void LayoutHiddenPara(esPara*, PARA_CACHE*) override { calls.push_back("hidden"); }
    explicit StepRecorder(esStyleSheet* sheet) { m_pSheet = sheet; }
    std::vector<std::string> calls;
};

// Indents of 400 left, 160 right, 800 first line and 400 after, in a style of the fixture.
void IndentStyle(Fixture& f, bool hanging)
{
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 10;
    indent->m_nRight = 4;
    indent->m_nSpecial = 20;
    indent->m_nAfter = 10;
    const WORD ii = (WORD)f.sheet.sheet.m_indentSheet.GetIndex(indent);
    f.Style([&](esParaStyle& s) {
        s.m_wIndent = ii;
        s.SetHorzAlign(0);
        if (hanging) s.Set(2);
    });
}
} // namespace

// The driver's steps come in their order with the cache fresh, and the space after the
// paragraph is skipped; a hidden paragraph gets its own handling alone.
TEST(ParagraphRebuild, RunsTheDriversStepsInOrder)
{
    Fixture f(u"abc");
    IndentStyle(f, false);
    StepRecorder driver(f.Sheet());
    EXPECT_EQ(f.para.RebuildParaRows(&driver), nullptr);
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"break", "save", "begin", "layout", "skip 400 0"}));
    EXPECT_EQ(f.para.is_invalid_cache(), 0);

    driver.calls.clear();
    f.para.m_wState |= esPara::ES_PS_HIDDEN;
    f.para.RebuildParaRows(&driver);
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"hidden"}));
}

// Ruler metrics: the starts of a plain and a hanging style, and the difference bits against
// another paragraph.
TEST(ParagraphMetrics, RulerMetricsAndTheirDifferences)
{
    auto metrics = [](bool hanging, tag_UIMETRICS m) {
        Fixture f(u"abc");
        IndentStyle(f, hanging);
        f.para.GetMetrics(f.Sheet(), &m);
        return m;
    };
    tag_UIMETRICS plain = metrics(false, tag_UIMETRICS{});
    EXPECT_EQ(plain.nFirstStart, 1200);
    EXPECT_EQ(plain.nOtherStart, 400);
    EXPECT_EQ(plain.nRight, 160);
    EXPECT_EQ(plain.dwFlags, 15u);

    const tag_UIMETRICS hanging = metrics(true, tag_UIMETRICS{});
    EXPECT_EQ(hanging.nFirstStart, 400);
    EXPECT_EQ(hanging.nOtherStart, 1200);

    plain.bCompare = 1;
    plain.dwFlags = 0;
    EXPECT_EQ(metrics(true, plain).dwFlags, 0x100u | 0x200u) << "both starts differ; right indent and tabs agree";
}

// The usable width of a character's row: its column less both indents and twice the first-line
// indent, never below 800; nothing while the row has no column.
TEST(ParagraphMetrics, UsableWidthIsAtLeast800)
{
    Fixture f(u"abc def");
    IndentStyle(f, false);
    LineColumn flow(20000);
    flow.Layout(f.para, f.Sheet());
    EXPECT_EQ(f.para.GetUsebleWidth(0, f.Sheet()), 0) << "no column yet";
    const std::pair<int, int> cases[] = {{6000, 6000 - 400 - 160 - 1600}, {3000, 840}, {2000, 800}, {100, 800}};
    for (const auto& [width, usable] : cases)
    {
        const RECT rc{0, 0, width, 0};
        esColumn column(nullptr, &rc, 0);
        column.AppendRow(f.para.GetFirstRow(), 0);
        EXPECT_EQ(f.para.GetUsebleWidth(2, f.Sheet()), usable) << width;
        f.para.GetFirstRow()->m_pColumn = nullptr;
    }
}

// The last row of a paragraph followed by another keeps its paragraph-end mark through a quick
// relayout, as a full layout gives it (and with it, a justified last line stays unjustified).
TEST(QuickRelayout, KeepsTheParagraphEndMarkOfTheLastRow)
{
    TestSheet sheet;
    esLineBox box;
    esPara* para = new esPara();
    box.Append(para);
    box.Append(new esPara());
    const std::u16string text = u"aaaa bbbb cccc";
    para->InsertString(text.data(), (int)text.size(), 0, -1);
    LineColumn column(6000);
    column.Layout(*para, &sheet.sheet);
    ASSERT_TRUE(para->GetLastRow()->m_dwFlags & 0x1000);
    const WCHAR c = u'x';
    para->InsertString(&c, 1, 0, 12);
    para->set_modify_flag();
    ASSERT_EQ(para->QuickRelayout(12, 0, nullptr, &sheet.sheet), 1);
    EXPECT_TRUE(para->GetLastRow()->m_dwFlags & 0x1000);
    EXPECT_EQ(para->GetLastRow()->m_dwFlags & 0x6000, 0u);
}

// Exam gaps of the cache: a question head after another question gets the question gap, a run
// of choice paragraphs the choice gap above its first and below its last paragraph (units of
// 40 from the sheet's question style).
TEST(ParagraphCache, ExamGapsFollowTheNeighbours)
{
    TestSheet sheet;
    sheet.sheet.GetExamStyle()->m_dwLayout[0] = 4;       // question gap 160
    sheet.sheet.GetExamStyle()->m_dwLayout[1] = 3u << 24; // choice gap 120 (cached as 112)
    esQues q1, q2;
    esLineBox box;
    esPara* head1 = new esPara();
    esPara* head2 = new esPara();
    esPara* choice1 = new esPara();
    esPara* choice2 = new esPara();
    for (esPara* p : {head1, head2, choice1, choice2}) box.Append(p);
    ESCOMPOS head;
    head.set_examhead(1);
    ESCOMPOS choice;
    choice.set_genre(12);
    head1->SetCompos(head);
    head2->SetCompos(head);
    choice1->SetCompos(choice);
    choice2->SetCompos(choice);
    head1->BindQues(&q1);
    for (esPara* p : {head2, choice1, choice2}) p->BindQues(&q2);
    struct Case
    {
        esPara* para;
        int exam, top, bottom;
    };
    const Case cases[] = {{head1, 0, 0, 0}, {head2, 160, 0, 0}, {choice1, 0, 112, 0}, {choice2, 0, 0, 112}};
    for (const Case& c : cases)
    {
        c.para->reset_cache(&sheet.sheet);
        const PARA_CACHE& cache = c.para->GetCache();
        EXPECT_EQ(cache.GetLength(PARA_CACHE::EXAM_EXTRA), c.exam);
        EXPECT_EQ(cache.GetLength(PARA_CACHE::EXTRA_TOP), c.top);
        EXPECT_EQ(cache.GetLength(PARA_CACHE::EXTRA_BOTTOM), c.bottom);
    }
    for (esPara* p : {head1, head2, choice1, choice2}) p->BindQues(nullptr);
}

// A one-line sample: every character placed from 0 on the test font (a 500 wide, CJK 1000, a
// space 250), the default font's ascent and descent, and a fresh cache; an empty paragraph is
// 0 wide.
TEST(ParagraphMetrics, LayoutForSampleMeasuresOneLine)
{
    const struct
    {
        std::u16string text;
        int width;
    } cases[] = {{u"aaaa", 2000}, {u"a \u4E2D", 1750}, {u"", 0}};
    for (const auto& c : cases)
    {
        Fixture f(c.text);
        f.para.InvalidCache();
        const ESLINE_METRIC m = f.para.LayoutForSample(nullptr, f.Sheet());
        EXPECT_EQ(m.nWidth, c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(m.nAscent, 800);
        EXPECT_EQ(m.nDescent, 200);
        EXPECT_EQ(f.para.GetCache().GetFlags() & PARA_CACHE::INVALID, 0);
        ASSERT_NE(f.para.GetChrPositions(), nullptr);
    }
}

// A quick relayout that moves a row holding a bookmark asks for the whole page to be repainted,
// since the bookmark's flag is drawn outside the row; rows without one only add their areas.
TEST(QuickRelayout, ARowWithABookmarkAsksForAFullRedraw)
{
    for (bool withMark : {false, true})
    {
        TestSheet sheet;
        esLineBox box;
        esPara* para = new esPara();
        box.Append(para);
        const std::u16string text = u"aaaa bbbb";
        para->InsertString(text.data(), (int)text.size(), 0, -1);
        if (withMark) para->AddChrObj(new esTmplBookMark(1), 7, nullptr);
        LineColumn column(60000);
        column.Layout(*para, &sheet.sheet);
        ASSERT_EQ((para->GetFirstRow()->m_dwFlags & 0x400000) != 0, withMark);
        const WCHAR c = u'x';
        para->InsertString(&c, 1, 0, 2);
        para->set_modify_flag();
        esUpdateRect rect(0, 0);
        ASSERT_EQ(para->QuickRelayout(2, 0, &rect, &sheet.sheet), 1) << withMark;
        EXPECT_EQ(rect.IsFullRedraw(), withMark ? 1 : 0);
        esUpdateRect copy(rect);
        EXPECT_EQ(copy.IsFullRedraw(), rect.IsFullRedraw()) << "copies keep the mark";
        rect.SetEmpty();
        EXPECT_EQ(rect.IsFullRedraw(), 0);
    }
}


namespace
{
// The test font, but a tall one for the colour the row head's tags are given.
class TallTagMetrics : public TestFontMetrics
{
public:
    static const DWORD kTagColour = 0xFF0000FF;
    void GetAscDesc(const esFont* font, int& ascent, int& descent) override
    {
        const bool tag = font && font->m_crColor == kTagColour;
        ascent = tag ? 3000 : kAscent;
        descent = tag ? 1200 : kDescent;
    }
};
} // namespace

// The first line stands beside the row head: its bullet, measured in the bullet style's font,
// raises the first line's text ascent and descent; later lines keep their own. A head without
// frames never asks for the whole line.
TEST(RowHeadMetrics, TheFirstLineMakesRoomForTheBullet)
{
    TallTagMetrics metrics;
    esStyleSheet sheet(nullptr);
    sheet.SetMetrics(&metrics);
    sheet.CheckMakeFont0();
    auto* tall = new esFont();
    tall->CopyFrom(*sheet.GetFont(0, 1.0f));
    tall->m_crColor = TallTagMetrics::kTagColour;
    const int tagFont = sheet.GetIndex(tall);
    ASSERT_GT(tagFont, 0);
    esBultStyle bullet(0x25CF);
    bullet.m_wFont = (WORD)tagFont;

    esLineBox box;
    esPara* para = new esPara();
    box.Append(para);
    const std::u16string text = u"aaaa bbbb cccc dddd";
    para->InsertString(text.data(), (int)text.size(), 0, -1);
    auto* head = new esLineHead(para, &bullet, nullptr);
    para->SetLineHead(head);
    LineColumn column(4000);
    column.Layout(*para, &sheet);
    int a = 0, d = 0;
    head->GetAscDsc(a, d, para);
    EXPECT_EQ(a, 3000);
    EXPECT_EQ(d, 1200);
    auto* first = dynamic_cast<esParaRow*>(para->GetFirstRow());
    ASSERT_NE(first, nullptr);
    auto* second = dynamic_cast<esParaRow*>(first->m_pNextRow);
    ASSERT_NE(second, nullptr) << "the text takes more than one line";
    EXPECT_GE(first->m_nTextAscent, 3000);
    EXPECT_LT(second->m_nTextAscent, 3000) << "only the first line stands beside the head";
    EXPECT_EQ(head->GetFullFlags(), 0);
    para->reset_cache(&sheet);
    EXPECT_EQ(para->GetCache().w[PARA_CACHE::FLAGS] & PARA_CACHE::HEAD_FULL, 0);
    para->SetLineHead(nullptr);
}

// A hanging paragraph indents its first line like the others, unless it opens with a head of its
// own (a blank, answer or template box) or is dangled: then the first line starts at the left
// indent.
TEST(ParagraphMetrics, AFixedHeadKeepsTheHangingFirstLineAtTheLeftIndent)
{
    struct Case
    {
        bool blank;
        WORD flags;
        int firstStart;
    };
    // Left 400, first-line indent 800.
    const Case cases[] = {{false, 2, 1200}, {true, 2, 400}, {false, 2 | 1, 400}, {true, 0, 1200}};
    for (const Case& c : cases)
    {
        Fixture f(u"aaaa");
        if (c.blank) f.para.AddChrObj(new esBlankBox(), 0, nullptr);
        esIndentStyle* indent = new esIndentStyle();
        indent->m_nLeft = 10;
        indent->m_nSpecial = 20;
        const WORD ii = (WORD)f.sheet.sheet.m_indentSheet.GetIndex(indent);
        f.Style([&](esParaStyle& s) {
            s.m_wIndent = ii;
            s.Set(c.flags);
        });
        f.para.RecalcLayout(nullptr, f.Sheet(), 1, nullptr);
        EXPECT_EQ(f.para.IsFixedHead(), c.blank ? 1 : 0);
        f.para.reset_cache(f.Sheet());
        EXPECT_EQ(f.para.GetCache().GetLength(PARA_CACHE::FIRST_START), c.firstStart) << c.blank << " " << c.flags;
    }
}

// A formula typed into a paragraph is new and not laid out: the paragraph's measuring lays it
// out first, so that it takes its width in the line (and draws) rather than none.
TEST(ParaLayout, AFreshFormulaIsLaidOutBeforeItIsMeasured)
{
    Fixture f(u"a");
    auto* frac = new esTmplFrac();
    frac->CreateItem(0, f.Sheet());
    frac->box(0)->GetFirst()->InsertString(u"12", 2, 0, -1);
    frac->box(1)->GetFirst()->InsertString(u"3", 1, 0, -1);
    ASSERT_EQ(f.para.AddChrObj(frac, 1, nullptr), 1);
    f.para.AppendChar(u'b', (WORD)0);
    ASSERT_NE(frac->IsModified(), 0);
    f.para.RecalcLayout(nullptr, f.Sheet(), 1, nullptr);
    EXPECT_EQ(frac->IsModified(), 0);
    EXPECT_GT(frac->Width(), 0);
    const tag_ZABC* pos = f.para.GetChrPositions();
    ASSERT_NE(pos, nullptr);
    // Beside letters a formula takes the automatic space after it (0.18 of its font's height).
    EXPECT_EQ(pos[2].x - pos[1].x, frac->Width() + (int)(f.Sheet()->GetFontHeight(frac->GetFont(), 1.0f) * 0.18))
        << "the character after the formula starts after it and its automatic space";
}

// Laid out through the plain metrics, every character is as wide as the sheet measures it in
// its format, also after the format's height changes and for a second format of another
// height: the measured widths are kept per format's values, never per format index alone.
TEST(ParaLayout, PlainMetricsWidthsAreTheSheetsAdvancesAfterAFormatChanges)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esFont* other = sheet.GetFont(0, 1.0f)->Clone();
    other->m_nHeight *= 3;
    const WORD second = (WORD)sheet.GetIndex(other);
    ASSERT_NE(second, 0);
    const std::u16string text = u"Wide iii \u6392\u7248\uFF0C WWW";
    esPara para;
    para.InsertString(text.data(), (int)text.size(), 0, -1);
    para.InsertString(u"Wi\u6392", 3, second, 4);
    auto expectSheetWidths = [&](const char* when) {
        para.RecalcLayout(nullptr, &sheet, 1, nullptr);
        const tag_ZABC* pos = para.GetChrPositions();
        for (int i = 0; i < para.length(); i++)
        {
            const WCHAR c = para.GetAt(i);
            if (c < 32) continue;
            const int advance = std::clamp(sheet.GetCharAdvance(nullptr, para.GetFontAt(i), c), 0, 0xFFFFFF);
            // Punctuation marked for compression may be squeezed below its advance.
            if (para.GetRelation(i) & 0x0C00)
            {
                EXPECT_LE((int)(pos[i].w & 0xFFFFFF), advance) << when << " at " << i;
            }
            else
            {
                EXPECT_EQ((int)(pos[i].w & 0xFFFFFF), advance) << when << " at " << i;
            }
        }
    };
    expectSheetWidths("first");
    sheet.GetFont(0, 1.0f)->m_nHeight *= 2;
    expectSheetWidths("after the height doubled");
    sheet.GetFont(second, 1.0f)->m_dwFlags |= 1;
    expectSheetWidths("after the second format changed its style");
}

// A width scale widens each character's cell with its glyph: at 200 % every advance of the
// paragraph is twice that of the same format unscaled, so that widened letters do not overlap;
// the format's advances measured before the change are not reused.
TEST(ParaLayout, AWidthScaleWidensEveryAdvanceWithTheGlyph)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    const std::u16string text = u"WiW \u6392x";
    esPara para;
    para.InsertString(text.data(), (int)text.size(), 0, -1);
    auto advances = [&]() {
        para.RecalcLayout(nullptr, &sheet, 1, nullptr);
        const tag_ZABC* pos = para.GetChrPositions();
        std::vector<int> w;
        for (int i = 0; pos && i < para.length(); i++) w.push_back((int)(pos[i].w & 0xFFFFFF));
        return w;
    };
    const std::vector<int> plain = advances();
    ASSERT_EQ(plain.size(), text.size());
    for (const WORD scale : {(WORD)200, (WORD)50})
    {
        sheet.GetFont(0, 1.0f)->m_wWidth = scale;
        const std::vector<int> scaled = advances();
        ASSERT_EQ(scaled.size(), plain.size());
        for (size_t i = 0; i < plain.size(); i++)
        {
            EXPECT_GT(plain[i], 0) << i;
            EXPECT_NEAR(scaled[i], plain[i] * scale / 100, 2) << "scale " << scale << " at " << i;
        }
    }
    sheet.GetFont(0, 1.0f)->m_wWidth = 100;
    EXPECT_EQ(advances(), plain) << "100 % is no scaling";
}

// The relation pass answers the line-breaking rules as they do, for codes that fall in the same
// place of its quick test as a rule's mark (0x3001 and 0x0401 agree modulo 1024): only the
// mark itself forbids the break before it and may not end a line.
TEST(ParaLayout, BreakRulesHoldForTheirMarksOnlyAndNotForLookalikeCodes)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esKKChars* rules = sheet.m_kinsoku.GetActiveKinsoku();
    ASSERT_NE(rules, nullptr);
    rules->Customeize(u"\u3008", u"\u3001");
    const std::u16string text = u"\u6392\u3001\u6392\u0401\u6392\u3008\u6392\u4008";
    esPara para;
    para.InsertString(text.data(), (int)text.size(), 0, -1);
    para.ResetChrRelation(&sheet);
    for (int i = 0; i + 1 < para.length(); i++)
    {
        const WCHAR c = para.GetAt(i), n = para.GetAt(i + 1);
        const DWORD rel = para.GetRelation(i);
        const bool breaks = !rules->IsHead(c) && !rules->IsTail(n);
        EXPECT_EQ((rel & esText::REL_BREAK_AFTER) != 0, breaks) << i;
        EXPECT_EQ((rel & esText::REL_FORCED_BREAK) != 0, !rules->IsTail(n) && !rules->IsHead(c)) << i;
        // Punctuation other than a full stop is marked for compression.
        const int punct = esFontSheet::IsPunc(c);
        EXPECT_EQ((rel & 0x400) != 0, (punct & 0x10) && !(punct & 0x20)) << i;
    }
    EXPECT_FALSE(para.GetRelation(0) & esText::REL_BREAK_AFTER) << "a break before the tail mark";
    EXPECT_TRUE(para.GetRelation(2) & esText::REL_BREAK_AFTER) << "a break before its lookalike";
    EXPECT_FALSE(para.GetRelation(5) & esText::REL_BREAK_AFTER) << "a break behind the head mark";
    EXPECT_TRUE(para.GetRelation(6) & esText::REL_BREAK_AFTER) << "a break before the head's lookalike";
}

// Every relation word, for random texts of the codes the pass tells apart (letters, a hyphen,
// spaces, tabs, ideographs, full-width and general punctuation, surrogate pairs, a rule's head
// and tail marks), with the sheet's rules and with none: the class byte is the code's class (the
// rule's class for its marks) with its punctuation kind, no ordinary break falls in front of a
// tail mark or behind a head mark (but between two of the same), a surrogate pair is never cut, and the relation byte is the
// pair table's for two neighbours of one class other than a letter pair.
TEST(ParaLayout, RelationWordsFollowTheBreakingRulesForEveryCode)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esKKChars* rules = sheet.m_kinsoku.GetActiveKinsoku();
    ASSERT_NE(rules, nullptr);
    rules->Customeize(u"\u3008(", u"\u3001)!");
    std::u16string alphabet = u"aZ5-- \t\u00C0()!\u6392\u3001\u3008\uFF0C\u201D\u3002\u2018\uAC00";
    alphabet += (char16_t)0xD83D;
    alphabet += (char16_t)0xDE00;
    std::mt19937 random(147);
    for (int round = 0; round < 400; round++)
    {
        const bool withRules = round % 2 == 0;
        std::u16string text;
        const int n = 1 + (int)(random() % 40);
        for (int k = 0; k < n; k++) text += alphabet[random() % alphabet.size()];
        esPara para;
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        EXPECT_EQ(para.ResetChrRelation(withRules ? &sheet : nullptr) & 0x8000, 0x8000u);
        for (int i = 0; i < para.length(); i++)
        {
            const WCHAR c = para.GetAt(i);
            const WCHAR x = i + 1 < para.length() ? para.GetAt(i + 1) : 0;
            const DWORD rel = para.GetRelation(i);
            const WORD rule = withRules && c != 9 && c != 32 ? rules->Query(c) : 0;
            const WORD cls = c == 32 ? 0 : rule ? rule : esText::GetChrType_ForText(c);
            EXPECT_EQ(rel & 0xFF, 0x80u | (c == 9 ? 0u : (DWORD)esFontSheet::IsPunc(c)) | cls)
                << "round " << round << " at " << i;
            const bool tail = x && withRules && rules->IsTail(x);
            const bool head = withRules && rules->IsHead(c);
            // A mark repeated (two closing marks, two heads) may break between its repeats.
            if ((tail || head) && c != x)
            {
                EXPECT_FALSE(rel & esText::REL_BREAK_AFTER) << "round " << round << " at " << i;
            }
            if (c >= 0xD800 && c <= 0xDBFF && x >= 0xDC00 && x <= 0xDFFF)
            {
                EXPECT_FALSE(rel & (esText::REL_BREAK_AFTER | esText::REL_FORCED_BREAK)) << "round " << round;
            }
            const WORD next = x == 32 ? 0 : x && withRules && x != 9 && rules->Query(x) ? rules->Query(x) : esText::GetChrType_ForText(x);
            if (x && cls == next && cls != 4 && c != x && cls < 6 && !(cls == 0 && x == 32))
            {
                EXPECT_EQ((rel >> 8) & 0x03, (DWORD)esText::m_chtbl_text[cls][cls] & 0x03) << "round " << round << " at " << i;
            }
            if (!x)
            {
                EXPECT_EQ((rel >> 8) & 0xF3, 0u) << "the last character relates to nothing but its compression";
            }
        }
    }
}

// A relayout reuses the records of a paragraph whose length stayed: after the characters' widths
// change they are the records a paragraph of the same text laid out fresh gets, rows and tab
// sizes included, nothing left of the old layout.
TEST(ParaLayout, ReusedRecordsAreTheRecordsOfTheTextLaidOutFresh)
{
    const std::u16string text = u"ab\tcd  ef\u4E2D\u6587\u3002gh\tij klm nop\tq";
    Fixture edited(text);
    LineColumn column(6000);
    column.Layout(edited.para, edited.Sheet());
    const tag_ZABC* old = edited.para.GetChrPositions();
    edited.sheet.metrics.SetAdvance(u'a', 1900);
    edited.sheet.metrics.SetAdvance(u'\u6587', 300);
    column.Layout(edited.para, edited.Sheet());
    ASSERT_EQ(edited.para.GetChrPositions(), old) << "the records were made anew, not reused";
    esPara fresh;
    fresh.InsertString(text.data(), (int)text.size(), 0, -1);
    column.Layout(fresh, edited.Sheet());
    const Snapshot a = Take(edited.para);
    const Snapshot b = Take(fresh);
    EXPECT_TRUE(a == b) << Describe(a) << "\n" << Describe(b);
    EXPECT_EQ(a.records.size(), text.size() + 1);
}
