// Dictionary entries inserted by the view's agent: a word entry replaces the typed characters as
// one undo step, and entries whose fields point outside their bytes, or whose program data is
// too short, insert nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/tests/globalblock.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// One paragraph in the body of a writing page, in a document view, the caret at its end.
struct CompleteView : viewtest::ParagraphView
{
    explicit CompleteView(const std::u16string& text) : ParagraphView(text, (int)text.size()) {}
    std::u16string Text() const
    {
        const zwstr s = body->First()->GetSelString(0, body->First()->length());
        return s.Str() ? std::u16string(s.Str(), (size_t)s.GetLength()) : std::u16string();
    }
};

// An entry record: kind, 2L + 5, stamp, key and terminator, then for kinds 1-3 the block.
std::vector<BYTE> Entry(BYTE kind, const std::u16string& key, const std::vector<BYTE>& block = {})
{
    std::vector<BYTE> out{kind, (BYTE)(2 * key.size() + 5), 0};
    for (char16_t c : key)
        out.push_back((BYTE)c), out.push_back((BYTE)(c >> 8));
    out.push_back(0), out.push_back(0);
    if (kind)
    {
        const WORD d = (WORD)(block.size() + 2);
        out.push_back((BYTE)d), out.push_back((BYTE)(d >> 8));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}
} // namespace

// The word's record in place of the three characters typed before the caret, one undo step that
// brings them back.
TEST(ViewComplete, AWordEntryReplacesTheTypedKeyAsOneStep)
{
    CompleteView v(u"say alp");
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    const std::vector<BYTE> entry = Entry(0, u"alpha");
    const int before = v.Steps();
    EXPECT_EQ(agent->InsertDictEntry(entry.data(), entry.size(), 3), 1);
    EXPECT_EQ(v.Text(), u"say alpha");
    EXPECT_EQ(v.Steps(), before + 1);
    EXPECT_EQ(agent->OnPopupChoice(entry.data(), entry.size(), -1), 1) << "at the caret, nothing replaced";
    EXPECT_EQ(v.Text(), u"say alphaalpha");
}

// Entries are outside data: each field is checked against the entry's own size before use, and
// a refused entry changes nothing and records no step.
TEST(ViewComplete, DamagedOrShortEntriesInsertNothing)
{
    CompleteView v(u"abc");
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    std::vector<BYTE> noTerminator = Entry(0, u"abc");
    noTerminator[noTerminator.size() - 2] = 'x';
    std::vector<BYTE> headerPastEnd = Entry(0, u"abc");
    headerPastEnd[1] = 40;
    std::vector<BYTE> blockPastEnd = Entry(2, u"fr", {0x00, 0x04});
    blockPastEnd[blockPastEnd.size() - 4] = 0x40;
    // Kind 3: m = 0, the option word, then 4 bytes of data (under the 5 it needs).
    const std::vector<BYTE> shortData = Entry(3, u"blk", {0, 0, 0, 1, 2, 3, 4});
    // Program data that does not parse: a canvas kind with a version nothing reads.
    const std::vector<BYTE> badData = Entry(3, u"blk", {0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    const std::vector<BYTE> badKind = Entry(7, u"zz", {1, 2});
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
        size_t size;
    } cases[] = {
        {"no bytes", {}, 0},
        {"cut inside the header", Entry(0, u"abc"), 5},
        {"key without terminator", noTerminator, noTerminator.size()},
        {"header length past the end", headerPastEnd, headerPastEnd.size()},
        {"block length past the end", blockPastEnd, blockPastEnd.size()},
        {"block length missing", Entry(2, u"fr", {0x00, 0x04}), 2 * 2 + 5 + 1},
        {"program data under 5 bytes", shortData, shortData.size()},
        {"program data that does not read", badData, badData.size()},
        {"unknown kind", badKind, badKind.size()},
    };
    const int before = v.Steps();
    for (const auto& c : cases)
    {
        std::vector<BYTE> exact(c.bytes.begin(),
                                c.bytes.begin() + (std::ptrdiff_t)std::min(c.size, c.bytes.size()));
        exact.shrink_to_fit();
        EXPECT_EQ(agent->InsertDictEntry(exact.empty() ? nullptr : exact.data(), exact.size(), 0), 0)
            << c.what;
        EXPECT_EQ(v.Text(), u"abc") << c.what;
    }
    EXPECT_EQ(v.Steps(), before) << "no refused entry recorded a step";
}

// A formula code that names no template inserts nothing.
TEST(ViewComplete, AFormulaEntryWithoutATemplateInsertsNothing)
{
    CompleteView v(u"xy");
    ASSERT_NE(v.view, nullptr);
    const std::vector<BYTE> none = Entry(2, u"no", {0x16, 0x07});
    const int before = v.Steps();
    v.view->GetAgent()->InsertDictEntry(none.data(), none.size(), 0);
    EXPECT_EQ(v.Text(), u"xy");
    EXPECT_EQ(v.Steps(), before);
}

// A text block entry holds program data in the clip form of a text selection: the block's text
// goes in at the caret as one step, and undone the paragraph is as it was.
TEST(ViewComplete, ATextBlockEntryInsertsItsTextAsOneStep)
{
    CompleteView v(u"hello world ");
    ASSERT_NE(v.view, nullptr);
    esTextUI* ui = v.doc->GetTextUI();
    ui->GetSelector()->Select(v.body->First(), 0, 5);
    ui->UpdateSelInfo(1, 1);
    HGLOBAL clip = static_cast<HGLOBAL>(ui->GetSelData());
    ASSERT_NE(clip, nullptr);
    std::vector<BYTE> data((size_t)::GlobalSize(clip));
    std::memcpy(data.data(), ::GlobalLock(clip), data.size());
    ::GlobalUnlock(clip);
    ::GlobalFree(clip);
    ASSERT_EQ(data[0], 5) << "a text clip";
    // m = 6: the description "hi" in UTF-16 with its terminator; the option word; the data.
    std::vector<BYTE> block{6, 'h', 0, 'i', 0, 0, 0, 0, 0};
    block.insert(block.end(), data.begin(), data.end());
    const std::vector<BYTE> entry = Entry(3, u"hw", block);
    ui->CancelSel(ePos(v.body->First(), 12, ES_TRIM_NORMAL));
    const int before = v.Steps();
    EXPECT_EQ(v.view->GetAgent()->InsertDictEntry(entry.data(), entry.size(), 0), 1);
    EXPECT_EQ(v.Text(), u"hello world hello");
    EXPECT_EQ(v.Steps(), before + 1);
    v.doc->OnUnset(1);
    EXPECT_EQ(v.Text(), u"hello world ");
}

namespace
{
// A text block entry "hw" (description "hi", no options) around program data.
std::vector<BYTE> BlockEntry(const std::vector<BYTE>& data)
{
    std::vector<BYTE> block{6, 'h', 0, 'i', 0, 0, 0, 0, 0};
    block.insert(block.end(), data.begin(), data.end());
    return Entry(3, u"hw", block);
}

} // namespace

// A drawing kept as a text block goes in at the caret as one object, one step; undone, the
// paragraph is as it was.
TEST(ViewComplete, ADrawingBlockEntryInsertsTheDrawingAsOneStep)
{
    CompleteView v(u"see ");
    ASSERT_NE(v.view, nullptr);
    std::vector<BYTE> data;
    {
        esCanvas drawing(6000, 6000);
        for (int x : {0, 3000})
        {
            drawing.AddItem(
                shapetest::PolylinePath({{x, 0}, {x + 2000, 0}, {x + 2000, 2000}, {x, 2000}, {x, 0}}, true),
                1);
        }
        data = apptest::TakeBlock(static_cast<HGLOBAL>(drawing.GetCurrentData(v.doc->GetStyleSheet())));
    }
    ASSERT_FALSE(data.empty());
    ASSERT_EQ(data[0] & 0x3F, 4) << "a drawing's clip";
    const std::vector<BYTE> entry = BlockEntry(data);
    const int before = v.Steps();
    const int length = v.body->First()->length();
    EXPECT_EQ(v.view->GetAgent()->InsertDictEntry(entry.data(), entry.size(), 0), 1);
    EXPECT_EQ(v.body->First()->length(), length + 1) << "one object in the text";
    EXPECT_EQ(v.Steps(), before + 1);
    v.doc->OnUnset(1);
    EXPECT_EQ(v.body->First()->length(), length);
    EXPECT_EQ(v.Text(), u"see ");
}

// Cells of a data table kept as a text block go in at the caret as one table, one step; undone,
// the paragraph is as it was.
TEST(ViewComplete, ADataTableBlockEntryInsertsTheTableAsOneStep)
{
    CompleteView v(u"see ");
    ASSERT_NE(v.view, nullptr);
    esTextUI* ui = v.doc->GetTextUI();
    std::vector<BYTE> data;
    {
        esDataTable table;
        table.SetGrid(2, 2);
        seltest::FillCells(table, u"ab");
        ui->GetSelector()->Select(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 1,
                                  table.GetCellByCR(1, 1, FALSE)->GetFirst(), 1);
        ui->UpdateSelInfo(1, 1);
        data = apptest::TakeBlock(static_cast<HGLOBAL>(ui->GetSelData()));
        ui->CancelSel(ePos(v.body->First(), 4, ES_TRIM_NORMAL));
    }
    ASSERT_FALSE(data.empty());
    ASSERT_EQ(data[0] & 0x3F, 21) << "a table's clip";
    const std::vector<BYTE> entry = BlockEntry(data);
    const int before = v.Steps();
    const int length = v.body->First()->length();
    EXPECT_EQ(v.view->GetAgent()->InsertDictEntry(entry.data(), entry.size(), 0), 1);
    EXPECT_GT(v.body->First()->length(), length) << "the table stands in the text";
    EXPECT_EQ(v.Steps(), before + 1);
    v.doc->OnUnset(1);
    EXPECT_EQ(v.body->First()->length(), length);
    EXPECT_EQ(v.Text(), u"see ");
}
