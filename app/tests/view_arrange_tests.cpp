// The arrange, group and path commands of the view on the page's own canvas, sent as the ribbon
// sends them: each change is one undo step that one undo takes back to the canvas's stored
// bytes; what cannot run is disabled, and a refused or empty change leaves no step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/dialogs/shape/epdlgarray.h"
#include "app/dialogs/shape/epdlgviewmode.h"
#include "app/shell/epcommandids.h"
#include "app/tests/appfixture.h"
#include "app/tests/arrangeview.h"
#include "document/canvas/esshapegroup.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
const UINT kArrDistributeH = 33126;

class Arrange : public viewtest::ArrangeView
{
protected:
    Arrange()
    {
        for (int i = 0; i < 4; i++) squares.push_back(AddSquare(1000 + i * 6000, 1000 + i * 700, 3000 + i * 500));
    }
    std::vector<esShapePath*> squares;
};

// The array dialog's next opening answered with the counts and the horizontal spacing, then OK.
void AnswerArray(ui::Session& session, const std::u16string& columns, const std::u16string& rows,
                 const std::u16string& hspace)
{
    session.OnModal(IDD_EPDLGARRAY,
                    [&session, columns, rows, hspace](HWND)
                    {
                        session.Edit(IDC_ARRAY_COLUMNS).Type(columns);
                        session.Edit(IDC_ARRAY_ROWS).Type(rows);
                        session.Edit(IDC_ARRAY_HSPACE).Type(hspace);
                        session.Click(IDOK);
                    });
}

// An empty canvas for the picture.
class ArrangePicture : public viewtest::ArrangeView
{
};
} // namespace

TEST_F(Arrange, StackingMovesTheSelectionAsOneStepAndIsDisabledWithNothingToPass)
{
    const struct
    {
        UINT id;
        std::vector<int> select;
        std::vector<int> order; // the squares by index after the command
    } cases[] = {
        {epcmd::kBringForward, {0, 2}, {1, 0, 3, 2}},
        {epcmd::kBringToFront,
         {0, 2},
         {1, 0, 3, 2}}, // passes the shape inside the selection's bounds, then stops
        {626, {0, 2}, {1, 3, 0, 2}},
        {epcmd::kSendBackward, {1, 2}, {1, 2, 0, 3}},
        {epcmd::kSendToBack, {3}, {3, 0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        std::vector<esShapeBase*> chosen;
        for (int i : c.select) chosen.push_back(squares[(size_t)i]);
        Select(chosen);
        ASSERT_TRUE(Update(c.id).enabled) << c.id;
        const std::vector<BYTE> before = Bytes();
        Command(c.id);
        std::vector<esShapeBase*> expected;
        for (int i : c.order) expected.push_back(squares[(size_t)i]);
        EXPECT_EQ(Shapes(), expected) << c.id;
        Undo();
        EXPECT_EQ(Bytes(), before) << c.id << ": one undo restores the order";
        EXPECT_EQ(Shapes(), std::vector<esShapeBase*>(squares.begin(), squares.end())) << c.id;
    }
    // Every child selected: no unselected one follows a selected one, either way.
    Select({squares[0], squares[1], squares[2], squares[3]});
    EXPECT_FALSE(Update(epcmd::kBringToFront).enabled);
    EXPECT_FALSE(Update(epcmd::kSendToBack).enabled);
    // The top shape alone cannot rise; it can sink.
    Select({squares[3]});
    EXPECT_FALSE(Update(epcmd::kBringForward).enabled);
    EXPECT_TRUE(Update(epcmd::kSendBackward).enabled);
}

TEST_F(Arrange, GroupingIsOneStepAndOneSelectedGroupCannotBeGroupedAgain)
{
    Select({squares[1], squares[3]});
    ASSERT_TRUE(Update(epcmd::kGroup).enabled);
    EXPECT_FALSE(Update(epcmd::kUngroup).enabled) << "no group selected";
    const std::vector<BYTE> before = Bytes();
    Command(epcmd::kGroup);
    std::vector<esShapeBase*> now = Shapes();
    ASSERT_EQ(now.size(), 3u);
    ASSERT_TRUE(now[1]->Is(ES_TYPE_SHAPE_GROUP)) << "the group stands where its first shape stood";
    auto* group = static_cast<esShapeGroup*>(now[1]);
    EXPECT_EQ(group->GetFirstMember(), squares[1]);
    EXPECT_EQ(group->GetLastMember(), squares[3]);
    EXPECT_EQ(Canvas()->GetActive(), group);
    EXPECT_TRUE(Update(epcmd::kUngroup).enabled);
    EXPECT_FALSE(Update(epcmd::kGroup).enabled) << "exactly one group is selected";

    Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Shapes().size(), 4u);

    // Grouped again, then ungrouped: the ungrouping is one step of its own.
    Select({squares[0], squares[2]});
    Command(epcmd::kGroup);
    ASSERT_EQ(Shapes().size(), 3u);
    const std::vector<BYTE> grouped = Bytes();
    Command(epcmd::kUngroup);
    EXPECT_EQ(Shapes().size(), 4u);
    EXPECT_EQ(Canvas()->State()->GetCount(), 2) << "the members stay selected";
    Undo();
    EXPECT_EQ(Bytes(), grouped);
}

TEST_F(Arrange, MergeAndSplitAreStepsThatUndoToTheBytes)
{
    Select({squares[0], squares[1]});
    EXPECT_FALSE(Update(epcmd::kSplitPaths).enabled) << "no path has two figures";
    ASSERT_TRUE(Update(epcmd::kMergePaths).enabled);
    const std::vector<BYTE> before = Bytes();
    Command(epcmd::kMergePaths);
    ASSERT_EQ(Shapes().size(), 3u);
    EXPECT_EQ(squares[0]->GetListCount(), 2);
    EXPECT_TRUE(Update(epcmd::kSplitPaths).enabled);
    const std::vector<BYTE> merged = Bytes();
    Command(epcmd::kSplitPaths);
    ASSERT_EQ(Shapes().size(), 4u);
    EXPECT_EQ(Shapes()[1]->IsPath(), 1);
    EXPECT_TRUE(Canvas()->IsSelected(Shapes()[1])) << "the split figure is selected";
    Undo();
    EXPECT_EQ(Bytes(), merged);
    Undo();
    EXPECT_EQ(Bytes(), before);
    // A closed path and an open one do not merge.
    esShapePath* open = AddLine({{0, 20000}, {3000, 20000}});
    Select({squares[2], open});
    EXPECT_FALSE(Update(epcmd::kMergePaths).enabled);
}

TEST_F(Arrange, ClosingJoinsLinesIntoARingOrTellsWhyItCannot)
{
    for (esShapePath* s : squares) s->m_nObjKey = 0;
    // Ends 40 units apart join; the second line is taken backwards.
    esShapePath* a = AddLine({{0, 30000}, {4000, 30000}, {4000, 34000}});
    esShapePath* b = AddLine({{4030, 34020}, {0, 34000}, {20, 30030}});
    Select({a, b});
    ASSERT_TRUE(Update(epcmd::kClosePath).enabled);
    const std::vector<BYTE> before = Bytes();
    Command(epcmd::kClosePath);
    std::vector<esShapeBase*> now = Shapes();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_TRUE(now.back()->IsClosed());
    EXPECT_EQ(static_cast<esShapePath*>(now.back())->GetListCount(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2254 1");
    Undo();
    EXPECT_EQ(Bytes(), before);

    // Ends too far apart: message 2251 and the history as it was.
    dialogs.shown.clear();
    esShapePath* c = AddLine({{0, 40000}, {3000, 40000}});
    esShapePath* d = AddLine({{8000, 40000}, {9000, 45000}});
    Select({c, d});
    const std::vector<BYTE> apart = Bytes();
    const int couldUndo = agent->CanUndo(1), couldRedo = agent->CanUndo(0);
    Command(epcmd::kClosePath);
    EXPECT_EQ(dialogs.Numbers(), std::vector<WORD>{2251});
    EXPECT_EQ(Bytes(), apart);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
    EXPECT_EQ(agent->CanUndo(0), couldRedo) << "no step was kept";
    // Everything closed already: nothing to close.
    Select({squares[0]});
    EXPECT_FALSE(Update(epcmd::kClosePath).enabled);
}

TEST_F(Arrange, AlignmentDistributionAndSizesAreStepsByTheLeadingShape)
{
    Select({squares[1]});
    EXPECT_FALSE(Update(epcmd::kAlignObjectsLeft).enabled) << "one shape has nothing to align to";
    Select({squares[1], squares[0], squares[2]});
    const LONG left = squares[1]->GetSolidRect(1).left;
    const std::vector<BYTE> before = Bytes();
    Command(epcmd::kAlignObjectsLeft);
    for (int i : {0, 1, 2}) EXPECT_EQ(squares[(size_t)i]->GetSolidRect(1).left, left) << i;
    EXPECT_NE(squares[3]->GetSolidRect(1).left, left) << "an unselected shape stays";
    Undo();
    EXPECT_EQ(Bytes(), before);

    Command(epcmd::kSameWidth);
    for (int i : {0, 2}) EXPECT_EQ(squares[(size_t)i]->GetSolidRect(1).Width(), squares[1]->GetSolidRect(1).Width()) << i;
    Undo();
    EXPECT_EQ(Bytes(), before);

    // Three shapes distributed: equal gaps between neighbours.
    ASSERT_TRUE(Update(kArrDistributeH).enabled);
    Command(kArrDistributeH);
    const zRect r0 = squares[0]->GetSolidRect(1), r1 = squares[1]->GetSolidRect(1), r2 = squares[2]->GetSolidRect(1);
    EXPECT_NEAR(r1.left - r0.right, r2.left - r1.right, 1);
    Undo();
    EXPECT_EQ(Bytes(), before);
    Select({squares[0], squares[1]});
    EXPECT_FALSE(Update(kArrDistributeH).enabled) << "distribution needs three";
}

TEST_F(Arrange, MirrorAndArrayCopiesAreOneStepEach)
{
    esShapePath* tri = AddLine({{20000, 1000}, {26000, 1000}, {20000, 3000}});
    Select({tri});
    ASSERT_TRUE(Update(epcmd::kFlipHorizontal).enabled);
    const std::vector<BYTE> before = Bytes();
    const zRect box = tri->GetSolidRect(1);
    Command(epcmd::kFlipHorizontal);
    EXPECT_NE(Bytes(), before);
    EXPECT_NEAR(tri->GetSolidRect(1).left, box.left, 1) << "mirrored in place";
    EXPECT_NEAR(tri->GetSolidRect(1).right, box.right, 1);
    Undo();
    EXPECT_EQ(Bytes(), before);

    const size_t count = Shapes().size();
    AnswerArray(session, u"3", u"1", u"20");
    Command(epcmd::kArrayCopy);
    session.ExpectModalsDone();
    EXPECT_EQ(Shapes().size(), count + 2) << "a row of three: two copies";
    EXPECT_EQ(Shapes().back()->GetSolidRect(1).left - box.left, 2 * 8000);
    Undo();
    EXPECT_EQ(Bytes(), before);
}

// No columns and no rows: OK makes no copy and opens no step.
TEST_F(Arrange, AnArrayOfNoColumnsAndNoRowsDoesNothing)
{
    Select({squares[0]});
    const std::vector<BYTE> before = Bytes();
    const size_t count = Shapes().size();
    const int couldUndo = agent->CanUndo(1);
    AnswerArray(session, u"0", u"0", u"20");
    Command(epcmd::kArrayCopy);
    session.ExpectModalsDone();
    EXPECT_EQ(Shapes().size(), count);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
}

TEST_F(Arrange, TheSameViewOnBothSidesChangesNothingAndOpensNoStep)
{
    EXPECT_EQ(epDlgViewMode::CodeOf(0), 0u);
    EXPECT_EQ(epDlgViewMode::CodeOf(1), 16u);
    EXPECT_EQ(epDlgViewMode::CodeOf(6), 8u);
    Select({squares[0]});
    const std::vector<BYTE> before = Bytes();
    const int couldUndo = agent->CanUndo(1);
    // The dialog refuses equal views with its message; cancelled, nothing changes.
    apptest::RecordingDialogs messages;
    session.OnModal(IDD_EPDLGVIEWMODE, [&](HWND) {
        session.Click(kViewSourceIds[2]);
        session.Click(kViewTargetIds[2]);
        session.Click(IDOK);
        session.PumpUntilIdle();
        session.Click(IDCANCEL);
    });
    Command(epcmd::kViewTransform);
    session.ExpectModalsDone();
    EXPECT_EQ(messages.Numbers(), std::vector<WORD>{IDS_VIEWMODE_SAME});
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);

    // Different views: one step.
    session.OnModal(IDD_EPDLGVIEWMODE, [&](HWND) {
        session.Click(kViewSourceIds[2]);
        session.Click(kViewTargetIds[1]);
        session.Click(IDOK);
    });
    Command(epcmd::kViewTransform);
    EXPECT_NE(Bytes(), before);
    Undo();
    EXPECT_EQ(Bytes(), before);
}

// The picture of the drawing commands: two squares grouped, a right triangle mirrored, a small
// square copied three across; the pixels show each result where it must lie and nothing where
// the mirror and the array leave room.
TEST_F(ArrangePicture, ThePictureShowsGroupedMirroredAndArrayedShapes)
{
    esShapePath* a = AddSquare(1000, 1000, 3000);
    esShapePath* b = AddSquare(5000, 1000, 3000);
    esShapePath* tri = AddLine({{10000, 1000}, {14000, 1000}, {10000, 4000}, {10000, 1000}});
    tri->CloseFigure(0);
    esShapePath* small = AddSquare(1000, 6000, 2000);
    for (esShapePath* s : {a, b, tri, small}) s->SetSolidBrush(0xFF3060C0);
    ShowCanvasAround(POINT{7000, 4000});

    Select({a, b});
    Command(epcmd::kGroup);
    ASSERT_TRUE(Shapes()[0]->Is(ES_TYPE_SHAPE_GROUP));
    Select({tri});
    Command(epcmd::kFlipHorizontal);
    Select({small});
    AnswerArray(session, u"3", u"1", u"7.5");
    Command(epcmd::kArrayCopy);
    Canvas()->CancelAllSelect();
    view->Invalidate();
    ui::Image image = session.Snapshot(hwnd);
    ASSERT_TRUE(image.valid());
    std::filesystem::create_directories("test-output");
    image.SavePng("test-output/drawing-commands.png");

    // The colour at a canvas point, against the fill of the first square and the empty page.
    // The snapshot holds the whole window: the rulers' strips lie before the client area.
    RECT window;
    ::GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    const auto colour = [&](POINT at) {
        const POINT c = agent->DocToClient(Doc(at), -1);
        return image.Pixel(c.x + origin.x - window.left, c.y + origin.y - window.top) & 0xFFFFFF;
    };
    const DWORD fill = colour(POINT{2500, 2500});
    const DWORD empty = colour(POINT{11000, 7000});
    ASSERT_NE(fill, empty);
    EXPECT_EQ(colour(POINT{6500, 2500}), fill) << "the second grouped square";
    EXPECT_EQ(colour(POINT{13500, 3300}), fill) << "the mirrored corner";
    EXPECT_EQ(colour(POINT{10500, 3300}), empty) << "where the corner was";
    for (int x : {2000, 5000, 8000}) EXPECT_EQ(colour(POINT{x, 7000}), fill) << "array copy at " << x;
    EXPECT_EQ(colour(POINT{3500, 7000}), empty) << "the gap between copies";
}
