// An empty text box being edited shows its prompt in grey: the title prompt for kind 1, the text
// prompt otherwise; nothing with the prompt flag off, while another object is edited, or once
// the box holds text.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <string>

#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_testfont.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
struct PromptPicture
{
    int ink = 0;       // pixels that are not white
    int coloured = 0;  // of those, pixels whose channels differ by more than 24 (not grey)
    int darkest = 255; // the darkest channel seen
};

// The box drawn on a white 300 x 120 picture at 96 dpi, zoom 100, in editing draw mode.
PromptPicture Draw(esTextBox& box, esTextUI* editing, int prompt, const std::string& name = "")
{
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    Gdiplus::Bitmap bitmap(300, 120, Gdiplus::PixelFormat32bppARGB);
    eg_graphics::egGraphics graphics(&bitmap, 1, 1);
    {
        esPageRender render(&graphics, box.GetStyleSheet(), sx, sy);
        render.SetDrawMode(1);
        render.SetActiveTUI(editing, editing ? &box : nullptr, nullptr);
        graphics.BeginDraw();
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        box.OnDraw(&render, prompt);
        graphics.EndDraw();
    }
    PromptPicture out;
    for (int y = 0; y < (int)bitmap.GetHeight(); y++)
        for (int x = 0; x < (int)bitmap.GetWidth(); x++)
        {
            Gdiplus::Color c;
            bitmap.GetPixel(x, y, &c);
            const int r = c.GetR(), g = c.GetG(), b = c.GetB();
            if (r > 250 && g > 250 && b > 250) continue;
            out.ink++;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 24) out.coloured++;
            out.darkest = std::min({out.darkest, r, g, b});
        }
    if (!name.empty())
    {
        testsupport::DibSurface surface((int)bitmap.GetWidth(), (int)bitmap.GetHeight());
        {
            Gdiplus::Graphics g(surface.dc());
            g.DrawImage(&bitmap, 0, 0, (INT)bitmap.GetWidth(), (INT)bitmap.GetHeight());
        }
        surface.SavePng(testsupport::OutputDir() + "/tables/" + name);
    }
    return out;
}
} // namespace

TEST(TextBoxPrompt, AnEmptyEditedBoxShowsItsPromptInGrey)
{
    estest::Host host;
    host.strings = {{3366, u"TITLE PROMPT"}, {3367, u"tx"}};
    layouttest::TestSheet s;
    esTextBox box;
    box.Initialize(RECT{400, 400, 24000, 8000}, &s.sheet);
    box.SetKind(1);
    box.SetModifiedFlags(0);
    box.RecalcLayout(0, 0);
    ASSERT_NE(box.GetFirstColumn(), nullptr);
    ASSERT_EQ(box.IsEmptyBox(), 1);
    esTextUI ui{&s.sheet};
    ASSERT_EQ(ui.SetTextUI(&box), 1);

    const PromptPicture title = Draw(box, &ui, 1, "text-box-prompt.png");
    EXPECT_GT(title.ink, 40) << "the prompt is drawn";
    EXPECT_EQ(title.coloured, 0) << "in grey";
    EXPECT_GT(title.darkest, 40) << "never black";

    EXPECT_EQ(Draw(box, &ui, 0).ink, 0) << "the prompt flag off: only the empty column";
    EXPECT_EQ(Draw(box, nullptr, 1).ink, 0) << "not being edited";

    box.SetKind(0);
    const PromptPicture text = Draw(box, &ui, 1);
    EXPECT_GT(text.ink, 0);
    EXPECT_LT(text.ink, title.ink) << "the other, shorter prompt";

    host.strings.clear();
    EXPECT_EQ(Draw(box, &ui, 1).ink, 0) << "no string, no prompt";
}

// Typing replaces the prompt: the box's own text is drawn, not grey.
TEST(TextBoxPrompt, TextInTheBoxReplacesThePrompt)
{
    estest::Host host;
    host.strings = {{3366, u"TITLE PROMPT"}};
    layouttest::TestSheet s;
    esTextBox box;
    box.Initialize(RECT{400, 400, 24000, 8000}, &s.sheet);
    box.SetKind(1);
    esTextUI ui{&s.sheet};
    ASSERT_EQ(ui.SetTextUI(&box), 1);
    box.GetFirst()->InsertString(u"ab", 2, 0, -1);
    box.SetModifiedFlags(0);
    box.RecalcLayout(0, 0);
    ASSERT_EQ(box.IsEmptyBox(), 0);
    const PromptPicture typed = Draw(box, &ui, 1);
    EXPECT_GT(typed.ink, 0);
    EXPECT_LT(typed.darkest, 100) << "text in its own colour, not the prompt's grey";
}
