// Text boxes: initialisation, bounds, layout with vertical alignment, the stored kind, margins
// and paragraph models, and copies.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace
{
// Reads the bytes after the box's own code.
void LoadBox(esTextBox& box, const std::vector<BYTE>& bytes)
{
    // The box's code takes the first two bytes, so bytes must hold at least those two. Serialize
    // is handed the block from the third byte on, and the archive's mode 1 reads.
    zMemory block;
    block.CopyFrom(bytes.data() + 2, (unsigned)bytes.size() - 2);
    zArchive ar(&block, 1);
    box.Serialize(ar, nullptr, 0);
}

// Gives -1 when the box has no column or the column has no row, so a caller can tell a missing
// layout from a row at the top.
int FirstRowTop(esTextBox& box)
{
    esColumn* c = box.GetFirstColumn();
    return c && c->GetFirstRow() ? c->GetFirstRow()->m_rcRow.top : -1;
}
} // namespace

TEST(TextBox, InitializeNormalisesTheRectangleAndMakesAFirstParagraph)
{
    esTextBox box;
    // Both pairs of edges are given swapped: left 3000 and right 1000 become x 1000 and width
    // 2000, top 1500 and bottom 1000 become y 1000 and height 500.
    box.Initialize(RECT{3000, 1500, 1000, 1000}, nullptr);
    EXPECT_EQ(box.m_nX, 1000);
    EXPECT_EQ(box.m_nY, 1000);
    EXPECT_EQ(box.m_nWidth, 2000);
    EXPECT_EQ(box.m_nHeight, 500);
    auto* para = dynamic_cast<esPara*>(box.GetFirst());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->GetStyleIdx(), 25);
    EXPECT_EQ(box.GetFirst(), box.GetLast());
    // The bounds reach past the rectangle by 400 at each side and 200 above and below: 1000 - 400
    // = 600 and 1000 + 2000 + 400 = 3400 across, 800 and 1700 down.
    const RECT b = box.GetBounds();
    EXPECT_EQ(b.left, 600);
    EXPECT_EQ(b.top, 800);
    EXPECT_EQ(b.right, 3400);
    EXPECT_EQ(b.bottom, 1700);
    box.Initialize(RECT{0, 0, 10, 10}, nullptr);
    EXPECT_EQ(box.GetFirst(), box.GetLast()) << "a box with paragraphs keeps them";
}

// Divisor 2 centres the text in the spare height, 1 puts it at the bottom, 0 at the top; a box
// that is not modified is left alone; text taller than the box makes it taller.
TEST(TextBox, RecalcLayoutAlignsTheTextVerticallyAndGrows)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    auto top = [&](int divisor) {
        esTextBox box;
        box.Initialize(RECT{0, 0, 8000, 20000}, &sheet);
        linetest::Fill(*box.GetFirst(), u"one line", 0);
        // Without this mark the layout could pass the box over and leave no row to measure.
        box.SetModifiedFlags(0);
        box.RecalcLayout(divisor, 0);
        EXPECT_EQ(box.m_nHeight, 20000);
        return FirstRowTop(box);
    };
    const int atTop = top(0);
    ASSERT_GE(atTop, 0);
    esTextBox probe;
    probe.Initialize(RECT{0, 0, 8000, 20000}, &sheet);
    linetest::Fill(*probe.GetFirst(), u"one line", 0);
    probe.RecalcLayout(0, 0);
    // The column's height is the height the text takes, so 20000 - used is the spare height. Were
    // used 1000, the centred row would stand 9500 lower than atTop and the bottom one 19000 lower.
    const int used = probe.GetFirstColumn()->m_rcColumn.Height();
    EXPECT_EQ(top(2), atTop + (20000 - used) / 2);
    EXPECT_EQ(top(1), atTop + (20000 - used));
    EXPECT_FALSE(probe.IsModified());
    // Writing the height directly does not mark the box modified, which is why the next layout
    // leaves the 5 in place.
    probe.m_nHeight = 5;
    probe.RecalcLayout(0, 0);
    EXPECT_EQ(probe.m_nHeight, 5) << "not modified: nothing happens";
    probe.SetModifiedFlags(0);
    probe.RecalcLayout(0, 0);
    EXPECT_EQ(probe.m_nHeight, used) << "grown to the text";
    EXPECT_TRUE(probe.HitTest(zPoint(10, 10)));
    EXPECT_FALSE(probe.HitTest(zPoint(10, used + 100)));
}

// After the paragraph box: the kind byte (bit 7 when models follow), then both margins.
TEST(TextBox, TheKindMarginsAndModelsAreStoredAndCopied)
{
    esTextBox box;
    box.Initialize(RECT{0, 0, 100, 100}, nullptr);
    box.SetKind(1);
    box.m_wHorzMargin = 0x0102;
    box.m_wVertMargin = 0x0304;
    std::vector<BYTE> bytes = estest::StoreBytes(box);
    // The kind is one byte and each margin two, low byte first: 0x0102 is stored as 2, 1 and
    // 0x0304 as 4, 3. With no models these five bytes end the box.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 5, bytes.end()), (std::vector<BYTE>{1, 2, 1, 4, 3}));
    esTextBox back;
    LoadBox(back, bytes);
    EXPECT_EQ(back.GetKind(), 1);
    EXPECT_EQ(back.m_wHorzMargin, 0x0102);
    EXPECT_EQ(back.IsEqual(&box, nullptr), 1);
    EXPECT_EQ(estest::StoreBytes(back), bytes);

    auto* models = new esParaModelBox();
    models->Append(new esParaModel());
    box.SetParaModels(models);
    bytes = estest::StoreBytes(box);
    esTextBox withModels;
    LoadBox(withModels, bytes);
    ASSERT_NE(withModels.GetParaModels(), nullptr);
    // With models the stored kind byte is 1 | 0x80 = 0x81, and loading has to strip the flag
    // again.
    EXPECT_EQ(withModels.GetKind(), 1) << "bit 7 is not kept";
    EXPECT_EQ(estest::StoreBytes(withModels), bytes);

    esTextBox copy;
    copy.CopyFrom(&box, nullptr);
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_EQ(copy.m_wVertMargin, 0x0304);
    ASSERT_NE(copy.GetParaModels(), nullptr);
    // The copy must hold a models object of its own, not the source's pointer.
    EXPECT_NE(copy.GetParaModels(), box.GetParaModels());
}

// Without a sheet the models begin with their code 15; another code is damage.
TEST(TextBox, ModelsWithAnotherCodeRaiseTheMemoryException)
{
    esTextBox box;
    box.Initialize(RECT{0, 0, 100, 100}, nullptr);
    auto* models = new esParaModelBox();
    box.SetParaModels(models);
    std::vector<BYTE> bytes = estest::StoreBytes(box);
    // A box without models has the same bytes up to where the models begin, so its length is the
    // offset of their code.
    const std::vector<BYTE> plain = [] {
        esTextBox none;
        none.Initialize(RECT{0, 0, 100, 100}, nullptr);
        return estest::StoreBytes(none);
    }();
    ASSERT_GT(bytes.size(), plain.size() + 1);
    EXPECT_EQ(bytes[plain.size()], 15);
    bytes[plain.size()] = 16;
    // Starts at -1 because the expected exception carries 0, which would otherwise look the same
    // as no exception.
    int raised = -1;
    try
    {
        esTextBox back;
        LoadBox(back, bytes);
    }
    catch (int e)
    {
        raised = e;
    }
    EXPECT_EQ(raised, 0);
}
