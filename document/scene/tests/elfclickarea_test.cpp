/*
 * Checks how click areas answer a hit test, take a tap and draw. Small exam items (an answer box,
 * a letter box, a choice) hold the state, and the areas over them read it when hit and change it
 * when tapped. A tap goes two ways in turn: the page's foreground list fills an ELFHITTAG, then
 * DispatchTap acts on what the tag holds. The drawing tests run one scene through Direct2D and
 * GDI+ and judge the pixels left in a DIB surface. Areas are built with a subject, but the page
 * finds them only once they are added to it.
 */
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/core/espainter.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "document/scene/tests/scene_draw.h"
#include "document/scene/tests/scene_page.h"
#include "testsupport/testsupport.h"

#include <string>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

// A play page of 128 x 128 units with one subject over the whole page, drawn 1:1.
struct ClickPage : scenetest::SchemePage<128, 128>
{
    ClickPage() { subject = NewWholePageSubject(); }
    // Returns the pointer with its own type, so a test can create an area, attach it and keep it
    // in one expression. Tests do not delete what they pass in here.
    template <class T> T* Add(T* item)
    {
        subject->Add(&page, item, 1);
        return item;
    }
    void Direct2D(DibSurface& surface) { scenetest::DrawDirect2D(page, surface); }
    void Gdiplus(DibSurface& surface) { scenetest::DrawGdiplus(page, surface); }
    // Path 0 is Direct2D and path 1 is GDI+, the order in which the pixel tests below count.
    void Draw(int path, DibSurface& surface) { scenetest::DrawPath(path, page, surface); }

    elfSubject* subject = nullptr;
};

// Alpha is ignored. 0xFF7F7F7F is grey, while 0xFF1E8CF0 has the channels 30, 140 and 240 and is
// not.
bool IsGrey(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r == g && g == b;
}

// Pixels of the surface that are not white, and whether any is not grey.
void Inspect(const DibSurface& s, int* inked, int* coloured, int* full)
{
    *inked = *coloured = *full = 0;
    for (int y = 0; y < s.height(); y++)
        for (int x = 0; x < s.width(); x++)
        {
            // The alpha byte is forced to opaque so that only the colour decides; whatever a
            // drawing path leaves in that byte of the DIB would otherwise make a white pixel count
            // as inked.
            const DWORD p = s.Pixel(x, y) | 0xFF000000;
            if (p == kWhite) continue;
            (*inked)++;
            if (!IsGrey(p)) (*coloured)++;
            // Counts exact matches only. A smoothed edge pixel of the tick blends with the white
            // behind it, so it raises inked but not full.
            if (p == elfChoiceMarkPainter::kFullColor) (*full)++;
        }
}
} // namespace

// What a tap or a press at a point records on each kind of click area.
TEST(ClickArea, HitTestsByKindAndState)
{
    ClickPage f;
    const RECT r{20, 20, 60, 60};
    exChoiceBox hidden(u"Paris"), revealed(u"Rome"), empty;
    // Revealed before any hit test, so its area shares the rectangle and class of the hidden one
    // and differs only in the state of its answer.
    revealed.OnTap();
    exTorFBox letter(u'T'), noLetter;
    exChoice choice(1);

    struct Case
    {
        const char* what;
        elfClickArea* area;
        POINT at;
        DWORD flags;
        WORD code;
        // Being hit and being clickable are separate: a revealed or empty box is still the hit
        // item, but with code 0 instead of 5.
        bool item;
        // Whether HitTest writes the area's rectangle into the tag. In the table this takes both
        // code 5 and flag 8: flags 9 (8 + 1) set it, flags 1 leave it alone.
        bool hotRect;
    };
    auto* plain = new elfClickArea(f.subject, &r);
    auto* hiddenBox = new elfChoiceBox(f.subject, &hidden, &r);
    auto* revealedBox = new elfChoiceBox(f.subject, &revealed, &r);
    auto* emptyBox = new elfChoiceBox(f.subject, &empty, &r);
    auto* noBox = new elfChoiceBox(f.subject);
    auto* letterBox = new elfChoiceBox(f.subject, &letter, &r);
    auto* noLetterBox = new elfChoiceBox(f.subject, &noLetter, &r);
    auto* mark = new elfChoiceArea(f.subject, &choice, &r);
    // Edges count as inside, as x = 60 hits and x = 61 misses. An all-zero rectangle would
    // therefore contain the point (0, 0), which is why the areas without a rectangle are probed
    // exactly there and must still miss.
    auto* noRect = new elfClickArea(f.subject);
    auto* noRectMark = new elfChoiceArea(f.subject, &choice, nullptr);
    const Case cases[] = {
        {"a plain area", plain, {40, 40}, 9, 5, true, true},
        {"a plain area without flag 8", plain, {40, 40}, 1, 5, true, false},
        {"an edge belongs to the area", plain, {60, 20}, 9, 5, true, true},
        {"outside", plain, {61, 40}, 9, 0, false, false},
        {"a hidden answer", hiddenBox, {40, 40}, 9, 5, true, true},
        {"a revealed answer", revealedBox, {40, 40}, 9, 0, true, false},
        {"a box without answer text", emptyBox, {40, 40}, 9, 0, true, false},
        {"no box and no rectangle", noBox, {0, 0}, 9, 0, false, false},
        {"a true-or-false letter", letterBox, {40, 40}, 9, 5, true, true},
        {"a true-or-false box without letter", noLetterBox, {40, 40}, 9, 0, true, false},
        {"a choice mark", mark, {40, 40}, 9, 5, true, true},
        {"no rectangle, at its corner", noRect, {0, 0}, 9, 0, false, false},
        {"a mark without rectangle", noRectMark, {0, 0}, 9, 0, false, false},
    };
    for (const Case& c : cases)
    {
        ELFHITTAG tag(&f.page, c.at.x, c.at.y, 0);
        // The tag is new for each case, and its first rectangle is kept to tell an untouched one
        // from one that HitTest has set.
        const zRect before = tag.rect;
        c.area->HitTest(tag, D2DMatrix(), 255, c.flags);
        EXPECT_EQ(c.code, tag.GetHitCode()) << c.what;
        EXPECT_EQ(c.item ? c.area : nullptr, tag.GetHitItem()) << c.what;
        if (c.item)
        {
            EXPECT_EQ(8, tag.GetHitPart()) << c.what;
        }
        EXPECT_EQ(c.hotRect, tag.rect != before) << c.what;
        if (c.hotRect)
        {
            EXPECT_EQ(zRect(r), tag.rect) << c.what;
        }
    }
    // These areas were never added to the subject, so the test deletes them itself. The casts give
    // the braced list a single element type.
    for (elfItem* item : {(elfItem*)plain, (elfItem*)hiddenBox, (elfItem*)revealedBox, (elfItem*)emptyBox,
                          (elfItem*)noBox, (elfItem*)letterBox, (elfItem*)noLetterBox, (elfItem*)mark,
                          (elfItem*)noRect, (elfItem*)noRectMark})
        delete item;
}

// The areas answer the hit test through their subject and page, with the subject's matrix.
TEST(ClickArea, ThePageFindsTheAreaUnderItsSubjectsMatrix)
{
    ClickPage f;
    exChoice choice;
    const RECT r{20, 20, 60, 60};
    elfChoiceArea* mark = f.Add(new elfChoiceArea(f.subject, &choice, &r));
    ELFHITTAG tag(&f.page, 30, 30, 0);
    f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
    EXPECT_EQ(mark, tag.GetHitItem());
    EXPECT_EQ(5, tag.GetHitCode());
    EXPECT_EQ(f.subject, tag.GetHitSubject());
}

// Identity and kind codes.
TEST(ClickArea, NamesAndKinds)
{
    elfClickArea plain(nullptr);
    elfChoiceBox box(nullptr);
    elfChoiceArea mark(nullptr);
    // The box and the mark report the same className, so the kind code and isKindOf are what tell
    // them apart.
    EXPECT_EQ(234, plain.GetKind());
    EXPECT_EQ(235, box.GetKind());
    EXPECT_EQ(236, mark.GetKind());
    EXPECT_EQ(std::u16string(u"elfContent"), plain.className());
    EXPECT_EQ(std::u16string(u"elfClickArea"), box.className());
    EXPECT_EQ(std::u16string(u"elfClickArea"), mark.className());
    EXPECT_TRUE(box.isKindOf(elfClickArea::ID()));
    EXPECT_TRUE(mark.isKindOf(elfContent::ID()));
    EXPECT_FALSE(mark.isKindOf(elfChoiceBox::ID()));
    EXPECT_EQ(1, plain.IsClickable());
    EXPECT_EQ(0, box.IsClickable()) << "no box";
    EXPECT_EQ(0, box.OnClicked()) << "no box";
}

// A tap reveals a hidden answer once: the reveal starts at 5 and grows by 10 a drawn frame to
// 255, the box asking for frames meanwhile; a second tap is refused.
TEST(ClickArea, ATapRevealsTheAnswerOnce)
{
    ClickPage f;
    exChoiceBox answer(u"Paris");
    const RECT r{20, 20, 60, 60};
    elfChoiceBox* area = f.Add(new elfChoiceBox(f.subject, &answer, &r));
    EXPECT_EQ(1, area->IsClickable());
    EXPECT_EQ(1, area->OnClicked());
    // The reveal has its starting value as soon as the tap returns, before a frame is drawn, and
    // that alone makes the box refuse the next tap.
    EXPECT_EQ(5, answer.GetRevealState());
    EXPECT_EQ(0, area->IsClickable());
    EXPECT_EQ(0, area->OnClicked()) << "already revealed";
    EXPECT_EQ(5, answer.GetRevealState());
    // Render advances the reveal even without a painter. Calls 1 to 25 return nonzero and are
    // counted; the 26th returns 0 and ends the loop uncounted.
    int frames = 0;
    while (answer.Render(&f.page, nullptr, r, 255, 0)) frames++;
    EXPECT_EQ(25, frames) << "5 + 25 x 10 reaches 255 on the 25th frame, which still asks for a redraw";
    EXPECT_EQ(255, answer.GetRevealState());
    EXPECT_EQ(0, answer.Render(&f.page, nullptr, r, 255, 0)) << "done";
}

// The stage's tap: a hidden answer box reveals, a choice mark toggles between 0 and 255, and
// the subject's layer is asked to redraw; what is no click area is not taken.
TEST(ClickArea, DispatchRevealsAndTicks)
{
    ClickPage f;
    exChoiceBox answer(u"Paris");
    exChoice choice(2);
    // The two areas leave a gap from x = 50 to x = 70, so no tap can meet both; the point (90, 90)
    // lies below them.
    const RECT left{10, 10, 50, 50}, right{70, 10, 110, 50};
    f.Add(new elfChoiceBox(f.subject, &answer, &left));
    f.Add(new elfChoiceArea(f.subject, &choice, &right));
    auto tap = [&](int x, int y) {
        ELFHITTAG tag(&f.page, x, y, 0);
        f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
        // Flags already pending are taken and dropped first, so bit 2 read after DispatchTap can
        // only come from this tap.
        f.page.TakeUpFlags();
        const int taken = elfClickArea::DispatchTap(&f.page, tag);
        EXPECT_EQ(taken ? 2 : 0, f.page.TakeUpFlags() & 2) << x << "," << y;
        return taken;
    };
    EXPECT_EQ(1, tap(30, 30));
    EXPECT_EQ(5, answer.GetRevealState());
    EXPECT_EQ(0, tap(30, 30)) << "the answer shows already";
    EXPECT_EQ(1, tap(90, 30));
    EXPECT_EQ(255, choice.GetMark());
    EXPECT_EQ(1, tap(90, 30));
    EXPECT_EQ(0, choice.GetMark());
    EXPECT_EQ(0, tap(90, 90)) << "nothing there";
    // An area without a choice, then a null area: neither call has a result to compare, they only
    // have to return.
    elfChoiceArea none(f.subject);
    f.page.OnExamChoiceClicked(&none);
    f.page.OnExamChoiceClicked(nullptr);
}

// The tick's colour: the full colour only at 255, the fading black below.
TEST(ChoiceMark, ColourForOpacity)
{
    const elfChoiceMarkPainter& p = elfChoiceMarkPainter::Get();
    EXPECT_EQ(&p, &elfChoiceMarkPainter::Get());
    // Below 255 the opacity becomes the alpha byte of black: 128 is 0x80, giving 0x80000000. The
    // step from 254 to 255 changes the colour itself, not just its strength.
    const struct
    {
        DWORD a, colour;
    } cases[] = {{255, 0xFF1E8CF0}, {254, 0xFE000000}, {128, 0x80000000}, {1, 0x01000000}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.colour, p.GetColor(c.a)) << c.a;
}

// Pixels through both paths: an unticked mark draws nothing; a ticked one draws its loop in the
// full colour.
TEST(ChoiceMark, TickedAndUntickedPixels)
{
    for (int path = 0; path < 2; path++)
    {
        ClickPage f;
        exChoice choice;
        const RECT r{24, 24, 104, 104};
        f.Add(new elfChoiceArea(f.subject, &choice, &r));
        DibSurface surface(128, 128);
        f.Draw(path, surface);
        EXPECT_EQ(0, surface.CountNot(kWhite, 0)) << "unticked, path " << path;
        // The unticked drawing left the surface white, so the ink counted after the second drawing
        // belongs to the tick.
        choice.SetMark(255);
        f.Draw(path, surface);
        int inked, coloured, full;
        Inspect(surface, &inked, &coloured, &full);
        EXPECT_GT(inked, 200) << path;
        EXPECT_GT(full, 20) << "the full colour, path " << path;
        // The middle of the first segment and the right turn of the second.
        EXPECT_EQ(elfChoiceMarkPainter::kFullColor, surface.Pixel(31, 82) | 0xFF000000) << path;
        // Both probes follow from the 80-unit square at (24, 24): (31, 82) is 7 across and 58
        // down, (98, 51) is 74 across and 27 down. Moving or resizing the rectangle means working
        // out these points again, while (64, 64) is its centre.
        EXPECT_EQ(elfChoiceMarkPainter::kFullColor, surface.Pixel(98, 51) | 0xFF000000) << path;
        EXPECT_EQ(kWhite, surface.Pixel(64, 64)) << "the middle stays free, path " << path;
        surface.SavePng(testsupport::OutputDir() + (path ? "/choice_mark_gdiplus.png" : "/choice_mark_d2d.png"));
    }
}

// While the page fades (opacity below 255) the tick is translucent black; a half mark halves it.
TEST(ChoiceMark, FadingTickIsTranslucentBlack)
{
    const RECT r{24, 24, 104, 104};
    exChoice choice;
    choice.SetMark(255);
    elfChoiceArea area(nullptr, &choice, &r);
    for (int path = 0; path < 2; path++)
        for (DWORD opacity : {128u, 0u})
        {
            DibSurface surface(128, 128);
            // The area is rendered directly, without a page to paint a background, so the white
            // that Inspect compares against has to be laid down here.
            surface.Fill(kWhite);
            if (path)
            {
                eg_gui::GDC dc(surface.dc());
                esPainter painter(&dc);
                area.Render(nullptr, &painter, nullptr, opacity, 0);
                // GDI+ may hold drawing back until its graphics is flushed or released, so this
                // comes before the pixels are read.
                painter.ReleaseGraphics();
            }
            else
                ASSERT_NO_FATAL_FAILURE(scenetest::DrawOnNewTarget(
                    surface, [&](D2DDCRenderTarget& boss) { area.Render(nullptr, &boss, nullptr, opacity, 0); }));
            int inked, coloured, full;
            Inspect(surface, &inked, &coloured, &full);
            if (!opacity)
            {
                EXPECT_EQ(0, inked) << "opacity 0, path " << path;
                continue;
            }
            EXPECT_GT(inked, 200) << path;
            EXPECT_EQ(0, coloured) << "grey only, path " << path;
            // One channel is enough, since the pixels were just found to be grey. Black at alpha
            // 128 over white leaves 255 x (1 - 128/255) = 127, and the tolerance of 4 absorbs
            // rounding in either path.
            const DWORD top = surface.Pixel(31, 82) & 0xFF;
            EXPECT_NEAR(127, (int)top, 4) << "half black over white, path " << path;
        }
}
