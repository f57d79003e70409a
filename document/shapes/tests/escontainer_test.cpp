/*
 * Checks how a shape box keeps, measures, draws, loads and stores its children, and when a control
 * inside it draws its marks. Most tests fill a box with Probe shapes that write their calls into a
 * shared string log, so the order and choice of children can be compared as text. The last two
 * tests use real controls instead, one with a logging controller and one by reading pixels back.
 * Drawing goes through Surface and stands between BeginDraw and EndDraw on its graphics.
 */
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/eggraphics.h"

using shapeprobe::Probe;

namespace
{
// A render over a small bitmap at one device pixel per unit.
struct Surface
{
    // Members are built in declaration order, which matters here: graphics takes the address of
    // bitmap and render takes the address of graphics. Reordering them would hand out pointers to
    // objects not yet built. GDI+ must be running before the bitmap is made.
    Surface() : bitmap(200, 200, Gdiplus::PixelFormat32bppARGB), graphics(&bitmap, 1, 1), render(&graphics, nullptr, 1, 1) {}
    Gdiplus::Bitmap bitmap;
    eg_graphics::egGraphics graphics;
    esPageRender render;
};
} // namespace

TEST(ShapeContainer, RectanglesComeFromOrdinaryShapesAndFromControlsOnlyWithoutThem)
{
    // Declared before the boxes so that it outlives them: the probes a box owns hold a pointer to
    // this log.
    std::vector<std::string> log;
    struct Case
    {
        std::vector<std::pair<RECT, WORD>> shapes;
        RECT expected;
    };
    // Code 0x3A08 counts only while no other kind is present. Two of them give the union, left
    // min(10, 50) = 10 and bottom max(40, 10) = 40. Next to a 0x330F shape the 0x3A08 rectangle
    // drops out entirely. In the last row 0x3109 and 0x330F both count, so left is -5 and right is
    // 5.
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{{10, 20, 30, 40}, 0x3A08}, {{50, 0, 60, 10}, 0x3A08}}, {10, 0, 60, 40}},
        {{{{10, 20, 30, 40}, 0x3A08}, {{100, 100, 120, 130}, 0x330F}}, {100, 100, 120, 130}},
        {{{{0, 0, 5, 5}, 0x3109}, {{-5, 10, 2, 20}, 0x330F}}, {-5, 0, 5, 20}},
    };
    for (const Case& c : cases)
    {
        esShapeBox box;
        for (const auto& [rect, code] : c.shapes) box.AddItem(new Probe(&log, "x", rect, code));
        box.RecalcLayout();
        const RECT got = box.GetSolidRect(0);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
}

TEST(ShapeContainer, ChildrenAreOwnedLinkedInOrderAndLeaveOnDetach)
{
    std::vector<std::string> log;
    esShapeBox box;
    auto* a = new Probe(&log, "a", {0, 0, 1, 1});
    auto* b = new Probe(&log, "b", {0, 0, 1, 1});
    auto* c = new Probe(&log, "c", {0, 0, 1, 1});
    box.AddItem(a);
    box.AddItem(b);
    box.AddItem(c);
    EXPECT_EQ(box.GetChildCount(), 3);
    EXPECT_EQ(b->GetParent(), &box);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(c->GetPrev(), b);
    // Detach unlinks the shape from its neighbours and from the box without deleting it, so the
    // test deletes it afterwards. Here a and c become direct neighbours.
    b->Detach();
    delete b;
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(c->GetPrev(), a);
    a->Detach();
    delete a;
    // With a gone as well, the head of the list must have moved on to c.
    EXPECT_EQ(box.GetFirstChild(), c);
    box.RemoveAllItems();
    EXPECT_EQ(box.GetFirstChild(), nullptr);
    EXPECT_EQ(box.GetLastChild(), nullptr);
}

// The two passes filter differently. Draw goes by kind and leaves out the control, yet still calls
// the shape at 5000, far off the 200 x 200 surface. Render goes by visibility, so it drops that
// shape but does draw the control.
TEST(ShapeBox, DrawSkipsControlsAndRenderSkipsWhatTheRenderCannotSee)
{
    std::vector<std::string> log;
    esShapeBox box;
    box.AddItem(new Probe(&log, "a", {10, 10, 20, 20}));
    box.AddItem(new Probe(&log, "control", {10, 10, 20, 20}, ES_TYPE_SHAPE_CONTROL));
    box.AddItem(new Probe(&log, "far", {5000, 5000, 5100, 5100}));
    box.AddItem(new Probe(&log, "b", {30, 30, 40, 40}));
    Surface s;
    s.render.GetGraphics(0)->BeginDraw();
    box.Draw(&s.render);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw far", "draw b"}));
    // The log only grows, so it is emptied before the second pass is compared.
    log.clear();
    box.Render(&s.render);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw control", "draw b"}));
    s.render.GetGraphics(0)->EndDraw();
}

// The box puts a single subject under the parent, pointing back to the box and covering the
// parent's 800 x 600 area. Its children get their load call in list order, the control being
// passed over.
TEST(ShapeBox, LoadingMakesOneSubjectOverTheParentWithTheLoadableChildren)
{
    std::vector<std::string> log;
    elfPage scene(nullptr);
    const RECT area{0, 0, 800, 600};
    elfSubject* parent = scene.AddPage(&area, 0);
    esShapeBox empty;
    empty.Load(&scene, parent);
    EXPECT_EQ(parent->GetChildCount(), 0) << "an empty box adds nothing";

    esShapeBox box;
    box.AddItem(new Probe(&log, "a", {0, 0, 1, 1}));
    box.AddItem(new Probe(&log, "control", {0, 0, 1, 1}, ES_TYPE_SHAPE_CONTROL));
    box.AddItem(new Probe(&log, "b", {0, 0, 1, 1}));
    box.Load(&scene, parent);
    ASSERT_EQ(parent->GetChildCount(), 1);
    elfSubject* own = parent->GetChild(0);
    EXPECT_EQ(own->GetObject(), &box);
    EXPECT_EQ(own->GetRect().right, 800);
    EXPECT_EQ(own->GetRect().bottom, 600);
    EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b"}));
}

TEST(ShapeBox, StoredBoxesReadBackAndUnknownShapeKindsAreRefused)
{
    std::vector<std::string> log;
    esShapeBox box;
    box.AddItem(new Probe(&log, "a", {500, 300, 900, 700}));
    zMemory block;
    {
        zArchive ar(&block, 0);
        box.Serialize(ar, nullptr, 0);
        ar.Close();
    }
    // The rectangle, the count and the child's record (here its type code alone).
    const BYTE* data = (const BYTE*)block.GetData();
    const std::vector<BYTE> bytes(data, data + block.GetLength());
    // Numbers are stored low byte first: 500 is 0x01F4 and becomes F4 01 00 00, 900 is 0x0384 and
    // becomes 84 03 00 00. The count 1 takes four bytes, and the probe's default code 0x330F ends
    // the record as 0F 33.
    const std::vector<BYTE> expected = {0xF4, 0x01, 0, 0, 0x2C, 0x01, 0, 0, 0x84, 0x03, 0, 0, 0xBC, 0x02, 0, 0,
                                        1,    0,    0, 0, 0x0F, 0x33};
    EXPECT_EQ(bytes, expected);

    // A shape kind this build does not know is damage, not something to skip.
    {
        // Mode 1 reads and mode 0 writes. The block just written is read here, and the code 0x330F
        // in it makes the read throw.
        zArchive ar(&block, 1);
        esShapeBox read;
        EXPECT_ANY_THROW(read.Serialize(ar, nullptr, 0));
    }

    esShapeBox emptyBox;
    zMemory emptyBlock;
    {
        zArchive ar(&emptyBlock, 0);
        emptyBox.Serialize(ar, nullptr, 0);
        ar.Close();
    }
    // Four rectangle values and the count, 5 x 4 bytes; an empty box still writes both.
    EXPECT_EQ(emptyBlock.GetLength(), 20);
    esShapeBox back;
    // Cleared first so that the modified state checked below comes from the read, which sets it
    // even when there are no children.
    back.EraseModifyFlags(0);
    {
        zArchive ar(&emptyBlock, 1);
        back.Serialize(ar, nullptr, 0);
    }
    EXPECT_EQ(back.GetChildCount(), 0);
    EXPECT_EQ(back.IsModified(), 1);
}

namespace
{
// A controller that writes down its canvas marks.
class LoggingCtrl : public esCtrlPoint
{
public:
    LoggingCtrl(std::vector<std::string>* log, zPoint pt) : esCtrlPoint(pt), m_log(log) {}
    // Replaces the drawing of the marks, so one log entry stands for one call and no pixels are
    // needed.
    void DrawExtra(esRender*) override { m_log->push_back("marks"); }

private:
    std::vector<std::string>* m_log;
};

// An owner that is a shape group by its code.
class GroupLike : public esShapeBox
{
public:
    // Only the type code differs from a plain box, so the test shows that the control goes by its
    // owner's code and not by its class.
    GroupLike() { m_wType = ES_TYPE_SHAPE_GROUP; }
};
} // namespace

// Controls draw their marks on a canvas or in a box; inside a shape group, or with no owner,
// they draw none.
TEST(ShapeControlDrawing, AControlInsideAGroupDrawsNoMarks)
{
    std::vector<std::string> log;
    Surface s;
    s.render.GetGraphics(0)->BeginDraw();
    // The returned control has no owner yet; the caller must add it to a box or hold it itself.
    auto make = [&] {
        auto* shape = new esShapeControl();
        shape->Insert(new LoggingCtrl(&log, zPoint(20, 20)), nullptr, 0);
        return shape;
    };
    esShapeBox box;
    esShapeControl* inBox = make();
    box.AddItem(inBox);
    inBox->Draw(&s.render);
    EXPECT_EQ(log, std::vector<std::string>{"marks"});

    log.clear();
    GroupLike group;
    esShapeControl* inGroup = make();
    group.AddItem(inGroup);
    inGroup->Draw(&s.render);
    EXPECT_TRUE(log.empty());

    // No box will delete this one, hence the unique_ptr. The log is still empty from the group
    // case, so it needs no clearing.
    std::unique_ptr<esShapeControl> alone(make());
    alone->Draw(&s.render);
    EXPECT_TRUE(log.empty());
    s.render.GetGraphics(0)->EndDraw();
}

// The plain controller marks its point with a red cross on the device.
TEST(ShapeControlDrawing, ThePlainControllerMarksItsPointWithARedCross)
{
    esSnapManager snap;
    // The snap point is set before the control is built from the manager; the cross is expected at
    // exactly this point.
    snap.PlatformBeginSnap({100, 100}, 10, 0);
    esShapeBox box;
    auto* shape = new esShapeControl(&snap, 0x7101);
    // The control needs an owner that is not a group, or it would draw no marks.
    box.AddItem(shape);
    Surface s;
    eg_graphics::egGraphics* g = s.render.GetGraphics(0);
    g->BeginDraw();
    // The pixel beside the cross is compared with opaque white, so the ground must be filled with
    // it first.
    g->Clear(Gdiplus::Color(0xFFFFFFFF));
    shape->Draw(&s.render);
    g->EndDraw();
    Gdiplus::Color centre, corner, off;
    // One unit is one pixel, so the point is read at its own coordinates. (103, 103) lies on a
    // diagonal arm, while (100, 103) lies straight below the centre, where a plus would be red.
    // The colours are compared exactly, so a blended edge would fail.
    s.bitmap.GetPixel(100, 100, &centre);
    s.bitmap.GetPixel(103, 103, &corner);
    s.bitmap.GetPixel(100, 103, &off);
    EXPECT_EQ(centre.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(corner.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(off.GetValue(), 0xFFFFFFFFu) << "a cross, not a plus";
}
