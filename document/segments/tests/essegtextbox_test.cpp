// Text box segments: identity, the content box OnCreate makes (and a placeholder's lack of one),
// growth with its text, handle moves on the box's bounds, hit kinds, the stored form with and
// without a sheet, damage, and drawing together with a picture.
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esdtimg.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtextbox.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
class TextBoxSeg : public esSegTextBox
{
public:
    using esSegTextBox::esSegTextBox;
    explicit TextBoxSeg(RECT r) : esSegTextBox(&r) {}
    void SetCode(WORD code) { m_wType = code; }
    void SetPrompt(esTextBox* box)
    {
        m_pHolderBox = box;
        box->SetParent(this);
    }
    using esSegTextBox::Build;
    std::vector<POINT> Outline() const { return std::vector<POINT>(m_pPts, m_pPts + m_nPts); }
};

struct Sheet
{
    esStyleSheet sheet{nullptr};
    Sheet() { sheet.CheckMakeFont0(); }
};

// A box segment over the rectangle with its content box made.
std::unique_ptr<TextBoxSeg> Boxed(esStyleSheet* sheet, RECT r = {0, 0, 4000, 2000})
{
    auto seg = std::make_unique<TextBoxSeg>(r);
    seg->OnCreate(sheet);
    return seg;
}

int HitKind(esSeg& seg, POINT at, int flag = 0)
{
    esHitTest test;
    test.Initialize(at, 0, 100, 0);
    if (!seg.HitTest(&test, flag)) return 0;
    return test.GetSelType();
}

RECT BoundsOf(const esTextBox* box)
{
    return box->GetBounds();
}
} // namespace

TEST(SegmentTextBox, IsAHolderByItsBaseNameAndTheFactoryMakesIt)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0xA004));
    ASSERT_TRUE(made->isOf(u"esSegTextBox"));
    EXPECT_EQ(std::u16string(made->className()), u"esSegHolder");
    EXPECT_TRUE(made->isKindOf(u"esSegHolder"));
    EXPECT_EQ(static_cast<esSegTextBox*>(made.get())->GetTextBox(), nullptr);
    esSegPlaceHolder holder;
    EXPECT_EQ(holder.type(), 0xAFFF);
    EXPECT_TRUE(holder.isKindOf(u"esSegTextBox"));
    EXPECT_TRUE(holder.isKindOf(u"esSegHolder"));
    holder.SetHolderBox(new esTextBox());
    ASSERT_NE(holder.GetHolderBox(), nullptr);
    EXPECT_EQ(holder.GetHolderBox()->GetParent(), &holder);
}

// At a point the rectangle is empty there; OnCreate's box fills the rectangle less its margins
// once laid out.
TEST(SegmentTextBox, OnCreateMakesAContentBoxFillingTheRectangleLessItsMargins)
{
    Sheet s;
    TextBoxSeg at(zPoint(1000, 700), 0xA004);
    EXPECT_EQ(VerticesOf(at), (std::vector<POINT>{{1000, 700}, {1000, 700}}));
    at.OnCreate(&s.sheet);
    ASSERT_NE(at.GetTextBox(), nullptr);
    EXPECT_EQ(at.GetTextBox()->GetParent(), &at);
    EXPECT_EQ(at.GetTextBox()->m_nX, 1000);
    EXPECT_EQ(at.GetTextBox()->GetKind(), 0);
    ASSERT_NE(at.GetTextBox()->GetFirst(), nullptr);

    auto seg = Boxed(&s.sheet, RECT{0, 0, 8000, 6000});
    esTextBox* box = seg->GetTextBox();
    esTextBox* same = box;
    seg->OnCreate(&s.sheet);
    EXPECT_EQ(seg->GetTextBox(), same) << "a second call changes nothing";
    seg->Build(0);
    EXPECT_EQ(box->m_nX, 400);
    EXPECT_EQ(box->m_nY, 200);
    EXPECT_EQ(box->m_nWidth, 7200);
    EXPECT_EQ(box->m_nHeight, 5600);
    const RECT b = BoundsOf(box);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.bottom, 6000);
    EXPECT_EQ(seg->Outline(), (std::vector<POINT>{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}, {0, 0}}));
}

// A placeholder takes its kind from the low byte of the holding shape's hold type; kind 0 gives
// no box and its undo snapshot is a no-op. A filled placeholder's code never makes one.
TEST(SegmentTextBox, PlaceholdersTakeTheirShapesKindOrStayWithoutABox)
{
    Sheet s;
    for (DWORD flags : {(DWORD)0x80000100, (DWORD)0x80000107})
    {
        esShapeHolder shape;
        shape.SetHoldWord(flags, nullptr);
        auto* seg = new TextBoxSeg(zPoint(0, 0), 0xAFFF);
        shape.SetSeg(seg);
        seg->OnCreate(&s.sheet);
        if ((flags & 0xFF) == 0)
        {
            EXPECT_EQ(seg->GetTextBox(), nullptr);
            zMemory block;
            {
                zArchive ar(&block, 0);
                seg->unMPSave(ar);
            }
            EXPECT_EQ(block.GetLength(), 0u) << "nothing stored";
            zArchive in(&block, 1);
            seg->unMPSave(in);
        }
        else
        {
            ASSERT_NE(seg->GetTextBox(), nullptr);
            EXPECT_EQ(seg->GetTextBox()->GetKind(), 7);
        }
    }
    TextBoxSeg filled(zPoint(0, 0), 0xA008);
    filled.OnCreate(&s.sheet);
    EXPECT_EQ(filled.GetTextBox(), nullptr);
}

// Text that does not fit makes the box taller; the outline, the hit area and the frame follow
// the box, not the stored corners.
TEST(SegmentTextBox, TypingPastTheBottomGrowsTheBoxAndTheOutlineFollows)
{
    Sheet s;
    auto seg = Boxed(&s.sheet, RECT{0, 0, 4000, 600});
    esTextBox* box = seg->GetTextBox();
    auto* para = static_cast<esPara*>(box->GetFirst());
    std::u16string text;
    for (int i = 0; i < 60; i++) text += u"words to wrap ";
    linetest::Fill(*para, text, 0);
    para->SetModifiedFlags(0);
    box->SetModifiedFlags(0);
    seg->Build(0);
    const RECT b = BoundsOf(box);
    EXPECT_GT(b.bottom, 600 + 1000) << "grown past the stored bottom";
    EXPECT_EQ(VerticesOf(*seg)[1], (POINT{4000, 600})) << "the corners stay";
    const std::vector<POINT> outline = seg->Outline();
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[2], (POINT{b.right, b.bottom}));
    EXPECT_NE(HitKind(*seg, POINT{2000, b.bottom - 300}), 0) << "inside the grown part";
    EXPECT_EQ(HitKind(*seg, POINT{2000, b.bottom}), ES_HIT_OUTLINE);
}

// The right-edge handle changes only the right corner coordinate; the box lays out again.
TEST(SegmentTextBox, TheRightEdgeHandleMovesOnlyTheRight)
{
    Sheet s;
    auto seg = Boxed(&s.sheet, RECT{100, 200, 4100, 2200});
    seg->Build(0);
    seg->MovePoint(zPoint(6000, 5000), 5, 0, nullptr);
    EXPECT_EQ(VerticesOf(*seg), (std::vector<POINT>{{100, 200}, {6000, 2200}}));
    EXPECT_TRUE(seg->GetTextBox()->IsModified());
    seg->Build(0);
    EXPECT_EQ(seg->GetTextBox()->m_nWidth, 6000 - 100 - 800);
    // Without a box the holder's own move.
    TextBoxSeg bare(RECT{0, 0, 100, 100});
    bare.MovePoint(zPoint(300, 50), 5, 0, nullptr);
    EXPECT_EQ(VerticesOf(bare)[1].x, 300);
}

// 7 on the outline; inside 8 without a box, 25 with one and 27 on its text unless the flag is
// set; a placeholder tests its prompt box.
TEST(SegmentTextBox, HitKindsTellTheOutlineTheBoxAndItsText)
{
    Sheet s;
    TextBoxSeg bare(RECT{0, 0, 8000, 8000});
    bare.Build(0);
    EXPECT_EQ(HitKind(bare, POINT{0, 4000}), ES_HIT_OUTLINE);
    EXPECT_EQ(HitKind(bare, POINT{4000, 4000}), ES_HIT_INSIDE);
    EXPECT_EQ(HitKind(bare, POINT{12000, 4000}), 0);

    auto seg = Boxed(&s.sheet, RECT{0, 0, 8000, 8000});
    seg->Build(0);
    EXPECT_EQ(HitKind(*seg, POINT{0, 4000}), ES_HIT_OUTLINE);
    EXPECT_EQ(HitKind(*seg, POINT{2000, 1000}), ES_HIT_TEXTAREA);
    EXPECT_EQ(HitKind(*seg, POINT{2000, 1000}, 1), ES_HIT_TEXTBOX) << "never 27 with the flag";
    EXPECT_EQ(HitKind(*seg, POINT{4000, 6500}), ES_HIT_TEXTBOX) << "below the text";

    // A placeholder tests its prompt box instead: without text laid out there, 25.
    TextBoxSeg prompt(RECT{0, 0, 8000, 8000});
    prompt.SetCode(0xAFFF);
    prompt.OnCreate(&s.sheet);
    prompt.Build(0);
    EXPECT_EQ(prompt.GetTextBox(), nullptr);
    EXPECT_EQ(HitKind(prompt, POINT{4000, 4000}), ES_HIT_INSIDE) << "no box of either kind";
    prompt.CreateTextBox(&s.sheet, 1);
    prompt.SetPrompt(new esTextBox());
    prompt.Build(0);
    EXPECT_EQ(HitKind(prompt, POINT{2000, 1000}), ES_HIT_TEXTBOX) << "the empty prompt box, not the content";
    TextBoxSeg unbuilt(RECT{0, 0, 10, 10});
    EXPECT_EQ(HitKind(unbuilt, POINT{5, 5}), 0);
}

// With a sheet the code 7 precedes the box, without a box a 16-bit 0 ends the record; both read
// back equal; a code other than 0 or 7 is damage.
TEST(SegmentTextBox, TheStoredFormCarriesTheBoxAndReadsBack)
{
    Sheet s;
    auto seg = Boxed(&s.sheet);
    linetest::Fill(*seg->GetTextBox()->GetFirst(), u"Hello", 0);
    seg->GetTextBox()->m_wHorzMargin = 300;
    seg->GetTextBox()->SetKind(1);
    TextBoxSeg bare(RECT{0, 0, 4000, 2000});
    const std::vector<BYTE> plain = Stored(bare, 1);
    const std::vector<BYTE> boxed = Stored(*seg, 1);
    // The holder's own (absent) box, then the content box part.
    EXPECT_EQ(std::vector<BYTE>(plain.end() - 4, plain.end()), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<BYTE>(boxed.begin() + (long)plain.size() - 2, boxed.begin() + (long)plain.size()),
              (std::vector<BYTE>{7, 0})) << "the box writes its own code without a sheet";
    TextBoxSeg back;
    Load(back, std::vector<BYTE>(boxed.begin() + 2, boxed.end()), 1);
    ASSERT_NE(back.GetTextBox(), nullptr);
    EXPECT_EQ(back.GetTextBox()->GetParent(), &back);
    EXPECT_EQ(back.GetTextBox()->m_wHorzMargin, 300);
    EXPECT_EQ(back.GetTextBox()->GetKind(), 1);
    EXPECT_EQ(linetest::Text(*back.GetTextBox()->GetFirst()), u"Hello");
    EXPECT_EQ(Stored(back, 1), boxed);
    TextBoxSeg none;
    Load(none, std::vector<BYTE>(plain.begin() + 2, plain.end()), 1);
    EXPECT_EQ(none.GetTextBox(), nullptr);

    {
        ASSERT_EQ(s.sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
        const std::vector<BYTE> withSheet = Stored(*seg, 1, &s.sheet);
        const std::vector<BYTE> bareSheet = Stored(bare, 1, &s.sheet);
        s.sheet.EndSerilize();
        EXPECT_EQ(std::vector<BYTE>(bareSheet.end() - 2, bareSheet.end()), (std::vector<BYTE>{0, 0}));
        EXPECT_EQ(std::vector<BYTE>(withSheet.begin() + (long)bareSheet.size() - 2, withSheet.begin() + (long)bareSheet.size()),
                  (std::vector<BYTE>{7, 0}));
        ASSERT_EQ(s.sheet.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
        TextBoxSeg again;
        Load(again, std::vector<BYTE>(withSheet.begin() + 2, withSheet.end()), 1, &s.sheet);
        s.sheet.EndSerilize();
        ASSERT_NE(again.GetTextBox(), nullptr);
        EXPECT_EQ(linetest::Text(*again.GetTextBox()->GetFirst()), u"Hello");
    }

    std::vector<BYTE> bad = plain;
    bad[bad.size() - 2] = 3;
    TextBoxSeg r;
    EXPECT_EQ(Raised([&] { Load(r, std::vector<BYTE>(bad.begin() + 2, bad.end()), 1); }), 0);
}

// A damaged record (found by fuzzing) whose bounds reach the end of the coordinate range: the
// box inside the margins is worked out in 64 bits and kept to the low 32 bits, as the bounds'
// own width is, and the box still lays out and stores what it read. Its texts' character counts
// are zero where the fuzzer left -1: the reader refuses a negative count as damage.
TEST(SegmentTextBox, BoundsAtTheEndOfTheRangeLayTheBoxOutWithoutOverflow)
{
    static const char kRecord[] =
        "\x02\x00\x00\x00\x00\x00\x00\x00\x00\x80\xa0\x0f\x00\x00\xd0\x07\x00\x00\x11\x00\x00\x00\x40"
        "\x00\x00\x07\x00\x00\x00\x04\x00\x00\x00\x01\x05\x00\x00\x01\x00\x00\x00\x00\x00\x19\x00\x00\x00"
        "\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00\x00\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00"
        "\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x00"
        "\x00\x00\x00\xff\xff\x00\x00\x00\x00\x40\x00\xff\x00\x00\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b"
        "\x6b\x0e\x00\x00\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b\x6b"
        "\x6b\x6b\x6b\x6b\x6b\x6b";
    const std::vector<BYTE> record(kRecord, kRecord + sizeof kRecord - 1);
    TextBoxSeg seg;
    Load(seg, record, 1);
    esTextBox* box = seg.GetTextBox();
    ASSERT_NE(box, nullptr);
    const zRect r = seg.GetBounds(0, 0);
    const long long height = (long long)r.Height() - 2LL * box->m_wVertMargin;
    ASSERT_LT(height, (long long)INT32_MIN) << "the record's point: a height past the range";
    const std::vector<BYTE> once = Stored(seg, 1);
    seg.RecalcLayout();
    auto low32 = [](long long v) { return (int)(std::uint32_t)(std::uint64_t)v; };
    EXPECT_EQ(box->m_nX, low32((long long)r.left + box->m_wHorzMargin));
    EXPECT_EQ(box->m_nY, low32((long long)r.top + box->m_wVertMargin));
    EXPECT_GE(box->m_nHeight, low32(height)) << "as tall as the bounds give, or as the text needs";
    TextBoxSeg back;
    Load(back, std::vector<BYTE>(once.begin() + 2, once.end()), 1);
    EXPECT_EQ(Stored(back, 1), once);
}

// A damaged record (found by fuzzing) with a canvas in the text whose outline spans past the
// coordinate range: the character box of the canvas is measured in 64 bits and kept to the low
// 32 bits, the box lays out and stores what it read (the overflow shows under the sanitizers).
TEST(SegmentTextBox, ACanvasInTheTextAcrossTheRangeMeasuresWithoutOverflow)
{
    const char* hex =
        "02000000000000ff7300a00f00ffffff6200110000004000000700000001000000040000000800000019933200640000"
        "000000000004000000080000ff620011000000400000070000640000ffff000000000000000000000000000000019000"
        "0000000000000000000000000000000019003300010200ff900000005d0000a00f0000d0070000110000004000000700"
        "0000040000000105000001000000040019000000000100ff640000000000000004000000080000ff6200110000004000"
        "00070000640000ffff00000000000000000000000000ffffffffffffffffffff0000000000ffffffffffff0000000000"
        "f7002aff00000000000000ffff0000ffffffff00c800000000000000ffff";
    TextBoxSeg seg;
    Load(seg, HexBytes(hex), 1);
    ASSERT_NE(seg.GetTextBox(), nullptr);
    const std::vector<BYTE> once = Stored(seg, 1);
    TextBoxSeg back;
    Load(back, std::vector<BYTE>(once.begin() + 2, once.end()), 1);
    back.RecalcLayout();
    EXPECT_EQ(Stored(back, 1), once);
}

// Copies own a box of their own.
TEST(SegmentTextBox, CopiesCopyTheBoxDeeply)
{
    Sheet s;
    auto seg = Boxed(&s.sheet);
    linetest::Fill(*seg->GetTextBox()->GetFirst(), u"abc", 0);
    TextBoxSeg copy;
    copy.CopyFrom(seg.get(), nullptr);
    ASSERT_NE(copy.GetTextBox(), nullptr);
    EXPECT_NE(copy.GetTextBox(), seg->GetTextBox());
    EXPECT_EQ(copy.GetTextBox()->GetParent(), &copy);
    EXPECT_EQ(Stored(copy, 1), Stored(*seg, 1));
}

// Without a content box only the frame goes into the scene; with one the box's rectangle and
// a stroked rectangle under the pen.
TEST(SegmentTextBox, TheSceneGetsTheBoxOrOnlyTheFrame)
{
    Sheet s;
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 10;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    elfPage page(nullptr);
    TextBoxSeg bare(RECT{0, 0, 1000, 500});
    elfSubject frameOnly;
    bare.Load(&page, &frameOnly, &dp);
    int paths = 0;
    for (int i = 0; i < frameOnly.GetCount(); i++)
        if (dynamic_cast<elfPathGeometry*>(frameOnly.GetAt(i))) paths++;
    EXPECT_EQ(paths, 1);

    auto seg = Boxed(&s.sheet);
    elfSubject subject;
    // The page's part being loaded is the box's own while it loads, and comes back after.
    const RECT part{-50, -60, 7000, 9000};
    page.SetLoadContext(&part, 3, 4, 5);
    seg->Load(&page, &subject, &dp);
    EXPECT_TRUE(page.GetLoadRect().left == part.left && page.GetLoadRect().top == part.top &&
                page.GetLoadRect().right == part.right && page.GetLoadRect().bottom == part.bottom);
    EXPECT_EQ(page.GetLoadPageID(), 3);
    EXPECT_EQ(page.GetLoadPageNumber(), 4);
    EXPECT_EQ(page.GetLoadNumberResult(), 5);
    int rects = 0;
    for (int i = 0; i < subject.GetCount(); i++)
        if (auto* g = dynamic_cast<elfSimpleGeometry*>(subject.GetAt(i)))
        {
            rects++;
            EXPECT_EQ(g->GetKind(), 1);
        }
    EXPECT_EQ(rects, 1);
}

// A cropped, faded picture and a text box with text, drawn on one surface; the text box is
// drawn through a view matrix that shrinks document units to pixels.
TEST(SegmentTextBox, DrawsItsTextBesideAPicture)
{
    Sheet s;
    auto* bitmap = new Gdiplus::Bitmap(40, 20, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++)
            bitmap->SetPixel(x, y, Gdiplus::Color(255, (BYTE)(x * 6), 80, (BYTE)(255 - x * 6)));
    std::unique_ptr<esImageObj> img(new esImageObj(esDtImg::FromImage(bitmap)));
    const RECT frame{20, 20, 180, 120};
    const RECT crop{20000, 0, 10000, 0};
    esSegImage picture(img.get(), &frame, &crop);
    picture.GetImageAttrib()->flags = 0x00A08000;
    WORD code = ES_UNDO_IMAGE_OPACITY;
    BYTE faded = 140;
    int size = 1;
    picture.Undata(code, &faded, size);
    auto seg = Boxed(&s.sheet, RECT{10000, 1000, 19000, 9000});
    linetest::Fill(*seg->GetTextBox()->GetFirst(), u"Text box", 0);
    seg->GetTextBox()->SetModifiedFlags(0);

    testsupport::DibSurface dib(400, 200);
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, &s.sheet);
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 1;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    picture.Draw(&render, &dp, nullptr);
    Gdiplus::Matrix view(0.02f, 0, 0, 0.02f, 0, 0);
    seg->Draw(&render, &dp, &view);
    render.ReleaseGraphics();
    dib.SavePng(testsupport::OutputDir() + "/holders.png");
    EXPECT_LT(dib.Count(0xFFFFFFFF, 30, 30, 170, 110), 140 * 80 / 10) << "the picture fills its frame";
    EXPECT_EQ(dib.Count(0xFFFFFFFF, 0, 130, 190, 200), 190 * 70) << "nothing below the frame";
    EXPECT_LT(dib.Count(0xFFFFFFFF, 210, 30, 370, 170), 160 * 140 - 50) << "the text inside the box";
}
