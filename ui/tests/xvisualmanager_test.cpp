// The visual manager: its colour scheme in the three styles with the transparent-ribbon
// alternatives, the toolbar palette, the options and their profile keys, metrics, fonts, label
// sizes, the activation map and the hand-over to the document library.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/zui.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/tests/uifixture.h"
#include "ui/tests/vmpaintfixture.h"

namespace
{
// A fresh manager, active, with the image resets counted from 0; the document library's holder
// emptied and the style put back afterwards.
class VisualManager : public vmtest::ActiveManager
{
protected:
    void SetUp() override
    {
        vmtest::ActiveManager::SetUp();
        // The counter is static, so it carries over from one test to the next. It is zeroed after
        // the base set-up, so the tests can compare it with absolute numbers whatever that set-up
        // added.
        xVisualManager::m_nImageResets = 0;
    }
};

// The answer for an index that names no colour, in the scheme as well as in the toolbar palette.
constexpr COLORREF kRed = RGB(255, 0, 0);
} // namespace

TEST_F(VisualManager, AFreshManagerIsStyleOneWithTextureOneAndTheRoundedLook)
{
    EXPECT_EQ(esVisualManager::GetVisualStyle(), 1);
    // Two settings share this word: 0x10 is texture option 1 in the bits under 0x30, and 0x08 is
    // the rounded look. The bits under 7, which follow the icon option, are clear.
    EXPECT_EQ(manager->GetVisualFlags(), 0x18u);
    EXPECT_FALSE(manager->IsTransRibbin());
    EXPECT_EQ(manager->GetHue(), 137);
    EXPECT_EQ(manager->GetBackroundImage(), nullptr); // no picture beside the test program
    EXPECT_EQ(xVisualManager::GetInstance(), manager);
    EXPECT_EQ(esVisualManager::GetCurrentManager(), manager);
}

// GetColor 0 to 48 in each style, with the transparent ribbon (texture option 2) and without:
// every colour of the scheme that an index reaches. Index 29 repeats 16, 34 repeats 13, and 36
// and 48 name nothing (pure red).
TEST_F(VisualManager, EveryColourIndexInEveryStyleWithAndWithoutTheTransparentRibbon)
{
    struct Row
    {
        int index;
        // The ribbon column stands before the plain one in styles 0 and 1. Style 2 has a single
        // column because texture option 2 does not turn the transparent ribbon on there.
        COLORREF style0Ribbon, style0, style1Ribbon, style1, style2;
    };
// Fills both columns of one style with the same colour. Rows that spell out all five values, 7, 8
// and 11, are the ones where the ribbon changes something.
#define SAME0(c) c, c
    const Row rows[] = {
        {0, SAME0(RGB(252, 252, 252)), SAME0(RGB(250, 250, 250)), RGB(75, 80, 86)},
        {1, SAME0(RGB(240, 240, 240)), SAME0(RGB(222, 223, 224)), RGB(49, 56, 62)},
        {2, SAME0(RGB(233, 233, 233)), SAME0(RGB(217, 220, 232)), RGB(45, 50, 56)},
        {3, SAME0(RGB(253, 252, 251)), SAME0(RGB(255, 255, 255)), RGB(85, 90, 96)},
        {4, SAME0(RGB(190, 190, 190)), SAME0(RGB(188, 190, 192)), RGB(129, 134, 139)},
        {5, SAME0(RGB(60, 60, 60)), SAME0(RGB(80, 82, 84)), RGB(185, 186, 187)},
        {6, SAME0(RGB(190, 190, 190)), SAME0(RGB(188, 190, 192)), RGB(71, 77, 84)},
        {7, RGB(140, 141, 140), RGB(150, 150, 150), RGB(140, 141, 140), RGB(140, 141, 140), RGB(153, 158, 163)},
        {8, RGB(40, 40, 40), RGB(60, 60, 60), RGB(42, 45, 50), RGB(72, 75, 80), RGB(215, 217, 219)},
        {9, SAME0(RGB(32, 32, 32)), SAME0(RGB(94, 116, 134)), RGB(157, 160, 166)},
        {10, SAME0(RGB(163, 189, 227)), SAME0(RGB(255, 206, 108)), RGB(110, 115, 120)},
        {11, RGB(20, 20, 20), RGB(40, 40, 40), RGB(20, 30, 25), RGB(40, 50, 65), RGB(235, 236, 237)},
        {12, SAME0(RGB(43, 85, 150)), SAME0(RGB(18, 116, 188)), RGB(255, 128, 0)},
        {13, SAME0(RGB(250, 250, 250)), SAME0(RGB(245, 245, 245)), RGB(65, 70, 76)},
        {14, SAME0(RGB(151, 151, 151)), SAME0(RGB(152, 152, 152)), RGB(110, 115, 120)},
        {15, SAME0(RGB(213, 234, 251)), SAME0(RGB(250, 240, 213)), RGB(110, 115, 120)},
        {16, SAME0(RGB(252, 252, 252)), SAME0(RGB(255, 255, 255)), RGB(33, 37, 41)},
        {17, SAME0(RGB(240, 240, 240)), SAME0(RGB(188, 190, 192)), RGB(40, 44, 47)},
        {18, SAME0(RGB(255, 255, 255)), SAME0(RGB(255, 255, 255)), RGB(210, 210, 210)},
        {19, SAME0(RGB(255, 255, 255)), SAME0(RGB(255, 255, 255)), RGB(53, 57, 61)},
        {20, SAME0(RGB(224, 224, 224)), SAME0(RGB(177, 200, 209)), RGB(93, 100, 108)},
        {21, SAME0(RGB(255, 255, 255)), SAME0(RGB(255, 255, 255)), RGB(233, 233, 233)},
        {22, SAME0(RGB(60, 60, 60)), SAME0(RGB(50, 50, 50)), RGB(20, 20, 20)},
        {23, SAME0(RGB(240, 240, 240)), SAME0(RGB(203, 208, 214)), RGB(33, 37, 41)},
        {24, SAME0(RGB(255, 222, 134)), SAME0(RGB(235, 235, 235)), RGB(107, 112, 116)},
        {25, SAME0(RGB(220, 221, 222)), SAME0(RGB(205, 205, 205)), RGB(45, 50, 55)},
        {26, SAME0(RGB(190, 190, 190)), SAME0(RGB(188, 190, 192)), RGB(33, 37, 41)},
        {27, SAME0(RGB(190, 190, 190)), SAME0(RGB(198, 200, 202)), RGB(107, 112, 116)},
        {28, SAME0(RGB(80, 80, 80)), SAME0(RGB(40, 50, 65)), RGB(175, 176, 177)},
        {29, SAME0(RGB(252, 252, 252)), SAME0(RGB(255, 255, 255)), RGB(33, 37, 41)},
        {30, SAME0(RGB(255, 255, 255)), SAME0(RGB(250, 250, 250)), RGB(65, 70, 76)},
        {31, SAME0(RGB(255, 255, 255)), SAME0(RGB(255, 255, 255)), RGB(233, 233, 233)},
        {32, SAME0(RGB(255, 255, 255)), SAME0(RGB(245, 245, 245)), RGB(55, 60, 66)},
        {33, SAME0(RGB(150, 150, 150)), SAME0(RGB(147, 147, 158)), RGB(107, 112, 116)},
        {34, SAME0(RGB(250, 250, 250)), SAME0(RGB(245, 245, 245)), RGB(65, 70, 76)},
        {35, SAME0(RGB(190, 190, 190)), SAME0(RGB(185, 190, 195)), RGB(113, 118, 123)},
        {36, SAME0(kRed), SAME0(kRed), kRed},
        {37, SAME0(RGB(40, 40, 40)), SAME0(RGB(40, 50, 65)), RGB(225, 226, 227)},
        {38, SAME0(RGB(63, 117, 190)), SAME0(RGB(22, 121, 202)), RGB(249, 124, 0)},
        {39, SAME0(RGB(255, 255, 255)), SAME0(RGB(255, 255, 255)), RGB(240, 240, 240)},
        {40, SAME0(RGB(255, 255, 255)), SAME0(RGB(254, 254, 254)), RGB(53, 57, 61)},
        {41, SAME0(RGB(200, 201, 202)), SAME0(RGB(205, 205, 205)), RGB(107, 112, 116)},
        {42, SAME0(RGB(200, 201, 202)), SAME0(RGB(205, 205, 205)), RGB(71, 77, 84)},
        {43, SAME0(RGB(60, 60, 60)), SAME0(RGB(60, 60, 60)), RGB(20, 20, 20)},
        {44, SAME0(RGB(194, 213, 242)), SAME0(RGB(253, 244, 191)), RGB(253, 244, 191)},
        {45, SAME0(RGB(213, 225, 252)), SAME0(RGB(252, 238, 163)), RGB(247, 219, 123)},
        {46, SAME0(RGB(123, 175, 247)), SAME0(RGB(240, 193, 106)), RGB(229, 195, 101)},
        {47, SAME0(RGB(163, 189, 227)), SAME0(RGB(235, 207, 135)), RGB(229, 195, 101)},
        {48, SAME0(kRed), SAME0(kRed), kRed},
    };
#undef SAME0
    for (int style = 0; style <= 2; ++style)
        for (int ribbon = 0; ribbon <= 1; ++ribbon)
        {
            // From the second style on, the switch happens with texture option 2 still set from
            // the round before. The option set next must therefore recompute the colours by
            // itself, or the plain columns would show ribbon values.
            manager->SwitchTo(style);
            manager->SetTextureOption(ribbon ? 2 : 1);
            // In style 2 the expected answer is false even with option 2 set.
            EXPECT_EQ(manager->IsTransRibbin(), ribbon && style < 2);
            for (const Row& r : rows)
            {
                // For example, index 8 in style 1 expects RGB(42, 45, 50) with the ribbon and
                // RGB(72, 75, 80) without it, while style 2 expects RGB(215, 217, 219) both times.
                const COLORREF expected = style == 2 ? r.style2
                                          : style == 1 ? (ribbon ? r.style1Ribbon : r.style1)
                                                       : (ribbon ? r.style0Ribbon : r.style0);
                EXPECT_EQ(manager->GetColor(r.index), expected) << "index " << r.index << " style " << style
                                                                 << " ribbon " << ribbon;
            }
        }
    // An index below the range gets the same red as a gap inside it.
    EXPECT_EQ(manager->GetColor(-1), kRed);
    // The two copies made last, and the colours no index reaches.
    manager->SwitchTo(2);
    // The source of the inactive border depends on the style: the panel background here, the hot
    // left area in style 0 below.
    EXPECT_EQ(manager->clrWindowBorderInactive, manager->clrPanelBack);
    EXPECT_EQ(manager->clrWindowBorderActive, manager->clrBarBack);
    EXPECT_EQ(manager->clrDockBack, RGB(22, 28, 33));
    EXPECT_EQ(manager->GetHue(), 142);
    // The loop left texture option 2 set, so style 0 is looked at here with the transparent ribbon
    // on.
    manager->SwitchTo(0);
    EXPECT_EQ(manager->clrWindowBorderInactive, manager->clrLeftAreaHot);
    EXPECT_EQ(manager->clrWindowBorderActive, RGB(43, 85, 150));
    EXPECT_EQ(manager->clrMenuCaptionBack, RGB(250, 250, 250));
}

TEST_F(VisualManager, ToolbarPaletteInEachStyle)
{
    struct Row
    {
        int index;
        // Indexed by the style number. Row 13 is written as raw numbers because its top byte is
        // 0x1F, and RGB() leaves that byte zero. Rows 19 and 27 expect the red of an index without
        // a colour.
        COLORREF style[3];
    } rows[] = {
        {0, {RGB(255, 255, 255), RGB(244, 247, 249), RGB(65, 70, 76)}},
        {1, {RGB(245, 245, 245), RGB(250, 250, 250), RGB(50, 55, 60)}},
        {2, {RGB(245, 245, 245), RGB(232, 235, 237), RGB(50, 55, 60)}},
        {3, {RGB(235, 235, 235), RGB(224, 227, 229), RGB(60, 65, 70)}},
        {4, {RGB(235, 235, 235), RGB(232, 235, 237), RGB(50, 55, 60)}},
        {5, {RGB(240, 240, 240), RGB(217, 220, 225), RGB(83, 89, 99)}},
        {6, {RGB(210, 210, 210), RGB(172, 177, 182), RGB(101, 112, 126)}},
        {7, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(83, 89, 99)}},
        {8, {RGB(130, 131, 132), RGB(124, 131, 144), RGB(165, 170, 175)}},
        {9, {RGB(172, 173, 174), RGB(189, 200, 215), RGB(118, 122, 128)}},
        {10, {RGB(220, 221, 222), RGB(205, 205, 205), RGB(49, 56, 62)}},
        {11, {RGB(220, 221, 222), RGB(205, 205, 205), RGB(58, 65, 69)}},
        {12, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(83, 89, 98)}},
        {13, {0x1F000000, 0x1F000528, 0x1FDDE7FF}},
        {14, {RGB(54, 174, 239), RGB(54, 174, 239), RGB(255, 128, 0)}},
        {15, {RGB(185, 185, 185), RGB(157, 164, 175), RGB(40, 45, 50)}},
        {16, {RGB(205, 205, 205), RGB(154, 170, 184), RGB(100, 110, 120)}},
        {17, {RGB(207, 47, 0), RGB(127, 0, 0), RGB(127, 0, 0)}},
        {18, {RGB(252, 252, 252), RGB(250, 250, 250), RGB(75, 80, 86)}},
        {19, {kRed, kRed, kRed}},
        {20, {RGB(205, 205, 205), RGB(175, 180, 185), RGB(92, 95, 98)}},
        {21, {RGB(108, 157, 223), RGB(108, 157, 223), RGB(95, 165, 207)}},
        {22, {RGB(108, 205, 29), RGB(108, 205, 29), RGB(55, 154, 18)}},
        {23, {RGB(228, 35, 35), RGB(228, 35, 35), RGB(191, 23, 23)}},
        {24, {RGB(255, 255, 255), RGB(250, 250, 250), RGB(255, 255, 255)}},
        {25, {RGB(255, 255, 255), RGB(222, 223, 224), RGB(49, 56, 62)}},
        {26, {RGB(255, 255, 255), RGB(235, 235, 235), RGB(65, 70, 76)}},
        {27, {kRed, kRed, kRed}},
    };
    // The texture option is not touched here, so the palette is checked only with the one a fresh
    // manager has.
    for (int style = 0; style <= 2; ++style)
    {
        manager->SwitchTo(style);
        for (const Row& r : rows)
            EXPECT_EQ(manager->GetTBColor(r.index), r.style[style]) << "index " << r.index << " style " << style;
    }
}

TEST_F(VisualManager, StyleAndOptionChangesRebuildTheImagesOnlyWhenSomethingChanged)
{
    // A fresh manager is already in style 1, so this switch changes nothing and must not cost a
    // rebuild.
    manager->SwitchTo(1);
    EXPECT_EQ(xVisualManager::m_nImageResets, 0);
    manager->SwitchTo(0);
    EXPECT_EQ(xVisualManager::m_nImageResets, 1);
    EXPECT_EQ(manager->GetVisualFlags() & 8, 0u); // no rounded look in style 0
    // Option 1 is the one already set, so the count stays at 1.
    manager->SetTextureOption(1);
    EXPECT_EQ(xVisualManager::m_nImageResets, 1);
    manager->SetTextureOption(3);
    // The texture option sits in the flags shifted left by four: 3 becomes 0x30, as 1 gave the
    // 0x10 of a fresh manager.
    EXPECT_EQ(manager->GetVisualFlags() & 0x30, 0x30u);
    // Icon options are not stored as given. 33 leaves 2 in the low three bits, and 1 leaves 0.
    manager->SetIconOption(33); // bit 1
    EXPECT_EQ(manager->GetVisualFlags() & 7, 2u);
    manager->SetIconOption(1);
    EXPECT_EQ(manager->GetVisualFlags() & 7, 0u);
    // The four are the switch to style 0, texture option 3 and the two icon options. The two calls
    // that changed nothing are not among them.
    EXPECT_EQ(xVisualManager::m_nImageResets, 4);

    // The brushes follow the scheme.
    HBRUSH face = manager->GetBackroundBrush(0);
    // The second call must return the same handle: the manager keeps the brush between calls
    // instead of creating one each time, so callers share it.
    EXPECT_EQ(manager->GetBackroundBrush(0), face);
    LOGBRUSH lb{};
    // Reads the colour back from the GDI object itself, so a brush left over from another scheme
    // would show here.
    GetObjectW(face, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, manager->clrFace);
    manager->SwitchTo(2);
    // The brush is asked for again after the switch. The handle in `face` was obtained under style
    // 0 and is not used any more.
    GetObjectW(manager->GetBackroundBrush(1), sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, RGB(53, 57, 61));
    // These two equal indexes 13 and 7 of the style 2 column in the colour table.
    EXPECT_EQ(manager->GetCtrlBackColor(0), RGB(65, 70, 76));
    EXPECT_EQ(manager->GetCtrlTextColor(0), RGB(153, 158, 163));
    EXPECT_EQ(manager->get_left_area_color(1), manager->clrPanelBack);
    EXPECT_EQ(manager->get_right_area_color(1), manager->clrPanelBack);
    manager->SwitchTo(1);
    EXPECT_EQ(manager->get_left_area_color(0), RGB(16, 103, 169));
    // The same colour as index 2 in style 1.
    EXPECT_EQ(manager->get_right_area_color(1), RGB(217, 220, 232));
}

TEST_F(VisualManager, ProfileStyleOutsideTheRangeIsIgnoredAndTheKeysAreWritten)
{
    uitest::UserFolders folders;
    xProfile profile;
    // Valid styles are 0 to 2, so 3 is the first value past the end.
    profile.WriteInt(u"Settings", u"VisualStyle", 3);
    profile.WriteInt(u"Settings", u"VisualFlags", 0x21);
    // The two keys are judged separately: the bad style is dropped while the flags beside it are
    // still taken over.
    manager->LoadState();
    EXPECT_EQ(esVisualManager::GetVisualStyle(), 1);
    EXPECT_EQ(xVisualManager::m_nImageResets, 0);
    EXPECT_EQ(manager->GetVisualFlags(), 0x21u); // read, but the scheme is not refreshed by it

    profile.WriteInt(u"Settings", u"VisualStyle", 2);
    manager->LoadState();
    EXPECT_EQ(esVisualManager::GetVisualStyle(), 2);
    EXPECT_EQ(xVisualManager::m_nImageResets, 1);
    EXPECT_EQ(manager->GetColor(12), RGB(255, 128, 0));
    // The profile still holds 0x21. The change to style 2 adds the rounded look, bit 8, which
    // gives 0x29.
    EXPECT_EQ(manager->GetVisualFlags(), 0x29u);

    // Style 0 drops the rounded look again, so the flags go from 0x29 back to 0x21 before they are
    // saved.
    manager->SwitchTo(0);
    manager->SaveStae();
    xProfile reader;
    // The default of -1 keeps a missing key apart from a stored style 0.
    EXPECT_EQ(reader.GetInt(u"Settings", u"VisualStyle", -1), 0u);
    EXPECT_EQ(reader.GetInt(u"Settings", u"VisualFlags", -1), 0x21u);
}

TEST_F(VisualManager, MetricsFromTheWorkAreaTheFrameWidthAndTouch)
{
    RECT work{};
    ASSERT_TRUE(zMonitor().GetWorkspaceRect(&work));
    // The numbers below belong to a work area 1080 high, for instance 108 for metric 8. On another
    // height the test stops here instead of failing line after line.
    ASSERT_EQ(work.bottom - work.top, 1080); // the headless screen
    manager->InitMetrics(0);
    EXPECT_EQ(manager->GetMetrics(8, 0), 108);
    // 4/5 of 108 would be 86, so the upper limit applies.
    EXPECT_EQ(manager->GetMetrics(11, 0), 80); // 4/5 of 108, at most 80
    EXPECT_EQ(manager->GetMetrics(15, 0), 5);
    struct Case
    {
        // The expected values fit 5 plus one for each full 80 pixels above 1280, up to 10. 1359 is
        // 79 above and stays at 5, 1360 reaches 6, 1440 is 160 above and gives 7, 1680 is 400
        // above and gives 10, and 4000 stays at 10.
        int frameWidth, metric15;
    } widths[] = {{1280, 5}, {1359, 5}, {1360, 6}, {1440, 7}, {1680, 10}, {4000, 10}};
    for (const Case& c : widths)
    {
        manager->InitMetrics(c.frameWidth);
        EXPECT_EQ(manager->GetMetrics(15, 0), c.metric15) << c.frameWidth;
    }
    struct Metric
    {
        // Only metrics 8, 11 and 14 differ for touch. Metrics 7, 15, 19 and 20 are left out
        // because they depend on the style, the frame width or the system and are checked on their
        // own. 0 and 21 lie just outside the numbered metrics and give 0.
        int metric, plain, touch;
    } metrics[] = {{1, 25, 25},  {2, 22, 22},  {3, 18, 18},  {4, 6, 6},    {5, 12, 12},  {6, 10, 10},
                   {8, 108, 74}, {9, 25, 25},  {10, 25, 25}, {11, 80, 72}, {12, 34, 34}, {13, 32, 32},
                   {14, 18, 16}, {16, 24, 24}, {17, 50, 50}, {18, 45, 45}, {21, 0, 0},   {0, 0, 0}};
    // Undoes the frame width of 4000 that the loop above left behind.
    manager->InitMetrics(0);
    for (const Metric& m : metrics)
    {
        EXPECT_EQ(manager->GetMetrics(m.metric, 0), m.plain) << m.metric;
        EXPECT_EQ(manager->GetMetrics(m.metric, 1), m.touch) << m.metric;
    }
    // Computed at run time, since caption, frame and scroll bar sizes are settings of the system
    // the test runs on.
    EXPECT_EQ(manager->GetMetrics(19, 0), GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
    EXPECT_EQ(manager->GetMetrics(20, 0), GetSystemMetrics(SM_CXVSCROLL));
    manager->SwitchTo(0);
    // Metric 7 follows the style: 0 in style 0, which has no rounded look, and 2 in style 2.
    EXPECT_EQ(manager->GetMetrics(7, 0), 0);
    manager->SwitchTo(2);
    EXPECT_EQ(manager->GetMetrics(7, 0), 2);
    EXPECT_EQ(manager->GetControlHeight(1), 20);
    EXPECT_EQ(manager->GetControlHeight(0), 17);
}

TEST_F(VisualManager, FontSizesAndLabelExtents)
{
    // Sizes exist for 1 to 4. Anything else listed here, 0 below and 5 above, falls back to 14.
    const int sizes[][2] = {{1, 16}, {2, 22}, {3, 28}, {4, 35}, {0, 14}, {5, 14}};
    for (const auto& s : sizes) EXPECT_EQ(xVisualManager::GetFontSize(s[0]), s[1]) << s[0];

    const zSize wide = xVisualManager::CalcTextSize(u"second part", 0, 0);
    EXPECT_GT(wide.cx, 0);
    const zSize two = xVisualManager::CalcTextSize(u"one\\second part", 1, 13);
    // With the second argument 1 a backslash starts a new line. The width is that of the widest
    // line, here "second part", and the height is the number of lines times the third argument: 2
    // x 13 = 26.
    EXPECT_EQ(two.cx, wide.cx);
    EXPECT_EQ(two.cy, 26);
    EXPECT_EQ(xVisualManager::CalcTextSize(u"second part", 1, 13).cy, 13);
    // A line height of 0 gives a height of 0 even for two lines.
    EXPECT_EQ(xVisualManager::CalcTextSize(u"one\\second part", 1, 0).cy, 0);
    EXPECT_EQ(xVisualManager::CalcTextSize(u"", 1, 13).cx, 0);
    // A null text is accepted and has no height, although a line height of 13 is passed.
    EXPECT_EQ(xVisualManager::CalcTextSize(nullptr, 0, 13).cy, 0);
    CString empty, label = u"Tab";
    EXPECT_EQ(manager->CalcTabTextSize(empty, 1).cx, 0);
    // With 0 the label "Tab" gets a fixed width of 80. With 1 the text is measured, and as that
    // result depends on the font, only a positive width is asked for.
    EXPECT_EQ(manager->CalcTabTextSize(label, 0).cx, 80);
    EXPECT_GT(manager->CalcTabTextSize(label, 1).cx, 0);
    // COLORREF keeps red in the lowest byte, ARGB keeps it below the alpha. Red and blue therefore
    // change places: 0x00030201 with alpha 0x80 becomes 0x80010203.
    EXPECT_EQ(xVisualManager::ToARGB(RGB(1, 2, 3), 0x80), 0x80010203u);
}

TEST_F(VisualManager, SelectionColoursByState)
{
    // The style must be set before the table, which copies the manager's colours when it is
    // initialised.
    manager->SwitchTo(1);
    struct Case
    {
        // The bits have a precedence. 0x20 wins over 0x08, as 0x28 shows, and 0x10 also wins over
        // 0x08, as 0x18 shows. 0x08 has its own colours only when it stands alone.
        int state;
        COLORREF border, fill;
    } cases[] = {
        {0x20, manager->clrHotBorder, manager->clrPressedBack},
        {0x28, manager->clrHotBorder, manager->clrPressedBack},
        {0x18, manager->clrHotBorder, manager->clrHotBack},
        {0x08, manager->clrCheckedBorder, manager->clrCheckedBack},
        {0x10, manager->clrHotBorder, manager->clrHotBack},
        {0x04, 1, 2}, // untouched
    };
    for (const Case& c : cases)
    {
        // Two different start values, so a state that must leave the outputs alone can be told
        // from one that writes or swaps them.
        COLORREF border = 1, fill = 2;
        manager->GetSelectColor(c.state, border, fill);
        EXPECT_EQ(border, c.border) << c.state;
        EXPECT_EQ(fill, c.fill) << c.state;
    }
}

TEST_F(VisualManager, ActivationIsRecordedPerFrameAndUnknownFramesCountAsActive)
{
    // A real window is needed because the disabled state is checked further down. It is a popup
    // without WS_VISIBLE and never appears on the screen.
    HWND hwnd = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CFrameWnd frame;
    frame.m_hWnd = hwnd; // borrowed for the test; detached below
    CWnd none;
    EXPECT_EQ(manager->IsWindowActive(nullptr), 0);
    EXPECT_EQ(manager->IsWindowActive(&none), 0);
    // The object is only a CWnd, so the members that CFrameWnd adds do not exist behind this
    // pointer. The call has to return 0 for the missing window handle without reading them.
    EXPECT_EQ(manager->OnNcActive(reinterpret_cast<CFrameWnd*>(&none), 1), 0);
    // This must come before the first successful OnNcActive, while nothing is recorded for the
    // frame.
    EXPECT_EQ(manager->IsWindowActive(&frame), 1);
    EXPECT_EQ(manager->OnNcActive(&frame, 0), 1);
    EXPECT_EQ(manager->IsWindowActive(&frame), 0);
    // With this flag the frame counts as active even though the next call reports it inactive.
    frame.m_nFlags |= WF_STAYACTIVE;
    manager->OnNcActive(&frame, 0);
    EXPECT_EQ(manager->IsWindowActive(&frame), 1);
    // A disabled window counts as inactive, whatever else speaks for it: WF_STAYACTIVE is still
    // set and the call below reports an activation.
    EnableWindow(hwnd, FALSE);
    manager->OnNcActive(&frame, 1);
    EXPECT_EQ(manager->IsWindowActive(&frame), 0);
    // The handle is taken out before `frame` goes out of scope, so its destructor has no window to
    // destroy and the window is destroyed once, by the call below.
    frame.m_hWnd = nullptr;
    DestroyWindow(hwnd);
}

TEST_F(VisualManager, ASecondActiveManagerReplacesAndDeletesTheFirst)
{
    auto* second = new xVisualManager;
    second->SetAsActiveManager(); // deletes `manager`
    // The fixture's member would otherwise keep pointing at the deleted object.
    manager = nullptr;
    EXPECT_EQ(xVisualManager::GetInstance(), second);
    EXPECT_EQ(esVisualManager::GetCurrentManager(), second);
    // When the library's holder lets the manager go, the framework makes a new one on demand.
    esVisualManager::m_visual_obj.Set(nullptr);
    // `second` is not used past this point, as the holder has let it go. The new manager must also
    // be registered as the current one, not merely created.
    xVisualManager* third = xVisualManager::GetInstance();
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(esVisualManager::GetCurrentManager(), third);
}
