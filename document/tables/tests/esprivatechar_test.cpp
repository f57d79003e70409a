// Private characters of the symbol face in text: creation codes, the ring glyphs' bond lines and
// sizes, the raise of the upright rings, mark-up, stored bytes, copies and pixels in a line.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esintext.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqline.h"
#include "testsupport/testsupport.h"

namespace
{
struct RingSheet
{
    RingSheet()
    {
        // trunc(709 x 1.41111111) = 1000 units high.
        font = Height(709);
        EXPECT_TRUE(fonts.ok);
        const esFontItem* zero = esFont::GetFontItem(0);
        EXPECT_TRUE(zero && zero->GetFontName() == zwstr(u"RI Zadez")) << "face 0 is the symbol face";
    }
    WORD Height(int height)
    {
        esFont* f = ts.sheet.GetFont(0, 1.0f)->Clone();
        f->m_nHeight = height;
        return (WORD)ts.sheet.GetIndex(f);
    }
    // A character made from the creation code, in font, laid out.
    std::unique_ptr<esPrivateChar> Make(DWORD code)
    {
        auto c = std::make_unique<esPrivateChar>();
        c->CreateItem(code, &ts.sheet);
        c->ResetFont(font, nullptr);
        c->ResetObjSize(nullptr, &ts.sheet, 0, 1.0f);
        return c;
    }
    // Face 0 of the program's list is the symbol face.
    fonttest::InstalledFonts fonts;
    layouttest::TestSheet ts;
    WORD font = 0;
};

// The object the line's factory makes for the stored bytes (type code first).
std::unique_ptr<esObject> Read(const std::vector<BYTE>& bytes)
{
    esEQLine line;
    std::unique_ptr<esObject> obj(line.CreateObject((WORD)(bytes[0] | bytes[1] << 8)));
    zMemory m(64);
    m.Write(bytes.data() + 2, (unsigned)(bytes.size() - 2));
    zArchive in(&m, 1);
    obj->Serialize(in, nullptr, 0);
    return obj;
}

int Ink(testsupport::DibSurface& s, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = std::max(top, 0); y < bottom && y < s.height(); y++)
        for (int x = std::max(left, 0); x < right && x < s.width(); x++)
            if (!testsupport::NearColor(s.Pixel(x, y), 0xFFFFFFFF, 24)) n++;
    return n;
}
} // namespace

TEST(PrivateChars, CreationCodeGivesFlagsAndCharacter)
{
    const struct
    {
        DWORD code;
        WCHAR character;
        WORD flags;
    } cases[] = {
        {0, u',', 0},
        {0x12371, 0xF071, 0x123},
        // The benzene dialog's code without its type byte: bonds 0 and 3, baseline 1.
        {0x004971, 0xF071, 0x49},
        {0xFFFF9E, 0xF09E, 0xFFFF},
        {0x000100, u',', 0x01},
    };
    for (const auto& c : cases)
    {
        esPrivateChar p;
        p.CreateItem(c.code, nullptr);
        EXPECT_EQ(c.character, p.GetChar()) << std::hex << c.code;
        EXPECT_EQ(c.flags, p.GetStyle()) << std::hex << c.code;
        EXPECT_EQ(37, p.type());
    }
}

// All six bonds on an upright ring: twelve points, the glyph moved right by half its advance
// and the width grown by twice that half.
TEST(PrivateChars, UprightRingWithEveryBond)
{
    RingSheet s;
    auto plain = s.Make(0x71);
    const int B = plain->Width();
    ASSERT_GT(B, 100) << "the symbol face measures the ring";
    EXPECT_EQ(0, plain->GetPointCount());
    EXPECT_EQ(nullptr, plain->GetPoints());
    EXPECT_EQ(0, plain->GetGlyphX());

    auto full = s.Make(0x3F71);
    ASSERT_EQ(12, full->GetPointCount());
    const int half = (int)((unsigned)B / 2);
    EXPECT_EQ(half, full->GetGlyphX());
    EXPECT_EQ(B + 2 * half, full->Width());
    // The top bond raises the ascent by a font height, the bottom one the descent.
    EXPECT_EQ(plain->m_nAscent + 1000, full->m_nAscent);
    EXPECT_EQ(plain->m_nDescent + 1000, full->m_nDescent);
    // Every line within the object; the first stands upright in the middle above the ring.
    const POINT* p = full->GetPoints();
    for (int i = 0; i < 12; i++)
    {
        EXPECT_GE(p[i].x, 0) << i;
        EXPECT_LE(p[i].x, full->Width()) << i;
        EXPECT_GE(p[i].y, 0) << i;
        EXPECT_LE(p[i].y, full->Height()) << i;
    }
    EXPECT_EQ(p[0].x, p[1].x);
    EXPECT_LT(p[0].y, p[1].y);
    EXPECT_EQ(p[10].x, p[11].x) << "the bottom bond is last";
    EXPECT_GT(p[10].y, p[11].y);
}

// A second layout (after a font change) makes the lines again instead of adding to them.
TEST(PrivateChars, LayingOutTwiceKeepsTheLineCount)
{
    RingSheet s;
    const WORD larger = s.Height(1418);
    for (DWORD flags : {0x3Fu, 0x09u, 0x12u, 0x01u})
    {
        auto ring = s.Make(flags << 8 | 0x72);
        int bits = 0;
        for (int b = 0; b < 6; b++) bits += (flags >> b) & 1;
        EXPECT_EQ(2 * bits, ring->GetPointCount()) << flags;
        const int width = ring->Width();
        ring->ResetFont(larger, nullptr);
        ring->ResetObjSize(nullptr, &s.ts.sheet, 0, 1.0f);
        EXPECT_EQ(2 * bits, ring->GetPointCount()) << flags;
        EXPECT_GT(ring->Width(), width) << flags;
        ring->ResetFont(s.font, nullptr);
        ring->ResetObjSize(nullptr, &s.ts.sheet, 0, 1.0f);
        EXPECT_EQ(2 * bits, ring->GetPointCount()) << flags;
        EXPECT_EQ(width, ring->Width()) << flags;
    }
}

// A lying ring with only the right bond: one horizontal line at the right, no glyph offset, the
// width grown by 0.433 of the glyph.
TEST(PrivateChars, LyingRingWithTheRightBond)
{
    RingSheet s;
    auto plain = s.Make(0x75);
    const int B = plain->Width();
    ASSERT_GT(B, 100);
    auto right = s.Make(0x0875);
    ASSERT_EQ(2, right->GetPointCount());
    EXPECT_EQ(0, right->GetGlyphX());
    EXPECT_EQ(B + (int)(B * 0.433), right->Width());
    const POINT* p = right->GetPoints();
    EXPECT_EQ(p[0].y, p[1].y);
    EXPECT_GT(p[0].x, p[1].x);
    EXPECT_GT(p[1].x, B / 2) << "at the right";
    EXPECT_EQ(right->Width(), p[0].x + (int)(B * 0.02) * 2) << "the outer end at the grown width";
    EXPECT_EQ(plain->m_nAscent, right->m_nAscent);
    EXPECT_EQ(plain->m_nDescent, right->m_nDescent);
}

// Bit 6 lowers and bit 7 raises the upright rings (bit 6 wins); the lying rings stay put.
TEST(PrivateChars, BaselineBitsMoveOnlyTheUprightRings)
{
    RingSheet s;
    for (WCHAR c = 0xF071; c <= 0xF079; c++)
    {
        auto base = s.Make(c & 0xFF);
        for (WORD bits : {0x40, 0x80, 0xC0})
        {
            auto moved = s.Make((DWORD)bits << 8 | (c & 0xFF));
            const int shift = moved->GetShift();
            if (c >= 0xF075)
                EXPECT_EQ(0, shift) << std::hex << (int)c << " " << bits;
            else if (bits & 0x40)
                EXPECT_LT(shift, 0) << std::hex << (int)c << " " << bits;
            else
                EXPECT_GT(shift, 0) << std::hex << (int)c << " " << bits;
            EXPECT_EQ(base->m_nAscent + shift, moved->m_nAscent) << std::hex << (int)c << " " << bits;
            EXPECT_EQ(base->m_nDescent - shift, moved->m_nDescent) << std::hex << (int)c << " " << bits;
            EXPECT_EQ(base->Width(), moved->Width());
        }
    }
    auto low = s.Make(0x4071), high = s.Make(0x8071);
    EXPECT_EQ(-(int)(2200 * 0.23), low->GetShift()) << "of the enlarged font's height";
    EXPECT_EQ((int)(2200 * 0.26), high->GetShift());
}

// Any character is kept, but only the rings get lines; others take the face's own metrics.
TEST(PrivateChars, OnlyRingsGetLines)
{
    RingSheet s;
    std::unique_ptr<esFont> face(s.ts.sheet.GetFont(s.font, 1.0f)->Clone());
    face->m_wFontID = face->m_wRefFont1 = face->m_wRefFont2 = 0;
    int ascent = 0, descent = 0;
    face->GetAscDesc(ascent, descent);
    for (DWORD code : {0x3F70u, 0x3F7Au, 0x3F41u, 0x3F00u})
    {
        auto c = s.Make(code);
        EXPECT_EQ(0, c->GetPointCount()) << std::hex << code;
        EXPECT_EQ(0, c->GetGlyphX()) << std::hex << code;
        EXPECT_EQ(ascent, c->m_nAscent) << std::hex << code;
        EXPECT_EQ(descent, c->m_nDescent) << std::hex << code;
        const WCHAR ch = c->GetChar();
        EXPECT_EQ(face->GetStringWidth(nullptr, &ch, 1), c->Width()) << std::hex << code;
    }
}

TEST(PrivateChars, ReactionArrowsInEml)
{
    const struct
    {
        WCHAR c;
        bool command;
        const char16_t* shape;
    } cases[] = {
        {0xF09D, false, nullptr}, {0xF09E, true, u"--"}, {0xF09F, true, u"=="},   {0xF0A0, true, u"->"},
        {0xF0A1, true, u"<-"},    {0xF0A2, true, u"<->"}, {0xF0A3, true, u"<~>"}, {0xF0A4, true, nullptr},
        {0xF0A8, true, nullptr},  {0xF0AC, true, nullptr}, {0xF0AD, true, u"=>"},  {0xF0AE, true, u"<="},
        {0xF0AF, true, u"<=>"},   {0xF0B0, false, nullptr}, {0xF071, false, nullptr},
    };
    for (const auto& c : cases)
    {
        esPrivateChar p;
        p.CreateItem(c.c & 0xFF, nullptr);
        ndSheet sheet(0);
        ndLine* line = sheet.new_line(0);
        {
            ndBuff buff(&sheet, line);
            EXPECT_EQ(nullptr, p.MakeEml(&buff, 0));
        }
        const ndItem* first = line->GetNodes().first();
        if (!c.command)
        {
            EXPECT_EQ(nullptr, first) << std::hex << (int)c.c;
            continue;
        }
        const auto* cmd = dynamic_cast<const ndCmd*>(first);
        ASSERT_NE(nullptr, cmd) << std::hex << (int)c.c;
        EXPECT_EQ(nullptr, cmd->next());
        EXPECT_EQ(u"%", cmd->GetName());
        EXPECT_TRUE(cmd->Is(0x400));
        if (!c.shape)
        {
            EXPECT_EQ(0, cmd->GetPrmCount()) << std::hex << (int)c.c;
            continue;
        }
        ASSERT_EQ(1, cmd->GetPrmCount()) << std::hex << (int)c.c;
        EXPECT_EQ(u"*shp", cmd->GetFirstPrm()->GetName());
        EXPECT_EQ(std::u16string(c.shape), cmd->GetFirstPrm()->GetValue());
    }
}

// The stored form is the font part of every in-text object, then the character; a read object
// equals the stored one and lays out to the same lines.
TEST(PrivateChars, StoredBytesAndRoundTrip)
{
    RingSheet s;
    auto ring = s.Make(0x0971);
    esWordObj same;
    same.ResetFont(s.font, nullptr);
    same.SetStyle(0x09);
    std::vector<BYTE> head = estest::StoreBytes(same);
    const std::vector<BYTE> bytes = estest::StoreBytes(*ring);
    ASSERT_EQ(head.size() + 2, bytes.size());
    head[0] = 37;
    EXPECT_EQ(head, std::vector<BYTE>(bytes.begin(), bytes.end() - 2));
    EXPECT_EQ(0x71, bytes[bytes.size() - 2]);
    EXPECT_EQ(0xF0, bytes[bytes.size() - 1]);

    std::unique_ptr<esObject> read = Read(bytes);
    ASSERT_TRUE(read->isKindOf(esPrivateChar::ID()));
    auto* back = static_cast<esPrivateChar*>(read.get());
    EXPECT_EQ(0xF071, back->GetChar());
    EXPECT_EQ(0x09, back->GetStyle());
    EXPECT_TRUE(back->IsModified());
    EXPECT_EQ(1, back->IsEqual(ring.get(), nullptr));
    back->ResetObjSize(nullptr, &s.ts.sheet, 0, 1.0f);
    EXPECT_EQ(estest::StoreBytes(*ring), estest::StoreBytes(*back));
    ASSERT_EQ(4, back->GetPointCount());
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(ring->GetPoints()[i].x, back->GetPoints()[i].x) << i;
        EXPECT_EQ(ring->GetPoints()[i].y, back->GetPoints()[i].y) << i;
    }

    // A stored character outside the symbols is kept as it is.
    std::vector<BYTE> odd = bytes;
    odd[odd.size() - 2] = 0x41;
    odd[odd.size() - 1] = 0x00;
    std::unique_ptr<esObject> kept = Read(odd);
    EXPECT_EQ(u'A', static_cast<esPrivateChar*>(kept.get())->GetChar());
    EXPECT_EQ(odd, estest::StoreBytes(*kept));
}

TEST(PrivateChars, CopiesTakeTheCharacter)
{
    RingSheet s;
    auto ring = s.Make(0x0972);
    esPrivateChar copy;
    copy.CopyFrom(ring.get(), nullptr);
    EXPECT_EQ(0xF072, copy.GetChar());
    EXPECT_EQ(1, copy.IsEqual(ring.get(), nullptr));
    esEQLine line;
    std::unique_ptr<esChrObj> clone(ring->Clone(&line, nullptr));
    ASSERT_NE(nullptr, clone);
    ASSERT_TRUE(clone->isKindOf(esPrivateChar::ID()));
    EXPECT_EQ(0xF072, static_cast<esPrivateChar*>(clone.get())->GetChar());
    EXPECT_EQ(1, clone->IsEqual(ring.get(), nullptr));
    auto other = s.Make(0x0973);
    EXPECT_EQ(0, other->IsEqual(ring.get(), nullptr)) << "another ring";
}

// A ring with its top and bottom bonds between two letters of a line: the line lays it out, the
// ring glyph and both bond lines ink the surface where the object says, and the plain ring
// leaves the place of the top bond blank. Into build/test-output/benzene-in-text.png.
TEST(PrivateChars, RingWithTwoBondsInAText)
{
    RingSheet s;
    struct Drawn
    {
        std::unique_ptr<layouttest::LogicalCanvas> canvas;
        int ringX = 0, baseline = 0;
        std::vector<POINT> points;
        int glyphInk = 0;
    };
    auto draw = [&](DWORD code, const char* name) {
        Drawn d;
        d.canvas = std::make_unique<layouttest::LogicalCanvas>(500, 300, 10000, 6000);
        esEQLine line;
        line.InsertString(u"HH", 2, s.font, -1);
        auto* ring = new esPrivateChar();
        ring->CreateItem(code, nullptr);
        ring->ResetFont(s.font, nullptr);
        EXPECT_EQ(1, line.AddChrObj(ring, 1, nullptr));
        line.RecalcLayout(nullptr, &s.ts.sheet, 0, 1.0f, 0);
        EXPECT_FALSE(ring->IsModified()) << "the line lays the ring out";
        {
            esRender render(&d.canvas->dc, &s.ts.sheet);
            line.Draw(&render, nullptr, 1000, 1500, 0, 1.0f);
        }
        if (name)
        {
            std::filesystem::create_directories(testsupport::OutputDir());
            d.canvas->surface.SavePng(testsupport::OutputDir() + "/" + name);
        }
        d.ringX = 1000 + line.CharX(1);
        d.baseline = 1500 + line.m_nAscent;
        // Points from the object's top-left to the line's baseline.
        for (int i = 0; i < ring->GetPointCount(); i++)
            d.points.push_back(POINT{ring->GetPoints()[i].x, ring->GetPoints()[i].y - ring->m_nAscent});
        const int top = d.baseline - ring->m_nAscent;
        d.glyphInk = Ink(d.canvas->surface, (d.ringX + ring->GetGlyphX()) / 20, top / 20, (d.ringX + ring->Width()) / 20,
                         (top + ring->Height()) / 20);
        return d;
    };
    // 20 logical units a pixel; around the middle of line i of points.
    auto inkAt = [](Drawn& d, const std::vector<POINT>& p, size_t i) {
        const int mx = (d.ringX + (p[i].x + p[i + 1].x) / 2) / 20, my = (d.baseline + (p[i].y + p[i + 1].y) / 2) / 20;
        return Ink(d.canvas->surface, mx - 1, my - 3, mx + 2, my + 3);
    };
    Drawn two = draw(0x0972, "benzene-in-text.png");
    ASSERT_EQ(4u, two.points.size());
    EXPECT_GT(inkAt(two, two.points, 0), 0) << "the top bond";
    EXPECT_GT(inkAt(two, two.points, 2), 0) << "the bottom bond";
    EXPECT_GT(two.glyphInk, 40) << "the ring glyph";
    Drawn plain = draw(0x72, nullptr);
    EXPECT_TRUE(plain.points.empty());
    EXPECT_EQ(0, inkAt(plain, two.points, 0)) << "no top bond on the plain ring";
    EXPECT_GT(plain.glyphInk, 40);
}

// Each ring glyph of the symbol face inks its object when drawn, the four ring forms of a
// family apart from one another, and a reaction arrow draws at the text's size.
TEST(PrivateChars, EverySymbolCodeHasInk)
{
    RingSheet s;
    std::vector<int> inks;
    for (WCHAR c : {0xF071, 0xF072, 0xF073, 0xF074, 0xF075, 0xF076, 0xF077, 0xF078, 0xF079, 0xF0A0})
    {
        auto p = s.Make(c & 0xFF);
        layouttest::LogicalCanvas canvas(300, 200, 6000, 4000);
        {
            esRender render(&canvas.dc, &s.ts.sheet);
            p->Draw(&render, nullptr, 500, 500, 0, 1.0f);
        }
        const int ink = Ink(canvas.surface, 0, 0, 300, 200);
        EXPECT_GT(ink, c == 0xF0A0 ? 10 : 100) << std::hex << (int)c;
        // Nearly all of it within the object: the glyph's top may rise a little over the ascent
        // the face's cell gives.
        const int inside = Ink(canvas.surface, 500 / 20 - 1, 500 / 20 - 1, (500 + p->Width()) / 20 + 2,
                               (500 + p->Height()) / 20 + 2);
        EXPECT_GE(inside * 100, ink * 90) << std::hex << (int)c;
        inks.push_back(ink);
    }
    // 0xF071-0xF074 and 0xF076-0xF079.
    for (size_t family : {0u, 5u})
        for (size_t a = family; a < family + 4; a++)
            for (size_t b = a + 1; b < family + 4; b++) EXPECT_NE(inks[a], inks[b]) << a << " " << b;
}

// The play scene: one subject of the object's rectangle with the symbol font, the glyph at the
// drawing position and, for a ring with bonds, a pen and one line a bond.
TEST(PrivateChars, LoadsGlyphAndBondLines)
{
    RingSheet s;
    elfPage page(nullptr);
    page.SetStyleSheet(&s.ts.sheet);
    auto ring = s.Make(0x0972);
    elfSubject* root = page.AddPage(nullptr, 0);
    ring->Load(&page, root, 2000, 3000, 0, 1.0f);
    ASSERT_EQ(1, root->GetChildCount());
    elfSubject* own = root->GetChild(0);
    EXPECT_EQ(ring.get(), own->GetObject());
    EXPECT_EQ(2000 + ring->Width(), own->GetRect().right);
    EXPECT_EQ(3000 + ring->Height(), own->GetRect().bottom);
    const elfFont* font = nullptr;
    const elfFixedText* text = nullptr;
    const elfPathGeometry* path = nullptr;
    bool pen = false;
    for (int i = 0; i < own->GetCount(); i++)
    {
        if (auto* f = dynamic_cast<const elfFont*>(own->GetAt(i))) font = f;
        if (auto* t = dynamic_cast<const elfFixedText*>(own->GetAt(i))) text = t;
        if (auto* g = dynamic_cast<const elfPathGeometry*>(own->GetAt(i))) path = g;
        if (dynamic_cast<const elfPen*>(own->GetAt(i))) pen = true;
    }
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(font->GetLogFont().lfFaceName));
    EXPECT_EQ(0, font->GetLogFont().lfItalic);
    ASSERT_NE(nullptr, text);
    ASSERT_EQ(std::vector<WORD>{0xF072}, text->GetChars());
    EXPECT_FLOAT_EQ(2000.0f + ring->GetGlyphX(), text->GetOrigins()[0]);
    EXPECT_TRUE(pen);
    ASSERT_NE(nullptr, path);
    ASSERT_EQ(2u, path->GetFigures().size());
    EXPECT_EQ(2000 + ring->GetPoints()[0].x, path->GetFigures()[0].points[0].x);
    EXPECT_EQ(3000 + ring->GetPoints()[0].y, path->GetFigures()[0].points[0].y);

    // A plain ring has no lines to load.
    auto plain = s.Make(0x72);
    elfSubject* other = page.AddPage(nullptr, 0);
    plain->Load(&page, other, 0, 0, 0, 1.0f);
    ASSERT_EQ(1, other->GetChildCount());
    for (int i = 0; i < other->GetChild(0)->GetCount(); i++)
        EXPECT_EQ(nullptr, dynamic_cast<const elfPathGeometry*>(other->GetChild(0)->GetAt(i)));
}

// Bit 7 draws the bond lines through the other graphics mode: a lying ring keeps its place and
// its lines still show.
TEST(PrivateChars, BitSevenStillDrawsTheLines)
{
    RingSheet s;
    for (DWORD code : {0x0976u, 0x8976u})
    {
        auto ring = s.Make(code);
        ASSERT_EQ(4, ring->GetPointCount()) << std::hex << code;
        EXPECT_EQ(0, ring->GetShift()) << std::hex << code;
        layouttest::LogicalCanvas canvas(300, 200, 6000, 4000);
        {
            esRender render(&canvas.dc, &s.ts.sheet);
            ring->Draw(&render, nullptr, 500, 500, 0, 1.0f);
        }
        for (int i = 0; i < 4; i += 2)
        {
            const POINT a = ring->GetPoints()[i], b = ring->GetPoints()[i + 1];
            const int mx = (500 + (a.x + b.x) / 2) / 20, my = (500 + (a.y + b.y) / 2) / 20;
            EXPECT_GT(Ink(canvas.surface, mx - 2, my - 2, mx + 3, my + 3), 0) << std::hex << code << " line " << i / 2;
        }
    }
}
