// A teacher places a stick figure with its button on the teaching page, right-clicks it and
// chooses Object Properties: the stick-figure dialog opens with the figure in its preview and
// thirty favourite boxes. A body length of 30 mm is typed and curved limbs chosen from the joint
// lines, which every figure of the dialog shows; the save button and a click on a box keep the
// pose there; OK makes the figure on the page three times as tall with curved limbs, Ctrl+Z takes
// it back, and the favourites file holds the kept pose.
#include "app/tests/scenarios/scenario.h"

#include "app/exam/epdlgmatchman.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegmatchman.h"
#include "document/shapes/esshapebase.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
// The box the pose is kept in.
constexpr int kKeptSlot = 8;

epDlgMatchMan* FigureDialog(HWND dialog)
{
    return dynamic_cast<epDlgMatchMan*>(CWnd::FromHandlePermanent(dialog));
}

POINT BoxCentre(epDlgMatchMan* dialog, int slot)
{
    RECT grid{};
    dialog->GetItemRect(IDC_MATCHMAN_GRID, &grid);
    const zRect box = dialog->GetSlotRect(slot);
    return POINT{grid.left + (box.left + box.right) / 2, grid.top + (box.top + box.bottom) / 2};
}
} // namespace

TEST_F(Scenario, StickFigure)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const POINT place{client.right * 45 / 100, client.bottom * 50 / 100};

    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kStickFigure, epcmd::kTeachingTools), "");
    ASSERT_TRUE(ClickMainToolButton(epcmd::kStickFigure)) << "the stick figure has no button to click";
    session.Click(viewWnd, place);
    session.Advance(400);
    Key(VK_ESCAPE);
    esShapeBase* shape = scenario::FirstShapeWithSeg(canvas, esSegMatchMan::ID());
    ASSERT_NE(shape, nullptr) << "one click made no stick figure";
    auto* figure = static_cast<esSegMatchMan*>(shape->GetSeg());
    const int stature = figure->GetStature();
    const DWORD limbs = figure->GetStyleFlags() & 3;
    ASSERT_EQ(stature, 4000) << "the tool's figure is 10 mm tall";
    ASSERT_NE(limbs, 3u);

    // The figure's picture on the screen without the selection's handles.
    const zRect inner = shape->GetSolidRect(1);
    Gdiplus::Point corners[2] = {Gdiplus::Point(inner.left, inner.top), Gdiplus::Point(inner.right, inner.bottom)};
    canvas->ToExternal(corners, 2);
    const zRect box = DocRectOnFrame(agent, zRect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y));
    auto plainShot = [&](const char* step) {
        canvas->CancelAllSelect();
        agent->Invalidate();
        session.PumpUntilIdle();
        return Shot(step);
    };
    const ui::Image before = plainShot("figure-placed");
    EXPECT_GT(InkIn(before, box).dark, 20) << "no figure on the screen";

    // A right click on the selected figure: Object Properties opens the stick-figure dialog.
    canvas->SetSelObj(shape, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    // On the back, between the hip and the shoulders, where the stroke is.
    const POINT hip = figure->GetJoint(0), shoulders = figure->GetJoint(2);
    Gdiplus::Point back((hip.x + shoulders.x) / 2, (hip.y + shoulders.y) / 2);
    canvas->ToExternal(&back, 1);
    const POINT onFigure = agent->DocToClient(POINT{back.X, back.Y});
    bool shown = false;
    int joints = -1;
    std::vector<float> kept;
    session.OnModal([](HWND d) { return FigureDialog(d) != nullptr; },
                    [&](HWND d) {
                        epDlgMatchMan* dialog = FigureDialog(d);
                        shown = true;
                        const ui::Image opened = Shot("stick-figure-dialog", d);
                        // Three times as tall: 30 mm typed over the 10 shown.
                        ui::EditControl(session, ::GetDlgItem(d, IDC_MATCHMAN_LENGTH)).Type(u"30");
                        session.Key(VK_TAB);
                        // Curved limbs from the joint-line list that drops below its box.
                        HWND combo = ::GetDlgItem(d, IDC_MATCHMAN_JOINT);
                        HWND list = DropDownByArrow(combo);
                        ASSERT_EQ(WindowClassOf(list), WC_COMBOLBOXW) << "the joint lines do not drop down";
                        ClickListEntry(list, 3);
                        session.PumpUntilIdle();
                        joints = (int)(dialog->GetFigure()->GetStyleFlags() & 3);
                        const ui::Image curved = Shot("stick-figure-curved", d);
                        const RECT whole{0, 0, curved.width(), curved.height()};
                        EXPECT_GT(ChangedPixels(opened, curved, whole), 200) << "the curved limbs changed no figure";
                        // Save, then a box: the pose is kept there.
                        session.Click(IDC_MATCHMAN_SAVE);
                        session.Click(d, BoxCentre(dialog, kKeptSlot));
                        session.PumpUntilIdle();
                        EXPECT_EQ(dialog->IsFavoritesChanged(), 1) << "the box kept no pose";
                        for (int k = 0; k < esSegMatchMan::kBones; k++)
                            kept.push_back(dialog->GetFavorite(kKeptSlot)->GetBoneAngle(k));
                        Shot("stick-figure-kept", d);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(ChooseFromContextMenu(viewWnd, onFigure, epcmd::kObjectProperties), "")
        << "Object Properties on the figure";
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "Object Properties opened no stick-figure dialog";
    EXPECT_EQ(joints, 3) << "the list's last entry was not chosen";
    EXPECT_EQ(figure->GetStature(), 12000) << "OK left the figure's size";
    EXPECT_EQ(figure->GetStyleFlags() & 3, 3u) << "OK left the figure's joint lines";
    // The page shows the figure three times as tall.
    const RECT page = ViewOnFrame();
    const RECT around{page.left + place.x - 200, page.top + place.y - 200, page.left + place.x + 200,
                      page.top + place.y + 200};
    const int tall = InkIn(before, around).height();
    const ui::Image grown = plainShot("figure-grown");
    EXPECT_GT(InkIn(grown, around).height(), tall * 2) << "the page does not show the taller figure";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(figure->GetStature(), stature) << "Ctrl+Z kept the new size";
    EXPECT_EQ(figure->GetStyleFlags() & 3, limbs) << "Ctrl+Z kept the joint lines";
    const ui::Image undone = plainShot("figure-undone");
    EXPECT_LE(ChangedPixels(before, undone, around), 6) << "Ctrl+Z left the taller figure on the screen";

    esSegMatchMan slots[epDlgMatchMan::kSlots];
    for (esSegMatchMan& s : slots)
        s.Instantiate();
    EXPECT_EQ(epDlgMatchMan::ReadFavorites(epDlgMatchMan::FavoritesPath(), slots), epDlgMatchMan::kSlots);
    for (int k = 0; k < esSegMatchMan::kBones && k < (int)kept.size(); k++)
        EXPECT_FLOAT_EQ(slots[kKeptSlot].GetBoneAngle(k), kept[k]) << "bone " << k;
    session.AnswerMessageBox(IDNO);
}
