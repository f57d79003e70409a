#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/mtarchive.h"
#include "document/import/ndnode.h"
#include "document/style/esfontsheet.h"
#include "document/testing/esline_fixture.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// A matrix of the kind whose cells each hold one laid-out line of the size, the digits 1, 2, ...
std::unique_ptr<esTmplMatrix> MakeMatrix(FormulaSheet& fs, DWORD kind, BoxSize size = {400, 800, 200})
{
    return NewFilled<esTmplMatrix>(fs, kind, {}, size);
}

// A MathType matrix record of version 3 (options in the tag), its cells one character each.
int ReadMatrix(esTmplMatrix& m, FormulaSheet& fs, BYTE rows, BYTE cols, const std::vector<BYTE>& rowParts,
               const std::vector<BYTE>& colParts)
{
    std::vector<BYTE> bytes = {0, 0, 0, rows, cols};
    bytes.insert(bytes.end(), rowParts.begin(), rowParts.end());
    bytes.insert(bytes.end(), colParts.begin(), colParts.end());
    for (int i = 0; i < rows * cols; i++)
        bytes.insert(bytes.end(), {0x01, 0x02, 0x83, (BYTE)('a' + i), 0x00, 0x00});
    bytes.push_back(0x00);
    mtArchive ar(bytes.data(), (DWORD)bytes.size());
    ar.SetVersion(3);
    mtMtefReader reader(nullptr, 5);
    return m.ReadMtefMatrix(ar, &fs.sheet(), &reader, 0);
}

// An open history on the sheet whose last set can be replayed.
using History = linetest::OpenHistory;
} // namespace

// A 1 x 1 matrix keeps its cell's extent (raised to the font's); a 2 x 2 matrix is centred 0.3 H
// above the baseline, its width the columns, the gaps and twice the extra offset.
TEST(MatrixLayout, OneCellAndCentredGrid)
{
    FormulaSheet fs;
    auto one = MakeMatrix(fs, 0x11, {400, 1200, 500});
    one->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(one->box(0)->m_nAscent, one->m_nAscent);
    EXPECT_EQ(one->box(0)->m_nDescent, one->m_nDescent);
    auto small = MakeMatrix(fs, 0x11, {400, 100, 50});
    small->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(std::max(800, small->box(0)->m_nAscent), small->m_nAscent);
    EXPECT_EQ(std::max(200, small->box(0)->m_nDescent), small->m_nDescent);

    auto grid = MakeMatrix(fs, 0x122);
    grid->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(600, grid->m_nAscent - grid->m_nDescent) << "centred 0.3 H above the baseline";
    const int hg = (int)(1000 * fs.sheet().m_fRatiosA[8]), vg = (int)(1000 * fs.sheet().m_fRatiosA[9]);
    const esEquBox* c00 = grid->GetCell(0, 0);
    const esEquBox* c11 = grid->GetCell(1, 1);
    const int rowHeight = std::max(800, c00->m_nAscent) + std::max(200, c00->m_nDescent);
    EXPECT_EQ(grid->m_nAscent + grid->m_nDescent, 2 * rowHeight + vg);
    EXPECT_EQ(50 + 2 * c00->m_nWidth + hg + 50, grid->Width());
    EXPECT_EQ(50, c00->m_nX);
    EXPECT_EQ(50 + c00->m_nWidth + hg, c11->m_nX);
    EXPECT_EQ(rowHeight + vg, c11->m_nY);
    EXPECT_EQ(nullptr, grid->GetCell(2, 0));
    EXPECT_EQ(nullptr, grid->GetCell(0, -1));

    // Baseline and bottom placement; equal columns share the widest column's width.
    auto placed = MakeMatrix(fs, 0x0E12);
    FillBox(placed->box(0), {400, 800, 200}, fs.templateFont, u'1');
    FillBox(placed->box(1), {1000, 400, 100}, fs.templateFont, u'2');
    placed->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const esEquBox* low = placed->box(1);
    EXPECT_EQ(placed->m_nAscent + placed->m_nDescent, placed->box(0)->Height());
    EXPECT_EQ(placed->m_nAscent + placed->m_nDescent - low->Height(), low->m_nY) << "bottom";
    // Equal columns: each as wide as the widest.
    EXPECT_EQ(100 + 2 * low->m_nWidth + hg, (int)placed->m_abc.abcB);
}

// Separators lie half a gap after their row or column; drawn with the styles solid, dashed and
// dotted (1, 3, 2) and loaded as pens of dash 0, 3 and 1.
TEST(MatrixSeparators, PositionsAndStyles)
{
    FormulaSheet fs;
    const BYTE cols[] = {1, 2};
    const BYTE rows[] = {3, 0};
    auto m = std::make_unique<esTmplMatrix>();
    ASSERT_EQ(1, m->CreateMatrix(0x33, &fs.sheet(), nullptr, cols, rows));
    ASSERT_EQ(3, m->GetSepCount());
    EXPECT_EQ(0x10, m->GetSep(0));
    EXPECT_EQ(0x21, m->GetSep(1));
    EXPECT_EQ(0xB0, m->GetSep(2));
    EXPECT_EQ(0x8033, m->GetStyle());
    m->ResetFont(fs.templateFont, nullptr);
    for (int i = 0; i < m->GetBoxCount(); i++) FillBox(m->box(i), {400, 800, 200}, fs.templateFont, u'5');
    m->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const int hg = (int)(1000 * fs.sheet().m_fRatiosA[8]), vg = (int)(1000 * fs.sheet().m_fRatiosA[9]);
    const int colWidth = m->box(0)->m_nWidth;
    EXPECT_EQ(50 - hg / 2 + colWidth + hg, m->GetSepPos(0));
    EXPECT_EQ(50 - hg / 2 + 2 * (colWidth + hg), m->GetSepPos(1));
    EXPECT_EQ(-vg / 2 + m->box(3)->m_nY, m->GetSepPos(2));

    formulatest::Canvas canvas(400, 400);
    testsupport::DibSurface& surface = canvas.surface;
    eg_gui::GDC& dc = canvas.dc;
    {
        esRender render(&dc, &fs.sheet());
        m->Draw(&render, nullptr, 1000, 1000, 0, 1.0f);
    }
    // Each separator: a solid line has ink along its whole run, a dashed one gaps.
    auto column = [&](int units) { return (1000 + units) / 20; };
    const int top = 1000 / 20, bottom = (1000 + m->Height()) / 20;
    auto inked = [&](int px, int py) {
        for (int dx = -1; dx <= 1; dx++)
            if (surface.Pixel(px + dx, py) != 0xFFFFFFFF) return true;
        return false;
    };
    int solidGaps = 0, dashedGaps = 0;
    for (int py = top + 2; py < bottom - 2; py++)
    {
        if (!inked(column(m->GetSepPos(0)), py)) solidGaps++;
        if (!inked(column(m->GetSepPos(1)), py)) dashedGaps++;
    }
    EXPECT_EQ(0, solidGaps);
    EXPECT_GT(dashedGaps, 0);
}

// A MathType matrix with an outer partition is refused; an inner dotted column line gives a
// separator of kind 3 between columns.
TEST(MatrixImport, MathTypePartitions)
{
    FormulaSheet fs;
    esTmplMatrix dotted;
    ASSERT_EQ(1, ReadMatrix(dotted, fs, 1, 2, {0x00}, {0x0C}));
    ASSERT_EQ(1, dotted.GetSepCount());
    EXPECT_EQ(0x30, dotted.GetSep(0));
    EXPECT_EQ(0, dotted.GetSep(0) & 0x80);
    EXPECT_EQ(u"(a,b)", eqtest::PlainText(dotted));
    esTmplMatrix outer;
    EXPECT_EQ(0, ReadMatrix(outer, fs, 1, 2, {0x00}, {0x01}));
    esTmplMatrix bottom;
    EXPECT_EQ(0, ReadMatrix(bottom, fs, 2, 1, {0x20}, {0x00}));
}

// The EQ field's array: five lines in two columns are three rows, the last cell new and empty.
TEST(MatrixImport, EqFieldArray)
{
    FormulaSheet fs;
    esEquBox source;
    for (const char16_t* t : {u"a", u"b", u"c", u"d", u"e"})
        source.Append(new eqtest::MeasuredLine(t, 400, 800, 200, fs.templateFont));
    esTmplMatrix m;
    ASSERT_EQ(1, m.CreateForMSEQ(&source, &fs.sheet(), 0x20002));
    EXPECT_EQ(0x32, m.GetStyle());
    EXPECT_EQ(6, m.GetBoxCount());
    EXPECT_EQ(0x20, m.box(0)->GetFlags());
    EXPECT_EQ(u"(a,b)(c,d)(e,)", eqtest::PlainText(m));
    ASSERT_NE(nullptr, m.GetCell(2, 1)->GetFirst());
    EXPECT_EQ(0, m.GetCell(2, 1)->GetFirst()->length());
    esEquBox one;
    one.Append(new eqtest::MeasuredLine(u"a", 400, 800, 200));
    esTmplMatrix refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(&one, &fs.sheet(), 2));
    esEquBox two;
    two.Append(new eqtest::MeasuredLine(u"a", 400, 800, 200));
    two.Append(new eqtest::MeasuredLine(u"b", 400, 800, 200));
    EXPECT_EQ(0, refused.CreateForMSEQ(&two, &fs.sheet(), 1));
}

// A 3 x 1 matrix of limit, operator, limit becomes the big operator with centred limits.
TEST(MatrixCorrection, ColumnAroundAnOperator)
{
    FormulaSheet fs;
    const struct
    {
        char16_t op;
        WORD kind;
    } cases[] = {{0x2211, 0x0302}, {0x220F, 0x9302}, {0x2210, 0xA302}, {0x222A, 0xB302},
                 {0x22C3, 0xB302}, {0x2229, 0xC302}, {0x22C2, 0xC302}, {u'x', 0}};
    for (const auto& c : cases)
    {
        auto m = MakeMatrix(fs, 0x31);
        FillBox(m->box(1), {400, 800, 200}, fs.templateFont, c.op);
        std::unique_ptr<esTextLine> line(m->Correction(&fs.sheet(), 0));
        if (!c.kind)
        {
            EXPECT_EQ(nullptr, line);
            continue;
        }
        ASSERT_NE(nullptr, line) << (int)c.op;
        ASSERT_EQ(1, line->length());
        esChrObj* obj = line->GetChrObj(0);
        ASSERT_NE(nullptr, obj);
        ASSERT_TRUE(obj->isOf(esTmplGiant::ID()));
        auto* giant = static_cast<esTmplGiant*>(obj);
        EXPECT_EQ(c.kind, giant->GetStyle());
        EXPECT_EQ(u'1', giant->GetBox(1)->GetFirst()->GetAt(0)) << "the top cell is the upper limit";
        EXPECT_EQ(u'3', giant->GetBox(0)->GetFirst()->GetAt(0));
    }
}

// The cells' alignment changes together and undoes in one step.
TEST(MatrixAlignment, SetCellAlignUndoesInOneStep)
{
    FormulaSheet fs;
    auto m = MakeMatrix(fs, 0x22);
    History history(&fs.sheet());
    m->SetCellAlign(0x20);
    EXPECT_EQ(1, history.Count());
    for (int i = 0; i < 4; i++) EXPECT_EQ(0x20, m->box(i)->GetFlags() & 0x70) << i;
    m->SetCellAlign(0x20);
    EXPECT_EQ(1, history.Count()) << "no change, no record";
    history.UndoLast();
    for (int i = 0; i < 4; i++) EXPECT_EQ(0, m->box(i)->GetFlags() & 0x70) << i;
    history.RedoLast();
    for (int i = 0; i < 4; i++) EXPECT_EQ(0x20, m->box(i)->GetFlags() & 0x70) << i;

}

// A cell's own alignment command aligns the whole grid, one record for all of it.
TEST(MatrixAlignment, CellAlignmentCommandAlignsEveryCell)
{
    FormulaSheet fs;
    auto m = MakeMatrix(fs, 0x22);
    History history(&fs.sheet());
    m->box(3)->SetHorzAlign(0x30);
    EXPECT_EQ(1, history.Count());
    for (int i = 0; i < 4; i++) EXPECT_EQ(0x30, m->box(i)->GetFlags() & 0x70) << i;
    history.UndoLast();
    for (int i = 0; i < 4; i++) EXPECT_EQ(0, m->box(i)->GetFlags() & 0x70) << i;
}

// Texts: "(a,b)(c,d)", "\mat" with "*rc" "2x2"; the plain grid and the cell walk.
TEST(MatrixText, PlainEmlAndCells)
{
    FormulaSheet fs;
    auto m = MakeMatrix(fs, 0x22);
    EXPECT_EQ(u"(1,2)(3,4)", eqtest::PlainText(*m));
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(*m, sheet);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(u"\\mat", node->GetName());
    ASSERT_NE(nullptr, node->GetFirstPrm());
    EXPECT_EQ(u"*rc", node->GetFirstPrm()->GetName());
    EXPECT_EQ(u"2x2", node->GetFirstPrm()->GetValue());
    EXPECT_EQ(1, m->IsPlainGrid());
    std::u16string walk;
    m->EnumCells([&walk](int r, int c, esTextLine* l) {
        walk += (char16_t)(u'0' + r);
        walk += (char16_t)(u'0' + c);
        walk += l->GetAt(0);
    });
    EXPECT_EQ(u"001012103114", walk);
    m->box(0)->AddLines(1);
    EXPECT_EQ(0, m->IsPlainGrid());
}

// Stored form: round trip with separators; a cell count other than rows x columns, an empty grid
// or a separator outside the grid is refused.
TEST(MatrixStorage, RoundTripAndRefusals)
{
    FormulaSheet fs;
    const BYTE cols[] = {2};
    const BYTE rows[] = {1};
    auto m = std::make_unique<esTmplMatrix>();
    ASSERT_EQ(1, m->CreateMatrix(0x22, &fs.sheet(), nullptr, cols, rows));
    const std::vector<BYTE> bytes = estest::StoreBytes(*m);
    EXPECT_EQ(23, bytes[0]);
    EXPECT_EQ(0x90, bytes.back());
    EXPECT_EQ(0x20, bytes[bytes.size() - 2]);
    EXPECT_EQ(2, bytes[bytes.size() - 3]);
    std::unique_ptr<esTextItem> back = Read(bytes);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(bytes, estest::StoreBytes(*back));
    EXPECT_TRUE(back->IsEqual(m.get(), nullptr));
    for (size_t n = 2; n < bytes.size(); n++)
        EXPECT_EQ(nullptr, Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n))) << n;
    // Separators after the last column (0x01 of two columns) or the last row.
    for (BYTE sep : {(BYTE)0x11, (BYTE)0x91, (BYTE)0x1F})
    {
        std::vector<BYTE> bad = bytes;
        bad.back() = sep;
        EXPECT_EQ(nullptr, Read(bad)) << (int)sep;
    }
    const struct
    {
        WORD kind;
        int count;
    } counts[] = {{0x22, 3}, {0x22, 5}, {0x00, 0}, {0x10, 0}, {0xFF, 255}};
    for (const auto& c : counts)
        EXPECT_EQ(nullptr, Read(StoredWithBoxes(23, c.kind, c.count))) << std::hex << c.kind;
}
