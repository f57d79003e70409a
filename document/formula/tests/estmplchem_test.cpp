#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/tests/formula_fixture.h"
#include "document/import/ndnode.h"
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
    const std::vector<BYTE> bytes = Store(*chem);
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
    EXPECT_EQ(Store(*loaded), bytes);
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
        esStyleSheet& sheet = fs.sheet();
        ASSERT_TRUE(sheet.BeginSerilize((enmSMode)3, esStyleSheet::kCurrentVersion));
        const std::vector<BYTE> written = Store(*chem, &sheet);
        sheet.EndSerilize();
        ASSERT_TRUE(sheet.BeginSerilize((enmSMode)4, version));
        esTmplChem old;
        const bool ok = Load(written, old, &sheet);
        sheet.EndSerilize();
        ASSERT_TRUE(ok);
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
    testsupport::DibSurface surface{600, 200};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(12000, 4000);
    dc.SetViewportExt(600, 200);
    auto chem = MakeChem(fs, 0x1000, ChainData(3, 3), {{500, 800, 200}, {500, 800, 200}, {500, 800, 200}});
    ASSERT_NE(chem, nullptr);
    const int x = 1000, y = 1000;
    {
        esRender render(&dc, &fs.sheet());
        chem->Draw(&render, nullptr, x, y, 0, 1.0f);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    surface.SavePng(testsupport::OutputDir() + "/formulas/chemistry.png");
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 12u);
    auto inked = [&](int ux, int uy) { return surface.Pixel((x + ux) / 20, (y + uy) / 20) != 0xFFFFFFFF; };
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
    const std::vector<WORD> cases[] = {
        {0xFF05, 0xEE00, 0xF001, 0xEF03, 0xFE02, 0xE000},
        {0xF302, 0x0000, 0xF2FF},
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
            const std::vector<BYTE> bytes = Store(*chem);
            std::unique_ptr<esTextItem> read = Read(bytes);
            ASSERT_NE(read, nullptr);
            read->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
            EXPECT_EQ(Store(*read), bytes);
        }
    }
}

namespace
{
// The EML tag and the parameters as "name=value;" in order.
std::pair<std::u16string, std::u16string> Eml(esTmplChem& chem)
{
    ndSheet sheet(0);
    ndLine* line = sheet.new_line(0);
    ndNode* node = nullptr;
    {
        ndBuff buff(&sheet, line);
        node = chem.MakeEml(&buff, 0);
    }
    if (!node) return {};
    std::u16string prms;
    for (ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext) prms += p->GetName() + u"=" + p->GetValue() + u";";
    return {node->GetName(), prms};
}

// A template of the kind word and cells as a stored record gives them (the transfer and atomic
// kinds have no builder of their own).
void SetKindAndCells(esTmplChem& chem, WORD kind, const std::vector<WORD>& cells)
{
    esTmplChem source;
    source.AddChild(1, 16);
    source.SetStyle(kind);
    std::vector<BYTE> bytes = Store(source);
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
        std::u16string tag, prms;
    } cases[] = {
        {0x0131, {0x0000, 0x0102, 0x0200}, u"\\ccs", u"crs=(0,0,0)(0,1,2)(0,2,0);cbl=1;"},
        {0x0130, {}, u"\\ccs", u"cbl=0;"},
        // Position 2 with both bits writes "+".
        {0x2105, {0x1072}, u"\\phk1", u"cbl=1;ring=-.+...;"},
        {0x2000, {0x3079}, u"\\phm", u"horz=true;cbl=3;ring=......;"},
        {0x2000, {0x0070}, u"\\ph", u"cbl=0;ring=......;"},
        // Upper arrow a to b, colon form, "." separator, "+" for the missing lower arrow.
        {0x301D, {}, u"\\cet", u"*fmt=a:b.+;"},
        {0x3792, {}, u"\\cet", u"*fmt=c-b/b:d;"},
        {0x3E70, {}, u"\\cet", u"*fmt=b-d/;"},
        {0x4000, {}, u"\\cas", u""},
        {0x5102, {0x8011, 0x1120}, u"\\ces", u"crs=(0,0,11,+)(1,1,20);cbl=1;"},
        // Without cells only c1; links with their forms, dashes and labels.
        {0x6330, {}, u"\\map", u"c1=(el,ds);"},
        {0x6000, {0x2021, 0x6000}, u"\\map", u"c2=(rr,sd);l1=(rt, tb);l2=(rt, ds);"},
        {0x6010, {0x0001, 0x4100}, u"\\map", u"c1=(rc,sd);c3=(rc,dt);l1=(tb);l2=(bt);"},
    };
    for (const Case& c : cases)
    {
        esTmplChem chem;
        SetKindAndCells(chem, c.kind, c.cells);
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
    testsupport::DibSurface surface{400, 400};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(8000, 8000);
    dc.SetViewportExt(400, 400);
    const std::vector<WORD> data = Grid(5, 7, {0x0200, 0x0301, 0x0400, 0x1106, 0x1501, 0x2000, 0x2600, 0x3101,
                                                0x3504, 0x4200, 0x4301, 0x4400});
    auto chem = MakeChem(fs, 0x1002, data, std::vector<BoxSize>(6, kAtom));
    ASSERT_NE(chem, nullptr);
    const int x = 1000, y = 1000;
    {
        esRender render(&dc, &fs.sheet());
        chem->Draw(&render, nullptr, x, y, 0, 1.0f);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    surface.SavePng(testsupport::OutputDir() + "/formulas/chemistry-hexagon.png");
    const std::vector<POINT>& r = chem->GetRecords();
    ASSERT_EQ(r.size(), 16u);
    auto inked = [&](int ux, int uy) { return surface.Pixel((x + ux) / 20, (y + uy) / 20) != 0xFFFFFFFF; };
    for (size_t i = 2; i < r.size(); i += 2)
        EXPECT_TRUE(inked((r[i].x + r[i + 1].x) / 2, (r[i].y + r[i + 1].y) / 2)) << i;
    // The rising single bond's square: its falling diagonal's corners stay blank.
    const int left = std::min(r[2].x, r[3].x) - 130, top = r[2].y - 130;
    EXPECT_FALSE(inked(left + 150, top + 150));
    EXPECT_FALSE(inked(left + 1050, top + 1050));
}
