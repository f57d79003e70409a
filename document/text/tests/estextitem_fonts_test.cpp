// Formatting a formula item: its own font and every character of its boxes, narrowed by the kind
// of item, with undo.
#include <gtest/gtest.h>
#include <string>
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/edit/esspider.h"
#include "document/text/erange.h"
#include "document/testing/layout_testfont.h"
#include "document/text/estextitem.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace eqtest;

namespace
{
class KindItem : public esTextItem
{
public:
    explicit KindItem(WORD type) { m_wType = type; }
};

struct FontFixture
{
    // Boxes "ab" and "c", every character in font 0.
    void Build(esTextItem& item)
    {
        item.AddChild(2, 0);
        item.box(0)->GetFirst()->InsertString(u"ab", 2, 0, -1);
        item.box(1)->GetFirst()->InsertString(u"c", 1, 0, -1);
    }
    const esFont* FontOf(esTextItem& item, int box, int i) { return ts.sheet.GetStyleObj(item.box(box)->GetFirst()->GetFontAt(i)); }
    layouttest::TestSheet ts;
};
} // namespace

// Size (0x10) and colour (0x8) reach every character and the item itself; a blank box passes on
// only the size, and a mask left with no bits below 31 changes no character.
TEST(TextItemFonts, ModifyFontsNarrowsTheMaskByKind)
{
    const struct
    {
        WORD type;
        bool colour;
    } cases[] = {{17, true}, {30, true}, {16, false}};
    for (const auto& c : cases)
    {
        FontFixture f;
        const DWORD before = f.ts.sheet.GetStyleObj(0)->m_crColor;
        KindItem item(c.type);
        f.Build(item);
        esFont format;
        format.m_nHeight = 2000;
        format.m_crColor = 0x00FF0000;
        item.ModifyFonts(&format, 0x18, 0, &f.ts.sheet, nullptr);
        for (int box = 0; box < 2; box++)
            for (int i = 0; i < item.box(box)->GetFirst()->length(); i++)
            {
                const esFont* got = f.FontOf(item, box, i);
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(got->m_nHeight, 2000) << c.type;
                EXPECT_EQ(got->m_crColor, c.colour ? 0x00FF0000u : before) << c.type;
            }
        EXPECT_EQ(f.ts.sheet.GetStyleObj(item.GetFont())->m_nHeight, 2000);
    }
    FontFixture f;
    KindItem blank(16);
    f.Build(blank);
    esFont format;
    format.m_crColor = 0x00FF0000;
    blank.ModifyFonts(&format, 0x8, 0, &f.ts.sheet, nullptr);
    EXPECT_EQ(blank.box(0)->GetFirst()->GetFontAt(0), 0);
}

// Nested items change too, and one undo set puts every font back; redo formats again.
TEST(TextItemFonts, ModifyFontsUndoesAndRedoes)
{
    FontFixture f;
    KindItem item(17);
    f.Build(item);
    auto* inner = new KindItem(17);
    inner->AddChild(1, 0);
    inner->box(0)->GetFirst()->InsertString(u"z", 1, 0, -1);
    item.box(1)->GetFirst()->AppendChrObj(inner);
    esFont format;
    format.m_nHeight = 3000;
    linetest::OpenHistory history;
    item.ModifyFonts(&format, 0x10, 0, &f.ts.sheet, esObject::GetUndo());
    const WORD changed = item.box(0)->GetFirst()->GetFontAt(0);
    EXPECT_NE(changed, 0);
    EXPECT_EQ(f.ts.sheet.GetStyleObj(inner->box(0)->GetFirst()->GetFontAt(0))->m_nHeight, 3000);
    history.UndoLast();
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(1), 0);
    EXPECT_EQ(item.box(1)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(inner->box(0)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(item.GetFont(), 0);
    history.RedoLast();
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(1), changed);
    EXPECT_EQ(f.ts.sheet.GetStyleObj(inner->box(0)->GetFirst()->GetFontAt(0))->m_nHeight, 3000);
}

namespace
{
// Records the lines it is asked to search and stops at a line holding the wanted character.
class RecordingSpider : public esSpider
{
public:
    int EnumSearch(const eRange& range, const std::function<int()>& found) override
    {
        esTextLine* line = range.pos1().Owner();
        seen += line->length() ? (char16_t)line->GetAt(0) : u'_';
        if (line->length() && line->GetAt(0) == wanted) return found();
        return 0;
    }
    std::u16string seen;
    char16_t wanted = 0;
};
} // namespace

// A search continues through the boxes after the one it comes from, or before it backwards, and
// stops when the spider says so.
TEST(TextItemFonts, SearchWalksTheBoxesInTheSpidersDirection)
{
    FontFixture f;
    KindItem item(17);
    item.AddChild(3, 0);
    const char16_t* texts[] = {u"a", u"b", u"c"};
    for (int i = 0; i < 3; i++) item.box(i)->GetFirst()->InsertString(texts[i], 1, 0, -1);
    item.box(1)->AddLines(1);
    item.box(1)->GetLast()->InsertString(u"d", 1, 0, -1);
    const struct
    {
        int forward;
        int from;
        std::u16string seen;
    } cases[] = {{1, -1, u"abdc"}, {1, 0, u"bdc"}, {1, 2, u""}, {0, -1, u"cdba"}, {0, 2, u"dba"}, {0, 0, u""}};
    for (const auto& c : cases)
    {
        RecordingSpider spider;
        spider.m_bForward = c.forward;
        EXPECT_EQ(item.EnumSearch(&spider, [] { return 1; }, c.from >= 0 ? item.box(c.from) : nullptr, nullptr), 0);
        EXPECT_EQ(spider.seen, c.seen) << c.forward << " " << c.from;
    }
    RecordingSpider stopping;
    stopping.wanted = u'd';
    int calls = 0;
    EXPECT_EQ(item.EnumSearch(&stopping, [&] { return ++calls; }, nullptr, nullptr), 1);
    EXPECT_EQ(stopping.seen, u"abd");
    EXPECT_EQ(calls, 1);
}

// Leaving a slot: right from the last slot puts the caret after the item, left from a slot
// passes to the slot before, and without a sheet to edit in the caret stays beside the item.
TEST(TextItemFonts, CaretLeavesSlotsBesideTheItem)
{
    esEQLine line;
    line.InsertString(u"ab", 2, 0, -1);
    auto* item = new KindItem(17);
    item->AddChild(2, 0);
    item->box(0)->GetFirst()->InsertString(u"x", 1, 0, -1);
    line.AppendChrObj(item);
    ASSERT_EQ(item->Pos(), 2);
    esCaret caret;
    item->box(1)->CaretMove(39, 4, &caret);
    EXPECT_EQ(caret.Owner(), &line);
    EXPECT_EQ(caret.Pos(), 3);
    item->box(1)->CaretMove(37, 4, &caret);
    EXPECT_EQ(caret.Owner(), &line);
    EXPECT_EQ(caret.Pos(), 2);
    esCaret other;
    item->box(0)->CaretMove(39, 1, &other);
    EXPECT_EQ(other.Owner(), &line);
    EXPECT_EQ(other.Pos(), 3);
}
