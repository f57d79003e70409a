// Cell styles: their stored form, the cell sheet's changes, and their lines drawn and loaded.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/layout_canvas.h"

using estest::Hex;
using estest::ReadRecord;
using estest::RecordBytes;

namespace
{
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;

esCellStyle Frame(BYTE kind, BYTE width, DWORD colour)
{
    return esCellStyle(kind, width, colour);
}

// Four equal edges over the default style: its unused diagonals keep the default colour, which
// is what a position without a stored line reads back as.
esCellStyle StoredFrame(BYTE kind, BYTE width, DWORD colour)
{
    esCellStyle style;
    for (int i = 0; i < 4; i++)
        style.SetLine(i, kind, width, colour);
    return style;
}

esCellStyle ReadBack(const std::string& bytes)
{
    esCellStyle read;
    EXPECT_EQ(ReadRecord(read, bytes), 0) << "every stored byte is read";
    return read;
}
} // namespace

// A new sheet holds the frame without lines and the solid frame of the scheme's first colour.
TEST(CellSheet, StartsWithNoLinesAndTheSolidFrame)
{
    esCellSheet sheet(nullptr);
    ASSERT_EQ(sheet.GetCount(), 2);
    const esCellStyle* none = sheet.GetObj(0);
    const esCellStyle* solid = sheet.GetObj(1);
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(none->m_byKind[i], 0);
        EXPECT_EQ(none->m_byWidth[i], 0);
        EXPECT_EQ(none->m_crLine[i], 0xFF01u);
    }
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(solid->m_byKind[i], 1);
        EXPECT_EQ(solid->m_byWidth[i], 2);
        EXPECT_EQ(solid->m_crLine[i], 0xFF01u);
    }
    for (int i = 4; i < 6; i++)
        EXPECT_TRUE(solid->m_byKind[i] == 0 && solid->m_byWidth[i] == 0 && solid->m_crLine[i] == 0);
    EXPECT_EQ(solid->m_wIndex, 1);
    EXPECT_EQ(sheet.GetBkColor(1), 0u);
    EXPECT_EQ(sheet.GetIndex(new esCellStyle(1, 2, 0xFF01)), 1) << "an equal style is found";
}

// Each position refers to the nearest earlier position with the same line, so that equal edges
// are stored once.
TEST(CellStyleStore, EqualLinesAreStoredOnceAndReadBackEqual)
{
    esCellStyle none;
    EXPECT_EQ(Hex(RecordBytes(none)), "00 00") << "no lines and no background: the single word 0";

    esCellStyle frame = StoredFrame(1, 2, kRed);
    const std::string bytes = RecordBytes(frame);
    EXPECT_EQ(Hex(bytes), "9D 00 01 02 00 00 FF FF");
    EXPECT_TRUE(ReadBack(bytes).IsEqual(&frame));
    // The solid frame of a new sheet has colour 0 in its diagonals, which no record holds: it
    // stores the same bytes and reads back with the default colour there.
    esCellStyle solid = Frame(1, 2, kRed);
    EXPECT_EQ(RecordBytes(solid), bytes);
    const esCellStyle read = ReadBack(bytes);
    EXPECT_EQ(read.m_crLine[4], 0xFF01u);
    EXPECT_EQ(read.m_byKind[4], 0);

    // Bottom like the top but not the right edge: code 1 + 2 in bits 5-7.
    esCellStyle mixed;
    mixed.SetLine(1, 1, 2, kRed);
    mixed.SetLine(2, 3, 1, kBlue);
    mixed.SetLine(3, 1, 2, kRed);
    const std::string m = RecordBytes(mixed);
    EXPECT_EQ((BYTE)m[0] | ((BYTE)m[1] << 8), (1 << 1) | (1 << 3) | (3 << 5));
    EXPECT_EQ(m.size(), 2u + 6 + 6) << "the top and the right edge are stored, the bottom refers to the top";
    EXPECT_TRUE(ReadBack(m).IsEqual(&mixed));

    // Background, diagonals copying an edge, and one of their own.
    esCellStyle full = StoredFrame(2, 1, kBlue);
    full.m_crBack = 0xFF123456;
    full.SetLine(4, 2, 1, kBlue);
    full.SetLine(5, 7, 3, kRed);
    const std::string f = RecordBytes(full);
    EXPECT_EQ(Hex(f.substr(0, 6)), "9D 4D 56 34 12 FF") << "flags (diagonal 4 copies the bottom), then the background";
    EXPECT_TRUE(ReadBack(f).IsEqual(&full));

    // Through a sheet of the current version the colours stay as stored.
    esStyleSheet sheet(nullptr);
    esCellStyle viaSheet;
    EXPECT_EQ(ReadRecord(viaSheet, f, &sheet), 0);
    EXPECT_TRUE(viaSheet.IsEqual(&full));
}

// A diagonal without a line is never drawn, stored or taken over: its width and colour make no
// difference, so the solid frame read back is the solid frame. An edge without a line still
// differs by its colour (a later bottom-line change makes it a line of that colour), and a
// diagonal with a line by all three.
TEST(CellStyleEquality, DiagonalsWithoutALineCompareByTheirKindAlone)
{
    struct Case
    {
        const char* what;
        int position;
        BYTE kind;
        BYTE width;
        DWORD colour;
        bool equal;
    };
    const Case cases[] = {
        {"absent diagonal, default colour", 4, 0, 0, 0xFF01, true},
        {"absent diagonal, other width and colour", 5, 0, 3, kRed, true},
        {"diagonal with a line", 4, 1, 2, 0xFF01, false},
        {"absent edge, other colour", 3, 0, 0, 0, false},
        {"absent edge, other width", 0, 0, 1, 0xFF01, false},
    };
    for (const Case& c : cases)
    {
        esCellStyle base;
        esCellStyle changed;
        changed.SetLine(c.position, c.kind, c.width, c.colour);
        EXPECT_EQ(base.IsEqual(&changed), c.equal ? 1 : 0) << c.what;
        EXPECT_EQ(changed.IsEqual(&base), c.equal ? 1 : 0) << c.what;
    }
    // Two diagonals with the same line but different colours differ.
    esCellStyle a = Frame(1, 2, kRed), b = Frame(1, 2, kRed);
    a.SetLine(4, 1, 2, kRed);
    b.SetLine(4, 1, 2, kBlue);
    EXPECT_EQ(a.IsEqual(&b), 0);

    // The sheet's solid frame, stored and read into another sheet, is found there as style 1.
    esStyleSheet writing(nullptr);
    ASSERT_EQ(writing.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    writing.m_cellSheet.CollectStyles(1, 1);
    const std::string bytes = estest::StoredBytes([&](zArchive& ar) { writing.m_cellSheet.Serialize(ar, &writing, 0); });
    writing.EndSerilize();
    esStyleSheet reading(nullptr);
    ASSERT_EQ(reading.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) { reading.m_cellSheet.Serialize(ar, &reading, 0); }), 0);
    EXPECT_EQ(reading.m_cellSheet.UpdateIndex(1), 1);
    reading.EndSerilize();
    EXPECT_EQ(reading.m_cellSheet.GetCount(), 2) << "no copy of the solid frame is added";
}

// A copy code of 7 (no earlier position 5) leaves the position without a line; a record cut short
// raises the memory exception.
TEST(CellStyleStore, UnknownCodesAreIgnoredAndShortRecordsRaise)
{
    esCellStyle read;
    // Position 5 with code 7, position 4 a copy of position 0 that has no line stored.
    const std::string odd{"\x00\x3A", 2};
    EXPECT_EQ(ReadRecord(read, odd), 0);
    EXPECT_TRUE(read.IsEqual(std::make_unique<esCellStyle>().get()));

    const std::string cut = RecordBytes(*std::make_unique<esCellStyle>(Frame(1, 2, kRed)));
    for (size_t n = 0; n < cut.size(); n++)
    {
        esCellStyle partial;
        EXPECT_THROW(ReadRecord(partial, cut.substr(0, n)), int) << n << " bytes";
    }
}

// The sheet's changes answer the index of the changed copy: found when an equal style exists,
// except for the background, which always appends.
TEST(CellSheet, ChangesAnswerTheChangedCopy)
{
    esCellSheet sheet(nullptr);
    EXPECT_EQ(sheet.ModifyBackColor(1, 0), 1) << "the background it has already";
    EXPECT_EQ(sheet.GetCount(), 2);
    const WORD red = sheet.ModifyBackColor(1, kRed);
    EXPECT_EQ(red, 2);
    EXPECT_EQ(sheet.GetBkColor(red), kRed);
    EXPECT_EQ(sheet.ModifyBackColor(1, kRed), 3) << "appended even though style 2 is equal";

    // Kind 0 clears width and colour of the edges in the mask.
    const WORD noLeft = sheet.ModifyStyle(1, 1, 0, 5, kBlue);
    const esCellStyle* s = sheet.GetObj(noLeft);
    EXPECT_TRUE(s->m_byKind[0] == 0 && s->m_byWidth[0] == 0 && s->m_crLine[0] == 0);
    EXPECT_EQ(s->m_byKind[1], 1);
    EXPECT_EQ(sheet.ModifyStyle(1, 1, 0, 9, kRed), noLeft) << "the same change finds the same style";
    // Edge bits win over the diagonals; 0x10 before 0x20.
    const WORD edgesOnly = sheet.ModifyStyle(0, 0x3C, 3, 1, kBlue);
    EXPECT_EQ(sheet.GetObj(edgesOnly)->m_byKind[4], 0);
    EXPECT_EQ(sheet.GetObj(edgesOnly)->m_byKind[2], 3);
    const WORD diagonal = sheet.ModifyStyle(0, 0x30, 3, 1, kBlue);
    EXPECT_EQ(sheet.GetObj(diagonal)->m_byKind[4], 3);
    EXPECT_EQ(sheet.GetObj(diagonal)->m_byKind[5], 0);

    // The bottom line: a copy of style 0 starts solid; a width makes a missing kind solid.
    const WORD thick = sheet.ModifyBootmLineStyle(1, 0, 0, 4, 0);
    s = sheet.GetObj(thick);
    EXPECT_TRUE(s->m_byKind[3] == 1 && s->m_byWidth[3] == 4 && s->m_crLine[3] == 0xFF01);
    EXPECT_EQ(s->m_byKind[1], 0);
    const WORD recoloured = sheet.ModifyBootmLineStyle(2, noLeft, 0, 0, kRed);
    EXPECT_EQ(sheet.GetObj(recoloured)->m_crLine[3], kRed);
    const WORD dashed = sheet.ModifyBootmLineStyle(0, edgesOnly, 0, 0, 0);
    EXPECT_EQ(sheet.GetObj(dashed)->m_byKind[3], 0) << "kind 0 takes the bottom line away";
}

// Merged cells keep the first cell's left, top and background and the second's right and bottom.
TEST(CellSheet, MergedFrameTakesRightAndBottomFromTheSecond)
{
    esCellSheet sheet(nullptr);
    EXPECT_EQ(sheet.HebingStyle(5, 5), 5);
    const WORD a = sheet.ModifyBackColor(sheet.ModifyStyle(0, 0x10, 1, 1, kRed), kBlue);
    const WORD b = sheet.ModifyStyle(1, 0xC, 4, 3, kRed);
    const int merged = sheet.HebingStyle(a, b);
    const esCellStyle* m = sheet.GetObj(merged);
    const esCellStyle* sa = sheet.GetObj(a);
    const esCellStyle* sb = sheet.GetObj(b);
    EXPECT_TRUE(m->IsSameLine(0, 0));
    EXPECT_EQ(m->m_byKind[0], sa->m_byKind[0]);
    EXPECT_EQ(m->m_byKind[1], sa->m_byKind[1]);
    EXPECT_EQ(m->m_byKind[2], sb->m_byKind[2]);
    EXPECT_EQ(m->m_crLine[3], sb->m_crLine[3]);
    EXPECT_EQ(m->m_byWidth[3], 3);
    EXPECT_EQ(m->m_byKind[4], 0) << "no diagonals";
    EXPECT_EQ(m->m_crBack, kBlue);
    EXPECT_EQ(sheet.HebingStyle(a, b), merged) << "found the second time";
}

namespace
{
// 100 x 100 pixels over 4000 x 4000 units: a width byte of 1 is one pixel.
struct CellCanvas
{
    layouttest::LogicalCanvas canvas{100, 100, 4000, 4000};
    RECT rect{400, 400, 3600, 3600};
    void Draw(esCellStyle& style, WORD edges)
    {
        esRender render(&canvas.dc, nullptr);
        style.Draw(&render, &rect, edges);
        render.ReleaseGraphics();
    }
    int Red(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (testsupport::NearColor(canvas.surface.Pixel(x, y), kRed, 40)) n++;
        return n;
    }
};
} // namespace

// Edges follow the mask; diagonals are drawn whatever it is; an edge without a line draws nothing
// outside editing views.
TEST(CellStyleDraw, EdgesFollowTheMaskAndDiagonalsAlwaysShow)
{
    esCellStyle style = Frame(1, 1, kRed);
    style.SetLine(4, 1, 1, kRed);
    {
        CellCanvas c;
        c.Draw(style, 0);
        c.canvas.surface.SavePng(testsupport::OutputDir() + "/cell_style_diagonal.png");
        EXPECT_GT(c.Red(48, 48, 52, 52), 0) << "the diagonal crosses the middle";
        EXPECT_EQ(c.Red(5, 30, 15, 70), 0) << "no left edge";
    }
    {
        CellCanvas c;
        c.Draw(style, 1 | 8);
        EXPECT_GT(c.Red(8, 30, 12, 70), 0) << "left edge";
        EXPECT_GT(c.Red(30, 88, 70, 92), 0) << "bottom edge";
        EXPECT_EQ(c.Red(88, 30, 92, 70), 0) << "no right edge";
        EXPECT_EQ(c.Red(30, 8, 45, 12), 0) << "no top edge";
    }
    {
        // A continued top edge carries the bottom's line: here none, so nothing shows.
        esCellStyle open = Frame(1, 1, kRed);
        open.SetLine(3, 0, 0, 0);
        CellCanvas c;
        c.Draw(open, 2 | 0x10);
        EXPECT_EQ(c.Red(0, 0, 100, 100), 0);
        c.Draw(open, 2);
        EXPECT_GT(c.Red(30, 8, 70, 12), 0);
    }
}

// The bottom line across the middle of a band; a transparent one is refused.
TEST(CellStyleDraw, BreakLineUsesTheBottomLine)
{
    esCellStyle style = Frame(1, 1, kRed);
    CellCanvas c;
    esRender render(&c.canvas.dc, nullptr);
    EXPECT_EQ(style.DrawBreakLine(&render, &c.rect), 1);
    render.ReleaseGraphics();
    EXPECT_GT(c.Red(30, 48, 70, 52), 0);
    EXPECT_EQ(c.Red(30, 20, 70, 30), 0);

    esCellStyle none = Frame(1, 1, 0);
    esRender again(&c.canvas.dc, nullptr);
    EXPECT_EQ(none.DrawBreakLine(&again, &c.rect), 0) << "no colour resolves to a transparent one";
    again.ReleaseGraphics();
}

// The scene gets one pen per run of equal lines and one path per pen.
TEST(CellStyleLoad, EqualNeighbouringLinesSharePenAndPath)
{
    esCellStyle style = Frame(1, 0, kRed);
    style.SetLine(2, 3, 2, kBlue);
    style.SetLine(5, 3, 2, kBlue);
    elfPage page(nullptr);
    elfSubject subject;
    RECT rect{0, 0, 100, 50};
    style.Load(&page, &subject, &rect);
    // Left and top share a pen; the right has its own; the bottom is red again; position 4 has
    // no line, and 5 differs from 3: a fourth pen.
    ASSERT_EQ(subject.GetCount(), 8);
    const auto* pen = dynamic_cast<const elfPen*>(subject.GetAt(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), kRed);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 40.0f) << "widths below one unit are raised";
    EXPECT_EQ(pen->GetDash(), 0x1180);
    const auto* path = dynamic_cast<const elfPathGeometry*>(subject.GetAt(1));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetFigures().size(), 2u) << "left and top in one path";
    const auto* blue = dynamic_cast<const elfPen*>(subject.GetAt(2));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->GetDash(), 2 | 0x1180);
    EXPECT_FLOAT_EQ(blue->GetWidth(), 80.0f);

    elfSubject empty;
    esCellStyle none;
    none.Load(nullptr, &empty, &rect);
    EXPECT_EQ(empty.GetCount(), 0);
}

// A sheet writes the cell styles its cells use; a fresh sheet reads them and renumbers the cells'
// indexes to its own equal styles.
TEST(CellSheet, UsedStylesTravelThroughTheSheetsListBlock)
{
    esStyleSheet writing(nullptr);
    const WORD red = writing.m_cellSheet.ModifyBackColor(0, kRed);
    const WORD dashed = writing.m_cellSheet.ModifyStyle(0, 0x4, 3, 1, kBlue);
    ASSERT_EQ(writing.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    writing.m_cellSheet.CollectStyles(red, 1);
    writing.m_cellSheet.CollectStyles(dashed, 1);
    const std::string bytes = estest::StoredBytes([&](zArchive& ar) { writing.m_cellSheet.Serialize(ar, &writing, 0); });
    writing.EndSerilize();

    esStyleSheet reading(nullptr);
    reading.m_cellSheet.ModifyBackColor(1, kBlue);
    ASSERT_EQ(reading.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) { reading.m_cellSheet.Serialize(ar, &reading, 0); }), 0);
    const WORD redThere = reading.m_cellSheet.UpdateIndex(red);
    const WORD dashedThere = reading.m_cellSheet.UpdateIndex(dashed);
    reading.EndSerilize();
    EXPECT_EQ(reading.m_cellSheet.GetBkColor(redThere), kRed);
    EXPECT_TRUE(reading.m_cellSheet.GetObj(redThere)->IsEqual(writing.m_cellSheet.GetObj(red)));
    EXPECT_TRUE(reading.m_cellSheet.GetObj(dashedThere)->IsEqual(writing.m_cellSheet.GetObj(dashed)));
    EXPECT_NE(redThere, dashedThere);
}

namespace
{
// 800 x 260 pixels over 16000 x 5200 units: 20 units a pixel; cells 2000 units (100 pixels) wide.
struct FramesCanvas
{
    layouttest::LogicalCanvas canvas{800, 260, 16000, 5200};
    static RECT Cell(int column, int row)
    {
        const LONG l = 200 + column * 2200, t = 200 + row * 2600;
        return RECT{l, t, l + 2000, t + 2000};
    }
    bool Red(int x, int y) const { return testsupport::NearColor(canvas.surface.Pixel(x, y), kRed, 60); }
    // Pixels with ink along a line of pixels from (x0, y0) to (x1, y1), inclusive, of the count.
    int InkAlong(int x0, int y0, int x1, int y1, int& count) const
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        int ink = 0;
        count = steps + 1;
        for (int i = 0; i <= steps; i++)
        {
            const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
            // One pixel either side: a line's width straddles its path.
            if (Red(x, y) || Red(x + 1, y) || Red(x - 1, y) || Red(x, y + 1) || Red(x, y - 1)) ink++;
        }
        return ink;
    }
};
} // namespace

// Every line kind on the four edges of a cell, and the diagonals alone and together; saved as a
// picture for a person to look at.
TEST(CellStyleDraw, EveryLineKindAndDiagonal)
{
    FramesCanvas c;
    {
        esRender render(&c.canvas.dc, nullptr);
        for (int kind = 1; kind <= 7; kind++)
        {
            esCellStyle style = Frame((BYTE)kind, 2, kRed);
            RECT rect = FramesCanvas::Cell(kind - 1, 0);
            style.Draw(&render, &rect, 0xF);
        }
        const struct
        {
            int diagonal4, diagonal5;
        } diagonals[3] = {{1, 0}, {0, 1}, {3, 2}};
        for (int i = 0; i < 3; i++)
        {
            esCellStyle style = Frame(1, 2, kRed);
            for (int e = 0; e < 4; e++)
                style.SetLine(e, 0, 0, 0);
            style.SetLine(4, (BYTE)diagonals[i].diagonal4, 2, kRed);
            style.SetLine(5, (BYTE)diagonals[i].diagonal5, 2, kRed);
            RECT rect = FramesCanvas::Cell(i, 1);
            style.Draw(&render, &rect, 0);
        }
        render.ReleaseGraphics();
    }
    c.canvas.surface.SavePng(testsupport::OutputDir() + "/cell-frames.png");

    for (int kind = 1; kind <= 7; kind++)
    {
        const RECT r = FramesCanvas::Cell(kind - 1, 0);
        const int l = r.left / 20, t = r.top / 20, rt = r.right / 20, b = r.bottom / 20;
        const int edges[4][4] = {{l, t + 10, l, b - 10}, {l + 10, t, rt - 10, t}, {rt, t + 10, rt, b - 10}, {l + 10, b, rt - 10, b}};
        for (int e = 0; e < 4; e++)
        {
            int count = 0;
            const int ink = c.InkAlong(edges[e][0], edges[e][1], edges[e][2], edges[e][3], count);
            if (kind == 1)
            {
                EXPECT_EQ(ink, count) << "solid edge " << e;
            }
            else
            {
                EXPECT_GT(ink, count / 4) << "kind " << kind << " edge " << e;
            }
            if (kind >= 2 && kind <= 6)
            {
                EXPECT_LT(ink, count) << "kind " << kind << " edge " << e << " has gaps";
            }
        }
        int count = 0;
        EXPECT_EQ(c.InkAlong(l + 10, t + 10, rt - 10, b - 10, count), 0) << "no diagonal in cell " << kind;
    }
    for (int i = 0; i < 3; i++)
    {
        const RECT r = FramesCanvas::Cell(i, 1);
        const int l = r.left / 20, t = r.top / 20, rt = r.right / 20, b = r.bottom / 20;
        int count = 0;
        const int down = c.InkAlong(l + 10, t + 10, rt - 10, b - 10, count);
        const int up = c.InkAlong(rt - 10, t + 10, l + 10, b - 10, count);
        EXPECT_EQ(down > count / 4, i != 1) << "the diagonal from the top left, cell " << i;
        EXPECT_EQ(up > count / 4, i != 0) << "the diagonal from the top right, cell " << i;
        if (i == 0)
        {
            EXPECT_EQ(down, count) << "a solid diagonal";
        }
        EXPECT_EQ(c.InkAlong(l + 10, t, rt - 10, t, count), 0) << "edges of kind 0 draw nothing here";
    }
}
