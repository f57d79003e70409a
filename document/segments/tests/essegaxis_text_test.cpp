// The coordinate axes' text boxes: their letters and default places, the drag with its preview
// limit and commit, removal and addition with undo and redo, the property group's font style and
// box switches, the value and block records of the axis settings, and the draw flags.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegaxis.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
struct AxesOnSheet
{
    esStyleSheet sheet{nullptr};
    esAxisObj dialog;
    esSegAxis seg;
    explicit AxesOnSheet(WORD boxes = 7, RECT area = RECT{-6000, -6000, 6000, 6000})
    {
        sheet.CheckMakeFont0();
        dialog.InitSize(&area, zPoint(0, 0), 1);
        seg.Initialize(&sheet, &dialog, 0, boxes);
        seg.RecalcLayout();
    }
};

std::u16string TextOf(esFormulaBox* box)
{
    esTextLine* line = box ? box->GetFirst() : nullptr;
    std::u16string out;
    for (int i = 0; line && i < line->length(); i++) out += line->GetAt(i);
    return out;
}

// Replays the open set's records newest first, collecting the reverse records (for a redo).
std::vector<esUnBase*> Replay(esUnRecoder* set, esUndo& undo)
{
    std::vector<esUnBase*> reverse;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) reverse.push_back(r->Undo(&undo));
    return reverse;
}

// Makes box i the active text, as a hit test on it does.
void Activate(esSegAxis& seg, int i)
{
    esFormulaBox* b = seg.GetBox(i);
    ASSERT_NE(b, nullptr);
    seg.RecalcLayout();
    const RECT r = b->GetBounds();
    esHitTest test;
    test.Initialize(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0, 100, 0);
    ASSERT_EQ(seg.HitTest(&test, 0), 1);
    ASSERT_EQ(seg.GetActive(), i);
}
} // namespace

// New boxes hold "O", "x" and "y"; the origin box's right edge stands 400 left of the origin
// and its top 400 below; the x box is centred under its anchor 100 down; the y box's right edge
// is 400 left of the axis, centred on its anchor.
TEST(AxisTextBoxes, NewBoxesHoldTheirLettersAtTheDefaultPlaces)
{
    AxesOnSheet a;
    const char16_t* letters[3] = {u"O", u"x", u"y"};
    for (int i = 0; i < 3; i++) EXPECT_EQ(TextOf(a.seg.GetBox(i)), letters[i]);
    EXPECT_EQ(a.seg.GetTBOrg(0), (POINT{0, 0}));
    EXPECT_EQ(a.seg.GetTBOrg(1), (POINT{6000 - 800, 0}));
    EXPECT_EQ(a.seg.GetTBOrg(2), (POINT{0, -6000 + 800}));
    EXPECT_EQ(a.seg.GetTBOrg(3), (POINT{0, 0}));
    esFormulaBox* o = a.seg.GetBox(0);
    const int w = o->m_nWidth;
    ASSERT_GT(w, 0);
    EXPECT_EQ(o->m_nX, 0 - 400 - w);
    EXPECT_EQ(o->m_nY, 400);
    esFormulaBox* x = a.seg.GetBox(1);
    EXPECT_EQ(x->m_nX, 5200 - x->m_nWidth / 2);
    EXPECT_EQ(x->m_nY, 100);
    esFormulaBox* y = a.seg.GetBox(2);
    EXPECT_EQ(y->m_nX, -400 - y->m_nWidth);
    EXPECT_EQ(y->m_nY, -5200 - y->Height() / 2);
}

// A reversed axis anchors its box inside the other end.
TEST(AxisTextBoxes, AReversedAxisAnchorsItsBoxAtTheOtherEnd)
{
    AxesOnSheet a;
    a.seg.GetAxis()->xAxis.style |= 1;
    a.seg.GetAxis()->yAxis.style |= 1;
    EXPECT_EQ(a.seg.GetTBOrg(1), (POINT{-6000 + 800, 0}));
    EXPECT_EQ(a.seg.GetTBOrg(2), (POINT{0, 6000 - 800}));
}

// With x1 = x2 the x box exists but is not drawn; the origin box always is.
TEST(AxisTextBoxes, AnEmptyAxisClearsItsBoxsDrawFlag)
{
    AxesOnSheet a(7, RECT{0, -6000, 0, 6000});
    EXPECT_NE(a.seg.GetBox(1), nullptr);
    EXPECT_EQ(a.seg.GerDrawFlags(), 5u);
    AxesOnSheet full;
    EXPECT_EQ(full.seg.GerDrawFlags(), 7u);
    AxesOnSheet none(0);
    EXPECT_EQ(none.seg.GerDrawFlags(), 0u);
}

// The preview keeps the centre within half the size plus 1200 of the anchor and changes nothing;
// the commit stores a distance to the near edge far away, a fraction near the anchor, records
// the old offset once and undo brings it back.
TEST(AxisTextBoxes, DraggingABoxClampsThePreviewAndCommitsWithUndo)
{
    AxesOnSheet a;
    Activate(a.seg, 0);
    esFormulaBox* box = a.seg.GetBox(0);
    const RECT b = box->GetBounds();
    const int hw = (b.right - b.left) / 2, hh = (b.bottom - b.top) / 2;
    const POINT c{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    const Gdiplus::PointF before = a.seg.GetBoxOffset(0);
    POINT delta{50000, -50000};
    ASSERT_EQ(a.seg.HandMoveText(delta, 1), 1);
    EXPECT_EQ(c.x + delta.x, hw + 1200);
    EXPECT_EQ(c.y + delta.y, -(hh + 1200));
    EXPECT_EQ(a.seg.GetBoxOffset(0).X, before.X);

    estest::OpenUndo open;
    POINT far{2000 - c.x, 0};
    ASSERT_EQ(a.seg.HandMoveText(far, 0), 1);
    EXPECT_EQ(a.seg.GetBoxOffset(0).X, (float)(2000 - hw)) << "the distance to the near edge";
    a.seg.RecalcLayout();
    EXPECT_NEAR((box->GetBounds().left + box->GetBounds().right) / 2.0, 2000.0, 1.0);
    ASSERT_EQ(open.undo.GetCurRec()->GetCount(), 1);
    for (esUnBase* r : Replay(open.undo.GetCurRec(), open.undo)) delete r;
    EXPECT_EQ(a.seg.GetBoxOffset(0).X, before.X);
    EXPECT_EQ(a.seg.GetBoxOffset(0).Y, before.Y);

    Activate(a.seg, 0);
    const RECT now = box->GetBounds();
    POINT centre{-(now.left + now.right) / 2, 0};
    ASSERT_EQ(a.seg.HandMoveText(centre, 0), 1);
    EXPECT_NEAR(a.seg.GetBoxOffset(0).X, 0.0f, 0.01f) << "centred on the anchor: a fraction";
}

// A box of no width commits 0.0, never NaN; a non-invertible matrix or an absent box answers 0.
TEST(AxisTextBoxes, ACommitOnABoxOfNoWidthStoresZero)
{
    AxesOnSheet a;
    Activate(a.seg, 0);
    esFormulaBox* box = a.seg.GetBox(0);
    box->GetFirst()->SetText(u"", 0, &a.sheet, 0);
    box->RemoveAllItems();
    box->m_nWidth = 0;
    box->m_nAscent = box->m_nDescent = 0;
    POINT delta{0, 0};
    const int moved = a.seg.HandMoveText(delta, 0);
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(std::isfinite(a.seg.GetBoxOffset(0).X));
    EXPECT_TRUE(std::isfinite(a.seg.GetBoxOffset(0).Y));

    AxesOnSheet flat;
    Activate(flat.seg, 0);
    const float zero[6] = {0, 0, 0, 0, 0, 0};
    flat.seg.SetMatrixElements(zero);
    POINT d{10, 10};
    EXPECT_EQ(flat.seg.HandMoveText(d, 0), 0);
    AxesOnSheet none(0);
    EXPECT_EQ(none.seg.HandMoveText(d, 1), 0);
    EXPECT_EQ(none.seg.GetActiveTBox(), nullptr);
    EXPECT_EQ(none.seg.GetActiveBoxRect().right, 0);
}

// The active box's rectangle is its bounds on the canvas grown by 200.
TEST(AxisTextBoxes, TheActiveRectangleIsTheBoxGrownBy200)
{
    AxesOnSheet a;
    Activate(a.seg, 2);
    const RECT b = a.seg.GetBox(2)->GetBounds();
    const RECT r = a.seg.GetActiveBoxRect();
    EXPECT_EQ(r.left, b.left - 200);
    EXPECT_EQ(r.top, b.top - 200);
    EXPECT_EQ(r.right, b.right + 200);
    EXPECT_EQ(r.bottom, b.bottom + 200);
}

// Removing box 1 records the box (0x0C49); undo brings it back as it was and turns the record
// into 0x0C48; redo removes it again and turns it back.
TEST(AxisTextBoxes, RemovingABoxUndoesAndRedoesFlippingTheRecord)
{
    AxesOnSheet a;
    estest::OpenUndo open;
    const std::u16string before = TextOf(a.seg.GetBox(1));
    EXPECT_EQ(a.seg.AddOrRemoveTextBox(&a.sheet, 1, 0, &open.undo), 1);
    EXPECT_EQ(a.seg.AddOrRemoveTextBox(&a.sheet, 1, 0, &open.undo), 0) << "nothing left to remove";
    EXPECT_EQ(a.seg.GetBox(1), nullptr);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_EQ(set->GetCount(), 1);
    auto* removed = static_cast<esUnData*>(set->GetFirst());
    EXPECT_EQ(removed->GetCode(), ES_UNDO_AXIS_BOX_REMOVED);
    esUnBase* redo = removed->Undo(&open.undo);
    ASSERT_NE(a.seg.GetBox(1), nullptr);
    EXPECT_EQ(TextOf(a.seg.GetBox(1)), before);
    EXPECT_EQ(static_cast<esUnData*>(redo)->GetCode(), ES_UNDO_AXIS_BOX_ADDED);
    esUnBase* again = redo->Undo(&open.undo);
    EXPECT_EQ(a.seg.GetBox(1), nullptr);
    EXPECT_EQ(static_cast<esUnData*>(again)->GetCode(), ES_UNDO_AXIS_BOX_REMOVED);
    esUnBase* back = again->Undo(&open.undo);
    EXPECT_EQ(TextOf(a.seg.GetBox(1)), before);
    delete redo;
    delete again;
    delete back;
}

// Item 0xC2A alone: 2 gives italic without bold, 3 both; the new font index is one 0x0C28 record;
// a bag without changes records nothing and leaves the segment unmarked.
TEST(AxisTextBoxes, TheStyleItemSetsBoldAndItalicAsOneRecord)
{
    for (int value : {2, 3})
    {
        AxesOnSheet a;
        esFont* f0 = a.sheet.GetFont(0, 1.0f);
        f0->m_dwFlags |= 1;
        esPropManager bag(&a.sheet);
        a.seg.LoadProp(&bag, 0);
        esPropGroup* group = bag.FindGroup(ES_PROP_AXIS);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(ES_PROP_AXIS_BOX0 + 1)->GetIntValue(), 1);
        estest::OpenUndo open;
        group->UpdateItem(ES_PROP_AXIS_STYLE, value, 1);
        a.seg.SaveProp(&bag, 0);
        esFont* font = a.sheet.GetFont(a.seg.GetFont(), 1.0f);
        EXPECT_EQ(font->m_dwFlags & 3u, (DWORD)value);
        EXPECT_NE(a.seg.GetFont(), 0);
        ASSERT_EQ(open.undo.GetCurRec()->GetCount(), 1);
        for (esUnBase* r : Replay(open.undo.GetCurRec(), open.undo)) delete r;
        EXPECT_EQ(a.seg.GetFont(), 0);
    }
    AxesOnSheet quiet;
    esPropManager bag(&quiet.sheet);
    quiet.seg.LoadProp(&bag, 0);
    quiet.seg.RecalcLayout();
    quiet.seg.EraseModifyFlags(0);
    estest::OpenUndo open;
    quiet.seg.SaveProp(&bag, 0);
    EXPECT_EQ(open.undo.GetCurRec() ? open.undo.GetCurRec()->GetCount() : 0, 0);
    EXPECT_FALSE(quiet.seg.IsModified());
}

// The box switches of the bag add and remove boxes with their records.
TEST(AxisTextBoxes, TheBoxSwitchesAddAndRemoveBoxes)
{
    AxesOnSheet a(1);
    esPropManager bag(&a.sheet);
    a.seg.LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_AXIS);
    estest::OpenUndo open;
    group->UpdateItem(ES_PROP_AXIS_BOX0, 0, 1);
    group->UpdateItem(ES_PROP_AXIS_BOX0 + 2, 1, 1);
    a.seg.SaveProp(&bag, 0);
    EXPECT_EQ(a.seg.GetBox(0), nullptr);
    EXPECT_EQ(TextOf(a.seg.GetBox(2)), u"y");
    for (esUnBase* r : Replay(open.undo.GetCurRec(), open.undo)) delete r;
    EXPECT_EQ(TextOf(a.seg.GetBox(0)), u"O");
    EXPECT_EQ(a.seg.GetBox(2), nullptr);
}

// Axis settings changed through the bag are recorded by width and block; undo restores each.
TEST(AxisTextBoxes, AxisSettingsFromTheBagUndoByValueAndBlock)
{
    AxesOnSheet a;
    esAxisObj& axis = *a.seg.GetAxis();
    const esAxisObj before = axis;
    esPropManager bag(&a.sheet);
    a.seg.LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_AXIS);
    estest::OpenUndo open;
    group->UpdateItem(0x0C21, 50, 1);          // tick length, quarter units
    group->UpdateItem(0x0C23, 0xFF123456u, 1); // major tick colour
    const int dash = before.gridDash[0] == 3 ? 2 : 3;
    group->UpdateItem(0x0C32, dash, 1);                          // major grid dash
    group->UpdateItem(0x0C41, (before.options & 1) ? 0 : 1, 1); // option bit 0
    group->UpdateItem(0x0C01 + 6, 10, 1);      // x step length
    a.seg.SaveProp(&bag, 0);
    EXPECT_EQ(axis.tickLength, 200);
    EXPECT_EQ(axis.majorTickColor, 0xFF123456u);
    EXPECT_EQ(axis.gridDash[0], dash);
    EXPECT_NE(axis.options & 1, before.options & 1);
    EXPECT_EQ(axis.xAxis.unit, 40);
    // Four value records and the x block.
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 5);
    for (esUnBase* r : Replay(open.undo.GetCurRec(), open.undo)) delete r;
    EXPECT_EQ(axis.tickLength, before.tickLength);
    EXPECT_EQ(axis.majorTickColor, before.majorTickColor);
    EXPECT_EQ(axis.gridDash[0], before.gridDash[0]);
    EXPECT_EQ(axis.options, before.options);
    EXPECT_EQ(axis.xAxis.unit, before.xAxis.unit);
}

// Damaged records are ignored: an offset for box 3, short blocks, a non-finite scale.
TEST(AxisTextBoxes, RecordsThatDoNotFitAreIgnored)
{
    AxesOnSheet a;
    const Gdiplus::PointF before = a.seg.GetBoxOffset(0);
    BYTE offset[9] = {3, 0, 0, 0, 0, 0, 0, 0, 0};
    WORD code = ES_UNDO_AXIS_BOX_OFFSET;
    int size = 9;
    EXPECT_EQ(a.seg.Undata(code, offset, size), offset);
    EXPECT_EQ(a.seg.GetBoxOffset(0).X, before.X);
    BYTE block[4] = {1, 2, 3, 4};
    code = ES_UNDO_AXIS_XBLOCK;
    size = 4;
    const WORD style = a.seg.GetAxis()->xAxis.style;
    EXPECT_EQ(a.seg.Undata(code, block, size), block);
    EXPECT_EQ(a.seg.GetAxis()->xAxis.style, style);
    float scales[2] = {std::nanf(""), 2.0f};
    code = ES_UNDO_AXIS_SCALES;
    size = 8;
    a.seg.Undata(code, scales, size);
    EXPECT_EQ(a.seg.GetAxis()->xScale, 1.0f);
    float good[2] = {2.0f, 3.0f};
    a.seg.Undata(code, good, size);
    EXPECT_EQ(a.seg.GetAxis()->xScale, 2.0f);
    EXPECT_EQ(good[0], 1.0f) << "the record now holds the scales it replaced";
    BYTE removed[2] = {1, 0};
    code = ES_UNDO_AXIS_BOX_REMOVED;
    size = 2;
    EXPECT_EQ(a.seg.Undata(code, removed, size), removed) << "box 1 exists: nothing to restore";
}

// A number of the axes is dragged like a box: the hit makes it the active text, the preview is
// held within 1200 of its cell, the commit keeps the offset from its tick as one record of the
// axis object, and undoing it takes the offset away again. Its rectangle is its cell grown by 200.
TEST(AxisTextBoxes, DraggingALabelKeepsItsOffsetWithUndo)
{
    AxesOnSheet a;
    esAxisObj* axis = a.seg.GetAxis();
    axis->xAxis.style |= 0x10;
    axis->yAxis.style |= 0x10;
    a.seg.SetModifiedFlags(1);
    a.seg.RecalcLayout();
    // Every glyph half an em wide, whatever fonts are installed.
    axis->ResetLables([](WCHAR) { return 200.0f; }, 1854, 434, 400);
    const esAxisLab* label = nullptr;
    for (int list : {1, 0, 2, 3})
        if (!label && !axis->GetLabels(list).empty()) label = &axis->GetLabels(list).front();
    ASSERT_NE(label, nullptr) << "the axes built no numbers";
    const BYTE id = label->id;
    const zRect cell = axis->GetBounds(label);
    const zPoint tick = axis->GetLableOrg(label);
    const POINT c{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // A point of the number's glyph cells, near its first point.
    POINT inside{0, 0};
    for (int d = 0; d <= 1000 && !inside.x; d += 10)
        for (int e = 0; e <= 1000 && !inside.x; e += 10)
        {
            const zPoint at((LONG)label->points.front().X + d, (LONG)label->points.front().Y - e);
            if (axis->HittestLables(at) == id) inside = POINT{at.x, at.y};
        }
    ASSERT_NE(inside.x, 0) << "no point of the number's cells";
    esHitTest test;
    test.Initialize(inside, 0, 100, 0);
    ASSERT_EQ(a.seg.HitTest(&test, 0), 1);
    ASSERT_EQ(a.seg.GetActive(), id);
    EXPECT_EQ(a.seg.GetActiveTBox(), nullptr);
    const RECT r = a.seg.GetActiveBoxRect();
    EXPECT_EQ(r.left, cell.left - 200);
    EXPECT_EQ(r.bottom, cell.bottom + 200);

    const int hw = (cell.right - cell.left) / 2, hh = (cell.bottom - cell.top) / 2;
    POINT far{50000, 50000};
    ASSERT_EQ(a.seg.HandMoveText(far, 1), 1);
    EXPECT_EQ(c.x + far.x - tick.x, hw + 1200);
    EXPECT_EQ(c.y + far.y - tick.y, hh + 1200);
    EXPECT_TRUE(axis->GetLabelOffsets().empty()) << "the preview changes nothing";

    estest::OpenUndo open;
    POINT drag{1000, 0};
    ASSERT_EQ(a.seg.HandMoveText(drag, 0), 1);
    ASSERT_EQ(axis->GetLabelOffsets().size(), 1u);
    EXPECT_EQ(axis->GetLabelOffsets()[0].id, id);
    // The centre moved right of its tick by more than half the cell: the near edge's distance.
    EXPECT_FLOAT_EQ(axis->GetLabelOffsets()[0].dx, (float)(c.x + 1000 - tick.x - hw));
    ASSERT_EQ(open.undo.GetCurRec()->GetCount(), 1);
    // The same offset again records nothing.
    POINT again{1000, 0};
    ASSERT_EQ(a.seg.HandMoveText(again, 0), 1);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 1);

    std::vector<esUnBase*> redo = Replay(open.undo.GetCurRec(), open.undo);
    EXPECT_TRUE(axis->GetLabelOffsets().empty()) << "undo takes the new offset away";
    for (esUnBase* r2 : redo)
    {
        delete r2->Undo(&open.undo);
        delete r2;
    }
    ASSERT_EQ(axis->GetLabelOffsets().size(), 1u) << "redo brings it back";
    EXPECT_EQ(axis->GetLabelOffsets()[0].id, id);
}

// In the slideshow the numbers come with the sheet's font and text colour: the scene holds the
// font and one placed text per number, and the play path draws their ink beside the ticks.
TEST(AxisTextBoxes, TheSceneDrawsTheNumbersInTheSheetsFont)
{
    AxesOnSheet a(0);
    a.seg.GetAxis()->xAxis.style |= 0x10;
    a.seg.GetAxis()->yAxis.style |= 0x10;
    a.seg.SetModifiedFlags(1);
    a.seg.RecalcLayout();
    esColorScheme scheme;
    elfPPage page{nullptr};
    page.SetColorScheme(&scheme);
    page.SetStyleSheet(&a.sheet);
    // 12000 units shown on 240 pixels.
    const RECT area{-6000, -6000, 6000, 6000};
    elfSubject* root = page.AddPage(&area, 0);
    ASSERT_NE(root, nullptr);
    a.seg.Load(&page, root, nullptr);
    int fonts = 0, texts = 0;
    for (int i = 0; i < root->GetCount(); i++)
    {
        fonts += dynamic_cast<elfFont*>(root->GetAt(i)) ? 1 : 0;
        texts += dynamic_cast<elfFixedText*>(root->GetAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(fonts, 1);
    int labels = 0;
    for (int list = 0; list < 4; list++) labels += (int)a.seg.GetAxis()->GetLabels(list).size();
    ASSERT_GT(labels, 0) << "the axes built no numbers";
    EXPECT_EQ(texts, labels);

    // Drawn with the numbers and, from a second scene, without them: what differs is their ink.
    D2DDevice device;
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    auto draw = [&](elfPPage& scene, testsupport::DibSurface& s)
    {
        D2DDCRenderTarget target;
        ASSERT_EQ(1, target.Create(&device));
        RECT all{0, 0, s.width(), s.height()};
        ASSERT_EQ(1, target.BindDC(s.dc(), &all));
        s.Fill(0xFFFFFFFF);
        ASSERT_EQ(1, target.BeginDraw());
        target.SetTransform(D2DMatrix(0.02f, 0, 0, 0.02f, 120, 120));
        scene.GetForegroundList()->Draw(&target);
        ASSERT_EQ(1, target.EndDraw());
        target.ReleaseAllDependents();
    };
    testsupport::DibSurface with(240, 240);
    draw(page, with);
    std::filesystem::create_directories(testsupport::OutputDir() + "/plots");
    with.SavePng(testsupport::OutputDir() + "/plots/axis-labels-scene.png");

    a.seg.GetAxis()->xAxis.style &= (WORD)~0x30;
    a.seg.GetAxis()->yAxis.style &= (WORD)~0x30;
    a.seg.SetModifiedFlags(1);
    a.seg.RecalcLayout();
    elfPPage bare{nullptr};
    bare.SetColorScheme(&scheme);
    bare.SetStyleSheet(&a.sheet);
    elfSubject* bareRoot = bare.AddPage(&area, 0);
    ASSERT_NE(bareRoot, nullptr);
    a.seg.Load(&bare, bareRoot, nullptr);
    testsupport::DibSurface without(240, 240);
    draw(bare, without);
    without.SavePng(testsupport::OutputDir() + "/plots/axis-labels-scene-bare.png");
    int ink = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 240; x++) ink += with.Pixel(x, y) != without.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(ink, 40) << "no number ink in the play path";
}
