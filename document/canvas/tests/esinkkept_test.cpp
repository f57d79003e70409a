// Ink kept from a show is saved with the document and reopens with it: stored after the body's
// trailer, where a reader of the body alone stops, and only when a page has ink. Damaged ink is
// left out and the document still opens.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/scene/elftabula.h"
#include "document/shapes/escontainer.h"
#include "document/brushes/esbrush.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/docbytes_fixture.h"
#include "document/testing/keptink_fixture.h"

namespace
{
DWORD DWordAt(const std::vector<BYTE>& bytes, size_t at)
{
    return bytes.at(at) | (bytes.at(at + 1) << 8) | (bytes.at(at + 2) << 16) | ((DWORD)bytes.at(at + 3) << 24);
}

std::string BoxBytes(esShapeBox* box)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        box->Serialize(ar, nullptr, 0);
    }
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

using inkkept::AddInk;
using inkkept::ThreePages;

esDocPage* PageAt(esDocument& doc, int at)
{
    esDocPage* page = doc.get_ppl()->GetFirstPage();
    for (int i = 0; i < at && page; i++)
        page = page->GetNext();
    return page;
}

// Answers the password question with the right password.
class PasswordDoc : public esDocument
{
public:
    PasswordDoc() : esDocument(nullptr) {}
    int OnCheckPassword(DWORD*, zwstr& password) override
    {
        password = u"geheim";
        return 1;
    }
};

// Where the body's trailer ends: its position field counts from the file's start.
size_t BodyEnd(const std::vector<BYTE>& bytes)
{
    for (size_t at = 24; at + 8 <= bytes.size(); at++)
        if (DWordAt(bytes, at + 4) == 0xFFFFFFFF && DWordAt(bytes, at) == at + 8) return at + 8;
    return 0;
}
} // namespace

TEST(KeptInk, ADocumentWithoutInkEndsWithItsTrailer)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    // An empty box is no ink.
    PageAt(doc, 1)->MakeTraceBox(0);
    const std::vector<BYTE> bytes = doctest::DocBytes(doc);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(DWordAt(bytes, bytes.size() - 4), 0xFFFFFFFFu);
    EXPECT_EQ(DWordAt(bytes, bytes.size() - 8), bytes.size());
}

TEST(KeptInk, InkComesBackOnItsPageAtItsIndexAndPlace)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    esDocPage* page = PageAt(doc, 1);
    AddInk(page->MakeTraceBox(0), 1200, 900);
    AddInk(page->MakeTraceBox(2), 3000, 2500);
    const std::string box0 = BoxBytes(page->GetTrace(0)), box2 = BoxBytes(page->GetTrace(2));
    // Drawn, then written to while its layout waits: the ink's place is found again.
    page->GetTrace(0)->GetSolidRect(1);
    AddInk(page->GetTrace(0), 600, 400);
    const std::string grown = BoxBytes(page->GetTrace(0));
    const std::vector<BYTE> bytes = doctest::DocBytes(doc);
    const RECT placed0 = page->GetTrace(0)->GetSolidRect(0), placed2 = page->GetTrace(2)->GetSolidRect(0);
    page->GetTrace(0)->RecalcLayout();
    page->GetTrace(2)->RecalcLayout();
    const RECT laid0 = page->GetTrace(0)->GetSolidRect(0);
    EXPECT_EQ(std::vector<LONG>({laid0.left, laid0.top, laid0.right, laid0.bottom}), std::vector<LONG>({placed0.left, placed0.top, placed0.right, placed0.bottom}));
    ASSERT_EQ(placed0.left, 600);
    ASSERT_EQ(placed0.top, 400);
    ASSERT_EQ(placed2.top, 2500);

    // After the trailer: the tag, one page, at position 1, with two boxes, the first at index 0
    // with its content's left and top, then its box record; FF FF FF FF ends the ink.
    const size_t end = BodyEnd(bytes);
    ASSERT_GT(end, 0u);
    ASSERT_GT(bytes.size(), end + 32);
    const std::vector<DWORD> head = {DWordAt(bytes, end),      DWordAt(bytes, end + 4),  DWordAt(bytes, end + 8),
                                     DWordAt(bytes, end + 12), DWordAt(bytes, end + 16), DWordAt(bytes, end + 20),
                                     DWordAt(bytes, end + 24)};
    EXPECT_EQ(head, (std::vector<DWORD>{0x544B4E49, 1, 1, 2, 0, (DWORD)placed0.left, (DWORD)placed0.top}));
    EXPECT_EQ(std::string((const char*)bytes.data() + end, 4), "INKT");
    // The box record: its rectangle, then its two shapes.
    EXPECT_EQ(DWordAt(bytes, end + 28 + 16), 4u);
    EXPECT_EQ(DWordAt(bytes, bytes.size() - 4), 0xFFFFFFFFu);

    esDocument back(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(back, bytes), 0);
    ASSERT_EQ(back.get_ppl()->GetCount(), 3);
    EXPECT_EQ(PageAt(back, 0)->IsHasInkTrance(), 0);
    EXPECT_EQ(PageAt(back, 2)->IsHasInkTrance(), 0);
    esDocPage* again = PageAt(back, 1);
    ASSERT_EQ(again->IsHasInkTrance(), 1);
    EXPECT_EQ(again->GetTrace(1), nullptr);
    ASSERT_NE(again->GetTrace(0), nullptr);
    ASSERT_NE(again->GetTrace(2), nullptr);
    EXPECT_EQ(shapetest::ChildCount(again->GetTrace(0)), 4);
    const RECT read0 = again->GetTrace(0)->GetSolidRect(0), read2 = again->GetTrace(2)->GetSolidRect(0);
    EXPECT_EQ(std::vector<LONG>({read0.left, read0.top, read0.right, read0.bottom}),
              std::vector<LONG>({placed0.left, placed0.top, placed0.right, placed0.bottom}));
    EXPECT_EQ(std::vector<LONG>({read2.left, read2.top, read2.right, read2.bottom}),
              std::vector<LONG>({placed2.left, placed2.top, placed2.right, placed2.bottom}));
    // The shapes as they were; the box's own rectangle (ignored on reading) is the fresh one.
    EXPECT_EQ(BoxBytes(again->GetTrace(0)).substr(16), grown.substr(16));
    EXPECT_NE(grown, box0);
    EXPECT_EQ(BoxBytes(again->GetTrace(2)), box2);
    // Saved again, the file is the same.
    EXPECT_EQ(doctest::DocBytes(back), bytes);
}

TEST(KeptInk, DamagedInkIsLeftOutAndTheDocumentOpens)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    AddInk(PageAt(doc, 1)->MakeTraceBox(0), 1200, 900);
    const std::vector<BYTE> bytes = doctest::DocBytes(doc);
    const size_t end = BodyEnd(bytes);
    ASSERT_GT(end, 0u);
    testsupport::DiagnosticCapture diagnostics;

    // Every cut inside the ink, and a page position beyond the pages, a second page at the same
    // position, no pages, a box count beyond the bytes and an index out of order.
    std::vector<std::vector<BYTE>> damaged;
    for (size_t n = end + 4; n < bytes.size(); n++)
        damaged.emplace_back(bytes.begin(), bytes.begin() + (long)n);
    auto patched = [&](size_t at, DWORD v) {
        std::vector<BYTE> b = bytes;
        for (int i = 0; i < 4; i++)
            b[at + i] = (BYTE)(v >> (8 * i));
        return b;
    };
    damaged.push_back(patched(end + 8, 3));
    damaged.push_back(patched(end + 4, 2));
    damaged.push_back(patched(end + 4, 0));
    damaged.push_back(patched(end + 12, 0x10000000));
    damaged.push_back(patched(end + 16, 0xFFFFFFFF));
    damaged.push_back(patched(bytes.size() - 4, 0));
    for (size_t i = 0; i < damaged.size(); i++)
    {
        esDocument back(nullptr);
        ASSERT_EQ(doctest::ReadDocBytes(back, damaged[i]), 0) << "case " << i;
        EXPECT_EQ(back.get_ppl()->GetCount(), 3) << "case " << i;
        EXPECT_EQ(back.get_ppl()->IsHasInkTrance(), 0) << "case " << i;
        EXPECT_NE(diagnostics.Take().find("ink"), std::string::npos) << "case " << i;
    }

    // Bytes after the trailer that are not ink are not read, as before.
    std::vector<BYTE> foreign(bytes.begin(), bytes.begin() + (long)end);
    for (BYTE b : {(BYTE)'J', (BYTE)'U', (BYTE)'N', (BYTE)'K', (BYTE)1, (BYTE)2, (BYTE)3})
        foreign.push_back(b);
    esDocument back(nullptr);
    EXPECT_EQ(doctest::ReadDocBytes(back, foreign), 0);
    EXPECT_EQ(back.get_ppl()->IsHasInkTrance(), 0);
    EXPECT_EQ(diagnostics.Take(), "");
}

TEST(KeptInk, AProtectedDocumentKeepsItsInkInsideTheScrambledBody)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    AddInk(PageAt(doc, 2)->MakeTraceBox(1), 500, 700);
    const std::string box = BoxBytes(PageAt(doc, 2)->GetTrace(1));
    doc.SetPassword(u"geheim");
    const std::vector<BYTE> bytes = doctest::DocBytes(doc);
    // Nothing of the ink in the clear: no tag anywhere in the file.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("INKT"), std::string::npos);

    PasswordDoc back;
    ASSERT_EQ(doctest::ReadDocBytes(back, bytes), 0);
    ASSERT_NE(PageAt(back, 2)->GetTrace(1), nullptr);
    EXPECT_EQ(BoxBytes(PageAt(back, 2)->GetTrace(1)), box);
}

namespace
{
// A dot as files of earlier versions hold it: a filled disc path of four quarter arcs.
esShapeBase* OldDisc(POINT c, LONG r, DWORD colour)
{
    const LONG k = (LONG)(r * 0.5522848 + 0.5);
    std::vector<POINT> pts = {{c.x + r, c.y},     {c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r},
                              {c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y},     {c.x - r, c.y - k},
                              {c.x - k, c.y - r}, {c.x, c.y - r},     {c.x + k, c.y - r}, {c.x + r, c.y - k},
                              {c.x + r, c.y}};
    std::vector<BYTE> types(pts.size(), 3);
    types[0] = 0;
    types.back() |= 0x80;
    auto* disc = new esShapePath(pts.data(), types.data(), (int)pts.size());
    disc->GetPenInfo()->m_crColor = 0;
    disc->GetPenInfo()->m_nWidth = 0;
    disc->SetBrush(new esSolidBrush(esColorSet::MakeEpColorForAlpha(colour, 255)));
    disc->m_dwFlags |= 0x6000;
    return disc;
}

// The box drawn at a tenth of its units: a unit of 10 is a pixel.
void DrawBox(esShapeBox* box, testsupport::DibSurface& dib)
{
    dib.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 0.1f, 0.1f);
        for (esShapeBase* s = box->GetFirstChild(); s; s = s->GetNext()) s->Draw(&render);
    }
}

// A red disc of radius 6 pixels around (100, 100): its middle and edge red, outside white.
void ExpectDisc(testsupport::DibSurface& dib, const char* what)
{
    for (POINT p : {POINT{100, 100}, POINT{104, 100}, POINT{100, 96}})
    {
        const DWORD c = dib.Pixel(p.x, p.y);
        EXPECT_GT(testsupport::Channel(c, 16), 200) << what << " at " << p.x << "," << p.y;
        EXPECT_LT(testsupport::Channel(c, 8), 80) << what << " at " << p.x << "," << p.y;
    }
    for (POINT p : {POINT{109, 100}, POINT{100, 91}, POINT{106, 106}})
        EXPECT_EQ(dib.Pixel(p.x, p.y) | 0xFF000000, 0xFFFFFFFFu) << what << " outside, at " << p.x << "," << p.y;
}
} // namespace

TEST(KeptInk, ADotIsKeptAsAPointFigureAndOldDiscsStillOpen)
{
    const DWORD red = 0xFFFF0000;
    const POINT at{1000, 1000};
    elfScript dot(0, red, &at, 1);
    dot.SetWidth(40);
    std::unique_ptr<esShapeBase> shape(esInkTraces::ToShape(&dot, 1));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(1, shape->isOf(esShapeLine::ID())) << "a line shape, not a path";
    EXPECT_EQ(ES_TYPE_SHAPE_LINE, shape->type());
    ASSERT_NE(shape->GetSeg(), nullptr);
    EXPECT_EQ(ES_SEG_POINT, shape->GetSeg()->type());
    EXPECT_EQ(red, static_cast<esShapeLine*>(shape.get())->GetPenInfo()->m_crColor);
    EXPECT_EQ(60, static_cast<esShapeLine*>(shape.get())->GetPenInfo()->m_nWidth) << "three halves of the width";
    shape.reset();

    esDocument doc(nullptr);
    ThreePages(doc);
    esShapeBox* now = PageAt(doc, 1)->MakeTraceBox(0);
    now->AddItem(esInkTraces::ToShape(&dot, 1));
    esShapeBox* old = PageAt(doc, 1)->MakeTraceBox(1);
    old->AddItem(OldDisc(at, 60, red));
    testsupport::DibSurface drawn(200, 200);
    DrawBox(now, drawn);
    ASSERT_TRUE(drawn.SavePng(testsupport::OutputDir() + "/ink-dot.png"));
    ExpectDisc(drawn, "the dot as written");
    const std::vector<BYTE> bytes = doctest::DocBytes(doc);

    esDocument back(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(back, bytes), 0);
    esDocPage* page = PageAt(back, 1);
    ASSERT_NE(page->GetTrace(0), nullptr);
    ASSERT_NE(page->GetTrace(1), nullptr);
    esShapeBase* reread = page->GetTrace(0)->GetFirstChild();
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(1, reread->isOf(esShapeLine::ID()));
    ASSERT_NE(reread->GetSeg(), nullptr);
    EXPECT_EQ(ES_SEG_POINT, reread->GetSeg()->type());
    EXPECT_EQ(60, static_cast<esShapeLine*>(reread)->GetPenInfo()->m_nWidth);
    testsupport::DibSurface reopened(200, 200);
    DrawBox(page->GetTrace(0), reopened);
    ExpectDisc(reopened, "the dot reopened");
    esShapeBase* disc = page->GetTrace(1)->GetFirstChild();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(1, disc->isOf(esShapePath::ID())) << "an old disc stays a path";
    testsupport::DibSurface oldDrawn(200, 200);
    DrawBox(page->GetTrace(1), oldDrawn);
    ExpectDisc(oldDrawn, "an old disc reopened");
    EXPECT_EQ(doctest::DocBytes(back), bytes) << "saved again, the same bytes";
}
