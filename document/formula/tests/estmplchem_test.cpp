#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// A one-row chain of atoms joined by bonds of the code: the head word and the cells.
std::vector<WORD> ChainData(int atoms, int bond)
{
    const int columns = 2 * atoms - 1;
    std::vector<WORD> data{(WORD)(0x1000 | columns << 8 | columns)};
    for (int c = 0; c < columns; c++) data.push_back((WORD)(c << 8 | (c % 2 ? bond : 0)));
    return data;
}

std::unique_ptr<esTmplChem> MakeChem(FormulaSheet& fs, DWORD request, const std::vector<WORD>& data,
                                     const std::vector<BoxSize>& sizes)
{
    auto chem = std::make_unique<esTmplChem>();
    if (!chem->CreateFromData(request, data.data(), &fs.sheet())) return nullptr;
    chem->ResetFont(fs.templateFont, nullptr);
    for (int i = 0; i < chem->GetBoxCount() && i < (int)sizes.size(); i++)
        FillBox(chem->box(i), sizes[(size_t)i], fs.templateFont, (char16_t)(u'1' + i));
    chem->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    return chem;
}

// Writes the canvas to build/test-output/formulas/<name> for a person to look at.
void SavePicture(const layouttest::LogicalCanvas& canvas, const std::string& name)
{
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    canvas.surface.SavePng(testsupport::OutputDir() + "/formulas/" + name);
}

// Ink within a pixel of the unit point.
bool InkedNear(const layouttest::LogicalCanvas& canvas, int ux, int uy)
{
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++)
            if (canvas.surface.Pixel(ux / 20 + dx, uy / 20 + dy) != 0xFFFFFFFF) return true;
    return false;
}

// A chemistry template drawn at (1000, 1000) and its picture saved: its records, and whether a
// point given from the template's place is inked.
const int kChemAt = 1000;
struct ChemShot
{
    std::vector<POINT> records;
    std::function<bool(int, int)> inked;
};
ChemShot DrawChem(FormulaSheet& fs, layouttest::LogicalCanvas& canvas, esTmplChem& chem, const std::string& name)
{
    {
        esRender render(&canvas.dc, &fs.sheet());
        chem.Draw(&render, nullptr, kChemAt, kChemAt, 0, 1.0f);
    }
    SavePicture(canvas, name);
    return {chem.GetRecords(), [&canvas](int ux, int uy)
            { return canvas.surface.Pixel((kChemAt + ux) / 20, (kChemAt + uy) / 20) != 0xFFFFFFFF; }};
}
} // namespace

// Each kind's request and data give its kind word, boxes and cells, or a refusal.
TEST(ChemCreation, RequestsAndRefusals)
{
    struct Case
    {
        DWORD request;
        std::vector<WORD> data;
        int built;
        WORD kind;
        int boxes;
        size_t cells;
    } cases[] = {
        // Structural: 1 row by 3 columns, atom, single bond, atom; baseline row 0.
        {0x1000, {0x1303, 0x0000, 0x0101, 0x0200}, 1, 0x0130, 2, 3},
        {0x1002, {0x3301, 0x2200}, 1, 0x0332, 1, 1},
        // Only bonds, no cells, a column beyond the grid.
        {0x1000, {0x1302, 0x0101, 0x1001}, 0, 0, 0, 0},
        {0x1000, {0x1300}, 0, 0, 0, 0},
        {0x1000, {0x1302, 0x0000, 0x0400}, 0, 0, 0, 0},
        // Benzene: stubs at positions 0 and 2, boxes at both.
        {0x2145, {0x1072}, 1, 0x2145, 2, 1},
        {0x2005, {0x1072}, 0, 0, 0, 0},
        // Electron-dot: 1 row by 2 columns, one cell with a box.
        {0x5001, {0x0002, 0x8011, 0x0120}, 1, 0x5100, 1, 2},
        {0x5000, {0x0001, 0x0011}, 0, 0, 0, 0},
        {0x5000, {0x0000}, 0, 0, 0, 0},
        // Mapping: two further sets, the first link labelled.
        {0x6332, {0x2001, 0x3000}, 1, 0x6330, 4, 2},
        {0x6330, {}, 1, 0x6330, 1, 0},
        // Kinds without a builder.
        {0x3000, {0x0000}, 0, 0, 0, 0},
        {0x4000, {0x0000}, 0, 0, 0, 0},
    };
    FormulaSheet fs;
    for (const Case& c : cases)
    {
        esTmplChem chem;
        const WORD none = 0;
        ASSERT_EQ(chem.CreateFromData(c.request, c.data.empty() ? &none : c.data.data(), &fs.sheet()), c.built)
            << std::hex << c.request;
        EXPECT_EQ(chem.GetBoxCount(), c.boxes) << std::hex << c.request;
        EXPECT_EQ(chem.GetCells().size(), c.cells) << std::hex << c.request;
        if (!c.built) continue;
        EXPECT_EQ(chem.GetStyle(), c.kind) << std::hex << c.request;
        const WORD style = (c.request & 0xF000) == 0x6000 ? 16 : 0x70;
        for (int i = 0; i < chem.GetBoxCount(); i++)
        {
            EXPECT_EQ(chem.box(i)->GetFlags(), style) << std::hex << c.request;
            EXPECT_EQ(chem.box(i)->m_nLineOffset, 50) << std::hex << c.request;
        }
    }
    esTmplChem none;
    EXPECT_EQ(none.CreateFromData(0x1000, nullptr, &fs.sheet()), 0);
}

// The stored form is the item's, a 16-bit cell count and the cell words; a truncated record
// raises and leaves no boxes.
TEST(ChemStorage, RoundTripsExactCellBytesAndTruncation)
{
    FormulaSheet fs;
    auto chem = MakeChem(fs, 0x1000, ChainData(3, 2), {{500, 800, 200}, {500, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    const std::vector<BYTE> bytes = estest::StoreBytes(*chem);
    EXPECT_EQ(bytes[0], 29);
    const std::vector<BYTE> tail = {5, 0, 0x00, 0x00, 0x02, 0x01, 0x00, 0x02, 0x02, 0x03, 0x00, 0x04};
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)tail.size(), bytes.end()), tail);
    std::unique_ptr<esTextItem> read = Read(bytes);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->isKindOf(esTmplChem::ID()));
    auto* loaded = static_cast<esTmplChem*>(read.get());
    EXPECT_EQ(loaded->GetCells(), chem->GetCells());
    EXPECT_EQ(loaded->GetStyle(), chem->GetStyle());
    EXPECT_TRUE(loaded->IsEqual(chem.get(), nullptr));
    EXPECT_EQ(estest::StoreBytes(*loaded), bytes);
    for (size_t cut : {(size_t)1, (size_t)2, (size_t)5})
    {
        esTmplChem damaged;
        EXPECT_FALSE(Load(std::vector<BYTE>(bytes.begin(), bytes.end() - (long)cut), damaged)) << cut;
        EXPECT_EQ(damaged.GetBoxCount(), 0) << cut;
        EXPECT_TRUE(damaged.GetCells().empty()) << cut;
    }
    // A copy and a clone keep the cells; other cells make it unequal.
    esTmplChem copy;
    copy.CopyFrom(chem.get(), nullptr);
    EXPECT_EQ(copy.GetCells(), chem->GetCells());
    EXPECT_TRUE(copy.IsEqual(chem.get(), nullptr));
    auto other = MakeChem(fs, 0x1000, ChainData(3, 1), {{500, 800, 200}, {500, 800, 200}, {500, 800, 200}});
    EXPECT_FALSE(other->IsEqual(chem.get(), nullptr));
}

// Files older than 0x02000938 stored straight bonds above code 3: they become single bonds,
// diagonal bonds keep their codes.
TEST(ChemStorage, OldStraightBondsBecomeSingle)
{
    FormulaSheet fs;
    // Row 0: atom, bond code 5, atom; row 1: a diagonal of code 5 at column 1.
    const std::vector<WORD> data = {0x2304, 0x0000, 0x0105, 0x0200, 0x1105};
    auto chem = MakeChem(fs, 0x1000, data, {{500, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    for (DWORD version : {0x02000937u, 0x02000938u})
    {
        std::vector<BYTE> written;
        ASSERT_NO_FATAL_FAILURE(StoreInPass(fs.sheet(), *chem, written));
        esTmplChem old;
        ASSERT_NO_FATAL_FAILURE(LoadInPass(fs.sheet(), version, written, old));
        const WORD straight = version < 0x02000938u ? 0x0101 : 0x0105;
        EXPECT_EQ(old.GetCells(), (std::vector<WORD>{0x0000, straight, 0x0200, 0x1105})) << std::hex << version;
    }
}

// A chain: each atom after a bond starts one pitch (6/5 of the font height 1000) after the
// previous one; a bond runs from e = 100 after the left atom to e before the right one, on the
// axis 0.3 of the font height above the baseline; doubles and triples are offset by 0.1 and 0.2.
TEST(ChemLayout, ChainPlacesAtomsAndBondStrokes)
{
    FormulaSheet fs;
    struct Case
    {
        int bond;
        std::vector<int> offsets;
    } cases[] = {{1, {0}}, {2, {-100, 100}}, {3, {0, -200, 200}}};
    for (const Case& c : cases)
    {
        auto chem = MakeChem(fs, 0x1000, ChainData(2, c.bond), {{500, 800, 200}, {700, 800, 200}});
        ASSERT_NE(chem, nullptr);
        esEquBox* a = chem->box(0);
        esEquBox* b = chem->box(1);
        EXPECT_EQ(a->m_nX, 0);
        EXPECT_EQ(b->m_nX, a->m_nWidth + 1200);
        EXPECT_EQ(chem->Width(), a->m_nWidth + 1200 + b->m_nWidth);
        const int baseline = std::max(a->m_nAscent, b->m_nAscent);
        EXPECT_EQ(chem->m_nAscent, baseline);
        EXPECT_EQ(chem->m_nDescent, std::max(a->m_nDescent, b->m_nDescent));
        EXPECT_EQ(a->m_nY, baseline - a->m_nAscent);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), 2 * c.offsets.size()) << c.bond;
        for (size_t s = 0; s < c.offsets.size(); s++)
        {
            const int y = baseline - 300 + c.offsets[s];
            EXPECT_EQ(r[2 * s].x, a->m_nWidth + 100) << c.bond;
            EXPECT_EQ(r[2 * s + 1].x, b->m_nX - 100) << c.bond;
            EXPECT_EQ(r[2 * s].y, y) << c.bond;
            EXPECT_EQ(r[2 * s + 1].y, y) << c.bond;
        }
    }
}

// Rows stack one pitch apart below the upper row's descent; a vertical bond joins the atoms'
// link points; a bond without an atom beyond reaches one pitch past the atom that exists and
// widens the diagram by a pitch.
TEST(ChemLayout, RowsVerticalBondsAndOpenEnds)
{
    FormulaSheet fs;
    // Rows 0-2, columns 0-1: atom (0,0), vertical bond (1,0), atom (2,0), open bond (2,1).
    const std::vector<WORD> data = {0x3204, 0x0000, 0x1001, 0x2000, 0x2101};
    auto chem = MakeChem(fs, 0x1000, data, {{500, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    esEquBox* top = chem->box(0);
    esEquBox* low = chem->box(1);
    const int base0 = top->m_nAscent;
    const int base2 = base0 + top->m_nDescent + 1200 + low->m_nAscent;
    EXPECT_EQ(low->m_nY, base2 - low->m_nAscent);
    EXPECT_EQ(top->m_nX, low->m_nX);
    EXPECT_EQ(chem->m_nAscent, base0);
    EXPECT_EQ(chem->m_nDescent, base2 + low->m_nDescent - base0);
    EXPECT_EQ(chem->Width(), low->m_nWidth + 1200);
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].x, r[1].x);
    EXPECT_GT(r[0].x, top->m_nX);
    EXPECT_LT(r[0].x, top->m_nX + top->m_nWidth);
    EXPECT_GT(r[0].y, base0);
    EXPECT_LT(r[1].y, base2 - 0);
    EXPECT_LT(r[0].y, r[1].y);
    EXPECT_EQ(r[2].x, low->m_nX + low->m_nWidth + 100);
    EXPECT_EQ(r[3].x, low->m_nX + low->m_nWidth + 1200);
    EXPECT_EQ(r[2].y, base2 - 300);
}

// The drawing inks each bond stroke between the atoms and nothing in the gaps between strokes,
// into build/test-output/formulas/chemistry.png.
TEST(ChemPicture, BondStrokesInkTheirPlaces)
{
    FormulaSheet fs;
    layouttest::LogicalCanvas canvas(600, 200, 12000, 4000);
    auto chem = MakeChem(fs, 0x1000, ChainData(3, 3), {{500, 800, 200}, {500, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    const auto [r, inked] = DrawChem(fs, canvas, *chem, "chemistry.png");
    ASSERT_EQ(r.size(), 12u);
    for (size_t i = 0; i < r.size(); i += 2)
    {
        const int mid = (r[i].x + r[i + 1].x) / 2;
        EXPECT_TRUE(inked(mid, r[i].y)) << i;
    }
    // Halfway between the middle stroke and an outer one stays blank.
    EXPECT_FALSE(inked((r[0].x + r[1].x) / 2, r[0].y - 100));
    EXPECT_FALSE(inked((r[0].x + r[1].x) / 2, r[0].y + 100));
}

// Cells at the edge of and beyond the 15 x 15 grid, a baseline row past the last one and more
// atoms than boxes lay out without reaching outside the grid, and store and read back the same.
TEST(ChemLayout, CellsAtAndBeyondTheGridEdge)
{
    FormulaSheet fs;
    // Cells in row or column 15 lie beyond the 15 x 15 grid: refused.
    for (const std::vector<WORD>& data : {std::vector<WORD>{0xFF05, 0xEE00, 0xF001, 0xEF03, 0xFE02, 0xE000},
                                          std::vector<WORD>{0xF302, 0x0000, 0xF2FF}})
    {
        esTmplChem beyond;
        EXPECT_EQ(0, beyond.CreateFromData(0x1000, data.data(), &fs.sheet())) << std::hex << data[0];
        EXPECT_EQ(0, beyond.GetBoxCount());
    }
    const std::vector<WORD> cases[] = {
        {0xEE05, 0xEE00, 0xE001, 0xED03, 0xDE02, 0xE000},
        {0xE302, 0x0000, 0xE2FF},
        {0x1105, 0x0000, 0x0106, 0x1000, 0x1101, 0x0007},
    };
    for (const std::vector<WORD>& data : cases)
    {
        for (DWORD request : {0x1000u, 0x100Fu, 0x1007u})
        {
            auto chem = MakeChem(fs, request, data, {{500, 800, 200}, {500, 800, 200}});
            ASSERT_NE(chem, nullptr) << std::hex << data[0];
            EXPECT_GE(chem->Width(), 0);
            EXPECT_GE(chem->Height(), 0);
            for (const POINT& p : chem->GetRecords())
            {
                EXPECT_GE(p.x, -1200) << std::hex << data[0];
                EXPECT_LE(p.x, chem->Width() + 1200) << std::hex << data[0];
            }
            const std::vector<BYTE> bytes = estest::StoreBytes(*chem);
            std::unique_ptr<esTextItem> read = Read(bytes);
            ASSERT_NE(read, nullptr);
            read->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
            EXPECT_EQ(estest::StoreBytes(*read), bytes);
        }
    }
}

namespace
{
// The EML tag and the parameters as "name=value;" in order.
std::pair<std::u16string, std::u16string> Eml(esTmplChem& chem)
{
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(chem, sheet);
    if (!node) return {};
    std::u16string prms;
    for (ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext) prms += p->GetName() + u"=" + p->GetValue() + u";";
    return {node->GetName(), prms};
}

// A template of the kind word and cells as a stored record gives them (the transfer and atomic
// kinds have no builder of their own).
void SetKindAndCells(esTmplChem& chem, WORD kind, const std::vector<WORD>& cells, int boxes)
{
    esTmplChem source;
    source.AddChild(boxes, 16);
    source.SetStyle(kind);
    std::vector<BYTE> bytes = estest::StoreBytes(source);
    bytes.resize(bytes.size() - 2);
    bytes.push_back((BYTE)cells.size());
    bytes.push_back(0);
    for (WORD c : cells)
    {
        bytes.push_back((BYTE)(c & 0xFF));
        bytes.push_back((BYTE)(c >> 8));
    }
    ASSERT_TRUE(Load(bytes, chem));
}
} // namespace

// Each kind's tag and parameters from its kind word and cells.
TEST(ChemEml, TagsAndParameters)
{
    struct Case
    {
        WORD kind;
        std::vector<WORD> cells;
        int boxes;
        std::u16string tag, prms;
    } cases[] = {
        {0x0131, {0x0000, 0x0102, 0x0200}, 2, u"\\ccs", u"crs=(0,0,0)(0,1,2)(0,2,0);cbl=1;"},
        {0x0130, {}, 0, u"\\ccs", u"cbl=0;"},
        // Position 2 with both bits writes "+".
        {0x2105, {0x1072}, 1, u"\\phk1", u"cbl=1;ring=-.+...;"},
        {0x2000, {0x3079}, 0, u"\\phm", u"horz=true;cbl=3;ring=......;"},
        {0x2000, {0x0070}, 0, u"\\ph", u"cbl=0;ring=......;"},
        // Upper arrow a to b, colon form, "." separator, "+" for the missing lower arrow.
        {0x301D, {}, 1, u"\\cet", u"*fmt=a:b.+;"},
        {0x3792, {}, 1, u"\\cet", u"*fmt=c-b/b:d;"},
        {0x3E70, {}, 1, u"\\cet", u"*fmt=b-d/;"},
        {0x4000, {}, 1, u"\\cas", u""},
        {0x5102, {0x8011, 0x1120}, 1, u"\\ces", u"crs=(0,0,11,+)(1,1,20);cbl=1;"},
        // Without cells only c1; links with their forms, dashes and labels.
        {0x6330, {}, 1, u"\\map", u"c1=(el,ds);"},
        {0x6000, {0x2021, 0x6000}, 4, u"\\map", u"c2=(rr,sd);l1=(rt, tb);l2=(rt, ds);"},
        {0x6010, {0x0001, 0x4100}, 4, u"\\map", u"c1=(rc,sd);c3=(rc,dt);l1=(tb);l2=(bt);"},
    };
    for (const Case& c : cases)
    {
        esTmplChem chem;
        SetKindAndCells(chem, c.kind, c.cells, c.boxes);
        const auto [tag, prms] = Eml(chem);
        EXPECT_EQ(tag, c.tag) << std::hex << c.kind;
        EXPECT_EQ(prms, c.prms) << std::hex << c.kind;
    }
}

namespace
{
// The head word of a structure of the rows and columns, then its cells.
std::vector<WORD> Grid(int rows, int cols, const std::vector<WORD>& cells)
{
    std::vector<WORD> data{(WORD)(rows << 12 | cols << 8 | (int)cells.size())};
    data.insert(data.end(), cells.begin(), cells.end());
    return data;
}

const BoxSize kAtom{500, 800, 200};
} // namespace

// The hexagon on a flat side: the middle row's atoms have both diagonals on one side, so their
// bonds meet them at their link points; the upper and lower rows line up with each other and
// the middle row stands a pitch square outside them.
TEST(ChemLayout, DiagonalHexagonPlacesEveryRow)
{
    FormulaSheet fs;
    const std::vector<WORD> data = Grid(5, 7, {0x0200, 0x0301, 0x0400, 0x1106, 0x1501, 0x2000, 0x2600, 0x3101,
                                                0x3506, 0x4200, 0x4301, 0x4400});
    auto chem = MakeChem(fs, 0x1002, data, std::vector<BoxSize>(6, kAtom));
    ASSERT_NE(chem, nullptr);
    int left = 0, right = 0, top = 0, bottom = 0;
    static_cast<esEQLine*>(chem->box(2)->GetLast())->GetVertLinkPos(left, right, top, bottom, &fs.sheet(), 1.0f);
    ASSERT_EQ(left, 250);
    ASSERT_EQ(right, 250);
    const int expected[] = {1450, 3150, 0, 4600, 1450, 3150};
    for (int i = 0; i < 6; i++) EXPECT_EQ(chem->box(i)->m_nX, expected[i]) << i;
    EXPECT_EQ(chem->Width(), 5100);
    EXPECT_EQ(chem->box(4)->m_nY - chem->box(0)->m_nY, 2 * (chem->box(0)->m_nDescent + 1200 + chem->box(0)->m_nAscent));
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 12u);
    const int axis0 = chem->box(0)->m_nAscent - 300;
    const int lower2 = chem->box(2)->m_nY + chem->box(2)->m_nAscent + bottom;
    const POINT firstEnds[] = {
        {1950 + 100, axis0}, // (0,3) from the left atom's right edge + e
        {1320, axis0 + 130}, // (1,1) rising from the upper atom's left edge on its axis
        {3780, axis0 + 130}, // (1,5) falling from the upper atom's right edge
        {380, lower2 + 130}, // (3,1) falling from the middle atom's link point
        {4720, lower2 + 130}, // (3,5) rising from the middle atom's link point
    };
    for (size_t i = 0; i < std::size(firstEnds); i++)
    {
        EXPECT_EQ(r[2 * i].x, firstEnds[i].x) << i;
        EXPECT_EQ(r[2 * i].y, firstEnds[i].y) << i;
    }
    EXPECT_EQ(r[3].x, 250 + 130);
    EXPECT_EQ(r[3].y, axis0 + 1070);
}

// Each diagonal code's strokes in the square at (x, y) of side 1200: d = 130, t = 270, the
// double bond's square shrunk by u = 40; a diagonal without an upper atom hangs a square up
// and away from its lower atom; codes beyond 6 draw nothing.
TEST(ChemLayout, DiagonalStrokesOfEachCode)
{
    FormulaSheet fs;
    struct Case
    {
        int code;
        std::vector<POINT> strokes; // relative to the square's top-left corner
    } cases[] = {
        {1, {{130, 130}, {1070, 1070}}},
        {2, {{170, 40}, {1160, 1030}, {40, 170}, {1030, 1160}}},
        {3, {{130, 130}, {1070, 1070}, {270, 0}, {1200, 930}, {0, 270}, {930, 1200}}},
        {4, {{1070, 130}, {130, 1070}, {930, 0}, {0, 930}, {1200, 270}, {270, 1200}}},
        {5, {{1030, 40}, {40, 1030}, {1160, 170}, {170, 1160}}},
        {6, {{1070, 130}, {130, 1070}}},
        {7, {}},
    };
    for (const Case& c : cases)
    {
        const bool rising = c.code > 3;
        // Only the lower atom: at (2,2) for a falling bond (1,1), at (2,0) for a rising one.
        const std::vector<WORD> data =
            rising ? Grid(3, 3, {(WORD)(0x1100 | c.code), 0x2000}) : Grid(3, 3, {(WORD)(0x1100 | c.code), 0x2200});
        auto chem = MakeChem(fs, 0x1000, data, {kAtom});
        ASSERT_NE(chem, nullptr) << c.code;
        const esEquBox* atom = chem->box(0);
        const int axis = atom->m_nY + atom->m_nAscent - 300;
        const int x = rising ? atom->m_nX + atom->m_nWidth : atom->m_nX - 1200;
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), c.strokes.size()) << c.code;
        for (size_t i = 0; i < r.size(); i++)
        {
            EXPECT_EQ(r[i].x, x + c.strokes[i].x) << c.code << " " << i;
            EXPECT_EQ(r[i].y, axis - 1200 + c.strokes[i].y) << c.code << " " << i;
        }
        if (c.code > 6) continue;
        // The bond's side of the atom reserves a pitch: the falling bond's atom sits at 1200.
        EXPECT_EQ(atom->m_nX, rising ? 0 : 1200) << c.code;
        EXPECT_EQ(chem->Width(), 1700) << c.code;
    }
}

// A rising bond from a lower atom to an upper one that came first: the upper atom moves right
// until the pitch square fits between the lower atom's right edge and its own left edge.
TEST(ChemLayout, RisingBondMovesTheUpperAtom)
{
    FormulaSheet fs;
    const std::vector<WORD> data = Grid(3, 3, {0x0200, 0x1104, 0x2000});
    auto chem = MakeChem(fs, 0x1000, data, {{700, 800, 200}, {300, 800, 200}});
    ASSERT_NE(chem, nullptr);
    const esEquBox* upper = chem->box(0);
    const esEquBox* lower = chem->box(1);
    auto* line = static_cast<esEQLine*>(lower->GetLast());
    int left = 0, right = 0, top = 0, bottom = 0;
    line->GetVertLinkPos(left, right, top, bottom, &fs.sheet(), 1.0f);
    EXPECT_EQ(lower->m_nX, 0);
    EXPECT_EQ(upper->m_nX, 300 + 1200 + (right - left - line->m_nX));
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].x, upper->m_nX - 130);
    EXPECT_EQ(r[1].x, upper->m_nX - 1070);
}

// The hexagon's diagonal strokes ink the middle of their squares and leave the squares' other
// corners blank, into build/test-output/formulas/chemistry-hexagon.png.
TEST(ChemPicture, DiagonalStrokesInkTheirSquares)
{
    FormulaSheet fs;
    layouttest::LogicalCanvas canvas(400, 400, 8000, 8000);
    const std::vector<WORD> data = Grid(5, 7, {0x0200, 0x0301, 0x0400, 0x1106, 0x1501, 0x2000, 0x2600, 0x3101,
                                                0x3504, 0x4200, 0x4301, 0x4400});
    auto chem = MakeChem(fs, 0x1002, data, std::vector<BoxSize>(6, kAtom));
    ASSERT_NE(chem, nullptr);
    const auto [r, inked] = DrawChem(fs, canvas, *chem, "chemistry-hexagon.png");
    ASSERT_EQ(r.size(), 16u);
    for (size_t i = 2; i < r.size(); i += 2)
        EXPECT_TRUE(inked((r[i].x + r[i + 1].x) / 2, (r[i].y + r[i + 1].y) / 2)) << i;
    // The rising single bond's square: its falling diagonal's corners stay blank.
    const int left = std::min(r[2].x, r[3].x) - 130, top = r[2].y - 130;
    EXPECT_FALSE(inked(left + 150, top + 150));
    EXPECT_FALSE(inked(left + 1050, top + 1050));
}

namespace
{
// A template the editor's formula insertion makes from the kind word, each box given one
// line of the sizes (further sizes of a box as further lines), then laid out.
std::unique_ptr<esTmplChem> MakeItem(FormulaSheet& fs, DWORD kind, const std::vector<std::vector<BoxSize>>& boxes)
{
    auto chem = NewTemplate<esTmplChem>(fs, kind);
    for (int i = 0; i < chem->GetBoxCount() && i < (int)boxes.size(); i++)
    {
        esEquBox* box = chem->box(i);
        box->RemoveAllItems();
        for (const BoxSize& s : boxes[(size_t)i])
        {
            auto* line = new eqtest::MeasuredLine(u"1", s.width, s.ascent, s.descent, fs.templateFont);
            line->m_wFont = fs.templateFont;
            box->Append(line);
        }
        box->SetModifiedFlags(0);
    }
    chem->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    return chem;
}

// The advance of a mark of the extra face at the template font's size, as the layout measures it.
int MarkAdvance(FormulaSheet& fs, WCHAR glyph)
{
    LOGFONTW lf{};
    GetFormulaExtraFont(fs.sheet().GetFont(fs.templateFont, 1.0f), &lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT face = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, face);
    ABC abc{};
    const int advance = GetCharABCWidthsW(dc, glyph, glyph, &abc) ? abc.abcA + (int)abc.abcB + abc.abcC : 0;
    SelectObject(dc, old);
    DeleteObject(face);
    DeleteDC(dc);
    return advance;
}
} // namespace

// The formula insertion builds only the transfer kind (species, then labels with their own
// style and gap) and the atomic kind (one box, no gap).
TEST(ChemCreation, TransferAndAtomicFromTheKindWord)
{
    struct Case
    {
        DWORD kind;
        int boxes, species;
    } cases[] = {
        {0x3010, 3, 2}, {0x3100, 3, 2}, {0x3620, 5, 3}, {0x3270, 6, 4}, {0x4001, 1, 1}, {0x5000, 0, 0}, {0x1000, 0, 0},
    };
    FormulaSheet fs;
    for (const Case& c : cases)
    {
        esTmplChem chem;
        chem.CreateItem(c.kind, &fs.sheet());
        ASSERT_EQ(chem.GetBoxCount(), c.boxes) << std::hex << c.kind;
        if (!c.boxes) continue;
        EXPECT_EQ(chem.GetStyle(), (WORD)c.kind);
        for (int i = 0; i < c.boxes; i++)
        {
            const bool species = i < c.species;
            EXPECT_EQ(chem.box(i)->GetFlags(), species ? 0x70 : 3) << std::hex << c.kind << " " << i;
            const int gap = c.kind >= 0x4000 ? 0 : species ? 50 : 150;
            EXPECT_EQ(chem.box(i)->m_nLineOffset, gap) << std::hex << c.kind << " " << i;
        }
    }
}

// Electron dots: a mark reserves 0.6 of the font height beside or above its cell, a cell
// without a box included; the marks' records stand in their gaps, centred by their advance.
TEST(ChemLayout, ElectronDotsReserveTheirMarks)
{
    FormulaSheet fs;
    // One row, two columns: an atom with a beside mark 1 and an over mark 2, then an empty cell
    // with a beside mark 3.
    auto chem = MakeChem(fs, 0x5000, {0x1202, 0x8012, 0x0130}, {kAtom});
    ASSERT_NE(chem, nullptr);
    EXPECT_EQ(chem->GetStyle(), 0x5012);
    const esEquBox* atom = chem->box(0);
    const int half = atom->m_nWidth / 2;
    const int need0 = half + 600, centre0 = need0, centre1 = centre0 + half + 600;
    EXPECT_EQ(atom->m_nX, centre0 - half);
    const int baseline = atom->m_nAscent + 600;
    EXPECT_EQ(atom->m_nY, baseline - atom->m_nAscent);
    EXPECT_EQ(chem->m_nAscent, baseline);
    EXPECT_EQ(chem->m_nDescent, atom->m_nDescent);
    EXPECT_EQ(chem->Width(), centre1 - 200);
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].x, centre0 + 300 - need0 - MarkAdvance(fs, 0xF051) / 2);
    EXPECT_EQ(r[0].y, baseline);
    EXPECT_EQ(r[1].x, centre0 - MarkAdvance(fs, 0xF062) / 2);
    EXPECT_EQ(r[1].y, baseline + 300 - (atom->m_nAscent + 600));
    EXPECT_EQ(r[2].x, centre1 + 300 - 600 - MarkAdvance(fs, 0xF053) / 2);
    EXPECT_EQ(r[2].y, baseline);
}

// The atomic diagram: a circle of radius 0.95 of the font height (or what the nucleus needs)
// with margins; each shell adds a slot and two arcs raised 0.3 of the font height more.
TEST(ChemLayout, AtomicCircleAndShells)
{
    FormulaSheet fs;
    const BoxSize nucleus{500, 800, 200}, shell{400, 800, 200};
    auto bare = MakeItem(fs, 0x4001, {{nucleus}});
    ASSERT_EQ(bare->GetBoxCount(), 1);
    EXPECT_EQ(bare->Width(), 2100);
    EXPECT_EQ(bare->GetExtra(), 950);
    ASSERT_EQ(bare->GetRecords().size(), 1u);
    EXPECT_EQ(bare->GetRecords()[0].x, 100);
    EXPECT_EQ(bare->GetRecords()[0].y, -300 - 950);
    EXPECT_EQ(bare->m_nAscent, 1350);
    EXPECT_EQ(bare->m_nDescent, 750);
    EXPECT_EQ(bare->box(0)->m_nX, 800);
    // A wide nucleus widens the circle.
    auto wide = MakeItem(fs, 0x4001, {{{3000, 800, 200}}});
    EXPECT_EQ(wide->GetExtra(), 1581);
    int previous = 0;
    for (int shells = 1; shells <= 3; shells++)
    {
        std::vector<BoxSize> lines{nucleus};
        lines.insert(lines.end(), (size_t)shells, shell);
        auto chem = MakeItem(fs, 0x4001, {lines});
        // Slots of 500 (half the font height, wider than the shells) 250 apart after the circle.
        EXPECT_EQ(chem->Width(), 2800 + 750 * (shells - 1)) << shells;
        if (previous) { EXPECT_EQ(chem->Width() - previous, 750) << shells; }
        previous = chem->Width();
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), 1u + 8u * (size_t)shells) << shells;
        for (int i = 1; i <= shells; i++)
        {
            // The upper arc starts towards (slot centre, -off - R - 300 i) from the nucleus centre.
            const int xs = 2500 + 750 * (i - 1);
            const POINT start = r[(size_t)(1 + 8 * (i - 1))];
            const long long cross = (long long)(start.x - 1050) * (-1250 - 300 * i + 300) -
                                    (long long)(start.y + 300) * (xs - 1050);
            EXPECT_LT(std::llabs(cross), 3LL * (xs - 1050)) << shells << " " << i;
            EXPECT_LT(start.y, -300) << shells << " " << i;
            // The lower arc ends below the baseline.
            EXPECT_GT(r[(size_t)(8 * i)].y, 0) << shells << " " << i;
        }
    }
}

// The transfer bridges: above, from a gap e over the species' link tops up to a height the
// label clears; below, from the link bottoms; the points reversed when the first species is
// the later one, so that the head lies at the second; kind bit 3 puts the label inside.
TEST(ChemLayout, TransferBridgesAndLabels)
{
    FormulaSheet fs;
    struct Case
    {
        DWORD kind;
        int footY, bridgeY; // before the vertical shift
        int ascent, descent;
        bool reversed;
    } cases[] = {
        {0x3010, -900, -2000, 3100, 200, false},
        {0x3040, -900, -2000, 3100, 200, true},
        {0x3018, -900, -2100, 2100, 200, false},
        {0x3100, 200, 1200, 800, 2300, false},
        {0x3108, 200, 1500, 800, 1500, false},
    };
    const BoxSize species{500, 800, 200}, label{300, 800, 200};
    for (const Case& c : cases)
    {
        auto chem = MakeItem(fs, c.kind, {{species}, {species}, {label}});
        ASSERT_EQ(chem->GetBoxCount(), 3) << std::hex << c.kind;
        EXPECT_EQ(chem->m_nAscent, c.ascent) << std::hex << c.kind;
        EXPECT_EQ(chem->m_nDescent, c.descent) << std::hex << c.kind;
        EXPECT_EQ(chem->GetShiftY(), c.ascent) << std::hex << c.kind;
        EXPECT_EQ(chem->GetShiftX(), 100) << std::hex << c.kind;
        const int xa = chem->box(0)->m_nX - 100 + 250, xb = chem->box(1)->m_nX - 100 + 250;
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), 4u) << std::hex << c.kind;
        std::vector<POINT> want = {{xa, c.footY}, {xa, c.bridgeY}, {xb, c.bridgeY}, {xb, c.footY}};
        if (c.reversed) std::reverse(want.begin(), want.end());
        for (size_t i = 0; i < 4; i++)
        {
            EXPECT_EQ(r[i].x, want[i].x) << std::hex << c.kind << " " << i;
            EXPECT_EQ(r[i].y, want[i].y) << std::hex << c.kind << " " << i;
        }
        // The label is centred over the bridge.
        const esEquBox* tag = chem->box(2);
        EXPECT_EQ(tag->m_nX - 100 + 150, (xa + xb) / 2) << std::hex << c.kind;
        EXPECT_EQ(chem->Width(), chem->box(1)->m_nX + 500 + 100) << std::hex << c.kind;
    }
}

// The atomic circle, the transfer bridge and the electron marks ink where their records say,
// into build/test-output/formulas/chemistry-kinds.png.
TEST(ChemPicture, KindsInkTheirRecords)
{
    FormulaSheet fs;
    layouttest::LogicalCanvas canvas(600, 300, 12000, 6000);
    const BoxSize one{500, 800, 200};
    auto atomic = MakeItem(fs, 0x4001, {{one, one}});
    auto transfer = MakeItem(fs, 0x3010, {{one}, {one}, {{300, 800, 200}}});
    auto dots = MakeChem(fs, 0x5000, {0x1202, 0x8034, 0x0150}, {kAtom});
    ASSERT_NE(dots, nullptr);
    const POINT atomicAt{500, 500}, transferAt{5000, 500}, dotsAt{9000, 1500};
    {
        esRender render(&canvas.dc, &fs.sheet());
        atomic->Draw(&render, nullptr, atomicAt.x, atomicAt.y, 0, 1.0f);
        transfer->Draw(&render, nullptr, transferAt.x, transferAt.y, 0, 1.0f);
        dots->Draw(&render, nullptr, dotsAt.x, dotsAt.y, 0, 1.0f);
    }
    SavePicture(canvas, "chemistry-kinds.png");
    auto inkedNear = [&](int ux, int uy) { return InkedNear(canvas, ux, uy); };
    // The circle's leftmost and top points; its inside between them stays blank.
    const int shift = atomic->GetShiftY(), R = atomic->GetExtra();
    const POINT corner = atomic->GetRecords()[0];
    EXPECT_TRUE(inkedNear(atomicAt.x + corner.x, atomicAt.y + shift + corner.y + R));
    EXPECT_TRUE(inkedNear(atomicAt.x + corner.x + R, atomicAt.y + shift + corner.y));
    EXPECT_FALSE(inkedNear(atomicAt.x + corner.x + R / 2, atomicAt.y + shift + corner.y + R / 2));
    // The middle of each arc.
    for (size_t i = 1; i + 3 < atomic->GetRecords().size(); i += 4)
    {
        const POINT* p = &atomic->GetRecords()[i];
        const int mx = (p[0].x + 3 * p[1].x + 3 * p[2].x + p[3].x) / 8, my = (p[0].y + 3 * p[1].y + 3 * p[2].y + p[3].y) / 8;
        EXPECT_TRUE(inkedNear(atomicAt.x + mx, atomicAt.y + shift + my)) << i;
    }
    // The bridge's top run, and nothing halfway between it and the species.
    const std::vector<POINT>& t = transfer->GetRecords();
    const int tx = transferAt.x + transfer->GetShiftX(), ty = transferAt.y + transfer->GetShiftY();
    EXPECT_TRUE(inkedNear(tx + (t[1].x + t[2].x) / 2, ty + t[1].y));
    EXPECT_FALSE(inkedNear(tx + (t[1].x + t[2].x) / 2, ty + t[1].y + 250));
    // Each electron mark inks the glyph cell right of its record.
    for (const POINT& p : dots->GetRecords())
    {
        bool any = false;
        for (int dx = 0; dx < 600 && !any; dx += 20)
            for (int dy = -600; dy < 100 && !any; dy += 20)
                any = canvas.surface.Pixel((dotsAt.x + p.x + dx) / 20, (dotsAt.y + p.y + dy) / 20) != 0xFFFFFFFF;
        EXPECT_TRUE(any) << p.x << "," << p.y;
    }
}

// The mapping diagram: two sets in stadium frames (width from the box widened by two font
// heights, a margin of at least the font height) 4 font heights apart, one link line on the
// shared row 0.3 of the font height above its baseline; the frames' overhang moves the boxes
// down and is kept as the vertical shift.
TEST(ChemLayout, MappingFramesAndLinks)
{
    FormulaSheet fs;
    auto chem = MakeChem(fs, 0x6021, {0x1020}, {kAtom, kAtom});
    ASSERT_NE(chem, nullptr);
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 9u);
    const std::vector<POINT> want = {{2, 2},    {200, -1000},  {2795, 3000}, {2, 2},   {6995, -1000},
                                     {2795, 3000}, {0, 2}, {2047, 500}, {7942, 500}};
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_EQ(r[i].x, want[i].x) << i;
        EXPECT_EQ(r[i].y, want[i].y) << i;
    }
    EXPECT_EQ(chem->box(0)->m_nX, 1347);
    EXPECT_EQ(chem->box(1)->m_nX, 8142);
    EXPECT_EQ(chem->GetShiftY(), 1000);
    EXPECT_EQ(chem->box(0)->m_nY, 1000);
    EXPECT_EQ(chem->Width(), 9990);
    EXPECT_EQ(chem->m_nAscent, 1800);
    EXPECT_EQ(chem->m_nDescent, 1200);
}

// A dashed two-way labelled link between sets of three and two lines draws one line a shared
// row; the label sits centred in its slot of four font heights; rectangle frames.
TEST(ChemLayout, MappingLinkPerSharedRow)
{
    FormulaSheet fs;
    auto chem = std::make_unique<esTmplChem>();
    const WORD link = 0x8011; // v = 7: both heads, dashed; a label; rectangle frame
    ASSERT_TRUE(chem->CreateFromData(0x6011, &link, &fs.sheet()));
    ASSERT_EQ(chem->GetBoxCount(), 3);
    chem->ResetFont(fs.templateFont, nullptr);
    const int lines[] = {3, 1, 2};
    for (int b = 0; b < 3; b++)
    {
        esEquBox* box = chem->box(b);
        box->RemoveAllItems();
        for (int i = 0; i < lines[b]; i++)
        {
            auto* line = new eqtest::MeasuredLine(u"1", b == 1 ? 300 : 500, 800, 200, fs.templateFont);
            line->m_wFont = fs.templateFont;
            box->Append(line);
        }
        box->SetModifiedFlags(0);
    }
    chem->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const std::vector<POINT>& r = chem->GetRecords();
    int links = 0;
    for (size_t i = 0; i + 2 < r.size(); i += 3)
    {
        if ((r[i].x & 0x0F) != 0) continue;
        EXPECT_EQ(r[i].x, 0x30300);
        EXPECT_EQ(r[i + 1].y, r[i + 2].y);
        links++;
    }
    EXPECT_EQ(links, 2);
    const esEquBox* first = chem->box(0);
    const esEquBox* label = chem->box(1);
    const esEquBox* second = chem->box(2);
    const int frame = 500 + 2500;
    EXPECT_EQ(label->m_nX, 200 + frame + (4000 - 300) / 2);
    EXPECT_EQ(second->m_nX, 200 + frame + 4000 + 1250);
    EXPECT_EQ(first->m_nX, 200 + 1250);
    // The label's line stands above the sets' first row.
    EXPECT_LT(label->m_nY + label->Height(), second->m_nY + 800);
}

// The benzene ring: an upright ring with stubs at the top and the lower right, a box at the
// top stub's outer end resting its link point there; a lying ring's stub on the left carries
// its box beside it; nothing lies left of or above the template.
TEST(ChemLayout, BenzeneStubsAndSubstituents)
{
    FormulaSheet fs;
    // Stubs at 0 and 2, a box at 0; glyph 0xF072 upright.
    auto upright = MakeChem(fs, 0x2045, {0x0072}, {kAtom});
    ASSERT_NE(upright, nullptr);
    const std::vector<POINT>& r = upright->GetRecords();
    ASSERT_EQ(r.size(), 4u);
    // The top stub first: vertical, its outer end moved to the box's lower attachment height.
    EXPECT_EQ(r[0].x, r[1].x);
    EXPECT_LT(r[0].y, r[1].y);
    const esEquBox* top = upright->box(0);
    int link = 0, right = 0, above = 0, below = 0;
    static_cast<esEQLine*>(top->GetLast())->GetVertLinkPos(link, right, above, below, &fs.sheet(), 1.0f);
    EXPECT_EQ(r[0].y, top->m_nY + top->m_nAscent + below) << "the box rests on the stub's outer end";
    EXPECT_EQ(r[0].x, top->m_nX + link) << "with its link point over the stub";
    EXPECT_GE(top->m_nY, 0);
    EXPECT_GE(upright->GetExtra(), 0);
    // The lower right stub runs from right of the ring back to it.
    EXPECT_GT(r[2].x, r[3].x);
    EXPECT_EQ(r[2].y, r[3].y);
    EXPECT_GE(upright->Width(), r[2].x);
    // A lying ring (0xF077) with a stub and box on the left: the box ends at the stub's end.
    auto lying = MakeChem(fs, 0x2041, {0x0077}, {kAtom});
    ASSERT_NE(lying, nullptr);
    const std::vector<POINT>& l = lying->GetRecords();
    ASSERT_EQ(l.size(), 2u);
    const esEquBox* side = lying->box(0);
    EXPECT_EQ(side->m_nX, 0);
    EXPECT_EQ(side->m_nX + side->m_nWidth, l[0].x);
    EXPECT_EQ(side->m_nY + side->m_nAscent, l[0].y + 300) << "its baseline 0.3 of the font below the stub";
    EXPECT_GT(lying->GetExtra(), l[0].x) << "the ring stands right of the box";
}

// The mapping frames and link and the benzene stubs and ring ink where their records say,
// into build/test-output/formulas/chemistry-map-ring.png.
TEST(ChemPicture, MappingAndBenzeneInkTheirRecords)
{
    FormulaSheet fs;
    layouttest::LogicalCanvas canvas(700, 300, 14000, 6000);
    auto mapping = MakeChem(fs, 0x6011, {0x2010}, {kAtom, kAtom});
    auto ring = MakeChem(fs, 0x2045, {0x0072}, {kAtom});
    ASSERT_NE(mapping, nullptr);
    ASSERT_NE(ring, nullptr);
    const POINT mapAt{200, 1500}, ringAt{11000, 500};
    {
        esRender render(&canvas.dc, &fs.sheet());
        mapping->Draw(&render, nullptr, mapAt.x, mapAt.y, 0, 1.0f);
        ring->Draw(&render, nullptr, ringAt.x, ringAt.y, 0, 1.0f);
    }
    SavePicture(canvas, "chemistry-map-ring.png");
    auto inkedNear = [&](int ux, int uy) { return InkedNear(canvas, ux, uy); };
    const std::vector<POINT>& m = mapping->GetRecords();
    ASSERT_EQ(m.size(), 9u);
    const int shift = mapping->GetShiftY();
    for (size_t i = 0; i < 6; i += 3)
    {
        // Each rectangle's left side halfway down, and its inside beside it blank.
        const POINT corner = m[i + 1], size = m[i + 2];
        EXPECT_TRUE(inkedNear(mapAt.x + corner.x, mapAt.y + shift + corner.y + size.y / 2)) << i;
        EXPECT_FALSE(inkedNear(mapAt.x + corner.x + 200, mapAt.y + shift + corner.y + 200)) << i;
    }
    EXPECT_TRUE(inkedNear(mapAt.x + (m[7].x + m[8].x) / 2, mapAt.y + shift + m[7].y)) << "the link line";
    const std::vector<POINT>& r = ring->GetRecords();
    ASSERT_EQ(r.size(), 4u);
    for (size_t i = 0; i < r.size(); i += 2)
        EXPECT_TRUE(inkedNear(ringAt.x + (r[i].x + r[i + 1].x) / 2, ringAt.y + (r[i].y + r[i + 1].y) / 2)) << i;
    // The ring glyph inks the middle band between the stubs' inner ends.
    bool ringInk = false;
    for (int x = ring->GetExtra(); x < ring->Width() && !ringInk; x += 20)
        ringInk = inkedNear(ringAt.x + x, ringAt.y + ring->m_nAscent + ring->GetShiftY() - 600);
    EXPECT_TRUE(ringInk) << "the ring glyph";
}

namespace
{
// A stored chemistry record of the kind, boxes and cells; count overrides the stored cell count.
std::vector<BYTE> ChemRecord(WORD kind, int boxes, const std::vector<WORD>& cells, int count = -1)
{
    esTextItem source;
    source.AddChild(boxes, 16);
    source.SetStyle(kind);
    std::vector<BYTE> bytes = estest::StoreBytes(source);
    bytes[0] = 29;
    const int n = count < 0 ? (int)cells.size() : count;
    bytes.push_back((BYTE)(n & 0xFF));
    bytes.push_back((BYTE)(n >> 8));
    for (WORD c : cells)
    {
        bytes.push_back((BYTE)(c & 0xFF));
        bytes.push_back((BYTE)(c >> 8));
    }
    return bytes;
}
} // namespace

// Stored cells are outside input: cells that do not fit their kind and boxes raise the memory
// exception and leave the template empty, so no layout ever meets them.
TEST(ChemStorage, DamagedCellsAreRefused)
{
    FormulaSheet fs;
    const struct
    {
        const char* what;
        WORD kind;
        int boxes;
        std::vector<WORD> cells;
        int count;
        bool loads;
    } cases[] = {
        {"chain", 0x0130, 2, {0x0000, 0x0101, 0x0200}, -1, true},
        {"row 15", 0x0FF0, 2, {0x0000, 0x0101, 0xF000}, -1, false},
        {"column 15", 0x0FF0, 2, {0x0000, 0x0101, 0x0F00}, -1, false},
        {"row past the kind's rows", 0x0130, 2, {0x0000, 0x0101, 0x2000}, -1, false},
        {"column past the kind's columns", 0x0130, 2, {0x0000, 0x0101, 0x0400}, -1, false},
        {"fewer atoms than boxes", 0x0130, 3, {0x0000, 0x0101, 0x0200}, -1, false},
        {"more atoms than boxes", 0x0130, 1, {0x0000, 0x0101, 0x0200}, -1, false},
        {"count past the block", 0x0130, 2, {0x0000, 0x0101, 0x0200}, 30000, false},
        {"count one past the block", 0x0130, 2, {0x0000, 0x0101, 0x0200}, 4, false},
        {"negative count", 0x0130, 0, {}, 0xFFFF, true},
        {"benzene", 0x2145, 2, {0x1072}, -1, true},
        {"benzene without its box", 0x2145, 1, {0x1072}, -1, false},
        {"benzene without its cell", 0x2145, 2, {}, -1, false},
        {"electron dots", 0x5102, 1, {0x8011, 0x1120}, -1, true},
        {"electron dots short of boxes", 0x5102, 0, {0x8011, 0x8120}, -1, false},
        {"mapping", 0x6000, 4, {0x2021, 0x6000}, -1, true},
        {"mapping short of a label box", 0x6000, 3, {0x2021, 0x6000}, -1, false},
        {"transfer", 0x301D, 3, {}, -1, true},
    };
    for (const auto& c : cases)
    {
        const std::vector<BYTE> bytes = ChemRecord(c.kind, c.boxes, c.cells, c.count);
        esTmplChem chem;
        const bool ok = Load(bytes, chem);
        EXPECT_EQ(c.loads, ok) << c.what;
        if (!ok)
        {
            EXPECT_EQ(0, chem.GetBoxCount()) << c.what;
            EXPECT_TRUE(chem.GetCells().empty()) << c.what;
        }
        // Whatever loaded lays out and draws within reach, and nothing stays of a refusal.
        chem.ResetFont(fs.templateFont, nullptr);
        chem.SetModifiedFlags(0);
        chem.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        testsupport::DibSurface surface{60, 60};
        surface.Fill(0xFFFFFFFF);
        eg_gui::GDC dc{surface.dc()};
        esRender render(&dc, &fs.sheet());
        chem.Draw(&render, nullptr, 0, 0, 0, 1.0f);
        if (!ok)
        {
            EXPECT_TRUE(chem.GetRecords().empty()) << c.what;
        }
    }
}

namespace
{
// What a template put into the show's scene: its own subject's pens, paths, simple shapes and
// fixed texts, in order.
struct Scene
{
    std::vector<const elfPen*> pens;
    std::vector<const elfPathGeometry*> paths;
    std::vector<const elfSimpleGeometry*> shapes;
    std::vector<const elfFixedText*> texts;
};

Scene LoadScene(esTmplChem& chem, elfPage& page, int x, int y)
{
    elfSubject* root = page.AddPage(nullptr, 0);
    chem.Load(&page, root, x, y, 0, 1.0f);
    Scene scene;
    if (root->GetChildCount() < 1) return scene;
    const elfSubject& subject = *root->GetChild(0);
    for (int i = 0; i < subject.GetCount(); i++)
    {
        const auto* item = subject.GetAt(i);
        if (const auto* pen = dynamic_cast<const elfPen*>(item)) scene.pens.push_back(pen);
        if (const auto* path = dynamic_cast<const elfPathGeometry*>(item)) scene.paths.push_back(path);
        if (const auto* shape = dynamic_cast<const elfSimpleGeometry*>(item)) scene.shapes.push_back(shape);
        if (const auto* text = dynamic_cast<const elfFixedText*>(item)) scene.texts.push_back(text);
    }
    return scene;
}

bool HasPoint(const elfPathGeometry* path, POINT p)
{
    for (const auto& figure : path->GetFigures())
        for (const POINT& q : figure.points)
            if (std::abs(q.x - p.x) <= 1 && std::abs(q.y - p.y) <= 1) return true;
    return false;
}
} // namespace

// The show's scene gets each kind's shapes where the drawing puts them: one path a bond cell,
// a text a mark, the circle and the arcs, a path an arrow with its head, the frames and the link,
// the stubs and the ring glyph; each after a pen of the font's colour.
TEST(ChemScene, EachKindLoadsTheShapesItDraws)
{
    FormulaSheet fs;
    const int X = 400, Y = 200;
    const BoxSize one{500, 800, 200};
    {
        // A double bond between two atoms: one path of two strokes.
        auto chem = MakeChem(fs, 0x1000, ChainData(2, 2), {kAtom, kAtom});
        ASSERT_NE(chem, nullptr);
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), 4u);
        ASSERT_EQ(s.paths.size(), 1u);
        EXPECT_EQ(s.paths[0]->GetFigures().size(), 2u);
        for (const POINT& p : r) EXPECT_TRUE(HasPoint(s.paths[0], POINT{X + p.x, Y + p.y})) << p.x << "," << p.y;
        ASSERT_FALSE(s.pens.empty());
    }
    {
        auto chem = MakeChem(fs, 0x5000, {0x1202, 0x8012, 0x0130}, {kAtom});
        ASSERT_NE(chem, nullptr);
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(s.texts.size(), 3u) << "one text a mark";
        // The template stands its left bearing further on, as in drawing.
        const int A = chem->m_abc.abcA;
        const WORD glyphs[] = {0xF051, 0xF062, 0xF053};
        for (size_t i = 0; i < 3; i++)
        {
            EXPECT_EQ(s.texts[i]->GetChars(), std::vector<WORD>{glyphs[i]}) << i;
            ASSERT_GE(s.texts[i]->GetOrigins().size(), 2u);
            EXPECT_FLOAT_EQ(s.texts[i]->GetOrigins()[0], (float)(X + A + r[i].x)) << i;
            EXPECT_FLOAT_EQ(s.texts[i]->GetOrigins()[1], (float)(Y + r[i].y)) << i;
        }
    }
    {
        auto chem = MakeItem(fs, 0x4001, {{one, one}});
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(r.size(), 9u) << "the corner and two arcs";
        ASSERT_EQ(s.shapes.size(), 1u);
        EXPECT_EQ(s.shapes[0]->GetKind(), 1) << "stroked, not filled";
        EXPECT_TRUE(s.shapes[0]->GetRects().empty()) << "an ellipse, not a rectangle";
        ASSERT_EQ(s.paths.size(), 1u);
        EXPECT_EQ(s.paths[0]->GetFigures().size(), 2u) << "one figure an arc";
        EXPECT_TRUE(HasPoint(s.paths[0], POINT{X + r[8].x, Y + chem->GetShiftY() + r[8].y})) << "the lower arc's end";
    }
    for (const DWORD kind : {0x3010u, 0x3015u})
    {
        auto chem = MakeItem(fs, kind, {{one}, {one}, {{300, 800, 200}}});
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(s.paths.size(), 1u) << std::hex << kind;
        ASSERT_EQ(s.pens.size(), 1u);
        const POINT end{X + chem->GetShiftX() + r[3].x, Y + chem->GetShiftY() + r[3].y};
        EXPECT_TRUE(HasPoint(s.paths[0], end));
        int caps = 0;
        for (const auto& figure : s.paths[0]->GetFigures()) caps += figure.cap != 0;
        // 0x3015: dotted, no heads.
        EXPECT_EQ(caps, kind == 0x3010 ? 1 : 0) << std::hex << kind;
        EXPECT_EQ(s.pens[0]->GetDash() != 0, kind == 0x3015) << std::hex << kind;
    }
    {
        auto chem = MakeChem(fs, 0x6011, {0x2010}, {kAtom, kAtom});
        ASSERT_NE(chem, nullptr);
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& m = chem->GetRecords();
        ASSERT_EQ(m.size(), 9u);
        // Two rectangles and the link line.
        ASSERT_EQ(s.shapes.size(), 2u);
        for (const auto* frame : s.shapes) EXPECT_EQ(frame->GetKind(), 1) << "stroked, not filled";
        ASSERT_EQ(s.shapes[0]->GetRects().size(), 1u);
        EXPECT_EQ(s.shapes[0]->GetRects()[0].left, X + m[1].x);
        EXPECT_EQ(s.shapes[0]->GetRects()[0].top, Y + chem->GetShiftY() + m[1].y);
        ASSERT_EQ(s.paths.size(), 1u);
        EXPECT_TRUE(HasPoint(s.paths[0], POINT{X + m[7].x, Y + chem->GetShiftY() + m[7].y}));
        EXPECT_EQ(s.pens.size(), 3u);
    }
    {
        auto chem = MakeChem(fs, 0x2045, {0x0072}, {kAtom});
        ASSERT_NE(chem, nullptr);
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        const Scene s = LoadScene(*chem, page, X, Y);
        const std::vector<POINT>& r = chem->GetRecords();
        ASSERT_EQ(s.paths.size(), 1u);
        EXPECT_EQ(s.paths[0]->GetFigures().size(), r.size() / 2);
        ASSERT_EQ(s.texts.size(), 1u);
        EXPECT_EQ(s.texts[0]->GetChars(), std::vector<WORD>{0xF072});
    }
}

// Atoms of one row without a bond between them stand half a pitch (600) apart; one after a
// bond stands a whole pitch after its neighbour.
TEST(ChemLayout, AtomsWithoutABondKeepHalfAPitch)
{
    FormulaSheet fs;
    // One row: atoms in columns 0 and 2 with no bond in column 1, a single bond in column 3 to
    // the atom in column 4.
    const std::vector<WORD> data{0x1504, 0x0000, 0x0200, 0x0301, 0x0400};
    auto chem = MakeChem(fs, 0x1000, data, {{500, 800, 200}, {700, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    ASSERT_EQ(chem->GetBoxCount(), 3);
    const esEquBox* a = chem->box(0);
    const esEquBox* b = chem->box(1);
    const esEquBox* c = chem->box(2);
    EXPECT_EQ(a->m_nX, 0);
    EXPECT_EQ(b->m_nX, a->m_nWidth + 600) << "no bond: half a pitch";
    EXPECT_EQ(c->m_nX, b->m_nX + b->m_nWidth + 1200) << "after a bond: a pitch";
}

// A substituent above a stub shorter than the box's part below its attachment height rests
// its bottom edge on the ring end of the stub; the stub then reaches up to the attachment
// height.
TEST(ChemLayout, BenzeneBoxAboveAShortStubRestsOnItsRingEnd)
{
    FormulaSheet fs;
    // Descent 3000 below the baseline: far more than the stub of one font height.
    auto ring = MakeChem(fs, 0x2045, {0x0072}, {{500, 800, 3000}});
    ASSERT_NE(ring, nullptr);
    const std::vector<POINT>& r = ring->GetRecords();
    ASSERT_GE(r.size(), 2u);
    const esEquBox* top = ring->box(0);
    int link = 0, right = 0, above = 0, below = 0;
    static_cast<esEQLine*>(top->GetLast())->GetVertLinkPos(link, right, above, below, &fs.sheet(), 1.0f);
    EXPECT_EQ(top->m_nY + top->Height(), r[1].y) << "the bottom edge on the ring end";
    EXPECT_EQ(r[0].y, top->m_nY + top->m_nAscent + below) << "the stub up to the attachment height";
    EXPECT_LT(r[0].y, r[1].y);
    EXPECT_EQ(r[0].x, top->m_nX + link);
    // A box of the usual depth rests on the stub's outer end instead, above the ring end.
    auto usual = MakeChem(fs, 0x2045, {0x0072}, {kAtom});
    ASSERT_NE(usual, nullptr);
    const esEquBox* box = usual->box(0);
    EXPECT_LT(box->m_nY + box->Height(), usual->GetRecords()[1].y);
}
