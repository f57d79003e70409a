// Framed row heads: a tag whose bullet style names an edge style takes the frame's bullet width,
// reports the full-mode flags for the layout cache, and draws its frame in front of the row.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/core/esrender.h"
#include "document/dimensions/esedge.h"
#include "document/dimensions/esedgestyle.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/framed_edge.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
using layouttest::kFrameFill;

// The shared frame (framed_edge.h) with the option, in the sheet: its index.
WORD AddFrame(esStyleSheet& sheet, WORD option)
{
    return (WORD)sheet.m_edgeSheet.GetIndex(layouttest::FramedEdgeStyle(option));
}
} // namespace

// The frame gives the tag its width (its bullet width, not the text's), and the head reports
// full mode: 3 for a fixed framed tag, 1 for one that is not fixed or for a framed bullet alone,
// 0 for a frame that does not ask for the line or no frame.
TEST(FramedHeads, TheFrameGivesTheWidthAndTheFullFlags)
{
    layouttest::TestSheet t;
    const WORD full = AddFrame(t.sheet, 0x400);
    const WORD narrow = AddFrame(t.sheet, 0x200 | 0x20 | 0x40);
    struct Case
    {
        bool tag;
        BYTE flags;
        WORD edge;
        int textWidth;
        WORD fullFlags;
    };
    const Case cases[] = {
        {true, 0x10, full, 1200, 3},
        {true, 0x00, full, 1200, 1},
        {true, 0x10, narrow, 1200, 0},
        {true, 0x10, 0xFFFF, 1000, 0},
        {false, 0x00, full, 1200, 1},
        {false, 0x00, 0xFFFF, 1000, 0},
    };
    for (const Case& c : cases)
    {
        esPara para;
        para.InsertString(u"text", 4, 0, -1);
        esBultStyle style(127);
        style.m_strPrefix = u"Q1";
        style.m_byFlags = c.flags;
        style.m_byLeading = 0;
        style.m_wEdge = c.edge;
        esLineHead head(&para, c.tag ? nullptr : &style, c.tag ? &style : nullptr);
        head.Rebuild(nullptr, &para, &t.sheet);
        esTag* tag = c.tag ? head.GetParaTag() : head.GetBullet();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->GetTextWidth(), c.textWidth) << c.tag << " " << (int)c.flags << " " << c.edge;
        EXPECT_EQ(tag->IsTmplated(), c.edge != 0xFFFF ? 1 : 0);
        EXPECT_EQ(head.GetFullFlags(), c.fullFlags) << c.tag << " " << (int)c.flags << " " << c.edge;
        int ascent = 0, descent = 0;
        head.GetAscDsc(ascent, descent, &para);
        // A frame's ascent less half the paragraph's leading for the text, else the text's.
        EXPECT_EQ(ascent, c.edge != 0xFFFF ? 800 - para.GetLeading(1000) / 2 : 800);
    }
}

// An edge index the sheet does not hold frames nothing (the list would answer its first style).
TEST(FramedHeads, AnEdgeIndexOutsideTheSheetFramesNothing)
{
    layouttest::TestSheet t;
    AddFrame(t.sheet, 0x400);
    esPara para;
    para.InsertString(u"text", 4, 0, -1);
    esBultStyle style(127);
    style.m_strPrefix = u"Q";
    style.m_wEdge = 40;
    esLineHead head(&para, nullptr, &style);
    head.Rebuild(nullptr, &para, &t.sheet);
    EXPECT_EQ(head.GetParaTag()->IsTmplated(), 0);
    EXPECT_EQ(head.GetFullFlags(), 0);
}

namespace
{
struct FramedPicture
{
    int fill = 0;
    int minX = 400;
    int maxX = -1;
    int bulletWidth = 0;
    int contentLeft = 0;
    int contentRight = 0;
};

// A numbered paragraph whose bullet is framed, aligned as given, laid out and drawn in a text box
// (20 units a pixel); the frame's fill is measured and the picture kept under name.
FramedPicture DrawFramedParagraph(int align, const std::string& name)
{
    FramedPicture out;
    layouttest::TestSheet ts;
    const WORD edge = AddFrame(ts.sheet, 0x200 | 0x20 | 0x40);
    auto* bullet = new esBultStyle(0);
    bullet->m_byFlags = 2;
    bullet->m_strSuffix = u".";
    bullet->m_wEdge = edge;
    const WORD bulletIndex = (WORD)ts.sheet.m_bulletSheet.GetIndex(bullet);
    esParaStyle* paraStyle = ts.sheet.m_paraSheet.GetStyleObj(0)->Clone();
    paraStyle->m_wBullet = bulletIndex;
    paraStyle->SetHorzAlign(align);
    const WORD styleIndex = (WORD)ts.sheet.m_paraSheet.GetIndex(paraStyle);

    esTextBox box;
    box.Initialize(RECT{0, 0, 8000, 4000}, &ts.sheet);
    auto* para = static_cast<esPara*>(box.GetFirst());
    linetest::Fill(*para, u"framed", 0);
    para->SetStyleIdx(styleIndex);
    para->OnParaStyleChanged(&ts.sheet);
    para->CheckBulletState(&ts.sheet);
    box.SetModifiedFlags(0);
    box.RecalcLayout(0, 0);
    const esLineHead* head = para->GetLineHead();
    if (!head || !head->GetBullet() || !head->GetBullet()->IsTmplated()) return out;
    out.bulletWidth = head->GetBullet()->GetTextWidth();
    if (const auto* row = static_cast<const esParaRow*>(para->GetFirstRow()))
    {
        out.contentLeft = row->m_nContentLeft;
        out.contentRight = row->m_nContentRight;
    }

    layouttest::LogicalCanvas canvas(400, 100, 8000, 2000);
    {
        esRender render(&canvas.dc, &ts.sheet);
        render.SetShowFlags(0x40000000 | 0x38000000);
        render.SetModeFlags(ES_MODE_TEXT);
        box.OnDraw(&render, 0);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/layout");
    canvas.surface.SavePng(testsupport::OutputDir() + "/layout/" + name);
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 400; x++)
            if (testsupport::NearColor(canvas.surface.Pixel(x, y), kFrameFill, 8))
            {
                out.fill++;
                out.minX = std::min(out.minX, x);
                out.maxX = std::max(out.maxX, x);
            }
    return out;
}
} // namespace

// A framed numbered paragraph: the frame's fill stands at the bullet's place and its body widens
// around the row's text (build/test-output/layout/framed-tag.png).
TEST(FramedHeads, AFramedBulletDrawsItsFrameInFrontOfTheRow)
{
    const FramedPicture p = DrawFramedParagraph(0, "framed-tag.png");
    EXPECT_EQ(p.bulletWidth, 1200) << "the frame's bullet width";
    EXPECT_GT(p.fill, 500) << "the frame is filled";
    // The frame's body stretches to hold the row's text: 2200 units and the 3000 of "framed"
    // beyond the 500 of the body, 235 pixels.
    EXPECT_NEAR(p.maxX - p.minX, 235, 5);
    EXPECT_LE(p.minX, 2) << "the bullet stands at the paragraph's start";
}

// Centred, the framed head takes the row over: the frame, the number and the text move together
// by half the room left in the row, so the frame stands in the middle of the row
// (build/test-output/layout/framed-tag-centred.png).
TEST(FramedHeads, ACentredFramedRowMovesTheFrameToTheMiddle)
{
    const FramedPicture p = DrawFramedParagraph(2, "framed-tag-centred.png");
    ASSERT_GT(p.fill, 500);
    EXPECT_NEAR(p.maxX - p.minX, 235, 5) << "the same stretch as left aligned";
    // The head starts at the paragraph's 0 and the row reaches its content right.
    EXPECT_EQ(p.contentLeft, 1200) << "the text starts behind the bullet's width";
    const int middle = p.contentRight / 2 / 20;
    EXPECT_NEAR((p.minX + p.maxX) / 2, middle, 4);
}

namespace
{
template <class T> int CountItems(const elfSubject* subject)
{
    int n = 0;
    for (int i = 0; i < subject->GetCount(); i++)
        if (dynamic_cast<const T*>(subject->GetAt(i))) n++;
    for (int i = 0; i < subject->GetChildCount(); i++) n += CountItems<T>(subject->GetChild(i));
    return n;
}
} // namespace

// In the play scene a framed tag loads its frame (an outline widened to 40 and a filled path)
// under a subject of its own, and its text under a subject inside the frame.
TEST(FramedHeads, AFramedTagLoadsItsFrameAndItsTextIntoTheScene)
{
    layouttest::TestSheet t;
    const WORD edge = AddFrame(t.sheet, 0x400);
    esPara para;
    para.InsertString(u"text", 4, 0, -1);
    esBultStyle style(127);
    style.m_strPrefix = u"Q1";
    style.m_wEdge = edge;
    esLineHead head(&para, nullptr, &style);
    head.Rebuild(nullptr, &para, &t.sheet);
    esTag* tag = head.GetParaTag();
    ASSERT_TRUE(tag->IsTmplated());

    elfPage page(nullptr);
    RECT all{0, 0, 20000, 20000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    tag->Load(&page, root, &para, t.sheet.GetFont(0, 1.0f), 0, 800, nullptr);
    ASSERT_EQ(root->GetChildCount(), 1) << "the frame's subject";
    const elfSubject* frame = root->GetChild(0);
    EXPECT_EQ(CountItems<elfPathGeometry>(frame), 1);
    int pens = 0;
    for (int i = 0; i < frame->GetCount(); i++)
        if (const auto* pen = dynamic_cast<const elfPen*>(frame->GetAt(i)))
        {
            pens++;
            EXPECT_FLOAT_EQ(pen->GetWidth(), 40.0f) << "a 30-wide outline is widened";
        }
    EXPECT_EQ(pens, 1);
    ASSERT_EQ(frame->GetChildCount(), 1) << "the text's subject inside the frame";
    EXPECT_GE(CountItems<elfTextLine>(frame->GetChild(0)), 1);
}
