// The pen buttons and the line-end command on the active canvas's selection: each writes only
// the items its button stands for, as one undo step; with nothing selected a button's value
// becomes the default for new shapes and no shape changes; the default line ends are split
// into their four items, and closed shapes, which have no ends, take no step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "document/brushes/espeninfo.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
class PenCommands : public viewtest::CanvasView
{
protected:
    PenCommands()
    {
        square = AddSquare(1000, 1000, 4000);
        other = AddSquare(8000, 1000, 4000);
        POINT pts[] = {{1000, 8000}, {9000, 8000}};
        BYTE types[] = {0, 1};
        line = new esShapePath(pts, types, 2);
        Canvas()->AddItem(line, 1);
        for (esShapePath* s : {square, other, line})
            s->GetPenInfo()->m_crColor = 0xFF102030;
        savedArrow = esSetting::m_dwDefArrow;
    }
    ~PenCommands() override { esSetting::m_dwDefArrow = savedArrow; }

    void Select(esShapePath* shape) { Canvas()->SetSelObj(shape, 3); }

    esShapePath* square = nullptr;
    esShapePath* other = nullptr;
    esShapePath* line = nullptr;
    DWORD savedArrow = 0;
};
} // namespace

TEST_F(PenCommands, WidthAndDashGoOntoTheSelectionAsOneStep)
{
    Select(square);
    const int widthBefore = square->GetPenInfo()->m_nWidth;
    ASSERT_NE(agent->ApplyPenValue(2, 250, 0), nullptr);
    EXPECT_EQ(square->GetPenInfo()->m_nWidth, 250);
    EXPECT_NE(other->GetPenInfo()->m_nWidth, 250) << "an unselected shape changed";
    agent->UndoRedo(1);
    EXPECT_EQ(square->GetPenInfo()->m_nWidth, widthBefore);
    EXPECT_EQ(agent->CanUndo(1), 0) << "the width was more than one step";

    const DWORD styleBefore = square->GetPenInfo()->m_dwStyle;
    ASSERT_NE(agent->ApplyPenValue(3, 2, 0), nullptr);
    EXPECT_EQ(square->GetPenInfo()->m_dwStyle & 0xFF, 2u);
    EXPECT_EQ(square->GetPenInfo()->m_dwStyle & ~0xFFu, styleBefore & ~0xFFu) << "the caps were touched";
}

// The colour button's part flags decide which part of the pen colour changes.
TEST_F(PenCommands, ColourPartsFollowThePositionFlags)
{
    struct Case
    {
        DWORD value;
        UINT flags;
        DWORD expected;
    } cases[] = {
        {0x80AABBCC, 3, 0x80AABBCC}, // both parts: the whole colour
        {0x80AABBCC, 1, 0xFFAABBCC}, // colour only: the alpha stays
        {0x80AABBCC, 2, 0x80102030}, // alpha only: the colour stays
        {0x80AABBCC, 0, 0xFF102030}, // neither part: nothing written
    };
    Select(square);
    for (const Case& c : cases)
    {
        square->GetPenInfo()->m_crColor = 0xFF102030;
        agent->ApplyPenValue(1, (int)c.value, c.flags);
        EXPECT_EQ(square->GetPenInfo()->m_crColor, c.expected) << std::hex << c.value << " flags " << c.flags;
    }
}

TEST_F(PenCommands, NothingSelectedMakesTheButtonValueTheDefault)
{
    for (esShapePath* s : {square, other, line})
        s->m_nObjKey = 0;
    Canvas()->SetActive(nullptr);
    const int widths[] = {square->GetPenInfo()->m_nWidth, other->GetPenInfo()->m_nWidth, line->GetPenInfo()->m_nWidth};
    xBtnValueEx button(2, 80);
    button.SetValue(3); // a width index
    button.OnPostCommand(0);
    EXPECT_EQ(agent->ApplyPenButtonValue(2, &button), 0);
    EXPECT_EQ(button.GetDefValue(), 3u) << "the chosen width is the tool default";
    EXPECT_EQ(square->GetPenInfo()->m_nWidth, widths[0]);
    EXPECT_EQ(other->GetPenInfo()->m_nWidth, widths[1]);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, widths[2]);
    EXPECT_EQ(agent->CanUndo(1), 0);
}

TEST_F(PenCommands, AWidthIndexBecomesItsPresetWidth)
{
    Select(line);
    xBtnValueEx button(2, 80);
    button.SetValue(5);
    button.OnPostCommand(0);
    EXPECT_EQ(agent->ApplyPenButtonValue(2, &button), 1);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, esPenInfo::get_pen_width(5));
    EXPECT_EQ(button.GetDefValue(), 80u) << "a value applied to shapes is no default";
    EXPECT_EQ(agent->ApplyPenButton(2), 0) << "no main frame, no button";
}

TEST_F(PenCommands, DefaultLineEndsAreSplitIntoTheirItems)
{
    esSetting::m_dwDefArrow = 0x04030201;
    Select(line);
    EXPECT_NE(agent->SetLineEnds(1), 0);
    // Byte 0 the end kind, 1 its size, 2 the start kind, 3 its size.
    EXPECT_EQ(line->GetEndCap(), 0x0201);
    EXPECT_EQ(line->GetStartCap(), 0x0403);
    agent->UndoRedo(1);
    EXPECT_EQ(line->GetEndCap(), 0x0400);
    EXPECT_EQ(line->GetStartCap(), 0x0400);
    EXPECT_EQ(agent->CanUndo(1), 0);
}

TEST_F(PenCommands, ClosedShapesTakeNoLineEndStep)
{
    esSetting::m_dwDefArrow = 0x04030201;
    Select(square);
    Canvas()->SetSelObj(other, 2);
    EXPECT_EQ(agent->SetLineEnds(1), 0);
    EXPECT_EQ(agent->CanUndo(1), 0);
    EXPECT_EQ(square->GetEndCap(), 0x0400);
}
