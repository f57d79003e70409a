// The placeholder's icon grid: its columns and rows, the icons drawn from the host's strip (dim,
// the lit one at full strength), their hit tests, the cells a moving highlight repaints, and
// the render that does not ask for placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <gdiplus.h>

#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// One opaque colour per content kind, as the strip's six 40-pixel icons.
const DWORD kIconColours[6] = {0xFFD02020, 0xFF20A020, 0xFF2040D0, 0xFFC0A000, 0xFF9020C0, 0xFF00A0A0};

class StripHost : public estest::Host
{
public:
    StripHost() { m_nImageID = 77; }
    Gdiplus::Image* OnLoadImage(int id) override
    {
        asked.push_back(id);
        auto* strip = new Gdiplus::Bitmap(240, 40, Gdiplus::PixelFormat32bppARGB);
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 40; y++) strip->SetPixel(x, y, Gdiplus::Color(kIconColours[x / 40]));
        return strip;
    }
    std::vector<int> asked;
};

// A holding shape over the rectangle with an empty placeholder of the hold type.
struct Holder
{
    Holder(DWORD hold, RECT r) : shape(ES_SEG_PLACEHOLDER_EMPTY, (WORD)hold, &r)
    {
        seg = static_cast<esSegPlaceHolder*>(shape.GetSeg());
    }
    esShapeHolder shape;
    esSegPlaceHolder* seg = nullptr;
};

// Draws at 0.125 pixels per unit, so that an editing cell of 40 pixels is 320 units.
void DrawHolder(testsupport::DibSurface& dib, esSegPlaceHolder& seg, DWORD mode)
{
    esStyleSheet sheet(nullptr);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, &sheet);
    render.SetScale(0.125f, 0.125f);
    render.SetModeFlags(mode);
    for (int g = 0; g < 4; g++)
    {
        eg_graphics::egGraphics* graphics = render.GetGraphics(g);
        ASSERT_NE(graphics, nullptr);
        Gdiplus::Matrix view(0.125f, 0, 0, 0.125f, 0, 0);
        graphics->SetTransform(&view);
    }
    esPenInfo pen;
    pen.m_crColor = kBlack;
    pen.m_nWidth = 10;
    tag_DRAWPARAM dp{};
    dp.pen = &pen;
    seg.Draw(&render, &dp, nullptr);
    render.ReleaseGraphics();
}

int HitIcon(esSegPlaceHolder& seg, POINT p)
{
    esHitTest test;
    test.Initialize(p, 0, 100, 0);
    if (!seg.HitTestHolders(&test)) return -1;
    EXPECT_EQ(test.GetSelType(), 5);
    return test.GetSelValue();
}

const DWORD kEditing = ES_MODE_GRAPH | 0x2000;
} // namespace

// Four kinds in a rectangle of 10 by 5 editing cells: 3 columns and 2 rows centred in it, the
// fourth icon at the start of the second row; the cells are hit where they were drawn.
TEST(PlaceholderIcons, FourKindsMakeThreeColumnsAndTwoRows)
{
    StripHost host;
    Holder h(0x0F00, RECT{0, 0, 3200, 1600});
    testsupport::DibSurface dib(420, 220);
    dib.Fill(kWhite);
    DrawHolder(dib, *h.seg, kEditing);
    EXPECT_EQ(host.asked, (std::vector<int>{77}));
    // Grid origin: ((0 + 3200 - 960) / 2, (0 + 1600 - 640) / 2) = (1120, 480).
    const struct
    {
        int index;
        RECT cell;
    } cells[] = {{0, {1120, 480, 1440, 800}}, {2, {1760, 480, 2080, 800}}, {3, {1120, 800, 1440, 1120}}};
    for (const auto& c : cells)
    {
        RECT r{};
        ASSERT_EQ(h.seg->GetItemRect(&r, c.index), 1) << c.index;
        EXPECT_EQ(r.left, c.cell.left) << c.index;
        EXPECT_EQ(r.top, c.cell.top) << c.index;
        EXPECT_EQ(r.right, c.cell.right) << c.index;
        EXPECT_EQ(r.bottom, c.cell.bottom) << c.index;
        EXPECT_EQ(HitIcon(*h.seg, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), c.index);
    }
    RECT none{};
    EXPECT_EQ(h.seg->GetItemRect(&none, 4), 0) << "only four icons";
    EXPECT_EQ(h.seg->GetItemRect(&none, -1), 0);
    EXPECT_EQ(HitIcon(*h.seg, POINT{1900, 1000}), -1) << "the empty sixth cell";
    EXPECT_EQ(HitIcon(*h.seg, POINT{100, 100}), -1) << "outside the grid";
    // Each icon shows its kind's colour at half strength over white.
    const auto at = [&](int index) { return dib.Pixel(140 + 40 * (index % 3) + 20, 60 + 40 * (index / 3) + 20); };
    for (int k = 0; k < 4; k++)
    {
        const DWORD p = at(k), want = kIconColours[k];
        for (int shift : {0, 8, 16})
        {
            const int got = (int)((p >> shift) & 0xFF), full = (int)((want >> shift) & 0xFF);
            EXPECT_NEAR(got, (full + 255) / 2, 6) << "icon " << k << " channel " << shift;
        }
    }
}

// The lit icon is drawn at full strength; the second kind of 0x2500 is 0x400; moving the
// highlight from icon 2 to icon 0 repaints both cells, leaving the placeholder the old cell.
TEST(PlaceholderIcons, TheLitIconAndTheCellsAMoveRepaints)
{
    StripHost host;
    int view = 0;
    Holder h(0x2500, RECT{0, 0, 3200, 1600});
    EXPECT_EQ(h.seg->GetItemKind(1), 0x400u);
    EXPECT_EQ(h.seg->GetKindIndex(0x2000), 2);
    EXPECT_EQ(h.seg->GetKindIndex(0x200), -1);
    testsupport::DibSurface dib(420, 220);
    dib.Fill(kWhite);
    DrawHolder(dib, *h.seg, kEditing);
    RECT r{1, 1, 1, 1};
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&view, h.seg, 0x2000, &r), 1);
    // Three kinds in one row: origin (1120, 640); icon 2 at x 1760.
    EXPECT_EQ(r.left, 1760);
    EXPECT_EQ(r.right, 2080);
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&view, h.seg, 0x2000, &r), 0) << "no change";
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&view, h.seg, 0x100, &r), 1);
    EXPECT_EQ(r.left, 1120);
    EXPECT_EQ(r.top, 640);
    EXPECT_EQ(r.right, 2080) << "both cells";
    EXPECT_EQ(r.bottom, 960);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolderType(&view), 0x100);
    dib.Fill(kWhite);
    DrawHolder(dib, *h.seg, kEditing);
    EXPECT_EQ(dib.Pixel(160, 100) & 0xFFFFFF, kIconColours[0] & 0xFFFFFF) << "the lit icon at full strength";
    EXPECT_NE(dib.Pixel(200, 100) & 0xFFFFFF, kIconColours[2] & 0xFFFFFF) << "the others dim";
    EXPECT_NE(dib.Pixel(240, 100), kWhite) << "the third kind's icon";
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&view, nullptr, -1, &r), 1);
    EXPECT_EQ(r.left, 1120);
    EXPECT_EQ(r.right, 1440) << "off every placeholder: the old cell";
}

// No icons fit a rectangle narrower than a cell (only the boxes and the frame, no item size);
// without mode 0x2000 an empty placeholder draws nothing at all; a filled one draws as a text
// box whatever the mode.
TEST(PlaceholderIcons, WhatIsDrawnWithoutAGrid)
{
    StripHost host;
    {
        Holder narrow(0x0300, RECT{0, 0, 300, 2000});
        testsupport::DibSurface dib(100, 220);
        dib.Fill(kWhite);
        DrawHolder(dib, *narrow.seg, kEditing);
        EXPECT_GT(dib.CountNot(kWhite), 0) << "the frame";
        RECT r{};
        EXPECT_EQ(narrow.seg->GetItemRect(&r, 0), 0);
        EXPECT_EQ(HitIcon(*narrow.seg, POINT{150, 1000}), -1);
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(dib.Count(kIconColours[k], 0, 0, 100, 220), 0) << "no icon " << k;
    }
    {
        Holder hidden(0x0300, RECT{0, 0, 3200, 1600});
        testsupport::DibSurface dib(420, 220);
        dib.Fill(kWhite);
        DrawHolder(dib, *hidden.seg, ES_MODE_GRAPH);
        EXPECT_EQ(dib.CountNot(kWhite), 0);
        EXPECT_EQ(HitIcon(*hidden.seg, POINT{1500, 800}), -1) << "no icons were drawn";
    }
}

// The picture of a placeholder with all six kinds, the third one lit.
TEST(PlaceholderIcons, PictureOfThePlaceholderIcons)
{
    StripHost host;
    int view = 0;
    Holder h(0x3F00, RECT{200, 200, 4000, 2000});
    testsupport::DibSurface dib(520, 270);
    dib.Fill(kWhite);
    DrawHolder(dib, *h.seg, kEditing);
    esSegPlaceHolder::SetActiveHolder(&view, h.seg, 0x400, nullptr);
    dib.Fill(kWhite);
    DrawHolder(dib, *h.seg, kEditing);
    esSegPlaceHolder::SetActiveHolder(&view, nullptr, -1, nullptr);
    std::error_code ec;
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments", ec);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/placeholder-icons.png"));
    EXPECT_GT(dib.Count(kIconColours[2], 0, 0, 520, 270), 40 * 40 / 2) << "the lit icon";
}

// A page copy of a layout placeholder: the layout's content becomes the prompt, and the fresh
// content box takes the layout's paragraph models, the prompt's flag word and its first
// paragraph's style.
TEST(PlaceholderIcons, APageCopyTakesTheLayoutsFormats)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esSegPlaceHolder layout(nullptr);
    auto* content = new esTextBox();
    auto* first = new esPara();
    first->SetStyleIdx(3);
    content->Append(first);
    linetest::Fill(*first, u"Title", 0);
    content->SetFlags(0x0042);
    layout.SetTextBox(content);
    std::unique_ptr<esSegPlaceHolder> page(layout.CreateForeHolder(&sheet));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetHolderBox(), nullptr) << "the layout's text is the page's prompt";
    EXPECT_EQ(linetest::Text(*page->GetHolderBox()->GetFirst()), u"Title");
    esTextBox* fresh = page->GetTextBox();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, page->GetHolderBox());
    EXPECT_EQ(fresh->GetFlags(), 0x0042);
    ASSERT_NE(fresh->GetFirst(), nullptr);
    ASSERT_TRUE(fresh->GetFirst()->isKindOf(esPara::ID()));
    EXPECT_EQ(static_cast<esPara*>(fresh->GetFirst())->GetStyleIdx(), 3);
    EXPECT_EQ(linetest::Text(*fresh->GetFirst()), u"") << "the page starts empty";
    EXPECT_NE(fresh->GetParaModels(), nullptr) << "the layout's paragraph models";
}
