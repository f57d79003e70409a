#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esdrawfuctions.h"
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/testing/layout_canvas.h"
#include "document/layout/espageform.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
// Three columns 1000 wide with gaps of 200 in a design width of 3400.
esColumnInfo* ThreeColumns(BYTE mode)
{
    const DWORD widths[3] = {1000, 1000, 1000};
    const DWORD gaps[2] = {200, 200};
    esColumnInfo* info = new esColumnInfo();
    info->SetColumnInfo(widths, gaps, 3, 3400);
    info->SetModeFlags(mode);
    info->SetFillColor(0xFF112233);
    info->SetLineColor(0xFF445566);
    info->SetLineStyle(0x21);
    return info;
}

std::vector<BYTE> Bytes(esColumnInfo& info)
{
    int length = 0;
    BYTE* data = info.GetData(length);
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

void Put32(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; i++) out.push_back((BYTE)(v >> (8 * i)));
}

// The record's fixed head: count, design width, fill, line style, line colour, mode flags.
std::vector<BYTE> Head(BYTE count, int design, BYTE mode)
{
    std::vector<BYTE> b{count};
    Put32(b, (DWORD)design);
    Put32(b, 0xFF112233);
    b.push_back(0x21);
    Put32(b, 0xFF445566);
    b.push_back(mode);
    return b;
}

std::unique_ptr<esColumnInfo> Read(const std::vector<BYTE>& bytes)
{
    return std::unique_ptr<esColumnInfo>(esColumnInfo::Create(bytes.data(), (int)bytes.size()));
}

// Reads the record as a file of the version holds it, through a sheet reading that version; the
// count of bytes read.
LONG ReadAsVersion(const std::vector<BYTE>& bytes, DWORD version, esColumnInfo& info)
{
    esStyleSheet sheet(nullptr);
    EXPECT_EQ(sheet.BeginSerilize(4, version), 1);
    zMemory memory;
    memory.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&memory, 1);
    info.Serialize(ar, &sheet, 0);
    sheet.EndSerilize();
    return ar.GetPosition();
}
} // namespace

// Shared mode writes one width and one gap for three columns and reads back three equal widths
// and two equal gaps; the other form writes every width and gap. Both round-trip.
TEST(ColumnSettings, StoredRecordHasExactBytesInBothForms)
{
    std::unique_ptr<esColumnInfo> shared(ThreeColumns(esColumnInfo::MODE_SHARED));
    std::vector<BYTE> expected = Head(3, 3400, 1);
    Put32(expected, 1000);
    Put32(expected, 200);
    EXPECT_EQ(Bytes(*shared), expected);

    std::unique_ptr<esColumnInfo> back = Read(expected);
    EXPECT_EQ(back->GetCount(), 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(back->GetStoredWidth(i), 1000u) << i;
    for (int i = 0; i < 2; i++) EXPECT_EQ(back->GetStoredGap(i), 200u) << i;
    EXPECT_EQ(back->GetStoredGap(2), 0u);
    EXPECT_TRUE(back->IsEqual(shared.get()));
    EXPECT_EQ(back->GetDesignWidth(), 3400);

    const DWORD widths[3] = {1000, 1500, 700};
    const DWORD gaps[2] = {200, 300};
    std::unique_ptr<esColumnInfo> plain(ThreeColumns(0));
    plain->SetColumnInfo(widths, gaps, 3, 4000);
    expected = Head(3, 4000, 0);
    for (DWORD w : widths) Put32(expected, w);
    for (DWORD g : gaps) Put32(expected, g);
    EXPECT_EQ(Bytes(*plain), expected);
    back = Read(expected);
    EXPECT_TRUE(back->IsEqual(plain.get()));
    EXPECT_EQ(back->GetStoredWidth(1), 1500u);
    EXPECT_EQ(back->GetStoredGap(1), 300u);
    EXPECT_EQ(Bytes(*back), expected);
}

// Every cut of a record raises the memory exception and never yields a half-read object.
TEST(ColumnSettings, TruncatedRecordsRaise)
{
    std::unique_ptr<esColumnInfo> info(ThreeColumns(0));
    const std::vector<BYTE> bytes = Bytes(*info);
    for (size_t n = 0; n < bytes.size(); n++)
    {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)n);
        EXPECT_THROW(Read(cut), int) << n;
    }
    // An object that already knows its count keeps its arrays when the rest is damaged.
    esColumnInfo kept;
    const DWORD w[3] = {5, 5, 5};
    const DWORD g[2] = {6, 6};
    kept.SetColumnInfo(w, g, 3, 5);
    zMemory memory;
    memory.CopyFrom(bytes.data() + 1, (unsigned)bytes.size() - 3);
    zArchive ar(&memory, 1);
    EXPECT_THROW(kept.Serialize(ar, nullptr, 0), int);
    EXPECT_EQ(kept.GetCount(), 3);
    EXPECT_EQ(kept.GetStoredWidth(2), 5u);
    EXPECT_EQ(kept.GetDesignWidth(), 5);
}

// The sheet's version decides what is read: below the flag version no mode byte; up to the
// design version no design width (the scale then uses the applied width); colours of older
// files go through the colour conversion.
TEST(ColumnSettings, OlderVersionsReadFewerFields)
{
    struct Case
    {
        DWORD version;
        bool design;
        bool mode;
    };
    // What this table proves: each field is present exactly from its version on.
    const Case cases[] = {
        {0x01060508, false, false},
        {0x01060509, false, true},
        {0x0107020F, false, true},
        {0x01070210, true, true},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes{2};
        if (c.design) Put32(bytes, 2400);
        Put32(bytes, 0xFF010203);
        bytes.push_back(0x03);
        Put32(bytes, 0xFF040506);
        if (c.mode) bytes.push_back(0);
        Put32(bytes, 1000);
        Put32(bytes, 1000);
        Put32(bytes, 400);
        esColumnInfo info;
        EXPECT_EQ(ReadAsVersion(bytes, c.version, info), (LONG)bytes.size()) << std::hex << c.version;
        EXPECT_EQ(info.GetModeFlags(), 0);
        EXPECT_EQ(info.GetDesignWidth(), c.design ? 2400 : 0);
        EXPECT_EQ(info.GetStoredGap(0), 400u);
        info.SetApplyWidth(4800);
        EXPECT_EQ(info.GetColumnWidth(1), c.design ? 2000 : 1000);
    }
    // A caller that read the count byte itself stores it first; the record then starts later.
    std::vector<BYTE> rest = Head(1, 1000, 0);
    rest.erase(rest.begin());
    Put32(rest, 1000);
    zMemory memory;
    memory.CopyFrom(rest.data(), (unsigned)rest.size());
    zArchive ar(&memory, 1);
    esColumnInfo info;
    info.SetCount(1);
    info.Serialize(ar, nullptr, 0);
    EXPECT_EQ(info.GetStoredWidth(0), 1000u);
}

// Files up to version 1.7.3.16 read their column colours as today's colours: a code that names
// no colour reads as 0, while a scheme colour and a direct colour keep their codes; newer files
// keep what they stored.
TEST(ColumnSettings, OlderFilesReadAColourCodeThatNamesNoColourAsZero)
{
    struct Case
    {
        DWORD version;
        DWORD stored;
        DWORD read;
    };
    // What this table proves: the code 0x0000FF0D (scheme index 13 of 12) is dropped at both ends
    // of the versions that stored colours as they are today and in an older one, and nothing
    // else changes.
    const Case cases[] = {
        {0x01060700, 0x0000FF0D, 0},          {0x0106070B, 0x0000FF0D, 0},
        {0x01070310, 0x0000FF0D, 0},          {0x0106070B, 0x0000FF03, 0x0000FF03},
        {0x01070310, 0xFF112233, 0xFF112233}, {0x01070311, 0x0000FF0D, 0x0000FF0D},
    };
    for (const Case& c : cases)
    {
        // One column: count, design width (from 1.7.2.16 on), fill, line style, line colour,
        // mode flags, width.
        std::vector<BYTE> bytes{1};
        if (c.version > 0x0107020F) Put32(bytes, 1000);
        Put32(bytes, c.stored);
        bytes.push_back(0x03);
        Put32(bytes, c.stored);
        bytes.push_back(0);
        Put32(bytes, 1000);
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << c.stored);
        esColumnInfo info;
        EXPECT_EQ(ReadAsVersion(bytes, c.version, info), (LONG)bytes.size());
        EXPECT_EQ(info.GetFillColor(), c.read);
        EXPECT_EQ(info.GetLineColor(), c.read);
    }
}

// A clone owns its own arrays: deleting the original leaves it whole. It copies neither the mode
// flags nor the widths the columns are laid out in.
TEST(ColumnSettings, CloneIsDeepAndLeavesTheLayoutWidths)
{
    std::unique_ptr<esColumnInfo> info(ThreeColumns(esColumnInfo::MODE_SHARED));
    info->SetApplyWidth(6800);
    std::unique_ptr<esColumnInfo> copy(info->Clone());
    info.reset();
    EXPECT_EQ(copy->GetCount(), 3);
    EXPECT_EQ(copy->GetStoredWidth(2), 1000u);
    EXPECT_EQ(copy->GetStoredGap(1), 200u);
    EXPECT_EQ(copy->GetModeFlags(), 0);
    EXPECT_EQ(copy->GetApplyWidth(), 0);
    EXPECT_EQ(copy->GetDesignWidth(), 0);
    EXPECT_EQ(copy->GetLineStyle(), 0x21);
    EXPECT_EQ(copy->GetFillColor(), 0xFF112233u);
}

// Widths and gaps scale from the design width to the applied width; shared mode answers the
// first width and gap for every column; a design width of 0 is the sum of widths and gaps.
TEST(ColumnSettings, WidthsAndGapsScaleToTheAppliedWidth)
{
    const DWORD widths[3] = {1000, 2000, 400};
    const DWORD gaps[2] = {200, 400};
    esColumnInfo info;
    info.SetColumnInfo(widths, gaps, 3, 0);
    EXPECT_EQ(info.GetDesignWidth(), 4000);
    info.SetApplyWidth(8000);
    EXPECT_EQ(info.GetColumnWidth(1), 4000);
    EXPECT_EQ(info.GetColumnOffset(0), 400);
    EXPECT_EQ(info.GetColumnOffset(2), 0);
    EXPECT_EQ(info.GetColumnWidth(3), 0);
    DWORD w[3], g[2];
    EXPECT_EQ(info.GetWidthsAndOffsets(w, g), 3);
    EXPECT_EQ(w[2], 800u);
    EXPECT_EQ(g[1], 800u);
    EXPECT_FALSE(info.IsEqualColumnWidth());
    info.SetModeFlags(esColumnInfo::MODE_SHARED);
    EXPECT_TRUE(info.IsEqualColumnWidth());
    EXPECT_EQ(info.GetColumnWidth(2), 2000);
    EXPECT_EQ(info.GetColumnOffset(1), 400);

    // A record without a design width takes the applied width as its own.
    esColumnInfo none;
    none.SetApplyWidth(0);
    const DWORD one[1] = {500};
    none.SetCount(0);
    none.SetColumnInfo(one, nullptr, 1, 0);
    EXPECT_EQ(none.GetDesignWidth(), 500);
    esColumnInfo zero;
    EXPECT_EQ(zero.GetColumnWidth(0), 0);
}

// Taking another record's look refuses different columns, and each undo code restores its
// field with the width its record stores.
TEST(ColumnSettings, LookChangesAreRefusedForOtherColumnsAndUndoRestoresEachField)
{
    std::unique_ptr<esColumnInfo> info(ThreeColumns(0));
    esColumnInfo other;
    const DWORD widths[3] = {1000, 1000, 900};
    const DWORD gaps[2] = {200, 200};
    other.SetColumnInfo(widths, gaps, 3, 0);
    EXPECT_EQ(info->SetColumnInfo(&other, nullptr, 40000), 0);
    EXPECT_EQ(info->GetLineStyle(), 0x21);

    std::unique_ptr<esColumnInfo> look(ThreeColumns(esColumnInfo::MODE_SHARED));
    look->SetLineStyle(0x05);
    look->SetFillColor(0xFF00FF00);
    EXPECT_EQ(info->SetColumnInfo(look.get(), nullptr, 40000), 1);
    EXPECT_EQ(info->GetDesignWidth(), 1000);
    EXPECT_EQ(info->GetLineStyle(), 0x05);
    EXPECT_EQ(info->GetFillColor(), 0xFF00FF00u);
    EXPECT_EQ(info->GetModeFlags(), esColumnInfo::MODE_SHARED);

    struct Case
    {
        WORD code;
        int width; // bytes of the stored value
    };
    // What this table proves: every code writes itself and its value's exact width and reads
    // the restored value back.
    const Case cases[] = {
        {ES_UNDO_COLINFO_FILL, 4},     {ES_UNDO_COLINFO_LINESTYLE, 1}, {ES_UNDO_COLINFO_LINECOLOR, 4},
        {ES_UNDO_COLINFO_MODE, 1},     {ES_UNDO_COLINFO_DESIGN, 4},
    };
    for (const Case& c : cases)
    {
        zMemory outMemory, inMemory;
        const BYTE restored[4] = {7, 0, 0, 0};
        inMemory.CopyFrom(restored, (unsigned)c.width);
        zArchive out(&outMemory, 0), in(&inMemory, 1);
        EXPECT_EQ(info->Undo(c.code, out, in), 1);
        EXPECT_EQ(outMemory.GetLength(), 2 + c.width) << c.code;
        EXPECT_EQ(in.GetPosition(), c.width) << c.code;
    }
    EXPECT_EQ(info->GetFillColor(), 7u);
    EXPECT_EQ(info->GetLineStyle(), 7);
    EXPECT_EQ(info->GetLineColor(), 7u);
    EXPECT_EQ(info->GetModeFlags(), 7);
    EXPECT_EQ(info->GetDesignWidth(), 7);
    zMemory a, b;
    zArchive out(&a, 0), in(&b, 1);
    EXPECT_EQ(info->Undo(0x5104, out, in), 0);
}

// The standard pen widths and the nearest index, with ties to the lower index and stored
// indexes beyond the table clamped.
TEST(ColumnSettings, PenWidthTable)
{
    EXPECT_EQ(esDrawFuctions::GetPenWidth(0), 1);
    EXPECT_EQ(esDrawFuctions::GetPenWidth(15), 300);
    EXPECT_EQ(esDrawFuctions::GetPenWidth(99), 300);
    EXPECT_EQ(esDrawFuctions::GetPenWidthIndex(12), 1);
    EXPECT_EQ(esDrawFuctions::GetPenWidthIndex(225), 13);
    EXPECT_EQ(esDrawFuctions::GetPenWidthIndex(1000), 15);
}


// Each column draws its background over the cell's column area and, unless it is the last, a
// separator in the middle of the gap as laid out (here scaled to twice the design width).
TEST(ColumnSettings, DrawFillsTheColumnAndPutsTheSeparatorInTheScaledGap)
{
    const DWORD widths[2] = {4000, 4000};
    const DWORD gaps[1] = {1000};
    esColumnInfo info;
    info.SetColumnInfo(widths, gaps, 2, 9000);
    info.SetApplyWidth(18000);
    info.SetFillColor(0xFF00C000);
    info.SetLineColor(0xFF0000FF);
    info.SetLineStyle(0x06); // 40 wide, × 4 = 160: three pixels, solid

    // 50 units to the pixel.
    layouttest::LogicalCanvas canvas(400, 200, 20000, 10000);
    const RECT area{0, 1000, 20000, 9000};
    const RECT first{0, 0, 8000, 500}, second{10000, 0, 18000, 500};
    esMainColumn c0(&first, 0, 0, 0), c1(&second, 0, 1, 1);
    {
        esRender render(&canvas.dc, nullptr);
        info.Draw(&render, &c0, &area);
        info.Draw(&render, &c1, &area);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/column_settings.png");
    // Backgrounds from the area's top to its bottom; nothing in the gap's edges.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(80, 100), 0xFF00C000, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(300, 30), 0xFF00C000, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(80, 10), 0xFFFFFFFF, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(165, 100), 0xFFFFFFFF, 8));
    // The separator at 8000 + 1000 = 9000 units (pixel 180), and only after the first column.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(180, 100), 0xFF0000FF, 8));
    EXPECT_EQ(canvas.surface.Count(0xFF0000FF, 0, 0, 400, 200), canvas.surface.Count(0xFF0000FF, 170, 0, 190, 200));

    // A single column draws no separator.
    layouttest::LogicalCanvas single(400, 200, 20000, 10000);
    esColumnInfo one;
    one.SetColumnInfo(widths, nullptr, 1, 0);
    one.SetApplyWidth(8000);
    one.SetLineColor(0xFF0000FF);
    {
        esRender render(&single.dc, nullptr);
        one.Draw(&render, &c0, &area);
    }
    EXPECT_EQ(single.surface.CountNot(0xFFFFFFFF), 0);
}

// A page cell whose text runs in two columns: the page form draws each visible column's
// background over the cell's area inside its top and bottom margins, and the separator after the
// first; the scene gets the same as a brush with its rectangle and a pen with its line.
TEST(ColumnSettings, APageCellsColumnsDrawAndLoadTheirBackgroundsFromThePageForm)
{
    esTopTable table;
    table.SetGrid(1, 1);
    table.SetColWidth(0, 20000);
    table.ResetColPos(0);
    table.SetRowPos(0, 0);
    table.SetRowPos(1, 10000);
    table.m_wTopMargin = 1000;
    table.m_wBottomMargin = 1000;
    ASSERT_TRUE(table.GetFirstCell()->isKindOf(esCellEx::ID()));
    esCellEx* cell = static_cast<esCellEx*>(table.GetFirstCell());
    const DWORD widths[2] = {4000, 4000};
    const DWORD gaps[1] = {1000};
    esColumnInfo* info = new esColumnInfo();
    info->SetColumnInfo(widths, gaps, 2, 9000);
    info->SetApplyWidth(18000);
    info->SetFillColor(0xFF00C000);
    info->SetLineColor(0xFF0000FF);
    info->SetLineStyle(0x06);
    cell->ResetColumnInfo(info);
    int width = 0;
    EXPECT_EQ(cell->GetParagraphWidth(width), info);
    EXPECT_EQ(width, 20000 - 800 + 100);

    const RECT first{0, 1000, 8000, 1500}, second{10000, 1000, 18000, 1500};
    esMainColumn c0(&first, 0, 0, 0), c1(&second, 0, 1, 1);
    c0.ReverseOrder(cell);
    c1.ReverseOrder(cell);
    esPageForm form(0, 0);
    form.AddColumn(&c0);
    form.AddColumn(&c1);

    layouttest::LogicalCanvas canvas(400, 200, 20000, 10000);
    {
        esRender render(&canvas.dc, nullptr);
        form.DrawBackrounds(&render, 0, 0);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/column_backgrounds.png");
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(80, 100), 0xFF00C000, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(300, 100), 0xFF00C000, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(80, 10), 0xFFFFFFFF, 8)) << "inside the top margin";
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(80, 190), 0xFFFFFFFF, 8)) << "inside the bottom margin";
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(180, 100), 0xFF0000FF, 8));

    // A hidden column draws nothing; a column of another box neither.
    c1.RemoveFlags(esColumn::COL_VISIBLE);
    layouttest::LogicalCanvas hidden(400, 200, 20000, 10000);
    {
        esRender render(&hidden.dc, nullptr);
        c1.DrawBackround(&render, 0, 0);
        esMainColumn plain(&first, 0, 0, 0);
        plain.DrawBackround(&render, 0, 0);
    }
    EXPECT_EQ(hidden.surface.CountNot(0xFFFFFFFF), 0);
    c1.SetFlags(esColumn::COL_VISIBLE);

    elfPage page(nullptr);
    RECT all{0, 0, 40000, 40000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    form.LoadBackrounds(&page, root, 100, 0);
    // First column: brush and rectangle, pen and line; second: brush and rectangle.
    ASSERT_EQ(root->GetCount(), 6);
    const auto* brush = dynamic_cast<const elfSolidBrush*>(root->GetAt(0));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor(), 0xFF00C000u);
    const auto* box = dynamic_cast<const elfSimpleGeometry*>(root->GetAt(1));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetRects().size(), 1u);
    EXPECT_EQ(box->GetRects()[0].left, 100);
    EXPECT_EQ(box->GetRects()[0].top, 1000);
    EXPECT_EQ(box->GetRects()[0].bottom, 9000);
    const auto* pen = dynamic_cast<const elfPen*>(root->GetAt(2));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 4.0f * esDrawFuctions::GetPenWidth(6));
    EXPECT_EQ(pen->GetDash(), 0x80);
    const auto* line = dynamic_cast<const elfPathGeometry*>(root->GetAt(3));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetFigures().size(), 1u);
    EXPECT_EQ(line->GetFigures()[0].points[0].x, 100 + 8000 + 1000);
}
