// The styled text label: nothing painted without a font, a colourless font drawn opaque black
// while the font keeps its colour, and the text's top for the scales the exam style page sets.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "app/dialogs/controls/epwndlable.h"
#include "base/zsystem.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"

namespace
{
// The label painted into a white 200 x 40 bitmap: how many pixels are dark, and how many
// changed from white.
struct Painted
{
    BOOL painted = 0;
    int dark = 0;
    int changed = 0;
};

Painted Paint(epWndLable& label)
{
    Painted out;
    HDC screen = ::GetDC(nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(screen));
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(screen, 200, 40));
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = dc.SelectObject(&bitmap);
    RECT all{0, 0, 200, 40};
    ::FillRect(dc.GetSafeHdc(), &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    out.painted = label.PaintInto(&dc, all);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++)
        {
            const COLORREF c = ::GetPixel(dc.GetSafeHdc(), x, y);
            if ((c & 0xFFFFFF) != 0xFFFFFF) out.changed++;
            if (GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64) out.dark++;
        }
    dc.SelectObject(old);
    ::DeleteDC(dc.Detach());
    return out;
}
} // namespace

TEST(StyledLabel, WithoutAFontNothingIsPaintedNotEvenTheLine)
{
    ui::Session session;
    epWndLable label;
    label.SetText(zwstr(u"ABC"), nullptr, 0);
    EXPECT_EQ(label.GetSheet(), nullptr);
    EXPECT_EQ(label.GetFontIndex(), -1);
    const Painted p = Paint(label);
    EXPECT_FALSE(p.painted);
    EXPECT_EQ(p.changed, 0);
}

TEST(StyledLabel, AColourlessFontDrawsOpaqueBlackAndKeepsItsColour)
{
    ui::Session session;
    esStyleSheet sheet(nullptr);
    esFont* font = sheet.CheckMakeFont0();
    ASSERT_NE(font, nullptr);
    font->SetColor(0);
    epWndLable label;
    label.SetText(zwstr(u"MMMM"), &sheet, 0);
    ASSERT_EQ(label.GetSheet(), &sheet);
    EXPECT_GT(label.GetTextSize().cx, 0);
    const Painted p = Paint(label);
    EXPECT_TRUE(p.painted);
    EXPECT_GT(p.dark, 20) << "the letters are drawn black";
    EXPECT_EQ(sheet.GetFont(0, 1.0f)->GetColor(), 0u) << "the font keeps colour 0";
}

TEST(StyledLabel, TheScaleMovesTheTextDown)
{
    struct Case
    {
        float scale;
        int top;
    };
    const Case cases[] = {{1.0f, zPixel(4)}, {0.8f, zPixel(4)}, {1.3f, zPixel(4) + zPixel(1)}, {2.0f, zPixel(4) + zPixel(5)}};
    epWndLable label;
    for (const Case& c : cases)
    {
        label.SetScale(c.scale);
        EXPECT_EQ(label.GetTextTop(), c.top) << c.scale;
    }
}
