// The axis preview: defaults, frame and pan limits, the hit zones, the kept sets, the default
// axis file and the bag.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/function/epaxistoolbar.h"
#include "app/dialogs/function/epwndaxis.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
const int kPreviewId = 5675;

// A raw curve of one piece through the given points (relative to the origin).
epStksCurve* Curve(std::initializer_list<tag_POINTD> pts)
{
    // The curve is handed back as a bare pointer. The tests store it in a set's raw field and
    // later compare that same pointer to follow one curve through keep and take back.
    auto* c = new epStksCurve;
    for (const tag_POINTD& p : pts)
        c->AddPoint(p);
    return c;
}

// Fixture with a live preview window inside a popup owner. The members are declared in dependency
// order: the scheme and the session exist before the windows are created in the constructor, and
// they are destroyed after both windows have gone.
class AxisPreview : public ::testing::Test
{
protected:
    AxisPreview()
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 420), nullptr, 0);
        // The client area is 460 by 280 pixels, so its last pixel is (459, 279) and its centre is
        // (230, 140). The drags given as raw POINT values depend on these numbers.
        funtest::SubclassNewStatic(preview, owner, kPreviewId, 20, 20, 460, 280);
        session.PumpUntilIdle();
    }
    ~AxisPreview() override
    {
        // The child goes first: destroying the owner would take the preview's window down with it.
        preview.DestroyWindow();
        owner.DestroyWindow();
    }

    // Gives the current set a raw curve, as a Generate would.
    void Generate()
    {
        // The pointer is overwritten without a look at the old one, so call this only while the
        // current set has no raw curve. The rebuild has to follow the assignment, because it works
        // from the curve just stored.
        preview.GetCurrent()->raw = Curve({{-50, -20}, {0, 0}, {60, 30}});
        preview.RebuildCurrent();
    }

    // The button held while the drag's own loop takes the moves one by one, then released.
    void Drag(POINT from, std::vector<POINT> path) { session.HeldDrag(preview.GetSafeHwnd(), from, path); }

    // Turns an offset from the axis origin into client pixels. The origin moves with the pan, but
    // the arguments of a Drag call are all worked out before the drag starts, so one drag's points
    // stay fixed in the window even while it pans.
    POINT Client(int x, int y)
    {
        const POINT o = preview.GetOrigin();
        return POINT{o.x + x, o.y + y};
    }

    funtest::DocumentScheme scheme;
    ui::Session session;
    CWnd owner;
    epWndAxis preview;
};
} // namespace

TEST_F(AxisPreview, StartsFromTheBuiltInDefaults)
{
    EXPECT_EQ(preview.GetFrame(), zRect(-210, -130, 210, 130));
    EXPECT_EQ(preview.GetPan().x, 0);
    EXPECT_EQ(preview.GetPan().y, 0);
    EXPECT_EQ(preview.GetLabelColor(), 0xFF01u);
    EXPECT_EQ(preview.GetLabelFontSize(), 900);
    EXPECT_EQ(preview.GetLabelStyle(), 0);
    EXPECT_EQ(preview.GetLabelFlags(), 6);
    EXPECT_EQ(preview.GetArrow(), 0x0302);
    EXPECT_EQ(preview.Pen().m_crColor, 0xFF01u);
    EXPECT_EQ(preview.Pen().m_dwStyle, 0x1100u);
    EXPECT_EQ(preview.Pen().m_nWidth, 80);
    EXPECT_FALSE(preview.HasMessage());
    LOGFONTW lf;
    preview.MakeLabelFont(lf);
    // The cast truncates: 900 * 1.41111111 is just under 1270, so the height is -1269 and not
    // -1270. A negative lfHeight asks for a character height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -(int)(900 * 1.41111111));
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
}

TEST_F(AxisPreview, BeforeAnyGenerateNothingIsHitAndTheMouseOnlyPans)
{
    // Every point, the frame's edges included, is outside any zone.
    for (POINT p : {Client(-210, 0), Client(210, 0), Client(0, -130), Client(-210, -130), Client(0, 0)})
        EXPECT_EQ(preview.HitTestFrame(p), -1);
    // The press lands exactly on the frame's left edge, where a resize would start if there were
    // curves. Without them it pans by the whole distance: -170 - (-210) = 40 across and 20 down.
    Drag(Client(-210, 0), {Client(-190, 10), Client(-170, 20)});
    EXPECT_EQ(preview.GetFrame(), zRect(-210, -130, 210, 130));
    EXPECT_EQ(preview.GetPan().x, 40);
    EXPECT_EQ(preview.GetPan().y, 20);
}

TEST_F(AxisPreview, PanningStopsAtTheDefaultArea)
{
    // Moves beyond the limits in both directions; the pointer stays over the window.
    Drag(POINT{230, 140}, {POINT{330, 200}, POINT{459, 279}});
    // The pointer travelled 229 by 139 pixels, so the pan is cut to half the default frame's size,
    // 210 by 130.
    EXPECT_EQ(preview.GetPan().x, 210);
    EXPECT_EQ(preview.GetPan().y, 130);
    Drag(POINT{459, 279}, {POINT{200, 100}, POINT{0, 0}});
    // From (210, 130) a move of (-459, -279) would give (-249, -149), which is cut to the same
    // limits on the negative side.
    EXPECT_EQ(preview.GetPan().x, -210);
    EXPECT_EQ(preview.GetPan().y, -130);
}

TEST_F(AxisPreview, CtrlDragWithoutCurvesPans)
{
    session.KeyDown(VK_CONTROL);
    Drag(Client(0, 0), {Client(15, 5)});
    // The key is released after the drag has ended, so that Ctrl counts for the whole drag but not
    // for later input.
    session.KeyUp(VK_CONTROL);
    EXPECT_EQ(preview.GetPan().x, 15);
    EXPECT_EQ(preview.GetPan().y, 5);
    EXPECT_EQ(preview.GetFrame(), zRect(-210, -130, 210, 130));
}

TEST_F(AxisPreview, CtrlDragWithCurvesMovesTheFrameAndKeepsItInside)
{
    Generate();
    session.KeyDown(VK_CONTROL);
    Drag(Client(0, 0), {Client(100, 50), Client(220, 130)});
    session.KeyUp(VK_CONTROL);
    // With curves present Ctrl moves the frame and leaves the pan alone, the reverse of the case
    // without curves.
    EXPECT_EQ(preview.GetPan().x, 0);
    // Shifted whole back inside ±420 × ±260.
    EXPECT_EQ(preview.GetFrame(), zRect(0, 0, 420, 260));
    // The current set carries its own copy of the frame, and a drag must leave the two equal.
    EXPECT_EQ(zRect(&preview.GetCurrent()->frame), preview.GetFrame());
}

TEST_F(AxisPreview, TheEightZonesOfTheFrame)
{
    Generate();
    // The frame (-210, -130, 210, 130) about the origin; the band is 4 pixels each side.
    const struct
    {
        // Zones 0 to 3 are the left, top, right and bottom edges; 4 to 7 are the corners,
        // clockwise from the top left. The band is half open: around -210 it takes -214 to -207,
        // while -215 and -206 miss. Where two edges meet the corner wins, so (213, -133) is zone 5
        // and not 1 or 2.
        int x, y, zone;
    } cases[] = {
        {-210, 0, 0},     {-214, 0, 0},     {-207, 0, 0},    {-206, 0, -1},   {-215, 0, -1},
        {0, -130, 1},     {0, -134, 1},     {0, -127, 1},    {210, 0, 2},     {206, 0, 2},
        {0, 130, 3},      {0, 126, 3},      {-210, -130, 4}, {-214, -134, 4}, {210, -130, 5},
        {213, -133, 5},   {210, 130, 6},    {213, 133, 6},   {-210, 130, 7},  {-213, 133, 7},
        {0, 0, -1},       {300, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preview.HitTestFrame(Client(c.x, c.y)), c.zone) << c.x << "," << c.y;
    // Each zone has its cursor.
    const int cursors[] = {456, 457, 456, 457, 142, 143, 142, 143};
    for (int zone = 0; zone < 8; ++zone)
    {
        EXPECT_EQ(epWndAxis::GetZoneCursorId(zone), cursors[zone]);
        EXPECT_NE(epWndAxis::GetZoneCursor(zone), nullptr);
    }
    // Values outside the eight zones do not share one fallback: -1 and 8 have different cursors.
    EXPECT_EQ(epWndAxis::GetZoneCursorId(-1), 491);
    EXPECT_EQ(epWndAxis::GetZoneCursorId(8), 492);
}

TEST_F(AxisPreview, EdgeDragsStopAtTheLimitsAndAtOnePixel)
{
    Generate();
    // Panned right first, so that the window reaches 420 pixels left of the origin.
    Drag(POINT{10, 140}, {POINT{200, 140}});
    ASSERT_EQ(preview.GetPan().x, 190);
    Drag(Client(-210, 0), {Client(-300, 0), Client(-420, 0)});
    EXPECT_EQ(preview.GetFrame(), zRect(-420, -130, 210, 130));
    // The top-left corner past the bottom edge: one pixel high.
    Drag(Client(-420, -130), {Client(0, 0), Client(25, 135)});
    EXPECT_EQ(preview.GetFrame(), zRect(25, 129, 210, 130));
    EXPECT_EQ(zRect(&preview.GetCurrent()->frame), preview.GetFrame());
}

TEST_F(AxisPreview, KeepThenTakeBackReturnsTheSameCurvesAndFrame)
{
    Generate();
    // The address is remembered to show that keep and take back move the curve object itself: a
    // copy would have another address and fail the comparison below.
    epStksCurve* curve = preview.GetCurrent()->raw;
    preview.RunCommand(EP_AXCMD_RESET);
    EXPECT_TRUE(preview.IsCommandEnabled(EP_AXCMD_KEEP));
    EXPECT_FALSE(preview.IsCommandEnabled(EP_AXCMD_TAKEBACK));
    preview.RunCommand(EP_AXCMD_KEEP);
    EXPECT_EQ(preview.GetCurrent()->raw, nullptr);
    ASSERT_NE(preview.GetKeptSets(), nullptr);
    EXPECT_TRUE(preview.IsCommandEnabled(EP_AXCMD_TAKEBACK));
    // Read after the keep, when the current set is already empty, so the last check shows that
    // taking the set back does not disturb the visible frame.
    const zRect frame = preview.GetFrame();
    preview.RunCommand(EP_AXCMD_TAKEBACK);
    EXPECT_EQ(preview.GetCurrent()->raw, curve);
    EXPECT_EQ(preview.GetKeptSets(), nullptr);
    EXPECT_EQ(preview.GetFrame(), frame);
}

TEST_F(AxisPreview, TakeBackWithCurrentCurvesSwapsThemToTheEnd)
{
    Generate();
    epStksCurve* first = preview.GetCurrent()->raw;
    preview.RunCommand(EP_AXCMD_KEEP);
    // Keep has left raw null, so the assignment loses no curve. There is no rebuild here: a raw
    // curve alone is enough for keep and take back.
    preview.GetCurrent()->raw = Curve({{0, 0}, {10, 10}});
    epStksCurve* second = preview.GetCurrent()->raw;
    preview.RunCommand(EP_AXCMD_KEEP);
    preview.GetCurrent()->raw = Curve({{5, 5}, {20, 0}});
    epStksCurve* third = preview.GetCurrent()->raw;
    // Kept: second (head), first.
    preview.RunCommand(EP_AXCMD_TAKEBACK);
    // Take back removes the head of the list, the newest kept set. The curves that were current
    // are not lost but go to the tail, so (second, first) with third current becomes (first,
    // third) with second current.
    EXPECT_EQ(preview.GetCurrent()->raw, second);
    epStksSet* kept = preview.GetKeptSets();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->raw, first);
    ASSERT_NE(kept->next, nullptr);
    EXPECT_EQ(kept->next->raw, third);
    EXPECT_EQ(kept->next->next, nullptr);
}

TEST_F(AxisPreview, AMessageLeavesOnlyClearEnabled)
{
    Generate();
    // With a kept set and no message, take back would be enabled, so its refusal below can only
    // come from the message.
    preview.RunCommand(EP_AXCMD_KEEP);
    preview.SetMessage(u"Syntax error");
    EXPECT_TRUE(preview.HasMessage());
    for (int command : {EP_AXCMD_RESET, EP_AXCMD_KEEP, EP_AXCMD_TAKEBACK})
        EXPECT_FALSE(preview.IsCommandEnabled(command)) << command;
    EXPECT_TRUE(preview.IsCommandEnabled(EP_AXCMD_CLEAR));
    // A press does not drag while the message shows.
    Drag(Client(0, 0), {Client(30, 30)});
    EXPECT_EQ(preview.GetPan().x, 0);
    // While a message shows, clear removes just the message. The kept sets must survive it.
    preview.RunCommand(EP_AXCMD_CLEAR);
    EXPECT_FALSE(preview.HasMessage());
    EXPECT_NE(preview.GetKeptSets(), nullptr);
}

TEST_F(AxisPreview, WithoutKeptSetsTheAxisExtentIsTheDefaultOne)
{
    WORD flags = 0;
    // The label flags come back through the reference argument, beside the axis object that
    // carries the extent.
    esAxisObj* axis = preview.GetAxisObject(flags);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(axis->GetLeft(), -2000);
    EXPECT_EQ(axis->GetTop(), -8000);
    EXPECT_EQ(axis->GetRight(), 16000);
    EXPECT_EQ(axis->GetBottom(), 2000);
    WORD arrow = 0;
    // The address is compared, not the contents: the axis is drawn with the preview's own pen, so
    // a change made through Pen() is seen at once. The arrow word comes back through the argument.
    EXPECT_EQ(preview.GetAxisPen(arrow), &preview.Pen());
    EXPECT_EQ(arrow, 0x0302);
}

TEST_F(AxisPreview, KeptCurvesWidenTheExtentOnTheArrowSides)
{
    Generate();
    preview.RunCommand(EP_AXCMD_KEEP);
    const zRect b = preview.GetKeptSets()->GetBounds();
    // An empty rectangle would mean that the kept curve gave no bounds, and the sums below would
    // prove nothing about it.
    ASSERT_FALSE(b.IsRectEmpty());
    WORD flags = 0;
    esAxisObj* axis = preview.GetAxisObject(flags);
    // Neither axis is reversed: the room for the arrows goes up and to the right.
    EXPECT_EQ(axis->GetLeft(), b.left * 100 - 3000);
    EXPECT_EQ(axis->GetTop(), b.top * 100 - 2000 - 3000);
    EXPECT_EQ(axis->GetRight(), b.right * 100 + 2000 + 3000);
    EXPECT_EQ(axis->GetBottom(), b.bottom * 100 + 3000);
}

TEST_F(AxisPreview, TheBagCarriesTheSettingsBothWays)
{
    esPropManager bag;
    preview.FillProps(&bag);
    esPropGroup* pen = bag.FindGroup(0x0500);
    esPropGroup* label = bag.FindGroup(0x0C00);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(pen->Find(1283)->GetDWordValue(), 0xFF01u);
    EXPECT_EQ(pen->Find(1284)->GetIntValue(), 0xFF);
    EXPECT_EQ(pen->Find(1286)->GetIntValue(), 80);
    EXPECT_EQ(pen->Find(1287)->GetIntValue(), 0);
    // The arrow word 0x0302 travels as two items: 1289 holds the low byte, 2, and 1291 the high
    // byte, 3.
    EXPECT_EQ(pen->Find(1289)->GetDWordValue(), 2u);
    EXPECT_EQ(pen->Find(1291)->GetDWordValue(), 3u);
    EXPECT_EQ(label->Find(3113)->GetIntValue(), 900);
    EXPECT_EQ(label->Find(3115)->GetDWordValue(), 0xFF01u);
    // Items 3141, 3142 and 3143 are bits 1, 2 and 4 of the label flags, so the default 6 reads as
    // 0, 1, 1.
    EXPECT_EQ(label->Find(3141)->GetIntValue(), 0);
    EXPECT_EQ(label->Find(3142)->GetIntValue(), 1);
    EXPECT_EQ(label->Find(3143)->GetIntValue(), 1);

    // Only modified items are taken.
    pen->Find(1286)->SetValue(120);
    pen->Find(1287)->SetValue(3);
    // An argument of 0 marks the item as modified, although it reads like clearing a flag. Without
    // this call ApplyProps would skip the new value.
    pen->Find(1287)->SetModifyState(0);
    label->Find(3141)->SetValue(1);
    label->Find(3141)->SetModifyState(0);
    label->Find(3143)->SetValue(0);
    label->Find(3143)->SetModifyState(0);
    pen->Find(1291)->SetValue((DWORD)5);
    pen->Find(1291)->SetModifyState(0);
    preview.ApplyProps(&bag);
    EXPECT_EQ(preview.Pen().m_nWidth, 80);
    // Item 1287 replaces only the low part of the style: 0x1100 with 3 becomes 0x1103.
    EXPECT_EQ(preview.Pen().m_dwStyle, 0x1103u);
    // Bit 1 was switched on and bit 4 off, while the untouched bit 2 stays: 6 becomes 3.
    EXPECT_EQ(preview.GetLabelFlags(), 3);
    // Only the high byte was modified, so 0x0302 becomes 0x0502 and the low 2 is kept.
    EXPECT_EQ(preview.GetArrow(), 0x0502);
}

TEST_F(AxisPreview, APaintDrawsTheAxesAndShadesOutsideTheFrame)
{
    // RDW_UPDATENOW paints before the call returns, so the snapshot cannot catch a stale window.
    preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    session.PumpUntilIdle();
    ui::Image before = session.Snapshot(preview.GetSafeHwnd());
    ASSERT_TRUE(before.valid());
    before.SavePng(testsupport::OutputDir() + "/axis-preview-before.png");
    const POINT o = preview.GetOrigin();
    // The axis lines pass through the origin in the pen's scheme colour, not the background.
    const DWORD background = before.Pixel(o.x + 100, o.y + 60);
    EXPECT_NE(before.Pixel(o.x + 100, o.y), background);
    EXPECT_NE(before.Pixel(o.x, o.y + 60), background);
    Generate();
    preview.RunCommand(EP_AXCMD_RESET);
    // A narrower frame: the outside is shaded, and the frame has white handles.
    Drag(Client(-210, 0), {Client(-100, 0)});
    preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    session.PumpUntilIdle();
    ui::Image after = session.Snapshot(preview.GetSafeHwnd());
    after.SavePng(testsupport::OutputDir() + "/axis-preview-after.png");
    // The point 180 left of the origin was inside the frame and is now beyond its left edge at
    // -100, so it must change. The point 100 to the right is inside both times and must not.
    EXPECT_NE(after.Pixel(o.x - 180, o.y + 60), before.Pixel(o.x - 180, o.y + 60));
    EXPECT_EQ(after.Pixel(o.x + 100, o.y + 60), before.Pixel(o.x + 100, o.y + 60));
    // One pixel outside the frame's new top-left corner, within the handle. The mask drops the top
    // byte, which is not part of the colour.
    EXPECT_EQ(after.Pixel(o.x - 100 - 1, o.y - 130 - 1) & 0xFFFFFF, 0xFFFFFFu);
}

// ---------------------------------------------------------------- the default axis file

namespace
{
// Stores the preview's defaults in memory. The second archive argument is 0 for storing and 1 for
// loading. The archive is closed before the bytes are copied, so the record is complete.
std::vector<BYTE> Bytes(epWndAxis& w)
{
    zMemory mem;
    zArchive ar(&mem, 0);
    w.WriteDefaults(ar);
    ar.Close();
    return std::vector<BYTE>(mem.GetData(), mem.GetData() + mem.GetLength());
}

// Returns the result of ReadDefaults: 1 when the record was taken, 0 when it was refused. An empty
// vector may have a null data pointer, so nothing is written for it.
int Read(epWndAxis& w, const std::vector<BYTE>& bytes)
{
    zMemory mem;
    if (!bytes.empty()) mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    return w.ReadDefaults(ar);
}

// The stored string form: marker, length, UTF-16LE units (as zArchive writes it).
std::vector<BYTE> StringBytes(const std::u16string& s)
{
    zMemory mem;
    zArchive ar(&mem, 0);
    ar << zwstr(s.c_str());
    ar.Close();
    return std::vector<BYTE>(mem.GetData(), mem.GetData() + mem.GetLength());
}
} // namespace

TEST(AxisDefaultsFile, StoresTheFieldsInOrder)
{
    // No window is created here: the defaults are read and written on the bare object.
    epWndAxis w;
    const std::vector<BYTE> bytes = Bytes(w);
    // The axis object's own record, as the object writes it.
    zMemory axisMem;
    {
        zArchive ar(&axisMem, 0);
        esAxisObj axis;
        axis.Serialize(ar, nullptr);
        ar.Close();
    }
    // The version word 2, low byte first like the other numbers.
    std::vector<BYTE> expected = {0x02, 0x00};
    expected.insert(expected.end(), axisMem.GetData(), axisMem.GetData() + axisMem.GetLength());
    const BYTE tail[] = {
        0x01, 0xFF, 0x00, 0x00, // pen colour 0xFF01
        0x00, 0x11, 0x00, 0x00, // pen style 0x1100
        0x50, 0x00, 0x00, 0x00, // pen width 80
        0x01, 0xFF, 0x00, 0x00, // label colour
        0x84, 0x03,             // size 900
        0x00,                   // style
        0x06, 0x00,             // label flags
        0x02, 0x03,             // arrow 0x0302
    };
    expected.insert(expected.end(), std::begin(tail), std::end(tail));
    LOGFONTW lf;
    w.MakeLabelFont(lf);
    const std::vector<BYTE> face = StringBytes(std::u16string(lf.lfFaceName));
    expected.insert(expected.end(), face.begin(), face.end());
    EXPECT_EQ(bytes, expected);
}

TEST(AxisDefaultsFile, RoundTripsEveryField)
{
    epWndAxis a;
    a.Pen().m_crColor = 0xFF336699;
    a.Pen().m_nWidth = 120;
    a.Axis().xAxis.style = 0x0003;
    a.Axis().tickLength = 321;
    esPropManager bag;
    // The label settings and the arrow are changed through the bag, which has to be filled first
    // so that Find has items to return. Pen and axis were changed directly and are not marked as
    // modified, so applying the bag leaves them alone.
    a.FillProps(&bag);
    bag.FindGroup(0x0C00)->Find(3113)->SetValue(1200);
    bag.FindGroup(0x0C00)->Find(3113)->SetModifyState(0);
    bag.FindGroup(0x0C00)->Find(3114)->SetValue(3);
    bag.FindGroup(0x0C00)->Find(3114)->SetModifyState(0);
    bag.FindGroup(0x0C00)->Find(3115)->SetValue((DWORD)0xFF02);
    bag.FindGroup(0x0C00)->Find(3115)->SetModifyState(0);
    bag.FindGroup(0x0500)->Find(1289)->SetValue((DWORD)7);
    bag.FindGroup(0x0500)->Find(1289)->SetModifyState(0);
    a.ApplyProps(&bag);
    const std::vector<BYTE> bytes = Bytes(a);

    epWndAxis b;
    ASSERT_EQ(Read(b, bytes), 1);
    EXPECT_EQ(b.Pen().m_crColor, 0xFF336699u);
    EXPECT_EQ(b.Pen().m_nWidth, 120);
    EXPECT_EQ(b.Axis().xAxis.style, 0x0003);
    EXPECT_EQ(b.Axis().tickLength, 321);
    EXPECT_EQ(b.GetLabelFontSize(), 1200);
    EXPECT_EQ(b.GetLabelStyle(), 3);
    EXPECT_EQ(b.GetLabelColor(), 0xFF02u);
    // The modified item sets the low byte to 7, and the 3 in the high byte comes from the default
    // 0x0302.
    EXPECT_EQ(b.GetArrow(), 0x0307);
    EXPECT_EQ(b.GetLabelFontId(), a.GetLabelFontId());
    // Storing the loaded copy again must give identical bytes, which also covers fields without a
    // check of their own above.
    EXPECT_EQ(Bytes(b), bytes);
}

TEST(AxisDefaultsFile, AnyDamageKeepsTheBuiltInDefaults)
{
    epWndAxis source;
    // Both values differ from the defaults and lie early in the record, so a reader that applied
    // fields as it went would leave 200 or 999 behind when a later field failed.
    source.Pen().m_nWidth = 200;
    source.Axis().tickLength = 999;
    const std::vector<BYTE> good = Bytes(source);
    auto expectDefaults = [](epWndAxis& w) {
        EXPECT_EQ(w.Pen().m_nWidth, 80);
        EXPECT_EQ(w.Axis().tickLength, esAxisObj().tickLength);
        EXPECT_EQ(w.GetLabelFontSize(), 900);
        EXPECT_EQ(w.GetLabelFlags(), 6);
        EXPECT_EQ(w.GetArrow(), 0x0302);
    };
    // Another version.
    std::vector<BYTE> v3 = good;
    // Changes the low byte of the version word and leaves the rest of the record intact.
    v3[0] = 3;
    epWndAxis w3;
    EXPECT_EQ(Read(w3, v3), 0);
    expectDefaults(w3);
    // Every truncation, including the empty file.
    for (size_t n = 0; n < good.size(); ++n)
    {
        epWndAxis w;
        EXPECT_EQ(Read(w, std::vector<BYTE>(good.begin(), good.begin() + n)), 0) << n;
        expectDefaults(w);
    }
    // A face name of 10,000 characters.
    LOGFONTW lf;
    source.MakeLabelFont(lf);
    const size_t faceBytes = StringBytes(std::u16string(lf.lfFaceName)).size();
    // The face name is the last field, so cutting off its stored length leaves everything before
    // it whole. The record is then well formed except that the name is far longer than the 32
    // characters a LOGFONTW can hold.
    std::vector<BYTE> longFace(good.begin(), good.end() - faceBytes);
    const std::vector<BYTE> huge = StringBytes(std::u16string(10000, u'x'));
    longFace.insert(longFace.end(), huge.begin(), huge.end());
    epWndAxis wl;
    EXPECT_EQ(Read(wl, longFace), 0);
    expectDefaults(wl);
}

TEST(AxisDefaultsFile, SavedAndLoadedThroughTheDataFolder)
{
    // The user data folder must be set up before the defaults path is asked for and stay alive
    // until the load, since the file is expected inside it.
    estest::UserDataFolder data("axisdefaults");
    const std::string folder = data.user + "/plumera/prodata";
    const zwstr path = epWndAxis::GetDefaultsPath();
    ASSERT_FALSE(path.IsEmpty());
    {
        epWndAxis w;
        w.Pen().m_nWidth = 160;
        w.SaveDefaults();
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/DefAxisCn.sav"));
    // Only the file itself: the save leaves no temporary beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(folder))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    epWndAxis r;
    r.LoadDefaults();
    EXPECT_EQ(r.Pen().m_nWidth, 160);
}

TEST(AxisPreviewResults, TheLabelFontJoinsTheSheetOnce)
{
    esStyleSheet sheet(nullptr);
    epWndAxis w;
    esPropManager bag;
    w.FillProps(&bag);
    esPropGroup* label = bag.FindGroup(0x0C00);
    label->Find(3113)->SetValue(1200);
    label->Find(3114)->SetValue(3);
    label->Find(3115)->SetValue((DWORD)0xFF02);
    // Marks the whole group as modified in one call, with 0 meaning the same as in SetModifyState.
    label->SetAllModifyFlags(0);
    w.ApplyProps(&bag);
    const WORD index = w.GetFontIndex(&sheet);
    esFont* font = sheet.GetFont(index, 1.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, 1200);
    EXPECT_EQ(font->m_wFontID, w.GetLabelFontId());
    EXPECT_EQ(font->m_crColor, 0xFF02u);
    // The label style 3 must arrive as two separate font properties, bold and italic.
    EXPECT_TRUE(font->Is(ES_FONT_BOLD));
    EXPECT_TRUE(font->Is(ES_FONT_ITALIC));
    // The same settings find the same entry.
    EXPECT_EQ(w.GetFontIndex(&sheet), index);
}

// The preview's toolbar: its four buttons are enabled exactly as the preview allows their
// commands, and a click runs the command on the preview; without an owner nothing is enabled
// and a click does nothing.
TEST_F(AxisPreview, TheToolbarEnablesAndRunsThePreviewsCommands)
{
    // The button list is shared, static state. It is emptied before the test and again at its end,
    // so entries do not pass between tests.
    xBtnInfoList::CleanUp();
    // Relies on the four command ids being consecutive from reset to clear. The same order lets
    // the click helper turn a command into a button index.
    for (int id = EP_AXCMD_RESET; id <= EP_AXCMD_CLEAR; ++id)
        xBtnInfoList::AddInfo(new xBtnInfo((UINT)id, (WORD)(9010 + id - EP_AXCMD_RESET)));
    epAxisToolbar bar;
    ASSERT_TRUE(bar.Create(&owner, CRect(380, 0, 480, 22), 5678));
    bar.Setup(&preview);
    session.PumpUntilIdle();
    ASSERT_EQ(bar.GetButtonCount(), 4);
    auto states = [&]() {
        // The states are refreshed before they are read, so the flags match what the preview
        // allows at this moment. The result holds 1 for an enabled button, in the order reset,
        // keep, take back, clear.
        bar.UpdateButtonStates();
        std::vector<int> enabled;
        for (int i = 0; i < 4; ++i)
            enabled.push_back(bar.GetButton(i)->m_state & epToolButon::Disabled ? 0 : 1);
        return enabled;
    };
    auto click = [&](int command) {
        const zRect r = bar.GetButton(command - EP_AXCMD_RESET)->m_rect;
        session.Advance(1000);
        session.Click(bar.GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };

    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 1})) << "nothing to reset, keep or take back";
    Generate();
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 0, 1}));
    click(EP_AXCMD_KEEP);
    ASSERT_NE(preview.GetKeptSets(), nullptr) << "the keep button kept nothing";
    // Keeping empties the current set, so reset and keep go off just as take back comes on.
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 1, 1}));
    click(EP_AXCMD_RESET);
    EXPECT_NE(preview.GetKeptSets(), nullptr) << "a disabled reset ran";
    // With no current curves nothing goes to the tail, so taking back the only kept set empties
    // the list and the buttons return to their state after the generate.
    click(EP_AXCMD_TAKEBACK);
    EXPECT_EQ(preview.GetKeptSets(), nullptr);
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 0, 1}));

    epAxisToolbar lone;
    ASSERT_TRUE(lone.Create(&owner, CRect(380, 30, 480, 52), 5679));
    lone.Setup(nullptr);
    lone.UpdateButtonStates();
    // This includes clear, which was enabled in each state seen with a preview, so here it is the
    // lack of an owner that disables it.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lone.GetButton(i)->m_state & epToolButon::Disabled) << i;
    EXPECT_FALSE(lone.OnButtonClick(3));
    // The bars are local objects and go before the fixture's owner window, so their windows are
    // destroyed while the objects still exist.
    lone.DestroyWindow();
    bar.DestroyWindow();
    xBtnInfoList::CleanUp();
}
