#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "document/layout/esconner.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "testsupport/testsupport.h"

using namespace layouttest;

namespace
{
typedef std::vector<std::pair<int, int>> Spans;

// A paragraph of the test font's format 0 in a test sheet.
struct Fixture
{
    explicit Fixture(const std::u16string& text) { Set(text); }
    void Set(const std::u16string& text)
    {
        para.ClearAllContent(1);
        para.InsertString(text.data(), (int)text.size(), 0, -1);
    }
    // A paragraph style made by change, entered in the sheet and taken by the paragraph.
    template <class Change> void Style(Change change)
    {
        if (sheet.sheet.m_paraSheet.GetCount() == 0) sheet.sheet.m_paraSheet.GetIndex(new esParaStyle());
        esParaStyle* style = new esParaStyle();
        change(*style);
        para.ResetParaSIdx((WORD)sheet.sheet.m_paraSheet.GetIndex(style), nullptr);
    }
    Spans Layout(int width)
    {
        LineColumn column(width);
        column.Layout(para, &sheet.sheet);
        return RowSpans(para);
    }
    esParaRow* Row(int i) const
    {
        esBaseParaRow* row = para.GetFirstRow();
        while (row && i-- > 0) row = row->m_pNextRow;
        return dynamic_cast<esParaRow*>(row);
    }

    TestSheet sheet;
    esPara para;
};

// Opens the composer's tab sizing to the tests.
struct TabProbe : esConner
{
    using esConner::esConner;
    using esConner::get_tab_size;
};

// A table anchor holding a table that the test owns.
struct HeldAnchor : esTableAnchor
{
    explicit HeldAnchor(esDataTable* table) { m_pTable = table; }
};
} // namespace

// Break positions with the test font (letters 500, space 250, ideographs 1000): Latin lines
// break after the space that ends a word, ideographs after any character, except in front of a
// mark that may not begin a line.
TEST(LineComposer, BreaksLatinAndCjkParagraphsAtTheirBreakOpportunities)
{
    struct Case
    {
        const char16_t* text;
        int width;
        Spans rows;
    };
    const Case cases[] = {
        // "aaaa " is 2250 wide: two words fit 5000, the third does not.
        {u"aaaa bbbb cccc dddd", 5000, {{0, 10}, {10, 19}}},
        // A line may break between a word and its space: two words (4250) fit 4499 and the
        // space after them hangs at the line's end; 4249 takes one word a line.
        {u"aaaa bbbb cccc dddd", 4499, {{0, 10}, {10, 19}}},
        {u"aaaa bbbb cccc dddd", 4249, {{0, 5}, {5, 10}, {10, 15}, {15, 19}}},
        {u"\u4E2D\u6587\u5B57\u4E2D\u6587\u5B57\u4E2D\u6587\u5B57\u4E2D", 3500, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}},
        // The full stop stays with the ideograph before it.
        {u"\u4E2D\u6587\u5B57\u3002\u4E2D", 3200, {{0, 2}, {2, 5}}},
        // A line break ends the line whatever room is left.
        {u"aa\nbb", 10000, {{0, 3}, {3, 5}}},
    };
    for (const Case& c : cases)
    {
        Fixture f(c.text);
        EXPECT_EQ(f.Layout(c.width), c.rows) << testsupport::U8(c.text) << " in " << c.width;
    }
}

// A word wider than the column is cut at the last forced-break position that still fits, and a
// single character wider than a full line is taken as it is.
TEST(LineComposer, OverWideWordsAreCutAndASingleOverWideCharacterIsAccepted)
{
    Fixture word(u"abcdefghij");
    EXPECT_EQ(word.Layout(2200), (Spans{{0, 4}, {4, 8}, {8, 10}}));
    EXPECT_TRUE(word.Row(0)->m_dwFlags & esConner::F_FORCED);

    Fixture wide(u"W");
    wide.sheet.metrics.SetAdvance(u'W', 9000);
    EXPECT_EQ(wide.Layout(2000), (Spans{{0, 1}}));
    EXPECT_FALSE(wide.Row(0)->m_dwFlags & esConner::F_FORCED);

    // Two characters can be split: the wide one goes to a line of its own.
    Fixture pair(u"aW");
    pair.sheet.metrics.SetAdvance(u'W', 9000);
    EXPECT_EQ(pair.Layout(2000), (Spans{{0, 1}, {1, 2}}));
}

// A plain space that begins the run that no longer fits stays at the end of the line; the
// spaces of a space run go on to the next line.
TEST(LineComposer, APlainSpaceStaysOnTheLineAndASpaceRunMovesOn)
{
    Fixture plain(u"\u4E2D\u4E2D\u4E2D aaaa");
    EXPECT_EQ(plain.Layout(3100), (Spans{{0, 4}, {4, 8}}));
    // The spaces of a run are half the font's width each.
    Fixture run(u"\u4E2D\u4E2D\u4E2D  aaaa");
    const int half = run.sheet.sheet.GetFont(0, 1.0f)->GetHalfWidth();
    EXPECT_EQ(run.Layout(std::max(3000, 2000 + 2 * half)), (Spans{{0, 3}, {3, 9}}));
}

// The default step: a step of 0 or less is 3000; the size reaches the next multiple of the step
// (s - (|d| mod s)), and is a whole step when that passes the limit.
TEST(LineComposer, DefaultTabsReachTheNextStep)
{
    Fixture f(u"a\tb");
    f.para.RecalcLayout(nullptr, &f.sheet.sheet, 1, nullptr);
    TabProbe conner(&f.para, nullptr, &f.sheet.sheet, nullptr);
    struct Case
    {
        int step, distance, limit, size;
    };
    const Case cases[] = {
        {3000, 500, 100000, 2500}, {0, 500, 100000, 2500},    {-7, 500, 100000, 2500}, {3000, 3000, 100000, 3000},
        {3000, -500, 100000, 2500}, {1000, 2300, 100000, 700}, {3000, 99000, 100000, 3000},
    };
    for (const Case& c : cases)
    {
        conner.SetDefTabStep(c.step);
        EXPECT_EQ(conner.get_tab_size(1, 2, c.distance, c.limit), c.size)
            << "step " << c.step << " distance " << c.distance;
    }
}

// Tab stops are tried in order: a right stop whose text is wider than the room to it, and a
// decimal stop without a point before the next tab, are skipped for the next stop.
TEST(LineComposer, RightAndDecimalStopsThatCannotHoldTheirTextAreSkipped)
{
    struct Case
    {
        const char16_t* text;
        DWORD first;
        int size;
    };
    const DWORD kRight = 2u << 28, kDecimal = 4u << 28;
    const Case cases[] = {
        // Ten letters (5000) do not fit before a right stop at 4000: the left stop at 6000 wins.
        {u"\tbbbbbbbbbb", kRight | 4000, 6000},
        // Four letters (2000) do: the tab reaches 4000 - 2000.
        {u"\tbbbb", kRight | 4000, 2000},
        {u"\t12,5", kDecimal | 3000, 6000},
        // The point lies 500 after the tab.
        {u"\t1.5", kDecimal | 3000, 2500},
    };
    for (const Case& c : cases)
    {
        Fixture f(c.text);
        const DWORD stops[] = {c.first, 6000};
        const WORD tab = (WORD)f.sheet.sheet.m_tabSheet.GetIndex(new esTabStyle(stops, 2));
        f.Style([&](esParaStyle& s) { s.m_wTab = tab; });
        f.para.RecalcLayout(nullptr, &f.sheet.sheet, 1, nullptr);
        TabProbe conner(&f.para, nullptr, &f.sheet.sheet, nullptr);
        EXPECT_EQ(conner.get_tab_size(0, f.para.length() - 1, 0, 100000), c.size) << testsupport::U8(c.text);
        EXPECT_EQ((f.para.GetChrPositions()[0].w >> 27) & 3, 1u) << "a tab to a stop";
    }
}

// End punctuation at a line's end counts half (or, with the style's option, not at all); with
// the sheet's half-stop option only full stops are halved.
TEST(LineComposer, EndPunctuationNarrowsTheLine)
{
    struct Case
    {
        const char16_t* text;
        WORD sheetOptions;
        bool noEndPunct;
        int width;
    };
    const Case cases[] = {
        // -1: the comma counts whole, as wide as its squeezed record (its ink decides how wide).
        {u"\u4E2D\u4E2D\u3002", 122, false, 2500}, {u"\u4E2D\u4E2D\uFF0C", 122, false, -1},
        {u"\u4E2D\u4E2D\uFF0C", 0, false, 2500},   {u"\u4E2D\u4E2D\u3002", 122, true, 2000},
        {u"\u4E2D\u4E2D\u4E2D", 122, false, 3000},
    };
    for (const Case& c : cases)
    {
        Fixture f(c.text);
        f.sheet.sheet.m_wLayoutOptions = c.sheetOptions;
        if (c.noEndPunct) f.Style([](esParaStyle& s) { s.Set(8); });
        f.para.RecalcLayout(nullptr, &f.sheet.sheet, 1, nullptr);
        esConner conner(&f.para, nullptr, &f.sheet.sheet, nullptr);
        const int width = c.width >= 0 ? c.width : 2000 + f.para.GetChrPositions()[2].Width();
        if (c.width < 0)
        {
            EXPECT_LE(f.para.GetChrPositions()[2].Width(), 1000) << "a squeeze never widens";
        }
        EXPECT_EQ(conner.CalcLineWidth(0, 2), width) << testsupport::U8(c.text) << " options " << c.sheetOptions;
    }
}

// An inline table anchored at the paragraph's last character after other text starts a line of
// its own; the line before it is cut short.
TEST(LineComposer, AnInlineTableAtTheEndGetsALineOfItsOwn)
{
    Fixture f(u"ab");
    esDataTable table;
    f.para.AppendChrObj(new HeldAnchor(&table));
    ASSERT_EQ(f.para.GetAt(2), ES_CHR_TABLE_ANCHOR);
    EXPECT_EQ(f.Layout(10000), (Spans{{0, 2}, {2, 3}}));
    EXPECT_TRUE(f.Row(0)->m_dwFlags & esConner::F_LINE_ENDS);
    EXPECT_TRUE(f.Row(1)->m_dwFlags & esConner::F_ANCHORED);

    // Alone in its paragraph it needs no line before it.
    Fixture alone(u"");
    esDataTable other;
    alone.para.AppendChrObj(new HeldAnchor(&other));
    EXPECT_EQ(alone.Layout(10000), (Spans{{0, 1}}));
}

// Widths never fall below 100: an empty paragraph still makes one row 100 wide.
TEST(LineComposer, WidthsAreAtLeast100)
{
    Fixture f(u"");
    EXPECT_EQ(f.Layout(5000), (Spans{{0, 0}}));
    EXPECT_EQ(f.Row(0)->width(), 100);
    esConner conner(&f.para, nullptr, &f.sheet.sheet, nullptr);
    EXPECT_EQ(conner.GetWidth(), 100);
    EXPECT_EQ(conner.CalcWidth(0, 5000), 100);
}

// The row takes the line's metrics: with the test font, ascent 800 and descent 200 become the
// best metric of the default spacing (1024 and 448 after the half leading of 250).
TEST(LineComposer, RowsTakeTheParagraphsBestMetric)
{
    Fixture f(u"aaaa");
    f.Layout(5000);
    esParaRow* row = f.Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_nTextAscent, 1024);
    EXPECT_EQ(row->m_nTextDescent, 448);
    EXPECT_EQ(row->m_nAscent, 800 + 250);
    EXPECT_EQ(row->m_nDescent, 200 + 250);
    EXPECT_TRUE(row->m_dwFlags & 0x1000) << "the last row ends the paragraph";
}

// Tabs are expanded once the paragraph ends: the characters after a default tab move by its
// size.
TEST(LineComposer, DefaultTabsAreExpandedWhenTheParagraphEnds)
{
    Fixture f(u"a\tb");
    f.Style([](esParaStyle& s) { s.SetHorzAlign(0); });
    f.Layout(20000);
    const tag_ZABC* pos = f.para.GetChrPositions();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos[1].x, 500);
    EXPECT_EQ(pos[2].x, 3000) << "the tab reaches the first step";
    EXPECT_EQ(pos[3].x, 3500);
}

// The plain metrics measure the sheet's real fonts through the GDI stand-in: A + B + C is the
// advance GDI gives the same text, and a paragraph breaks where those advances say.
TEST(RealFontMetrics, AdvancesAgreeWithGdiAndDriveTheBreaks)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    const int w = sheet.GetCharAdvance(nullptr, 0, u'W');
    const int i = sheet.GetCharAdvance(nullptr, 0, u'i');
    EXPECT_GT(w, i);
    EXPECT_GT(i, 0);
    int a = 0, d = 0;
    sheet.GetAscDesc(0, a, d);
    EXPECT_GT(a, 0);
    EXPECT_GT(d, 0);

    LOGFONTW lf;
    sheet.GetFont(0, 1.0f)->GetLogFontEx(&lf, sheet.GetFont(0, 1.0f)->GetFontID(u'W'));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    SetMapMode(dc, MM_TEXT);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, u"W", 1, &extent);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    EXPECT_NEAR(extent.cx, w, 1);

    esPara para;
    para.InsertString(u"WWWW WWWW", 9, 0, -1);
    LineColumn column(w * 6);
    column.Layout(para, &sheet);
    EXPECT_EQ(RowSpans(para), (Spans{{0, 5}, {5, 9}}));
}

// The marks every reader of the composer takes alike: a bookmark or a note flags its row, an
// anchor queues its object after the line. The table reads each mark inside a word on a wide line
// (the plain reader) and inside an over-wide word (the forced reader, after the plain reader
// met the mark in the whole word): the rows and their mark flags.
TEST(LineComposer, EveryReaderTakesTheMarksAlike)
{
    const DWORD marks = esConner::F_BOOKMARK | esConner::F_NOTE | esConner::F_ANCHORED | esConner::F_LINE_ENDS;
    typedef std::vector<std::pair<std::pair<int, int>, DWORD>> Rows;
    esDataTable table;
    const struct
    {
        const char* name;
        std::function<esChrObj*()> make;
        int width;
        Rows rows;
    } cases[] = {
        {"bookmark", [] { return new esTmplBookMark(0); }, 10000, {{{0, 5}, esConner::F_BOOKMARK}}},
        {"note", [] { return new esTmplNote(); }, 10000, {{{0, 5}, esConner::F_NOTE}}},
        {"anchor", [&] { return new HeldAnchor(&table); }, 10000, {{{0, 5}, esConner::F_ANCHORED}}},
        {"bookmark forced", [] { return new esTmplBookMark(0); }, 1200,
         {{{0, 2}, esConner::F_BOOKMARK}, {{2, 5}, esConner::F_BOOKMARK}}},
        {"note forced", [] { return new esTmplNote(); }, 1200, {{{0, 2}, esConner::F_NOTE}, {{2, 5}, esConner::F_NOTE}}},
        {"anchor forced", [&] { return new HeldAnchor(&table); }, 1200,
         {{{0, 2}, esConner::F_ANCHORED}, {{2, 5}, esConner::F_ANCHORED}}},
    };
    for (const auto& c : cases)
    {
        Fixture f(u"abcd");
        f.para.AddChrObj(c.make(), 2, nullptr);
        f.Layout(c.width);
        Rows rows;
        for (int i = 0; f.Row(i); i++) rows.push_back({{f.Row(i)->m_nFirst, f.Row(i)->m_nEnd}, f.Row(i)->m_dwFlags & marks});
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

namespace
{
// Records every width the composer gives for a run, and whether the line's stop tabs are then
// marked for resizing; a whole column forgets the line's running tab state before each one, so
// every width comes from sizing the line's tabs afresh.
struct TabWidthColumn : LineColumn
{
    TabWidthColumn(int width, bool whole) : LineColumn(width), whole(whole) {}
    int AppendRun(esConner* conner, int mode) override
    {
        if (whole) conner->RecalcTabSize(0, -1, 0, 0);
        widths.push_back(conner->CalcWidth(m_nLineLeft, m_nLineLeft + m_nLineWidth));
        stale.push_back(conner->GetLiner() && (conner->GetLiner()->m_dwFlags & esConner::F_TABS_STALE));
        return LineColumn::AppendRun(conner, mode);
    }
    bool whole;
    std::vector<int> widths;
    std::vector<bool> stale;
};

struct TabLayout
{
    std::vector<int> widths;
    std::vector<bool> stale;
    Spans spans;
    std::vector<DWORD> rowFlags;
    std::vector<std::vector<int>> records;
};
} // namespace

// The running tab state kept while runs are appended gives, run by run, the widths of sizing
// every tab of the line again, so the lines break alike and their characters and tabs end where
// they did: default steps, every kind of stop, tabs at a line's start, tabs in a row and runs
// that pass the line's end.
TEST(LineComposer, RunningTabSizesMatchAWholeRecomputation)
{
    const DWORD kCenter = 1u << 28, kRight = 2u << 28, kDecimal = 4u << 28, kRelation = 5u << 28;
    struct Case
    {
        const char16_t* text;
        std::vector<DWORD> stops;
        int width;
    };
    const char16_t* tabby = u"ab\tcd ef\tg hij\t\tk lm\tnop qr\tst uv\twx\ty z\tabcdefghij klm\t\t\tn op\tq "
                            u"\trs tu\tvw xyz a\tb";
    const Case cases[] = {
        {tabby, {}, 9000},
        {tabby, {}, 6000},
        {tabby, {}, 20000},
        {u"\t\ta b\tc\t\t\td e f g h\t\tij", {}, 4000},
        {tabby, {kRight | 4000, kCenter | 8000, kDecimal | 12000, 15000}, 16000},
        {tabby, {kRight | 4000, kCenter | 8000, kDecimal | 12000, 15000}, 9000},
        {u"a\t1.5 b\t12.25\tc = d\t\tx \u2264 y\tq.r s\t3.75 t u\tv", {kDecimal | 3000, kRelation | 6000, kRight | 9000, 11000},
         12000},
        {u"a\t1.5 b\t12.25\tc = d\t\tx \u2264 y\tq.r s\t3.75 t u\tv", {kDecimal | 3000, kRelation | 6000, kRight | 9000, 11000},
         5000},
        {u"\tbbbbbbbbbb\tbb bb\tbbbb bbbb\tb", {kRight | 4000, kCenter | 7000, 10000}, 8000},
    };
    for (const Case& c : cases)
    {
        auto layout = [&](bool whole) {
            Fixture f(c.text);
            if (!c.stops.empty())
            {
                const WORD tab = (WORD)f.sheet.sheet.m_tabSheet.GetIndex(new esTabStyle(c.stops.data(), (int)c.stops.size()));
                f.Style([&](esParaStyle& s) {
                    s.m_wTab = tab;
                    s.SetHorzAlign(0);
                });
            }
            else
                f.Style([](esParaStyle& s) { s.SetHorzAlign(0); });
            TabWidthColumn column(c.width, whole);
            column.Layout(f.para, &f.sheet.sheet);
            TabLayout out;
            out.widths = column.widths;
            out.stale = column.stale;
            out.spans = RowSpans(f.para);
            for (esBaseParaRow* row = f.para.GetFirstRow(); row; row = row->m_pNextRow)
                out.rowFlags.push_back(row->m_dwFlags);
            const tag_ZABC* pos = f.para.GetChrPositions();
            for (int i = 0; pos && i <= f.para.length(); i++)
                out.records.push_back({pos[i].x, pos[i].y, (int)pos[i].w});
            return out;
        };
        const TabLayout fast = layout(false);
        const TabLayout whole = layout(true);
        const std::string name = testsupport::U8(c.text) + " width " + std::to_string(c.width);
        EXPECT_GT(fast.spans.size(), c.width < 20000 ? 1u : 0u) << name;
        EXPECT_EQ(fast.widths, whole.widths) << name;
        EXPECT_EQ(fast.stale, whole.stale) << name;
        EXPECT_EQ(fast.spans, whole.spans) << name;
        EXPECT_EQ(fast.rowFlags, whole.rowFlags) << name;
        EXPECT_EQ(fast.records, whole.records) << name;
    }
}
