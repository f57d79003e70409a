// Picture adjustments through the image modifiers: the stored bytes each slider value gives,
// which shapes bind and which stay invalid, undo and redo on picture segments and picture
// brushes, and sharpening into the sheet's image list.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegimage.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/shapeprobe.h"
#include "testsupport/testsupport.h"

namespace
{
// A w x h bitmap entry with a sharp vertical edge, so sharpening and softening change it.
esImageObj* EdgeImage(int w = 24, int h = 16)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, x < w / 2 ? Gdiplus::Color(255, 200, 40, 40) : Gdiplus::Color(255, 40, 40, 200));
    return new esImageObj(esDtImg::FromImage(bitmap));
}

esDtImg* MetafilePicture()
{
    return esDtImg::FromImage(new Gdiplus::Metafile(testsupport::RedAndBlueMetafile(), TRUE));
}

// A sheet with a picture entry, made before the history opens on it.
struct PictureSheet
{
    esStyleSheet sheet{nullptr};
    esImageObj* picture = esImageObj::SafeAdd(&sheet, EdgeImage());
};

struct History : PictureSheet, segtest::History
{
    History() : segtest::History(&sheet) {}
};

BYTE Byte(const ES_IMAGE_ATTRIB& a, int shift)
{
    return (BYTE)(a.flags >> shift);
}
} // namespace

// Slider values become stored bytes by the truncating formulas, and read back through them.
TEST(ImageModifiers, SliderValuesMapToStoredBytes)
{
    esSegImage picture;
    esImageModifiers mods(&picture);
    ASSERT_TRUE(mods.IsValid());
    EXPECT_EQ(mods.GetOwner(), &picture);
    ES_IMAGE_ATTRIB& a = *picture.GetImageAttrib();
    struct Case
    {
        int value;
        BYTE stored;
        int read;
    };
    for (const Case& c : {Case{-1, 126, 0}, Case{50, 255, 50}, Case{-50, 1, -50}, Case{0, 128, 0}, Case{20, 178, 19},
                          Case{80, 255, 50}, Case{-80, 1, -50}})
    {
        mods.SetBright(c.value);
        EXPECT_EQ(Byte(a, 16), c.stored) << "bright " << c.value;
        EXPECT_EQ(mods.GetBright(), c.read) << "bright " << c.value;
        mods.SetContrast(c.value);
        EXPECT_EQ(Byte(a, 8), c.stored) << "contrast " << c.value;
        EXPECT_EQ(mods.GetContrast(), c.read) << "contrast " << c.value;
    }
    EXPECT_EQ(mods.SetBright(-50), 0) << "unchanged";

    for (auto [percent, stored] : {std::pair{150, 0}, std::pair{-5, 255}, std::pair{30, 178}})
    {
        mods.SetTransparency(percent);
        EXPECT_EQ(picture.GetOpacity(), stored) << percent;
    }
    mods.SetTransparency(100);
    EXPECT_EQ(mods.SetTransparency(150), 0) << "150 acts as 100";
    a.flags = 0x00808000;
    esSegImage half;
    esImageModifiers halfMods(&half);
    int size = 1;
    WORD code = ES_UNDO_IMAGE_OPACITY;
    BYTE opacity = 128;
    half.Undata(code, &opacity, size);
    EXPECT_EQ(halfMods.GetTransparency(), 49);

    // Options: only bits 0-1 are taken, bits 2-4 cleared; the comparison is on bits 0-4.
    a.flags = (a.flags & ~0x1Fu) | 9;
    EXPECT_EQ(mods.SetImageOptions(1), 1);
    EXPECT_EQ(mods.GetImageOptions(), 1);
    EXPECT_EQ(mods.SetImageOptions(5), 0) << "5 acts as 1";
    EXPECT_EQ(mods.SetImageOptions(2), 1);
    EXPECT_EQ(a.flags & 0xFFFFFF00u, 0x00808000u & 0xFFFFFF00u) << "the other bytes stay";

    EXPECT_EQ(mods.SetFilterIndex(4), 1);
    EXPECT_EQ(mods.GetFilterIndex(), 4);
    EXPECT_EQ(a.flags >> 24, 4u);
    EXPECT_EQ(mods.SetFilterIndex(4), 0);

    // Hue and saturation are read from the coloration's bytes, never set alone.
    EXPECT_EQ(mods.SetColoration(0x00FF8000), 1);
    EXPECT_EQ(mods.GetColoration(), 0x00FF8000u);
    EXPECT_EQ(mods.GetHue(), -50);
    EXPECT_EQ(mods.GetSaturation(), 0);
    EXPECT_EQ(mods.SetColoration(0x00FF8000), 0);
    EXPECT_EQ(mods.SetHue(10), 0);
    EXPECT_EQ(mods.SetSaturation(10), 0);
    EXPECT_EQ(mods.GetColoration(), 0x00FF8000u);
    EXPECT_EQ(esImageModifiers::GetRgbaValue(0x7F), 50);
    EXPECT_EQ(esImageModifiers::GetRgbaValue(0x140), 25) << "only the low byte";
}

// A holder of a picture and a path whose picture or texture brush holds a bitmap bind; every
// other shape leaves the modifiers invalid, and invalid modifiers change nothing.
TEST(ImageModifiers, OnlyPicturesAndBitmapBrushesBind)
{
    std::vector<std::string> log;
    shapeprobe::Probe holder(&log, "h", {0, 0, 100, 100}, 0x3908);
    auto* segment = new esSegImage;
    holder.m_pSeg = segment;
    EXPECT_EQ(esImageModifiers(&holder).GetOwner(), segment);
    shapeprobe::Probe textHolder(&log, "t", {0, 0, 100, 100}, 0x3908);
    textHolder.m_pSeg = new esSegHolder;
    shapeprobe::Probe plain(&log, "p", {0, 0, 100, 100}, 0x3908);

    std::unique_ptr<esImageObj> bitmap(EdgeImage());
    esShapePath picturePath, texturePath, metafilePath, solidPath, emptyPath;
    picturePath.SetBrush(new esPicBrush(bitmap->GetDtImg()));
    texturePath.SetBrush(new esTextureBrush(bitmap->GetDtImg()));
    esDtImg* metafile = MetafilePicture();
    metafilePath.SetBrush(new esPicBrush(metafile));
    solidPath.SetBrush(esBrush::Create(1));
    emptyPath.SetBrush(new esPicBrush());
    EXPECT_EQ(esImageModifiers(&picturePath).GetOwner(), picturePath.GetBrush());
    EXPECT_EQ(esImageModifiers(&texturePath).GetOwner(), texturePath.GetBrush());

    esShapeBase* invalid[] = {nullptr, &textHolder, &plain, &metafilePath, &solidPath, &emptyPath};
    for (esShapeBase* shape : invalid)
    {
        esImageModifiers mods(shape);
        EXPECT_FALSE(mods.IsValid());
        EXPECT_EQ(mods.GetFilterIndex(), -1);
        EXPECT_EQ(mods.GetBright() | mods.GetContrast() | mods.GetTransparency() | mods.GetImageOptions(), 0);
        EXPECT_EQ(mods.GetColoration(), 0u);
        EXPECT_EQ(mods.SetBright(10) | mods.SetTransparency(10) | mods.SetColoration(5) | mods.SetImageOptions(1) |
                      mods.SetFilterIndex(2),
                  0);
        BYTE b = 0;
        EXPECT_EQ(mods.Undata(ES_UNDO_IMGMOD_BRIGHT, &b, 1), 0);
    }
    holder.m_pSeg = nullptr;
    delete segment;
    delete textHolder.m_pSeg;
    textHolder.m_pSeg = nullptr;
}

// Each change files one record with the previous value; undoing the step restores every value
// and replaying the redo records brings the changes back. The segment passes the modifiers'
// codes on through its own Undata.
TEST(ImageModifiers, ChangesOnAPictureUndoAndRedo)
{
    History h;
    const RECT frame{0, 0, 100, 100};
    esSegImage picture(h.picture, &frame, nullptr);
    esImageModifiers mods(&picture);
    ES_IMAGE_ATTRIB before = *picture.GetImageAttrib();
    EXPECT_EQ(mods.SetBright(20), 1);
    EXPECT_EQ(mods.SetContrast(-10), 1);
    EXPECT_EQ(mods.SetColoration(0xFF123456), 1);
    EXPECT_EQ(mods.SetTransparency(30), 1);
    EXPECT_EQ(mods.SetImageOptions(2), 1);
    EXPECT_EQ(mods.SetFilterIndex(3), 1);
    EXPECT_EQ(mods.SetFilterIndex(3), 0);
    EXPECT_EQ(h.Records(), 6);
    const ES_IMAGE_ATTRIB after = *picture.GetImageAttrib();

    auto redo = h.UndoKeepingRedo();
    EXPECT_EQ(std::memcmp(picture.GetImageAttrib(), &before, sizeof before), 0);
    EXPECT_EQ(picture.GetOpacity(), 255);
    h.Redo(redo);
    EXPECT_EQ(std::memcmp(picture.GetImageAttrib(), &after, sizeof after), 0);
    EXPECT_EQ(picture.GetOpacity(), 178);

    // A record too short for its code changes nothing and is not taken.
    WORD code = ES_UNDO_IMGMOD_COLORATION;
    DWORD word = 7;
    int size = 2;
    EXPECT_EQ(mods.Undata(code, &word, size), 0);
    EXPECT_EQ(picture.GetImageAttrib()->color, 0xFF123456u);
}

// On a picture brush the transparency goes through the brush's own code (1345); the whole
// attribute record (1360) swaps both ways.
TEST(ImageModifiers, ChangesOnAPictureBrushUndoAndRedo)
{
    History h;
    esPicBrush brush(h.picture->GetDtImg());
    esImageModifiers mods(&brush);
    ASSERT_TRUE(mods.IsValid());
    EXPECT_EQ(mods.SetTransparency(40), 1);
    EXPECT_EQ(brush.GetBrushTrs(), 153);
    EXPECT_EQ(mods.SetColoration(0xFF00FF00), 1);
    auto redo = h.UndoKeepingRedo();
    EXPECT_EQ(brush.GetBrushTrs(), 255);
    EXPECT_EQ(brush.GetImageAttribColor(), 0u);
    h.Redo(redo);
    EXPECT_EQ(brush.GetBrushTrs(), 153);
    EXPECT_EQ(brush.GetImageAttribColor(), 0xFF00FF00u);

    ES_IMAGE_ATTRIB changed{0x03A0FF05, 0xFF0000FF};
    const ES_IMAGE_ATTRIB now = *brush.GetImageAttrib();
    WORD code = ES_UNDO_IMGMOD_ATTRIB;
    int size = sizeof changed;
    void* back = brush.Undata(code, &changed, size);
    ASSERT_EQ(back, &changed);
    EXPECT_EQ(brush.GetImageAttribFlags(), 0x03A0FF05u);
    EXPECT_EQ(std::memcmp(&changed, &now, sizeof now), 0) << "the record now holds the value it replaced";
    brush.Undata(code, &changed, size);
    EXPECT_EQ(std::memcmp(brush.GetImageAttrib(), &now, sizeof now), 0);

    // Copies carry the adjustments.
    esPicBrush copy;
    brush.CopyTo(&copy);
    EXPECT_EQ(copy.GetImageAttribColor(), 0xFF00FF00u);
}

// Sharpening and softening put a new entry into the sheet's list and give it to the picture,
// undoably; metafiles, brushes and a missing sheet answer 0.
TEST(ImageModifiers, ReviseReplacesTheBitmapThroughTheList)
{
    History h;
    const RECT frame{0, 0, 100, 100};
    esSegImage picture(h.picture, &frame, nullptr);
    esImageModifiers mods(&picture);
    const int entries = h.sheet.GetImageSheet()->GetCount();
    EXPECT_EQ(mods.Revise(nullptr, 0.5, 1), 0);
    ASSERT_EQ(mods.Revise(&h.sheet, 0.5, 1), 1);
    EXPECT_NE(picture.GetImage(), h.picture);
    EXPECT_EQ(h.sheet.GetImageSheet()->GetCount(), entries + 1);
    esImageObj* sharpened = picture.GetImage();
    ASSERT_GE(h.Records(), 1);
    auto redo = h.UndoKeepingRedo();
    EXPECT_EQ(picture.GetImage(), h.picture);
    h.Redo(redo);
    EXPECT_EQ(picture.GetImage(), sharpened);

    EXPECT_EQ(mods.Revise(&h.sheet, 0.5, 0), 1) << "softening the sharpened copy";
    EXPECT_NE(picture.GetImage(), sharpened);

    esImageObj* metafile = esImageObj::SafeAdd(&h.sheet, new esImageObj(MetafilePicture()));
    esSegImage drawing(metafile, &frame, nullptr);
    EXPECT_EQ(esImageModifiers(&drawing).Revise(&h.sheet, 0.5, 1), 0);
    esSegImage empty;
    EXPECT_EQ(esImageModifiers(&empty).Revise(&h.sheet, 0.5, 1), 0);
    // A brush host's bitmap is revised the same way: the brush takes the list's new entry.
    esPicBrush brush(h.picture->GetDtImg());
    EXPECT_EQ(esImageModifiers(&brush).Revise(&h.sheet, 0.5, 1), 1);
    EXPECT_NE(brush.GetImage(), h.picture->GetDtImg());
    ASSERT_NE(brush.GetImageObj(), nullptr);
    EXPECT_EQ(brush.GetImageObj(), h.sheet.GetImageSheet()->GetStyleObj(brush.ImageIndex()));
}
