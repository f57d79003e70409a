// A new user changes a line through the object property dialog: the line drawn with the line
// tool, the dialog opened on it from the view's context menu (a right click on the line, then
// the menu's entry), the width typed after reaching its field by its mnemonic, an end arrow
// picked from its list with the mouse, OK: the line shows wider with an arrow, and one Ctrl+Z
// brings the old line back. Cancel and Escape change nothing.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esshapeline.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Ink;
using scenario::Scenario;

namespace
{
// A button's flag of a disabled command.
constexpr DWORD kButtonDisabled = 0x4;

// The drawn pixels (anything clearly darker than the paper) of the area: a thin line is drawn in
// grey by anti-aliasing, which the text ink measure leaves out.
Ink Marks(const ui::Image& shot, const RECT& area)
{
    return scenario::InkWhere(shot, area, [](DWORD argb) { return scenario::DarkerThan(argb, 200); });
}

// How much ink the area holds: the paper's white taken from each pixel, summed, so that a line
// drawn wider counts for more even where anti-aliasing keeps its pixel height.
long Darkness(const ui::Image& shot, const RECT& area)
{
    long sum = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            sum += 255 - (long)std::min({(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF});
        }
    return sum;
}

esShapeLine* LineOn(esCanvas* canvas)
{
    return dynamic_cast<esShapeLine*>(scenario::FirstShapeOfKind(canvas, 0x4701));
}
} // namespace

TEST_F(Scenario, ShapeProperties)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    // The dot grid and the origin arrows a selected shape shows are off: the pixels measured
    // here are the shape's.
    ASSERT_TRUE(ViewMarksOff(ES_REFLINE_GRID_STYLE | ES_REFLINE_ARROWS));
    if (esRefLine* own = canvas->GetRefLine()) own->SetRefLine(own->GetRefLine() & ~(DWORD)(ES_REFLINE_GRID_STYLE | ES_REFLINE_ARROWS));

    const POINT from{client.right * 30 / 100, client.bottom * 40 / 100};
    const POINT to{client.right * 65 / 100, client.bottom * 40 / 100};
    DrawWithTool(viewWnd, epcmd::kLine, from, to);
    esShapeLine* line = LineOn(canvas);
    ASSERT_NE(line, nullptr) << "the line tool made no line";
    const int width = line->GetPenInfo()->m_nWidth;
    const DWORD style = line->GetPenInfo()->m_dwStyle;
    // The line selected, as the user's click on it makes it.
    if (canvas->GetActive() != line) canvas->SetSelObj(line, 3);
    ASSERT_EQ(canvas->GetActive(), line);

    // The line's ink in the frame's pixels: a band around its middle, and one at its end.
    const RECT viewOnFrame = ViewOnFrame();
    const auto band = [&](int leftPercent, int rightPercent)
    {
        const int x0 = from.x + (to.x - from.x) * leftPercent / 100, x1 = from.x + (to.x - from.x) * rightPercent / 100;
        return RECT{viewOnFrame.left + x0, viewOnFrame.top + from.y - 30, viewOnFrame.left + x1, viewOnFrame.top + from.y + 30};
    };
    const ui::Image lineShot = Shot("line");
    const Ink before = Marks(lineShot, band(30, 70));
    ASSERT_GT(before.dark, 0) << "the line is not on the screen";
    const long inkBefore = Darkness(lineShot, band(30, 70));
    const Ink endBefore = Marks(Shot("line-end"), band(92, 100));

    // The user's road to the dialog: a right click on the line opens the view's context menu,
    // whose object style entry is enabled while the line is selected; a click on it opens the
    // dialog (which the session's handler drives).
    const POINT onLine{(from.x + to.x) / 2, from.y};
    int menus = 0;
    const auto openByMenu = [&]()
    {
        session.Click(viewWnd, onLine, ui::Button::Right);
        session.PumpUntilIdle();
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << "the right click opened no menu";
        xBasePopupPanel* panel = menu->GetPanel();
        ASSERT_NE(panel, nullptr);
        xToolbarButton* entry = panel->FindButton(epcmd::kObjectProperties);
        ASSERT_NE(entry, nullptr) << "the menu offers no object style entry";
        EXPECT_EQ(entry->GetFlags() & kButtonDisabled, 0u) << "the entry is disabled";
        EXPECT_EQ(panel->FindButton(486), nullptr) << "the page's canvas stands in no text";
        if (menus++ == 0)
        {
            // The menu is a window of its own over the frame: the server's picture shows it with
            // its entries' captions inked (the frame's own surface does not hold it).
            const ui::Image shown = session.Snapshot(menu->m_hWnd);
            ASSERT_TRUE(shown.valid());
            EXPECT_TRUE(shown.SavePng(PicturePath("menu")));
            EXPECT_GT(InkIn(shown, RECT{0, 0, shown.width(), shown.height()}).dark, 50) << "the menu shows no captions";
        }
        ClickMenuEntry(menu, entry);
    };

    // Cancel and Escape change nothing.
    for (int way = 0; way < 2; way++)
    {
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND)
                        {
                            HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                            ASSERT_NE(graphic, nullptr);
                            ui::EditControl(session, ::GetDlgItem(graphic, IDC_GRAP_WIDTH)).Type(u"3");
                            if (way == 1) session.Key(VK_ESCAPE);
                            session.Click(IDCANCEL);
                        });
        openByMenu();
        session.ExpectModalsDone();
        EXPECT_EQ(line->GetPenInfo()->m_nWidth, width);
    }
    EXPECT_EQ(agent->CanUndo(1) != 0, true) << "only the drawing is on the undo list";

    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND dialog)
                    {
                        HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                        ASSERT_NE(graphic, nullptr);
                        // Inside the dialog the session's own keys are used: the frame's pictures,
                        // which the scenario's keys compare with the X server, lie under it.
                        // Tab goes through the page in template order; the width's mnemonic
                        // reaches its field.
                        HWND before = ::GetFocus();
                        session.Key('W', ui::kAlt);
                        {
                            WCHAR cls[64] = {}, cls0[64] = {};
                            ::GetClassNameW(::GetFocus(), cls, 64);
                            ::GetClassNameW(before, cls0, 64);
                            EXPECT_EQ(::GetFocus(), ::GetDlgItem(graphic, IDC_GRAP_WIDTH))
                                << testsupport::U8(cls) << " id " << ::GetDlgCtrlID(::GetFocus()) << " from "
                                << testsupport::U8(cls0) << " id " << ::GetDlgCtrlID(before);
                        }
                        session.Type(u"0.50");
                        session.Key(VK_TAB);
                        EXPECT_EQ(::GetFocus(), ::GetDlgItem(graphic, IDC_GRAP_STARTCAP)) << "template order";
                        // The end arrow from its list, with the mouse.
                        HWND arrows = ::GetDlgItem(graphic, IDC_GRAP_ENDARROW);
                        RECT r;
                        ::GetClientRect(arrows, &r);
                        session.Click(arrows, POINT{r.right / 2, r.bottom / 2});
                        HWND list = nullptr;
                        for (HWND w = ::FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr); w;
                             w = ::FindWindowExW(nullptr, w, u"ComboLBox", nullptr))
                            if (::IsWindowVisible(w)) list = w;
                        ASSERT_NE(list, nullptr) << "the arrow list did not drop down";
                        const int item = (int)::SendMessageW(arrows, CB_GETITEMHEIGHT, 0, 0);
                        // The dropped list shows drawn samples: entry 0 an empty picture frame,
                        // the others their end cap, whose head points right (ink above the
                        // shaft only in the frame's right half for the triangle of entry 5).
                        const ui::Image dropped = session.Snapshot(list);
                        ASSERT_TRUE(dropped.valid());
                        EXPECT_TRUE(dropped.SavePng(PicturePath("end-arrows")));
                        POINT origin{0, 0};
                        ::ClientToScreen(list, &origin);
                        RECT frame;
                        ::GetWindowRect(list, &frame);
                        const int dx = origin.x - frame.left, dy = origin.y - frame.top;
                        const auto cell = [&](int entry, int left, int top, int right, int bottom)
                        { return Marks(dropped, RECT{dx + left, dy + entry * item + top, dx + right, dy + entry * item + bottom}).dark; };
                        EXPECT_EQ(cell(0, 2, 2, 18, item - 2), 0) << "entry 0 shows a picture";
                        for (int entry = 1; entry < 4; ++entry) EXPECT_GT(cell(entry, 2, 2, 18, item - 2), 4) << entry;
                        EXPECT_GT(cell(5, 10, 2, 19, 6), 0) << "the end cap does not point right";
                        EXPECT_EQ(cell(5, 1, 2, 10, 6), 0) << "the end cap points left";
                        EXPECT_GT(cell(1, 25, 0, 120, item), 10) << "no caption beside the picture";
                        session.Click(list, POINT{10, item * 2 + item / 2});
                        EXPECT_EQ(::SendMessageW(arrows, CB_GETCURSEL, 0, 0), 2);
                        (void)dialog;
                        session.Click(IDOK);
                    });
    openByMenu();
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 200);
    const ui::Image widerShot = Shot("wider");
    const Ink after = Marks(widerShot, band(30, 70));
    EXPECT_GT(Darkness(widerShot, band(30, 70)), inkBefore * 5 / 4) << "the line is not drawn wider";
    const Ink endAfter = Marks(Shot("arrow"), band(92, 100));
    EXPECT_GT(endAfter.height(), after.height()) << "no arrow head at the end";
    EXPECT_GT(endAfter.dark, endBefore.dark);

    // One Ctrl+Z: the old line.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, width);
    EXPECT_EQ(line->GetPenInfo()->m_dwStyle, style);
    const ui::Image undoneShot = Shot("undone");
    EXPECT_NEAR(Darkness(undoneShot, band(30, 70)), inkBefore, inkBefore / 10) << "the old line is not back";
    EXPECT_EQ(LineOn(canvas), line) << "one undo took more than the dialog's step";
}
