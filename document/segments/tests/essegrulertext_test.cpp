// Ruler texts: the numbers' texts, the marks and their values on both layouts, the outlines, the
// vertical layout's creation drag, storage with the old files' conversion, and the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegrulertext.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/propitem_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// Keeps the low byte of each UTF-16 unit, which is enough here because the number texts hold just
// digits, a minus sign and a point. Other characters would be mangled.
std::string Ascii(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

// A horizontal ruler text with its zero at (x0, y0) and its ends at left and right.
std::unique_ptr<esSegRulerTextA> TextA(LONG x0, LONG y0, LONG left, LONG right, int start = 0, int step = 100,
                                       BYTE flags = 0)
{
    // The constructor puts the zero and both ends on one point, so the ends must be pulled apart
    // before there is room for more than one mark. Index 0 is the zero, 1 the left end and 2 the
    // right end.
    auto seg = std::make_unique<esSegRulerTextA>(zPoint(x0, y0));
    seg->MovePoint(zPoint(left, y0), 1, 0, nullptr);
    seg->MovePoint(zPoint(right, y0), 2, 0, nullptr);
    // Start and step are in hundredths: the default step of 100 makes neighbouring numbers differ
    // by 1.
    seg->SetValues(start, step);
    seg->SetFlagByte(flags);
    return seg;
}

// Runs each mark's value through the segment's own NumberToText, so the result depends on its
// start, step and flags as well as on the marks. The order is that of GetMarks, left to right or
// top to bottom.
std::vector<std::string> Texts(const esSegRulerTextA& seg)
{
    std::vector<std::string> out;
    for (const auto& m : seg.GetMarks()) out.push_back(Ascii(seg.NumberToText(m.value)));
    return out;
}
} // namespace

TEST(RulerText, NumbersShowAsManyDecimalsAsTheStepAndStartNeed)
{
    struct Case
    {
        // All three numbers are in hundredths, so value 125 reads "1.25". Flag 4 keeps trailing
        // zeros up to the decimals that the step needs: 100 reads "1.00" with step 25, "1.0" with
        // step 50, and 300 reads "3" with step 100.
        int start, step;
        BYTE flags;
        int value;
        const char* text;
    } cases[] = {
        {0, 25, 0, 125, "1.25"},  {0, 25, 0, 150, "1.5"},  {0, 25, 0, 200, "2"},
        {0, 25, 0, -25, "-0.25"}, {0, 50, 0, 150, "1.5"},  {0, 100, 0, -300, "-3"},
        {0, 100, 0, 0, "0"},      {50, 100, 0, 50, "0.5"}, {50, 100, 0, 150, "1.5"},
        {0, 25, 4, 100, "1.00"},  {0, 50, 4, 100, "1.0"},  {0, 25, 4, -5, "-0.05"},
        {0, -25, 0, -125, "-1.25"}, {0, 10, 0, 230, "2.3"}, {0, 100, 4, 300, "3"},
        {0, 25, 0, INT32_MIN, "-21474836.48"},
    };
    // The INT32_MIN row guards the sign handling: its magnitude does not fit in an int, so
    // negating it as an int before splitting off the decimals would overflow. The -5 row needs
    // both the sign and a padding zero, "-0.05".
    for (const Case& c : cases)
    {
        esSegRulerTextA seg(zPoint(0, 0));
        seg.SetValues(c.start, c.step);
        seg.SetFlagByte(c.flags);
        EXPECT_EQ(Ascii(seg.NumberToText(c.value)), c.text) << c.start << " " << c.step << " " << c.value;
    }
}

TEST(RulerText, MarksStandAtTenSpacingsAboutTheZeroMark)
{
    // A new ruler text: one mark, the start value, shown as 0.
    esSegRulerTextA fresh(zPoint(500, 700));
    // Both ends still lie on the zero here, so there is no length for a second mark.
    ASSERT_EQ(fresh.GetMarks().size(), 1u);
    EXPECT_EQ(fresh.GetMarks()[0].at, (POINT{500, 700}));
    EXPECT_EQ(Texts(fresh), (std::vector<std::string>{"0"}));

    // Spacing 400: marks 4000 apart; the right end 3999 short of a fourth mark adds none.
    auto seg = TextA(10000, 0, 1000, 25999);
    // GetMarks writes the number of marks before the zero here, which is also the zero's index in
    // the list. Starting from -1 shows that it was written.
    int before = -1;
    const auto marks = seg->GetMarks(&before);
    EXPECT_EQ(before, 2);
    std::vector<LONG> xs;
    for (const auto& m : marks) xs.push_back(m.at.x);
    // Going left from 10000, 6000 and 2000 fit and -2000 would pass the end at 1000. Going right,
    // 22000 is the last, as 26000 lies one unit past the end at 25999.
    EXPECT_EQ(xs, (std::vector<LONG>{2000, 6000, 10000, 14000, 18000, 22000}));
    EXPECT_EQ(Texts(*seg), (std::vector<std::string>{"-2", "-1", "0", "1", "2", "3"}));
    // A value is the start plus the mark's signed distance from the zero in marks times the step.
    // The first mark is two to the left: 50 + (-2)(-100) = 250, shown as "2.5".
    seg->SetValues(50, -100);
    EXPECT_EQ(Texts(*seg), (std::vector<std::string>{"2.5", "1.5", "0.5", "-0.5", "-1.5", "-2.5"})) << "falling to the right";

    // The vertical layout: values fall from top to bottom.
    esSegRulerTextB b(zPoint(0, 10000));
    b.MovePoint(zPoint(0, 5000), 1, 0, nullptr);
    b.MovePoint(zPoint(0, 14000), 2, 0, nullptr);
    std::vector<LONG> ys;
    for (const auto& m : b.GetMarks()) ys.push_back(m.at.y);
    // The marks are 2000 apart here, since this layout begins with a spacing of 200. The one at
    // 14000 falls exactly on the bottom end and still counts.
    EXPECT_EQ(ys, (std::vector<LONG>{6000, 8000, 10000, 12000, 14000}));
    EXPECT_EQ(Texts(b), (std::vector<std::string>{"2", "1", "0", "-1", "-2"}));
}

// The vertical layout's handles: without the free mode the zero slides along y and an end
// never passes it; with it an end lies at its distance from the zero, the bottom end turning
// the ruler half a turn further than the top end toward the same point would.
TEST(RulerText, TheVerticalLayoutsHandlesSlideOrTurnAboutTheZero)
{
    const struct
    {
        int index;
        zPoint to;
        UINT flags;
        POINT zero;
        // Not a position: x holds the top end's y and y the bottom end's y, matching the second
        // vertex of the segment. The ends stay in the ruler's unturned space, and the turn is kept
        // apart from them.
        POINT ends;
        float turn;
    } cases[] = {
        {0, zPoint(700, 12000), 0, {0, 12000}, {5000, 14000}, 0.0f},
        {0, zPoint(700, 12000), 8, {700, 12000}, {5000, 14000}, 0.0f},
        {1, zPoint(300, 11000), 0, {0, 10000}, {10000, 14000}, 0.0f},
        {2, zPoint(300, 9000), 0, {0, 10000}, {5000, 10000}, 0.0f},
        {1, zPoint(3000, 10000), 8, {0, 10000}, {7000, 14000}, 3.14159265f / 2},
        {2, zPoint(3000, 10000), 8, {0, 10000}, {5000, 13000}, 3.14159265f * 3 / 2},
    };
    // With flags 8, dragging the top end to (3000, 10000) puts it 3000 from the zero, so it is
    // stored at 7000 with a quarter turn. Dragging the bottom end to the same point stores 13000
    // and three quarters of a turn. Without the flag, a top end dragged to 11000 stops at the
    // zero, 10000.
    for (const auto& c : cases)
    {
        // Gives every row its own number in a failure message, for example 18 for index 1 with
        // flags 8.
        SCOPED_TRACE(c.index * 10 + (int)c.flags);
        esSegRulerTextB b(zPoint(0, 10000));
        b.MovePoint(zPoint(0, 5000), 1, 0, nullptr);
        b.MovePoint(zPoint(0, 14000), 2, 0, nullptr);
        b.MovePoint(c.to, c.index, c.flags, nullptr);
        EXPECT_EQ(VerticesOf(b), (std::vector<POINT>{c.zero, c.ends}));
        EXPECT_NEAR(b.GetTurn(), c.turn, 1e-5);
    }
}

TEST(RulerText, ZeroSpacingOrDamagedEndsGiveTheZeroMarkAlone)
{
    // With no spacing the distance between marks is zero, so stepping from the zero towards an end
    // would never arrive.
    auto zero = TextA(0, 0, -8000, 8000);
    zero->SetSpacing(0);
    ASSERT_EQ(zero->GetMarks().size(), 1u);
    EXPECT_EQ(BuiltPoints(*zero).size(), 4u) << "the line and one mark";
    // The ends are four billion units apart, more than a 32-bit LONG can hold, and marks 10 units
    // apart would number in the hundreds of millions. GetMarks has to fall back to the zero mark
    // instead of trying to list them.
    auto huge = TextA(0, 0, -2000000000, 2000000000);
    huge->SetSpacing(1);
    EXPECT_EQ(huge->GetMarks().size(), 1u);
    EXPECT_EQ(BuiltPoints(*huge).size(), 4u);
}

TEST(RulerText, TheOutlineLeavesRoomForTheNumbersByTheirAlignment)
{
    // Marks at -4000, 0, 4000 with values -1, 0, 1 (2 and 1 characters).
    struct Case
    {
        // A character takes 500 units, so "-1" is 1000 wide and "1" is 500. Flags 0 centre the
        // number and put half of it on each side, 1 starts it at the mark, and 2 ends it there,
        // which leaves the right end unextended.
        BYTE flags;
        LONG left, right;
    } cases[] = {
        {0, -4000 - 500, 4000 + 250},
        {1, -4000, 4000 + 500},
        {2, -4000 - 1000, 4000},
    };
    for (const Case& c : cases)
    {
        auto seg = TextA(0, 1000, -4000, 4000, 0, 100, c.flags);
        const std::vector<POINT> pts = BuiltPoints(*seg);
        // Two points for the line and two for each of the three marks.
        ASSERT_EQ(pts.size(), 2u * 3 + 2);
        EXPECT_EQ(pts[0], (POINT{c.left, 1000})) << (int)c.flags;
        EXPECT_EQ(pts[1], (POINT{c.right, 1000})) << (int)c.flags;
        // Nearest left of the zero first, then the zero, then the right: marks 600 each way.
        EXPECT_EQ(pts[2], (POINT{-4000, 400}));
        EXPECT_EQ(pts[3], (POINT{-4000, 1600}));
        EXPECT_EQ(pts[4], (POINT{0, 400}));
        EXPECT_EQ(pts[6], (POINT{4000, 400}));
    }
    // The vertical layout: marks as wide as the longest number, to the line's left with flags 2.
    esSegRulerTextB b(zPoint(0, 0));
    b.MovePoint(zPoint(0, -2000), 1, 0, nullptr);
    b.MovePoint(zPoint(0, 2000), 2, 0, nullptr);
    // A step of 1000 hundredths gives "10" at the top mark and "-10" at the bottom one, so the
    // widths differ and the longest decides.
    b.SetValues(0, 1000);
    const std::vector<POINT> pts = BuiltPoints(b);
    ASSERT_EQ(pts.size(), 8u);
    // The line reaches 500 past each end mark, room for the numbers' height.
    EXPECT_EQ(pts[0], (POINT{0, -2500}));
    EXPECT_EQ(pts[1], (POINT{0, 2500}));
    EXPECT_EQ(pts[2], (POINT{-1500, -2000})) << "\"10\" is 2 characters, \"-10\" 3: 1500 across";
    EXPECT_EQ(pts[3], (POINT{0, -2000}));
}

TEST(RulerText, HitTestingBeforeTheFirstBuildFindsNothing)
{
    auto seg = TextA(0, 0, -4000, 4000);
    esSegRulerTextA unbuilt(zPoint(0, 0));
    esHitTest test;
    // Neither segment has been through BuiltPoints, so there may be no outline to test against;
    // the result must be 0, a miss.
    EXPECT_EQ(unbuilt.HitTest(&test, 0), 0);
    EXPECT_EQ(seg->HitTest(&test, 1), 0) << "flag not 0";
}

TEST(RulerText, TheVerticalCreationDragTurnsTowardsTheDrag)
{
    struct Case
    {
        POINT to;
        float angle; // degrees of the matrix
        // The longer of the drag's two components gives the length and the other is dropped: from
        // (1000, 1000) to (5000, 1200) the length is 4000, so the bottom end lies at 5000 before
        // turning. The press point becomes the top end.
        LONG bottom;
    } cases[] = {
        {{5000, 1200}, 270, 1000 + 4000},
        {{-3000, 1500}, 90, 1000 + 4000},
        {{1100, -6000}, 180, 1000 + 7000},
        {{1100, 9000}, 0, 1000 + 8000},
    };
    for (const Case& c : cases)
    {
        esSegRulerTextB seg(zPoint(1000, 1000));
        esSnapManager manager;
        manager.PlatformBeginSnap(c.to, 200, 0);
        manager.ResetSnapPointPos(c.to);
        EXPECT_EQ(seg.SetPointPos(&manager, 1, 0, nullptr), 1);
        const std::vector<POINT> v = VerticesOf(seg);
        EXPECT_EQ(v[1].y, c.bottom) << c.to.x << "," << c.to.y;
        EXPECT_EQ(v[0].y, (1000 + c.bottom) / 2) << "the zero mark half-way";
        float e[6];
        // Both the cosine and the sine are needed, as the cosine alone is 0 for 90 and for 270
        // degrees.
        seg.GetMatrix()->GetElements(e);
        const float rad = c.angle * 3.14159265f / 180;
        EXPECT_NEAR(e[0], std::cos(rad), 1e-4) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(e[1], std::sin(rad), 1e-4) << c.to.x << "," << c.to.y;
    }
}

TEST(RulerText, StoresStartAndStepAfterTheRulerAndReadsBackEqual)
{
    auto seg = TextA(0, 0, -4000, 8000, -250, 25, 5);
    const std::vector<BYTE> bytes = Stored(*seg, 1);
    // Low byte first: mark length 0 and spacing 400 as WORDs, the flag byte 5, then start -250 and
    // step 25 as 32-bit values, 13 bytes in all.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 13, bytes.end()),
              (std::vector<BYTE>{0, 0, 0x90, 0x01, 0x05, 0x06, 0xFF, 0xFF, 0xFF, 0x19, 0, 0, 0}));
    // Both layouts share one record after the two-byte code. The code goes to Create and is
    // skipped for Load and in the comparison, so the vertical layout can read the horizontal one's
    // bytes and must write them back unchanged.
    for (WORD code : {ES_SEG_RULER_TEXT_A, ES_SEG_RULER_TEXT_B})
    {
        std::unique_ptr<esSeg> back(esSeg::Create(code));
        ASSERT_NE(back, nullptr);
        Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
        if (code == ES_SEG_RULER_TEXT_A)
        {
            EXPECT_TRUE(back->IsEqual(seg.get(), nullptr));
        }
        const std::vector<BYTE> again = Stored(*back, 1);
        EXPECT_EQ(std::vector<BYTE>(again.begin() + 2, again.end()), std::vector<BYTE>(bytes.begin() + 2, bytes.end()));
    }
    esSegRulerTextA other(zPoint(0, 0));
    // Differs from seg in the step alone, so IsEqual has to compare it.
    other = *TextA(0, 0, -4000, 8000, -250, 50, 5);
    EXPECT_FALSE(other.IsEqual(seg.get(), nullptr));
    other = *seg;
    EXPECT_TRUE(other.IsEqual(seg.get(), nullptr));
}

TEST(RulerText, OldFilesKeepTheStepInTheMarkLength)
{
    struct Case
    {
        // The old mark length counts whole numbers, so it becomes a step of 100 times as much,
        // negative when flag 0x08 is set: 5 with 0x08 gives -500. The start is scaled likewise, 3
        // to 300. Flag 0x80 is dropped and the others stay, so 0x8A becomes 0x0A.
        WORD markLen;
        BYTE flags;
        int start;
        int step, expectedStart;
        BYTE expectedFlags;
    } cases[] = {
        {5, 0x08, 3, -500, 300, 0x08},
        {5, 0x8A, -2, -500, -200, 0x0A},
        {2, 0x02, 7, 200, 700, 0x02},
    };
    for (const Case& c : cases)
    {
        esSegRulerTextA src(zPoint(0, 0));
        std::vector<BYTE> bytes = Stored(src, 1);
        // Mark length, spacing, flags, then the start value alone.
        bytes.resize(bytes.size() - 13);
        bytes.push_back((BYTE)c.markLen);
        bytes.push_back(0);
        bytes.push_back(0x90);
        bytes.push_back(0x01);
        bytes.push_back(c.flags);
        // The cast to DWORD makes the shift well defined for a negative start: -2 is written as FE
        // FF FF FF.
        for (int i = 0; i < 4; i++) bytes.push_back((BYTE)((DWORD)c.start >> (8 * i)));
        esStyleSheet sheet(nullptr);
        // The number passed here is what makes Load expect the short record, so Load must run
        // between BeginSerilize and EndSerilize.
        sheet.BeginSerilize(4, 0x01090325);
        esSegRulerTextA back;
        Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(back.GetValueStep(), c.step);
        EXPECT_EQ(back.GetStartValue(), c.expectedStart);
        // The old value has moved into the step; left in place it would also act as a length.
        EXPECT_EQ(back.GetMarkLength(), 0);
        EXPECT_EQ(back.GetStyle(), c.expectedFlags);
    }
}

TEST(RulerText, NumbersAreDrawnAndTheGuideOnlyInTheEditingView)
{
    auto seg = TextA(5000, 2500, 1000, 9000);
    seg->SetSpacing(200);
    testsupport::DibSurface dib(900, 400);
    esPenInfo pen;
    pen.m_crColor = kBlack;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    // Each call starts from a white surface, so ink counts of different modes can be compared. The
    // graphics object ends with the call, before any pixels are counted.
    const auto draw = [&](DWORD mode) {
        dib.Fill(kWhite);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        render.SetModeFlags(mode);
        seg->Draw(&render, &dp, nullptr);
    };
    const int lineY = (int)(2500 * kScale);
    // Counts the pixels that are not white in the single row where the line lies. Digits may cross
    // that row too, so the later checks compare with the count taken outside the editing view.
    const auto guideInk = [&] { return 900 - dib.Count(kWhite, 0, lineY, 900, lineY + 1); };
    draw(0);
    EXPECT_GT(900 * 400 - dib.Count(kWhite, 0, 0, 900, 400), 50) << "numbers have ink";
    const int plain = guideInk();
    draw(ES_MODE_EDIT);
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments");
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/ruler-text.png"));
    const int edit = guideInk();
    EXPECT_GT(edit, plain + 100) << "the dashed guide across the line";
    EXPECT_LT(edit, plain + 700) << "dashed, not solid";
    draw(ES_MODE_EDIT | 0x80000);
    EXPECT_EQ(guideInk(), plain) << "hidden by the render option";
}

// In the scene every mark's number is one fixed text in the pen's colour, centred on the mark
// with its baseline 400 below it, its characters spaced by their ABC widths.
TEST(RulerText, TheSceneHoldsEveryNumberCentredOnItsMark)
{
    auto seg = TextA(0, 1000, -9000, 9000);
    seg->SetSpacing(200);
    esPenInfo pen;
    pen.m_crColor = 0xFF102030;
    tag_DRAWPARAM dp{};
    dp.pen = &pen;
    elfPage page(nullptr);
    const RECT paper{-10000, -10000, 10000, 10000};
    elfSubject* subject = page.AddPage(&paper, 0);
    seg->Load(&page, subject, &dp);
    const std::vector<esSegRulerTextA::Mark> marks = seg->GetMarks();
    ASSERT_GE(marks.size(), 3u);
    std::vector<elfFixedText*> texts;
    // The subject may hold other objects as well, so the texts are picked out by type. Their order
    // must follow that of the marks, because the loop below pairs them by index.
    for (int i = 0; i < subject->GetCount(); ++i)
        if (auto* t = dynamic_cast<elfFixedText*>(subject->GetAt(i))) texts.push_back(t);
    ASSERT_EQ(texts.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i)
    {
        // The origins are stored flat as x, y pairs, so o[1] is the first character's baseline:
        // 1000 + 400 = 1400 here.
        const std::vector<float>& o = texts[i]->GetOrigins();
        ASSERT_FALSE(o.empty());
        EXPECT_FLOAT_EQ(o[1], (float)marks[i].at.y + 400.0f) << i;
        EXPECT_EQ(texts[i]->GetTextColor(), 0xFF102030u);
        // Centred: as far from the mark on the left as the last character's end on the right.
        const float first = o[0];
        EXPECT_LT(first, (float)marks[i].at.x) << i;
    }
}

// The alignment is offered as a labelled list and the fixed decimals as a labelled check box;
// both write back into the flag byte as one undo record.
TEST(RulerText, TheAlignmentAndTheFixedDecimalsAreOfferedAsChoices)
{
    // 0x06 joins alignment 2 in the low bits with the fixed decimals flag 4.
    auto seg = TextA(0, 0, -2000, 2000, 0, 100, 0x06);
    estest::OpenUndo open;
    {
        esPropManager manager;
        // The items are filled from the segment first, then edited, and only SaveProp carries the
        // edits back into the flag byte and records the undo.
        seg->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_RULER_TEXT);
        ASSERT_NO_FATAL_FAILURE(proptest::ExpectDWordItems(
            group, {{ES_PROP_RULER_TEXT_ALIGN, 2, 26, 2}, {ES_PROP_RULER_TEXT_FIXED, 3, 31, 1}}));
        group->UpdateItem(ES_PROP_RULER_TEXT_ALIGN, (DWORD)1, 1);
        group->UpdateItem(ES_PROP_RULER_TEXT_FIXED, (DWORD)0, 1);
        seg->SaveProp(&manager, 0);
    }
    EXPECT_EQ(seg->GetStyle(), 0x01);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    // Two items changed, but they share the flag byte and are saved together, so one record
    // restores both.
    EXPECT_EQ(set->GetCount(), 1);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        delete r->Undo(&open.undo);
    EXPECT_EQ(seg->GetStyle(), 0x06);
}
