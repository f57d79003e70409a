// The drawing tools that start from what the user chose before, on the manual clock: the picture
// stamp places the pending fill picture once and ends the tool (a picture too large is refused),
// and the symbol tool places the tool box's symbol, whose data is outside input, as its members
// one by one (control shapes dropped); damaged data starts nothing and inserts nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlgbztext.h"
#include "app/agents/epuiviewagent.h"
#include "app/panes/eptoolboxselection.h"
#include "app/tests/appfixture.h"
#include "app/tests/canvasview.h"
#include "app/tests/globalblock.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/edit/estextui.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegholder.h"
#include "document/segments/eslablebox.h"
#include "document/segments/esvdim.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/text/eslinebox.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "testsupport/testsupport.h"

namespace
{
// The first line of a dimension label as characters.
std::u16string LabelText(esLableBox& box)
{
    std::u16string out;
    const esTextLine* line = box.GetFirst();
    for (int i = 0; line && i < line->length(); ++i) out += (char16_t)line->GetAt(i);
    return out;
}
const int kCreating = 0x8000000;

class CreateKinds : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        ShowCanvasAround(POINT{3000, 3000});
    }
    ~CreateKinds() override
    {
        delete esSetting::m_pFillImage;
        esSetting::m_pFillImage = nullptr;
        epToolBoxSelection::SetSymbolData(nullptr);
        agent->SetActiveTool(0, 1);
    }
    // The angular tool's four clicks, the pointer moving between them: the vertex, one on each
    // of two rays at a right angle, and one for the arc.
    void ClickRightAngle()
    {
        auto moveAndClick = [&](POINT at) {
            agent->OnCreateMouse(Doc(at), 0, WM_MOUSEMOVE);
            PlatformClockAdvance(400);
            Click(at);
            PlatformClockAdvance(400);
        };
        Click(POINT{3000, 3000});
        PlatformClockAdvance(400);
        moveAndClick(POINT{3000, 1000});
        moveAndClick(POINT{5000, 3000});
        moveAndClick(POINT{4000, 2000});
    }
    // A press, a move after 400 ms and the release there, through the view's creation entry.
    void PressDragRelease(POINT from, POINT to)
    {
        agent->OnCreateMouse(Doc(from), 0, WM_LBUTTONDOWN);
        PlatformClockAdvance(400);
        agent->OnCreateMouse(Doc(to), 0, WM_MOUSEMOVE);
        agent->OnCreateMouse(Doc(to), 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
    }
    // A press and a release at once.
    void Click(POINT at)
    {
        agent->OnCreateMouse(Doc(at), 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(Doc(at), 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
    }
    // A picture of the size as the pending fill picture.
    void PendPicture(int width, int height)
    {
        testsupport::DibSurface picture(width, height);
        picture.Fill(0xFF30A050);
        ASSERT_TRUE(picture.SavePng(folder.Native("stamp.png")));
        esDtImg* image = esDtImg::FromFile(folder.Path("stamp.png").c_str(), 0);
        ASSERT_NE(image, nullptr);
        esSetting::m_pFillImage = new esImageObj(image);
    }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // The symbol data of a drawing of two squares and a control shape, as the tool box keeps
    // it: the kind byte, the version, the style part and the drawing's record.
    std::vector<BYTE> SymbolBytes()
    {
        esCanvas drawing(6000, 6000);
        for (int x : {0, 3000})
        {
            drawing.AddItem(
                shapetest::PolylinePath({{x, 0}, {x + 2000, 0}, {x + 2000, 2000}, {x, 2000}, {x, 0}}, true),
                1);
        }
        esSnapManager snap;
        snap.PlatformBeginSnap({1000, 1000}, 10, 0);
        drawing.AddItem(new esShapeControl(&snap, 0x7101), 1);
        return apptest::TakeBlock(static_cast<HGLOBAL>(drawing.GetCurrentData(doc->GetStyleSheet())));
    }
    void SelectSymbol(const std::vector<BYTE>& bytes)
    {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
        if (!bytes.empty()) std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
        epToolBoxSelection::SetSymbolData(block);
    }
    int CountOfType(WORD type)
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->type() == type) n++;
        return n;
    }

    apptest::RecordingDialogs dialogs;
    testsupport::TempDir folder{"createkinds"};
};

// The stamp: the pending picture becomes one picture holder on the canvas, selected, as one
// step; the picture is no longer pending and the tool ends instead of arming again.
TEST_F(CreateKinds, ThePictureStampPlacesThePendingPictureOnce)
{
    PendPicture(40, 30);
    const int before = Canvas()->GetShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0xA010), 1);
    PressDragRelease(POINT{1000, 1000}, POINT{3000, 2500});
    ASSERT_EQ(Canvas()->GetShapeCount(), before + 1);
    esShapeBase* stamp = Canvas()->GetLastChild();
    ASSERT_TRUE(stamp->isKindOf(esShapeHolder::ID()));
    ASSERT_NE(stamp->GetSeg(), nullptr);
    EXPECT_EQ(stamp->GetSeg()->type(), ES_SEG_HOLDER_IMAGE);
    EXPECT_TRUE(Canvas()->IsSelected(stamp));
    EXPECT_EQ(LastCommand(), kCreating);
    EXPECT_EQ(esSetting::m_pFillImage, nullptr) << "the picture is no longer pending";
    EXPECT_EQ(agent->GetActiveTool(), 0) << "a stamp is never repeated";
    EXPECT_EQ(epUIViewAgent::GetLastCreateKind(), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(Canvas()->GetShapeCount(), before);
}

// Without a pending picture, or with one wider or higher than 16384 pixels, the press starts
// nothing and the tool ends.
TEST_F(CreateKinds, AStampWithoutAPictureOrTooLargeAOneStartsNothing)
{
    const struct
    {
        int width;
        int height;
        const char* what;
    } cases[] = {
        {0, 0, "no pending picture"},
        {16385, 1, "wider than 16384 pixels"},
        {1, 16385, "higher than 16384 pixels"},
    };
    for (const auto& c : cases)
    {
        if (c.width) PendPicture(c.width, c.height);
        const int before = Canvas()->GetShapeCount();
        ASSERT_EQ(agent->BeginCreateShape(0xA010), 1) << c.what;
        PressDragRelease(POINT{1000, 1000}, POINT{3000, 2500});
        EXPECT_EQ(Canvas()->GetShapeCount(), before) << c.what;
        EXPECT_EQ(agent->GetActiveTool(), 0) << c.what;
        EXPECT_EQ(esSetting::m_pFillImage, nullptr) << c.what << ": a refused picture is let go";
    }
}

// The symbol: its members reach the canvas one by one, selected, the control shape dropped and
// no group left; one undo takes them all away.
TEST_F(CreateKinds, AUserSymbolArrivesAsItsMembersWithoutControls)
{
    const std::vector<BYTE> bytes = SymbolBytes();
    ASSERT_GT(bytes.size(), 5u);
    SelectSymbol(bytes);
    const int before = Canvas()->GetShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0xB002), 1);
    Click(POINT{2000, 2000});
    EXPECT_EQ(Canvas()->GetShapeCount(), before + 2);
    EXPECT_EQ(CountOfType(0x3008), 0) << "no group reaches the canvas";
    EXPECT_EQ(CountOfType(0x3A08), 0) << "controls only served the placement";
    int selected = 0;
    for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
        selected += Canvas()->IsSelected(s) ? 1 : 0;
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(LastCommand(), kCreating);
    agent->UndoRedo(1);
    EXPECT_EQ(Canvas()->GetShapeCount(), before);
}

// Damaged symbol data: the press starts nothing (the tool stays armed), nothing is inserted and
// nothing leaks.
TEST_F(CreateKinds, DamagedSymbolDataStartsNothing)
{
    const std::vector<BYTE> good = SymbolBytes();
    ASSERT_GT(good.size(), 40u);
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"another kind nibble", [&] { auto b = good; b[0] = 5; return b; }()},
        {"a revision newer than the program", [&] { auto b = good; b[1] = 0xFF; return b; }()},
        {"cut after the header", std::vector<BYTE>(good.begin(), good.begin() + 5)},
        {"cut in the middle", std::vector<BYTE>(good.begin(), good.begin() + (long)good.size() / 2)},
        {"cut one byte short", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"shorter than the header", std::vector<BYTE>(good.begin(), good.begin() + 3)},
        {"empty", {}},
    };
    for (const auto& c : cases)
    {
        SelectSymbol(c.bytes);
        const int before = Canvas()->GetShapeCount();
        ASSERT_EQ(agent->BeginCreateShape(0xB002), 1) << c.what;
        Click(POINT{2000, 2000});
        EXPECT_EQ(Canvas()->GetShapeCount(), before) << c.what;
        EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xB002) << c.what << ": still armed";
    }
    // No selection at all: nothing either.
    epToolBoxSelection::SetSymbolData(nullptr);
    Click(POINT{2000, 2000});
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xB002);
}

// A symbol whose placement is cancelled, or given up for another tool, leaves nothing behind
// (the sanitizer's leak check holds the rest).
TEST_F(CreateKinds, AnAbandonedSymbolPlacementLeavesNothing)
{
    SelectSymbol(SymbolBytes());
    const int before = Canvas()->GetShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0xB002), 1);
    agent->OnCreateMouse(Doc(POINT{2000, 2000}), 0, WM_LBUTTONDOWN);
    EXPECT_EQ(agent->GetActiveTool(), kCreating);
    POINT at = Doc(POINT{2100, 2100});
    agent->CreateShapeLoop(at, 0, 31);
    EXPECT_EQ(Canvas()->GetShapeCount(), before);
    ASSERT_EQ(agent->BeginCreateShape(0xB002), 1);
    agent->OnCreateMouse(Doc(POINT{2000, 2000}), 0, WM_LBUTTONDOWN);
    ASSERT_EQ(agent->BeginCreateShape(0x3109), 1);
    EXPECT_EQ(Canvas()->GetShapeCount(), before);
}
// The child-label tool on a horizontal dimension drawn with the mouse: a drag from its
// extension line adds a row to the dimension as one step, the tool armed again; a press where no
// dimension takes a row starts nothing.
TEST_F(CreateKinds, TheChildLabelToolAddsARowToTheDimensionUnderThePress)
{
    ASSERT_EQ(agent->BeginCreateShape(0x8801), 1);
    PressDragRelease(POINT{1000, 3000}, POINT{4000, 3000});
    PlatformClockAdvance(400);
    PressDragRelease(POINT{4000, 1500}, POINT{4000, 1500});
    PlatformClockAdvance(400);
    PressDragRelease(POINT{2500, 1500}, POINT{2500, 1500});
    ASSERT_EQ(Canvas()->GetShapeCount(), 1);
    esShapeBase* dim = Canvas()->GetFirstChild();
    ASSERT_EQ(dim->type(), 0x3E00);
    const zRect before = dim->GetSolidRect(1);
    esUndo* undo = doc->get_ppl()->GetUndoObj();
    ASSERT_NE(undo, nullptr);
    const int steps = undo->GetCount();

    ASSERT_EQ(agent->BeginCreateShape(0x8805), 1);
    Click(POINT{9000, 9000});
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0x8805) << "far from the dimension nothing starts";
    EXPECT_EQ(undo->GetCount(), steps);

    agent->OnCreateMouse(Doc(POINT{1000, 2000}), 0, WM_LBUTTONDOWN);
    EXPECT_EQ(agent->GetActiveTool(), kCreating);
    PlatformClockAdvance(400);
    agent->OnCreateMouse(Doc(POINT{600, 2000}), 0, WM_MOUSEMOVE);
    // The new row asks for its texts; OK with the value it shows keeps them.
    session.OnModal(IDD_BZTEXT, [&](HWND) { session.Click(IDOK); });
    agent->OnCreateMouse(Doc(POINT{600, 2000}), 0, WM_LBUTTONUP);
    session.ExpectModalsDone();
    EXPECT_EQ(Canvas()->GetShapeCount(), 1) << "the row belongs to the dimension";
    EXPECT_LT(dim->GetSolidRect(1).left, before.left);
    EXPECT_EQ(undo->GetCount(), steps + 1);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0x8805) << "armed again";
    agent->SetActiveTool(0, 1);
    agent->UndoRedo(1);
    EXPECT_EQ(dim->GetSolidRect(1).left, before.left);
    EXPECT_EQ(dim->GetSolidRect(1).right, before.right);
}
// The angular dimension tool: a click on the vertex, then one on each ray and one for the arc,
// the pointer moving between them, make one dimension whose first row measures the right angle;
// its value reads "90.0°".
TEST_F(CreateKinds, TheAngularToolMeasuresTheAngleBetweenTwoRays)
{
    const int before = Canvas()->GetShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0x8804), 1);
    ClickRightAngle();
    ASSERT_EQ(Canvas()->GetShapeCount(), before + 1);
    esShapeBase* shape = Canvas()->GetLastChild();
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    ASSERT_NE(seg, nullptr);
    ASSERT_TRUE(seg->isKindOf(esVDim::ID()));
    auto* dim = static_cast<esVDim*>(seg);
    ASSERT_EQ(dim->GetRowCount(), 1) << "the fourth click completes the dimension";
    EXPECT_NEAR(dim->m_pFirstRow->m_fAngle - dim->m_fAngle, 3.1415927f / 2, 1e-3f);
    // The measured value went into the row's label when the dimension was finished; its seed is spent.
    EXPECT_EQ(dim->GetInfo(), nullptr);
    ASSERT_EQ(dim->m_pActive, dim->m_pFirstRow);
    EXPECT_EQ(LabelText(dim->m_pActive->m_box), u"90.0\u00B0");
    zwstr value;
    EXPECT_EQ(dim->GetValueInfo(nullptr, value), 0);
}

// The child tool on an angular dimension's arc continues its chain: the new item shows its own
// measured angle at once, and undo takes it away.
TEST_F(CreateKinds, AChildOfAnAngularDimensionShowsItsMeasuredAngle)
{
    ASSERT_EQ(agent->BeginCreateShape(0x8804), 1);
    ClickRightAngle();
    agent->SetActiveTool(0, 1);
    esShapeBase* shape = Canvas()->GetLastChild();
    ASSERT_TRUE(shape && shape->GetSeg() && shape->GetSeg()->isKindOf(esVDim::ID()));
    auto* dim = static_cast<esVDim*>(shape->GetSeg());
    esVL* first = dim->m_pActive;
    ASSERT_NE(first, nullptr);
    esUndo* undo = doc->get_ppl()->GetUndoObj();
    ASSERT_NE(undo, nullptr);
    const int steps = undo->GetCount();

    ASSERT_EQ(agent->BeginCreateShape(0x8805), 1);
    agent->OnCreateMouse(Doc(POINT{4000, 2000}), 0, WM_LBUTTONDOWN);
    PlatformClockAdvance(400);
    agent->OnCreateMouse(Doc(POINT{5000, 5000}), 0, WM_MOUSEMOVE);
    agent->OnCreateMouse(Doc(POINT{5000, 5000}), 0, WM_LBUTTONUP);
    agent->SetActiveTool(0, 1);
    ASSERT_NE(dim->m_pActive, first) << "a new item was made";
    EXPECT_EQ(dim->GetInfo(), nullptr) << "its seed went into its label";
    const std::u16string text = LabelText(dim->m_pActive->m_box);
    EXPECT_EQ(text, u"45.0\u00B0") << "it measures its own angle, from the first item's second ray";
    EXPECT_EQ(LabelText(first->m_box), u"90.0\u00B0");
    EXPECT_EQ(undo->GetCount(), steps + 1);
    esVL* added = dim->m_pActive;
    agent->UndoRedo(1);
    for (esVL* c = first; c; c = c->m_pChainNext) EXPECT_NE(c, added) << "undo took the item away";
    EXPECT_EQ(first->m_pChainNext, nullptr);
}

// A text box drawn with its tool opens its text for typing instead of arming the tool again.
TEST_F(CreateKinds, ADrawnTextBoxIsTypedIntoAtOnce)
{
    if (!epUIViewAgent::CanCreateKind(0xA004)) GTEST_SKIP() << "no text box tool";
    const int before = Canvas()->GetShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0xA004), 1);
    PressDragRelease(POINT{1000, 1000}, POINT{4000, 2500});
    ASSERT_EQ(Canvas()->GetShapeCount(), before + 1);
    esShapeBase* box = Canvas()->GetLastChild();
    ASSERT_TRUE(box->isKindOf(esShapeHolder::ID()));
    EXPECT_NE(static_cast<esShapeHolder*>(box)->GetTextObj(), nullptr);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the text takes over from the tool";
    EXPECT_EQ(doc->GetTextUI()->IsFloattingUI(), 1) << "the box's text is open";
}
} // namespace
