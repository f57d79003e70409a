// The colour options of the selected pictures and their update rule, and the undo record of a
// code with a value: its exact bytes.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <cstring>

#include "app/tests/canvasview.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

// A bare undo object over an empty sheet is enough here, so the record's bytes are checked without
// a document or a canvas.
TEST(UndoValueRecord, StoresTheCodeAndTheValueAsSixLittleEndianBytes)
{
    esStyleSheet sheet{nullptr};
    zArray<esObject*> table{64};
    // Entry 0 of the object table is taken by null, and the record made for a null object is
    // expected to carry the id 0.
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(&sheet, &table, nullptr);
    undo.Open();
    const DWORD value = 0x12345678;
    epRecordUndoValue(&undo, nullptr, 526, &value);
    ASSERT_NE(undo.GetCurRec(), nullptr);
    ASSERT_EQ(undo.GetCurRec()->GetCount(), 1);
    auto* item = dynamic_cast<esUnItem*>(undo.GetCurRec()->GetFirst());
    ASSERT_NE(item, nullptr);
    // 526 is 0x020E, so the code is stored as 0E 02; the value follows directly, low byte first,
    // with no padding, which makes 2 + 4 = 6 bytes.
    const BYTE expected[] = {0x0E, 0x02, 0x78, 0x56, 0x34, 0x12};
    // The length has to be right before the compare, because memcmp reads six bytes of the item
    // whatever its size.
    ASSERT_EQ(item->GetLength(), 6);
    EXPECT_EQ(std::memcmp(item->GetData(), expected, 6), 0);
    EXPECT_EQ(item->GetObjID(), 0u);
    // Without a history or a value nothing is recorded.
    epRecordUndoValue(nullptr, nullptr, 526, &value);
    epRecordUndoValue(&undo, nullptr, 526, nullptr);
    EXPECT_EQ(undo.GetCurRec()->GetCount(), 1);
    undo.Close();
}

TEST(ImageOptionToggle, OptionsExcludeEachOther)
{
    // Choosing the bit that is set clears it, choosing the other replaces it, and bits outside the
    // two stay: 0x11 with bit 2 loses 1, gains 2 and keeps 0x10, giving 0x12.
    struct Case
    {
        int options, bit, expected;
    } cases[] = {
        {0, 1, 1}, {1, 1, 0}, {2, 1, 1}, {0, 2, 2}, {2, 2, 0}, {1, 2, 2}, {0x10 | 1, 2, 0x12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(epUIAgent::ToggleImageOption(c.options, c.bit), c.expected) << c.options << " " << c.bit;
}

namespace
{
class PictureOptions : public viewtest::CanvasView
{
protected:
    PictureOptions()
    {
        for (int i = 0; i < 3; ++i)
        {
            pictures[i] = AddSquare(1000 + 6000 * i, 1000, 4000);
            auto* bitmap = new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
            pictures[i]->SetBrush(new esPicBrush(esDtImg::FromImage(bitmap)));
        }
        plain = AddSquare(1000, 8000, 4000);
    }
    // A new object is built from the shape on each call, so a check after a command or an undo
    // does not reuse one made earlier.
    static esImageModifiers Of(esShapePath* s) { return esImageModifiers(s); }
    void SelectPictures(int count)
    {
        // The first picture is selected with 3 and the later ones are added with 2, so a count of
        // 1 selects just the first.
        Canvas()->SetSelObj(pictures[0], 3);
        for (int i = 1; i < count; ++i)
            Canvas()->SetSelObj(pictures[i], 2);
    }

    esShapePath* pictures[3] = {};
    esShapePath* plain = nullptr;
};
} // namespace

TEST_F(PictureOptions, OptionOneTogglesAndOptionTwoClearsIt)
{
    SelectPictures(2);
    ASSERT_TRUE(Of(pictures[0]).IsValid());
    EXPECT_NE(agent->ApplyImageColorOption(1, 0), 0);
    EXPECT_EQ(Of(pictures[0]).GetImageOptions(), 1);
    EXPECT_EQ(Of(pictures[1]).GetImageOptions(), 1);
    EXPECT_EQ(Of(pictures[2]).GetImageOptions(), 0) << "an unselected picture changed";
    agent->ApplyImageColorOption(1, 0);
    EXPECT_EQ(Of(pictures[0]).GetImageOptions(), 0) << "option 1 chosen again switches it off";
    agent->ApplyImageColorOption(1, 0);
    agent->ApplyImageColorOption(2, 0);
    EXPECT_EQ(Of(pictures[0]).GetImageOptions(), 2) << "option 2 switches option 1 off";
    // The last command both cleared option 1 and set option 2; a single undo that brings back 1
    // shows that both changes share one step.
    agent->UndoRedo(1);
    EXPECT_EQ(Of(pictures[0]).GetImageOptions(), 1) << "one step per command";
}

TEST_F(PictureOptions, ColouringGoesOntoThePictures)
{
    SelectPictures(1);
    EXPECT_NE(agent->ApplyImageColorOption(0, 0xFF336699), 0);
    EXPECT_EQ(Of(pictures[0]).GetColoration(), 0xFF336699u);
    EXPECT_EQ(agent->SetImageColorOptions(0), 0) << "no main frame: no colouring value";
}

// State bits: 1 enabled, 2 checked (every picture), 4 mixed (some).
TEST_F(PictureOptions, StateOfTheThreeCommands)
{
    SelectPictures(3);
    EXPECT_EQ(agent->GetImageColorOptionsState(0), 1);
    EXPECT_EQ(agent->GetImageColorOptionsState(1), 0) << "no coloured picture";
    // One coloured picture among the three is enough to enable option 1, as the cases below
    // expect.
    Of(pictures[0]).SetColoration(0xFF336699);
    // With options {1, 0, 2} one picture has option 1 and another has option 2, so each command
    // reports enabled and mixed, 1 + 4 = 5; with {1, 1, 1} option 1 reports 1 + 2 = 3 and option 2
    // just 1.
    struct Case
    {
        int opts[3];
        int state1, state2;
    } cases[] = {
        {{0, 0, 0}, 1, 1},
        {{1, 1, 1}, 3, 1},
        {{1, 0, 2}, 5, 5},
        {{2, 2, 2}, 1, 3},
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < 3; ++i)
            Of(pictures[i]).SetImageOptions(c.opts[i]);
        EXPECT_EQ(agent->GetImageColorOptionsState(1), c.state1) << c.opts[0] << c.opts[1] << c.opts[2];
        EXPECT_EQ(agent->GetImageColorOptionsState(2), c.state2) << c.opts[0] << c.opts[1] << c.opts[2];
    }
    // A shape that is not a picture among them disables all three.
    Canvas()->SetSelObj(plain, 2);
    for (int kind : {0, 1, 2})
        EXPECT_EQ(agent->GetImageColorOptionsState(kind), 0) << kind;
    EXPECT_EQ(agent->GetImageColorOptionsState(3), 0);
}
