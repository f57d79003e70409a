// Path shapes converted into plain polylines and Beziers, and the upkeep of their fill: a solid
// fill on demand, a laid-out fill fitted to the outline, a picture fill's stretch undone and the
// fill's colour among the document's colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zarray.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esimageplace.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esundo.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
using shapetest::PathOf;

std::unique_ptr<esShapePath> Box(LONG r, LONG b)
{
    return PathOf({{0, 0}, {r, 0}, {r, b}, {0, b}, {0, 0}}, {0, 1, 1, 1, 0x81});
}
} // namespace

// A rectangle segment converts into polylines (and Beziers) with the presentation copied; paths
// already made of those kinds do not convert.
TEST(ShapePathFill, ConversionGivesPlainSegmentsOrNothingForPlainPaths)
{
    esShapePath rect;
    const RECT r{0, 0, 2000, 1000};
    rect.AddSegObject(new esSegRect(&r), 1);
    rect.m_dwFlags |= 0x1000;
    rect.GetPenInfo()->m_crColor = 0xFF00FF00;
    rect.GetPenInfo()->m_nWidth = 160;
    std::unique_ptr<esShapeBase> converted(rect.GrapConvert());
    ASSERT_NE(converted, nullptr);
    ASSERT_TRUE(converted->IsPath());
    auto* path = static_cast<esShapePath*>(converted.get());
    ASSERT_GT(path->GetSegCount(), 0);
    path->EnumSegments([](esSeg* seg, int&) { EXPECT_TRUE(seg->type() == 0x4702 || seg->type() == 0x4703) << seg->type(); });
    EXPECT_EQ(path->m_dwFlags, rect.m_dwFlags);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, 0xFF00FF00u);
    EXPECT_EQ(path->GetPenInfo()->m_nWidth, 160);
    path->RecalcLayout();
    EXPECT_EQ(path->GetSolidRect(0).right, 2000);
    EXPECT_EQ(path->GetSolidRect(0).bottom, 1000);

    auto bezier = PathOf({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, {0, 3, 3, 3});
    EXPECT_EQ(bezier->GrapConvert(), nullptr);
    auto box = Box(1000, 500);
    EXPECT_EQ(box->GrapConvert(), nullptr);
}

// A picture stretched twice as wide is put back to its own proportions about the centre.
TEST(ShapePathFill, ResettingAPictureFillUndoesItsStretchAboutTheCentre)
{
    auto path = Box(1000, 500);
    // A picture whose own size is its fill rectangle: what stretches it is the brush's transform.
    auto* picture = new esPicBrush(esDtImg::FromImage(new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB)), 255);
    const float stretch[6] = {2, 0, 0, 1, 0, 0};
    picture->SetMatrixElements(stretch);
    path->SetBrush(picture);
    const zSize own = esPictureLogicalSize(picture->GetImage());
    picture->SetDestRect(0, 0, own.cx, own.cy);
    path->ResetPicSize();
    path->RecalcLayout();
    const zRect& solid = path->GetSolidRect(0);
    EXPECT_EQ(solid.left, 250);
    EXPECT_EQ(solid.top, 0);
    EXPECT_EQ(solid.right, 750);
    EXPECT_EQ(solid.bottom, 500);
    EXPECT_FLOAT_EQ(picture->GetMatrixElements()[0], 1);

    // A brush without a picture, or with a transform without inverse, changes nothing.
    auto bare = Box(1000, 500);
    auto* empty = new esPicBrush(nullptr, 255);
    empty->SetMatrixElements(stretch);
    bare->SetBrush(empty);
    bare->ResetPicSize();
    bare->RecalcLayout();
    EXPECT_EQ(bare->GetSolidRect(0).left, 0);
    EXPECT_EQ(bare->GetSolidRect(0).right, 1000);

    auto flat = Box(1000, 500);
    auto* squashed = new esPicBrush(nullptr, 255);
    const float none[6] = {1, 0, 0, 0, 0, 0};
    squashed->SetMatrixElements(none);
    flat->SetBrush(squashed);
    flat->ResetPicSize();
    flat->RecalcLayout();
    EXPECT_EQ(flat->GetSolidRect(0).left, 0);
    EXPECT_EQ(flat->GetSolidRect(0).right, 1000);
}

// A laid-out fill takes the outline's bounds as its destination; a path without figures leaves
// the destination it had.
TEST(ShapePathFill, ALaidOutFillFitsTheOutlineAndAnEmptyPathLeavesItAlone)
{
    auto path = Box(3000, 2000);
    auto* hatch = new esHatchBrushEx(0, 0xFF000000, 0, 255);
    path->SetBrush(hatch);
    path->UpdateFillBounds();
    EXPECT_EQ(hatch->GetRect().right, 3000);
    EXPECT_EQ(hatch->GetRect().bottom, 2000);

    esShapePath empty;
    auto* kept = new esHatchBrushEx(0, 0xFF000000, 0, 255);
    RECT dest{10, 20, 30, 40};
    kept->SetDestRect(&dest);
    empty.SetBrush(kept);
    empty.UpdateFillBounds();
    EXPECT_EQ(kept->GetRect().left, 10);
    EXPECT_EQ(kept->GetRect().bottom, 40);
}

// A solid fill is made only for a path without one.
TEST(ShapePathFill, ASolidFillIsAddedOnlyWhereThereIsNone)
{
    esShapePath path;
    path.SetSolidBrush(0xFF112233);
    ASSERT_NE(path.GetBrush(), nullptr);
    EXPECT_EQ(static_cast<esSolidBrush*>(path.GetBrush())->GetColor(), 0xFF112233u);
    esBrush* first = path.GetBrush();
    path.SetSolidBrush(0xFF445566);
    EXPECT_EQ(path.GetBrush(), first);
}

// The fill's colour is collected once, with the brush's transparency as alpha; other fills and
// paths without one add nothing.
TEST(ShapePathFill, ASolidFillsColourIsCollectedOnce)
{
    zArray<DWORD> colours;
    esShapePath path;
    EXPECT_EQ(path.GetColors(&colours, 8), 0);
    EXPECT_EQ(colours.GetCount(), 0);
    path.SetBrush(new esSolidBrush(0x00102030, 0x80));
    EXPECT_EQ(path.GetColors(&colours, 8), 0);
    EXPECT_EQ(path.GetColors(&colours, 8), 0);
    ASSERT_EQ(colours.GetCount(), 1);
    EXPECT_EQ(colours[0], 0x80102030u);

    esShapePath hatched;
    hatched.SetBrush(new esHatchBrushEx(0, 0xFF000000, 0, 255));
    EXPECT_EQ(hatched.GetColors(&colours, 8), 0);
    EXPECT_EQ(colours.GetCount(), 1);
}

namespace
{
using shapetest::ActiveUndo;

esBrushInfo SolidInfo(DWORD colour)
{
    esBrushInfo info;
    info.m_byType = ES_BRUSH_SOLID;
    info.m_crSolid = colour;
    info.m_byAlpha = 255;
    info.m_dwChanged = ES_BI_TYPE;
    return info;
}
} // namespace

// A new fill records its addition, a removed one its data, a replaced one its old data only
// when the new fill differs; a transparency alone is taken when it is new and non-zero.
TEST(ShapePathFill, ADialogsFillChangeRecordsWhatUndoNeeds)
{
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        esBrushInfo info = SolidInfo(0xFF0000FF);
        path->UpdateBrush(&a.u.sheet, &info);
        ASSERT_NE(path->GetBrush(), nullptr);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_ADDED}));
    }
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->SetBrush(new esSolidBrush(0xFF0000FF));
        esBrushInfo same = SolidInfo(0xFF0000FF);
        path->UpdateBrush(&a.u.sheet, &same);
        EXPECT_TRUE(shapetest::RecordCodes(a.u.undo).empty());
        esBrushInfo other = SolidInfo(0xFF00FF00);
        path->UpdateBrush(&a.u.sheet, &other);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_REPLACED}));
        EXPECT_EQ(static_cast<esSolidBrush*>(path->GetBrush())->GetColor(), 0xFF00FF00u);
    }
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->SetBrush(new esSolidBrush(0xFF0000FF));
        esBrushInfo none = SolidInfo(0);
        none.m_byType = ES_BRUSH_NONE;
        path->UpdateBrush(&a.u.sheet, &none);
        EXPECT_EQ(path->GetBrush(), nullptr);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_REMOVED}));
    }
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->SetBrush(new esSolidBrush(0xFF0000FF));
        esBrushInfo alpha = SolidInfo(0);
        alpha.m_dwChanged = ES_BI_ALPHA;
        alpha.m_byAlpha = 0;
        path->UpdateBrush(&a.u.sheet, &alpha);
        EXPECT_EQ(path->GetBrush()->GetBrushTrs(), 255);
        alpha.m_byAlpha = 128;
        path->UpdateBrush(&a.u.sheet, &alpha);
        EXPECT_EQ(path->GetBrush()->GetBrushTrs(), 128);
        EXPECT_EQ(static_cast<esSolidBrush*>(path->GetBrush())->GetRawColor(), 0xFF0000FFu);
    }
}

// A gradient chosen in a dialog is an undo step of its own: added to an empty shape, replaced by
// a solid fill, and its recorded data rebuilds the same gradient.
TEST(ShapePathFill, AGradientFillIsRecordedForUndo)
{
    esBrushInfo gradient;
    gradient.Clear();
    gradient.m_byType = ES_BRUSH_GRADIENT;
    gradient.m_byAlpha = 255;
    gradient.m_nStopCount = 2;
    gradient.m_crStops[0] = 0xFFFF0000;
    gradient.m_crStops[1] = 0xFF0000FF;
    gradient.m_fPositions[1] = 1;
    gradient.m_dwStyle = 0x01010020;
    gradient.m_dwChanged = ES_BI_TYPE;
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->UpdateBrush(&a.u.sheet, &gradient);
        ASSERT_NE(path->GetBrush(), nullptr);
        EXPECT_EQ(path->GetBrush()->GetKind(), ES_BRUSH_GRADIENT);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_ADDED}));
    }
    {
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->SetBrush(new esGradientBrush(&gradient));
        esBrushInfo solid = SolidInfo(0xFF00FF00);
        path->UpdateBrush(&a.u.sheet, &solid);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_REPLACED}));
    }
    esGradientBrush original(&gradient);
    int size = 0;
    BYTE* data = original.GetBrushData(size);
    ASSERT_NE(data, nullptr);
    std::unique_ptr<esBrush> rebuilt(esBrush::CreateBrush(data, size));
    free(data);
    ASSERT_NE(rebuilt, nullptr);
    esBrushInfo back;
    back.Clear();
    rebuilt->LoadProp(&back);
    EXPECT_EQ(back.m_byType, ES_BRUSH_GRADIENT);
    EXPECT_EQ(back.m_crStops[0], 0xFFFF0000u);
    EXPECT_EQ(back.m_crStops[1], 0xFF0000FFu);
    EXPECT_EQ(back.m_dwStyle & 0xFFFFFF0F, 0x01010000u);
}

// A picture or texture chosen in the fill dialog is an undo step like any other fill: it
// replaces a hatch with a record, undone the hatch comes back, redone the same picture.
TEST(ShapePathFill, APictureOrTextureFillIsRecordedForUndo)
{
    for (BYTE kind : {ES_BRUSH_PICTURE, ES_BRUSH_TEXTURE})
    {
        SCOPED_TRACE((int)kind);
        ActiveUndo a;
        auto path = Box(1000, 1000);
        path->SetBrush(new esSolidBrush(0xFF0000FF));
        esDtImg* image = esDtImg::FromImage(new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB));
        ASSERT_NE(image, nullptr);
        esBrushInfo info;
        info.Clear();
        info.m_byType = kind;
        if (kind == ES_BRUSH_PICTURE)
            info.SetImage1(image);
        else
            info.SetImage2(image);
        info.m_fTextureScale = 1.0f;
        info.m_byAlpha = 255;
        info.NormalMasks(0);
        path->UpdateBrush(&a.u.sheet, &info);
        ASSERT_NE(path->GetBrush(), nullptr);
        EXPECT_EQ(path->GetBrush()->GetKind(), kind);
        EXPECT_EQ(shapetest::RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_REPLACED}));

        shapetest::Records redo = shapetest::UndoSet(a.u.undo);
        ASSERT_NE(path->GetBrush(), nullptr);
        EXPECT_EQ(path->GetBrush()->GetKind(), ES_BRUSH_SOLID) << "undone, the solid fill is back";
        shapetest::Redo(redo, a.u.undo);
        ASSERT_NE(path->GetBrush(), nullptr);
        ASSERT_EQ(path->GetBrush()->GetKind(), kind);
        const auto* back = dynamic_cast<const esImgBrush*>(path->GetBrush());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetImage(), image) << "redone, the same picture of the sheet";
    }
}
