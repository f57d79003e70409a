// Hatch cells: the figure primitives with their band thickness, the two-colour groups in normal
// and inverse cells, colours with partial and no alpha, the program's hatch sized by its scale,
// and every style of both tables kept inside its cell.
#include <gtest/gtest.h>

#include "graphics/pdf/pdfhatchmaker.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/render/egbrush.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

using namespace eg_pdf;
using namespace pdf_test;

namespace
{

// Runs one drawing call on a fresh maker and returns just the path text it produced. The tail cut
// is four characters, the length of "f\nQ\n", so a group closed with "f*" would leave a stray "f"
// at the end and fail the comparison.
std::string Figure(int size, int stroke, const std::function<void(pdfHatchMaker&)>& draw)
{
    pdfHatchMaker maker(size, stroke);
    draw(maker);
    eAnsiString figure("0 0 1 rg\n");
    // The null second colour leaves the ground group out, so the figure group is the first thing
    // in the tile and the prefix test below can find it.
    maker.SetColors(&figure, nullptr);
    eAnsiString out;
    maker.WriteTile(out);
    // The figure group alone: "q\n", the colour, the figure, "f\nQ\n".
    std::string text(out.GetBuffer(), (size_t)out.GetLength());
    const std::string head = "q\n0 0 1 rg\n";
    if (text.rfind(head, 0) != 0 || text.size() < head.size() + 4) return "<no figure group>";
    return text.substr(head.size(), text.size() - head.size() - 4);
}

// Counts matches that do not overlap, since each search resumes after the previous match. The
// searched text must not be empty, or the search would stay at the same place.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        n++;
    return n;
}

// Every point and rectangle of a cell's stream lies inside the cell (colour numbers skipped).
::testing::AssertionResult InsideCell(const std::string& text, double w, double h)
{
    // Reads the stream as postfix notation: numbers pile up until an operator arrives, and that
    // operator is then judged by the operands before it.
    std::istringstream in(text);
    std::vector<double> numbers;
    std::string token;
    while (in >> token)
    {
        char* end = nullptr;
        double v = std::strtod(token.c_str(), &end);
        // A token counts as a number only when strtod consumed it to its end, so operators and
        // names such as /GS0 fall through to the checks below.
        if (end && *end == 0)
        {
            numbers.push_back(v);
            continue;
        }
        // The edges themselves are allowed: in an 80 x 80 cell a point at 80 passes and one at 81
        // fails. A rectangle must also have a positive width and height. Operands left before an
        // operator that is not expected to have them count as a failure too.
        bool bad = false;
        if ((token == "m" || token == "l") && numbers.size() == 2)
            bad = numbers[0] < 0 || numbers[0] > w || numbers[1] < 0 || numbers[1] > h;
        else if (token == "re" && numbers.size() == 4)
            bad = numbers[0] < 0 || numbers[1] < 0 || numbers[2] <= 0 || numbers[3] <= 0 ||
                  numbers[0] + numbers[2] > w || numbers[1] + numbers[3] > h;
        else if (token != "rg" && token != "gs" && !numbers.empty())
            bad = true;
        if (bad) return ::testing::AssertionFailure() << "'" << token << "' outside " << w << " x " << h << " in\n" << text;
        // Without this the operands of one operator would be counted with those of the next, and
        // the size tests above would no longer match.
        numbers.clear();
    }
    return ::testing::AssertionSuccess();
}

XMatrix Scaled(float s)
{
    XMatrix m;
    m.GetMatrix()->Scale(s, s);
    return m;
}
} // namespace

// The band thickness is the stroke times 0.7, rounded to a whole number: stroke 10 gives 7, stroke
// 6 gives 4 (from 4.2) and stroke 8 gives 6 (from 5.6). Each expected path is in a cell of 80 and
// can be checked against these numbers.
TEST(PdfHatch, PrimitivesDrawBandsOfSevenTenthsTheStroke)
{
    struct Case
    {
        int stroke;
        std::function<void(pdfHatchMaker&)> draw;
        const char* figure;
    } cases[] = {
        {10, [](pdfHatchMaker& m) { m.AddRect(0, 0, 80, 10); }, "0 0 80 10 re\n"},
        {10, [](pdfHatchMaker& m) { m.AddCorner(0, 80, 9); }, "0 80 m 0 73 l 7 80 l h\n"},
        {10, [](pdfHatchMaker& m) { m.AddCorner(80, 0, 6); }, "80 0 m 80 7 l 73 0 l h\n"},
        {6, [](pdfHatchMaker& m) { m.AddCorner(0, 0, 3); }, "0 0 m 0 4 l 4 0 l h\n"},
        // Starts at the point with the larger x whichever comes first.
        {10, [](pdfHatchMaker& m) { m.AddBand(0, 0, 80, 80); }, "80 80 m 80 73 l 7 0 l 0 0 l 0 7 l 73 80 l h\n"},
        {10, [](pdfHatchMaker& m) { m.AddBand(80, 0, 0, 80); }, "80 0 m 80 7 l 7 80 l 0 80 l 0 73 l 73 0 l h\n"},
        {8, [](pdfHatchMaker& m) { m.AddDash(0, 0, 40, 40); }, "40 34 m 6 0 l 0 6 l 34 40 l h\n"},
        {8, [](pdfHatchMaker& m) { m.AddDash(40, 0, 0, 40); }, "40 6 m 6 40 l 0 34 l 34 0 l h\n"},
        {10, [](pdfHatchMaker& m) { m.AddQuad(40, 0, 0, 40, 40, 80, 80, 40); }, "40 0 m 0 40 l 40 80 l 80 40 l h\n"},
        {10, [](pdfHatchMaker& m) { m.AddPoint(1, 2, "m "); }, "1 2 m "},
        {10,
         [](pdfHatchMaker& m) { m.AddCross(0, 0, 80, 80); },
         "0 0 m 0 7 l 33 40 l 0 73 l 0 80 l 7 80 l 40 47 l 73 80 l 80 80 l 80 73 l 47 40 l 80 7 l 80 0 l "
         "73 0 l 40 33 l 7 0 l 0 0 l h\n"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.figure, Figure(80, k.stroke, k.draw)) << k.figure;
}

// The brush takes the figure's colour first and the ground's second, yet the cell writes the
// ground first: blue comes before red in the expected text.
TEST(PdfHatch, BrushStyleZeroPaintsTheGroundThenTheFigure)
{
    ImageDocument doc;
    eg_gi::eg_hatch_brush brush(0, 0xFFFF0000, 0xFF0000FF);
    pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, Scaled(3), &doc);
    ASSERT_NE(nullptr, pattern);
    // The ground's path holds the band and the whole cell and is filled even-odd. Points in the
    // band lie in both rectangles and stay unpainted, so the ground leaves a hole exactly where
    // the second group puts the figure.
    EXPECT_EQ("q\n0 0 1 rg\n0 0 80 10 re\n0 0 80 80 re\nf*\nQ\nq\n1 0 0 rg\n0 0 80 10 re\nf\nQ\n", CellText(pattern));
    EXPECT_EQ("[0 0 80 80]", LiteralOf(pattern, u"/BBox"));
    EXPECT_EQ(80, pattern->GetInteger(u"/XStep"));
    EXPECT_EQ(80, pattern->GetInteger(u"/YStep"));
    EXPECT_EQ(1, pattern->GetInteger(u"/PaintType"));
    EXPECT_EQ(2, pattern->GetInteger(u"/TilingType"));
    // The brush's cell keeps its own units whatever matrix the renderer passes.
    EXPECT_EQ("[0.075 0 0 -0.075 0 0]", LiteralOf(pattern, pdfPatternKeys::Matrix));
    // Creating the tiling also enters it in the document's pattern table.
    EXPECT_EQ(1, doc.GetPatternTable().GetCount());
}

TEST(PdfHatch, InverseCellsPaintTheShapesInTheGround)
{
    ImageDocument doc;
    eg_gi::eg_hatch_brush cross(4, 0xFFFF0000, 0xFF0000FF);
    pdfTiling* pattern = pdfTiling::CreateFromBrush(&cross, XMatrix(), &doc);
    ASSERT_NE(nullptr, pattern);
    // Here the 70 x 70 shape takes the ground's blue, and the even-odd fill gives the figure's red
    // what remains of the 80 x 80 cell: a strip 10 wide along two sides. Repeated, the strips form
    // the grid.
    EXPECT_EQ("q\n0 0 1 rg\n0 0 70 70 re\nf\nQ\nq\n1 0 0 rg\n0 0 70 70 re\n0 0 80 80 re\nf*\nQ\n", CellText(pattern));

    // A program style with a cell of scale 8.
    pdfTiling* grid = pdfTiling::CreateHatch(XMatrix(), 4, 0xFF000000, 0xFFFFFFFF, 8, &doc);
    ASSERT_NE(nullptr, grid);
    // The same layout in a cell of 100 leaves strips 6 wide.
    EXPECT_EQ("q\n1 1 1 rg\n0 0 94 94 re\nf\nQ\nq\n0 0 0 rg\n0 0 94 94 re\n0 0 100 100 re\nf*\nQ\n", CellText(grid));
}

TEST(PdfHatch, PartialAlphaNamesAnOpacityAndNoAlphaLeavesThePartOut)
{
    ImageDocument doc;
    eg_gi::eg_hatch_brush half(0, 0xFFFF0000, 0x800000FF);
    pdfTiling* pattern = pdfTiling::CreateFromBrush(&half, XMatrix(), &doc);
    ASSERT_NE(nullptr, pattern);
    const std::string text = CellText(pattern);
    // The opacity is set inside the ground's own q/Q pair, before its path, so it ends with that
    // group and does not reach the opaque figure.
    EXPECT_EQ(0u, text.find("q\n0 0 1 rg\n/GS0 gs\n0 0 80 10 re\n")) << text;
    pdfDictionary* resources = Referenced(pattern, pdfInheritablePageKeys::Resources);
    ASSERT_NE(nullptr, resources);
    auto* states = dynamic_cast<pdfDictionary*>(resources->Find(pdfResourceKeys::ExtGState));
    ASSERT_NE(nullptr, states);
    // A pattern's stream looks up its names in the pattern's own resources, so /GS0 has to be
    // listed there for the gs operator to work.
    EXPECT_TRUE(states->HasKey(u"/GS0"));

    eg_gi::eg_hatch_brush clear(0, 0xFFFF0000, 0x000000FF);
    pattern = pdfTiling::CreateFromBrush(&clear, XMatrix(), &doc);
    ASSERT_NE(nullptr, pattern);
    // With alpha 0 in the top byte the ground's group is missing altogether, not written with an
    // opacity of zero.
    EXPECT_EQ("q\n1 0 0 rg\n0 0 80 10 re\nf\nQ\n", CellText(pattern));
}

// The cell's side is 12.5 times the scale, rounded to a whole number: 8 gives 100, 20 gives 250,
// and 1 gives 13 from 12.5. Unlike a brush's cell, this one keeps the matrix it is given.
TEST(PdfHatch, ProgramCellsGrowByTheScale)
{
    struct Case
    {
        int scale;
        const char* box;
        int step;
    } cases[] = {{8, "[0 0 100 100]", 100}, {1, "[0 0 13 13]", 13}, {20, "[0 0 250 250]", 250}};
    for (const Case& k : cases)
    {
        ImageDocument doc;
        pdfTiling* pattern = pdfTiling::CreateHatch(Scaled(2), 0, 0xFF000000, 0xFFFFFFFF, k.scale, &doc);
        ASSERT_NE(nullptr, pattern) << k.scale;
        EXPECT_EQ(k.box, LiteralOf(pattern, u"/BBox"));
        EXPECT_EQ(k.step, pattern->GetInteger(u"/XStep"));
        EXPECT_EQ(k.step, pattern->GetInteger(u"/YStep"));
        EXPECT_EQ("[2 0 0 2 0 0]", LiteralOf(pattern, pdfPatternKeys::Matrix));
    }
    // A scale that overflows a reader's cell gives no pattern; the caller fills solidly.
    ImageDocument doc;
    EXPECT_EQ(nullptr, pdfTiling::CreateHatch(XMatrix(), 0, 0xFF000000, 0, -8, &doc));
    EXPECT_EQ(nullptr, pdfTiling::CreateHatch(XMatrix(), 0, 0xFF000000, 0, 0x7FFFFFFF, &doc));
    // A refused scale must also leave nothing behind in the pattern table.
    EXPECT_EQ(0, doc.GetPatternTable().GetCount());
}

TEST(PdfHatch, TheWeaveWritesRealStrips)
{
    pdfHatchMaker maker(100, 6);
    pdfDrawProgramHatch(maker, 29);
    eAnsiString figure("0 g\n");
    maker.SetColors(&figure, nullptr);
    eAnsiString out;
    maker.WriteTile(out);
    const std::string text(out.GetBuffer(), (size_t)out.GetLength());
    // H 50, Q 12.5, k 4: strips 46 by 8.5 in the first quadrant, 8.5 by 46 in the second.
    EXPECT_NE(std::string::npos, text.find("0 0 46 8.5 re\n0 12.5 46 8.5 re\n")) << text;
    // The strip sizes are the spacing less the band: 50 - 4 = 46 and 12.5 - 4 = 8.5. The strips
    // start 12.5 apart, which gives the 62.5 here.
    EXPECT_NE(std::string::npos, text.find("50 0 8.5 46 re\n62.5 0 8.5 46 re\n")) << text;
    // Strips 12.5 apart fit four times into a quadrant of 50, so the four quadrants hold 16. The
    // one rectangle subtracted is not a strip.
    EXPECT_EQ(16, Count(text, " re\n") - 1);
}

TEST(PdfHatch, EveryStyleStaysInsideItsCell)
{
    ImageDocument doc;
    // Style 53 is one past the last brush style and checks that an unknown style still gives a
    // usable pattern.
    for (int style = 0; style <= 53; style++)
    {
        eg_gi::eg_hatch_brush brush(style, 0xFF000000, 0xFFFFFFFF);
        pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, XMatrix(), &doc);
        ASSERT_NE(nullptr, pattern) << style;
        const std::string text = CellText(pattern);
        // The two steps are read separately, so a brush cell need not be square.
        const int w = pattern->GetInteger(u"/XStep"), h = pattern->GetInteger(u"/YStep");
        EXPECT_TRUE(InsideCell(text, w, h)) << "brush style " << style;
        // The ground and the figure; past the table only the ground.
        EXPECT_EQ(style <= 52 ? 2 : 1, Count(text, "Q\n")) << "brush style " << style;
    }
    // The scales give cells of 50, 100 and 250, so rounding is tried at several sizes. Style 30 is
    // one past the program's table.
    for (int scale : {4, 8, 20})
        for (int style = 0; style <= 30; style++)
        {
            pdfTiling* pattern = pdfTiling::CreateHatch(XMatrix(), style, 0xFF000000, 0xFFFFFFFF, scale, &doc);
            ASSERT_NE(nullptr, pattern) << style;
            const std::string text = CellText(pattern);
            const int s = pattern->GetInteger(u"/XStep");
            EXPECT_TRUE(InsideCell(text, s, s)) << "program style " << style << " at scale " << scale;
            EXPECT_EQ(style <= 29 ? 2 : 1, Count(text, "Q\n")) << "program style " << style;
        }
}
