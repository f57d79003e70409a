// Picture and texture brushes kept in documents: the stored form's exact bytes and round trips
// (brush bytes and a sheet pass), the older forms, damaged numbers and indices, comparison, the
// picture-index undo record and sharpening a brush's picture into the sheet's list.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/tests/brushdata.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/brushbytes_fixture.h"
#include "testsupport/testsupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using ImgBytes = std::vector<BYTE>;

// Appends the value's raw bytes in machine order. The width comes from T, so the casts at the call
// sites matter: an index must go in as a WORD (2 bytes) and an attribute word as a DWORD (4), or
// everything after it shifts.
template <class T> void PutImg(ImgBytes& out, T v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// Builds a list entry whose left half depends on the red argument and whose right half is a fixed
// blue. Different sizes and reds keep the entries of one sheet distinguishable.
esImageObj* StripeEntry(int w, int h, BYTE red)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, x < w / 2 ? Gdiplus::Color(255, red, 40, 40) : Gdiplus::Color(255, 40, 40, 200));
    return new esImageObj(esDtImg::FromImage(bitmap));
}

// A sheet with two picture entries and an open history on it.
struct PictureHistory
{
    esStyleSheet sheet{nullptr};
    zArray<esObject*> table{64};
    // Declared after the sheet and table it is initialised with, so it is destroyed before them.
    esUndo undo;
    esImageObj* first;
    esImageObj* second;
    PictureHistory()
    {
        // The entries are added before the history opens, so a test starts with no records. They
        // take indices 0 and 1, which the stored-bytes test relies on.
        first = esImageObj::SafeAdd(&sheet, StripeEntry(24, 16, 200));
        second = esImageObj::SafeAdd(&sheet, StripeEntry(10, 10, 90));
        table.Add(nullptr);
        undo.Initialize(&sheet, &table, nullptr);
        undo.Open();
    }
    ~PictureHistory() { undo.Close(); }
    // There may be no current record group at all, which counts as zero records.
    int Records() { return undo.GetCurRec() ? undo.GetCurRec()->GetCount() : 0; }
    // Runs every record of the open group without closing it. Undoing a record returns its
    // inverse, which is kept in order; with redo set, the inverses are run from last to first so
    // that later changes are reapplied against the state they expect.
    void UndoThenRedo(bool redo)
    {
        std::vector<std::unique_ptr<esUnBase>> back;
        for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext) back.emplace_back(r->Undo(&undo));
        if (!redo) return;
        // Undo may return null, so empty slots are skipped. The record that a redo hands back is
        // not needed and is deleted at once.
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            if (*it) delete (*it)->Undo(&undo);
    }
};

ImgBytes BrushBytes(esBrush* brush)
{
    return brushtest::StoredBlock(brush);
}

// Takes ownership of the new brush. Damaged numbers make the call throw an int instead of
// returning null, which the damage test depends on.
std::unique_ptr<esBrush> FromBytes(const ImgBytes& bytes)
{
    return std::unique_ptr<esBrush>(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
}

using brushbytes::ReadThroughSheet;

// The extended part a sheet reads: transparency, then an identity transform.
ImgBytes BaseHead(BYTE alpha = 0xFF)
{
    // There is no kind byte in front, because a brush that reads itself is created after that byte
    // has been consumed.
    return ImgBytes{alpha, 0x00};
}
} // namespace

// The picture form after the base: the entry's index and the 8 attribute bytes; the texture
// adds offset x, offset y and scale.
TEST(ImageBrushStore, TheStoredFormHoldsIndexAttributesAndTileGeometry)
{
    PictureHistory h;
    esPicBrush picture(h.second);
    picture.SetImageAttrib(0x01233005, 0x00FF0003);
    ImgBytes bytes = BrushBytes(&picture);
    // Ten bytes: a 2-byte index followed by two 4-byte attribute words.
    ImgBytes tail(bytes.end() - 10, bytes.end());
    ImgBytes want;
    PutImg(want, (WORD)1);
    PutImg(want, (DWORD)0x01233005);
    PutImg(want, (DWORD)0x00FF0003);
    EXPECT_EQ(want, tail);
    // The first byte is the kind: 22 for a picture brush here, 21 for the texture below.
    EXPECT_EQ(22, bytes[0]);

    // The texture is given the bare picture rather than its list entry, yet index 0 must still be
    // stored for it.
    esTextureBrush texture(h.first->GetDtImg(), 0.5f, 128);
    texture.SetOffset(12.5f, -3.0f);
    bytes = BrushBytes(&texture);
    // Twenty-two bytes: the same ten as for a picture, then three 4-byte floats. The expected
    // flags 0x00808000 are the defaults, with brightness and contrast both at 0x80.
    ImgBytes last(bytes.end() - 22, bytes.end());
    want.clear();
    PutImg(want, (WORD)0);
    PutImg(want, (DWORD)0x00808000);
    PutImg(want, (DWORD)0);
    PutImg(want, 12.5f);
    PutImg(want, -3.0f);
    PutImg(want, 0.5f);
    EXPECT_EQ(want, last);
    EXPECT_EQ(21, bytes[0]);
    EXPECT_EQ(128, bytes[1]);
}

// Brush bytes rebuild an equal brush on the same entry, with its attributes and geometry.
TEST(ImageBrushStore, BrushBytesRoundTripBothKinds)
{
    PictureHistory h;
    esPicBrush picture(h.second);
    // Every byte differs from the default: filter 2, brightness 0x40, contrast 0x7F and placement
    // 2 (0x40 >> 5). A byte that was dropped or swapped would show up.
    picture.SetImageAttrib(0x02407F40, 0x00C0FFEE);
    picture.SetTransparency(77);
    auto back = FromBytes(BrushBytes(&picture));
    auto* p = dynamic_cast<esPicBrush*>(back.get());
    ASSERT_NE(nullptr, p);
    // Pointer equality shows that the stored index led back to the same list entry, not to a copy
    // of the picture.
    EXPECT_EQ(h.second, p->GetImageObj());
    EXPECT_EQ(h.second->GetDtImg(), p->GetImage());
    EXPECT_EQ(0x02407F40u, p->GetImageAttribFlags());
    EXPECT_EQ(0x00C0FFEEu, p->GetImageAttribColor());
    EXPECT_EQ(77, p->GetBrushTrs());
    EXPECT_EQ(1, picture.IsEqual(static_cast<esBrush*>(p)));

    esTextureBrush texture(h.first->GetDtImg(), 2.0f);
    texture.SetOffset(100, 200);
    texture.SetImageAttrib(0x00808060, 0);
    back = FromBytes(BrushBytes(&texture));
    auto* t = dynamic_cast<esTextureBrush*>(back.get());
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(h.first, t->GetImageObj());
    EXPECT_EQ(2.0f, t->GetScale());
    EXPECT_EQ(100.0f, t->GetOffsetX());
    EXPECT_EQ(200.0f, t->GetOffsetY());
    // The wrap mode sits in bits 5 to 7, so 0x60 reads as mode 3.
    EXPECT_EQ(3u, (t->GetImageAttribFlags() >> 5) & 7);
    EXPECT_EQ(1, texture.IsEqual(static_cast<esBrush*>(t)));
}

// A file pass writes and reads the same form; the entry is resolved through the sheet.
TEST(ImageBrushStore, ASheetPassKeepsThePictureAndAdjustments)
{
    esStyleSheet sheet(nullptr);
    esImageObj* entry = esImageObj::SafeAdd(&sheet, StripeEntry(8, 8, 10));
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_TEXTURE;
    info.m_byAlpha = 200;
    // The description carries a picture, not an index. Creating the brush with the sheet has to
    // find the existing entry for it, as the pointer check below confirms.
    info.SetImage2(entry->GetDtImg());
    info.m_fTextureScale = 0.25f;
    std::unique_ptr<esBrush> made(esBrush::CreateFromBrushInfo(&info, &sheet));
    auto* texture = dynamic_cast<esTextureBrush*>(made.get());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(entry, texture->GetImageObj());
    texture->SetImageAttrib(0x10906080, 0x5);

    zMemory block(1024);
    {
        // The inner braces end the archive's life before the block's bytes are copied out, and the
        // sheet's pass is closed before another one reads them.
        ASSERT_TRUE(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion));
        zArchive out(&block, 0);
        texture->Serialize(out, &sheet, 0);
        sheet.EndSerilize();
    }
    ImgBytes body(block.GetData(), block.GetData() + block.GetLength());
    // Guards the erase below, which is undefined on an empty vector.
    ASSERT_GT(body.size(), 1u);
    body.erase(body.begin()); // the kind byte: readers make the brush from it
    // Starts as a default brush, so the values checked afterwards must come from the bytes.
    esTextureBrush read;
    ReadThroughSheet(read, sheet, body, esStyleSheet::kCurrentVersion);
    EXPECT_EQ(entry, read.GetImageObj());
    EXPECT_EQ(200, read.GetBrushTrs());
    EXPECT_EQ(0x10906080u, read.GetImageAttribFlags());
    EXPECT_EQ(0x5u, read.GetImageAttribColor());
    EXPECT_EQ(0.25f, read.GetScale());
    EXPECT_EQ(1, texture->IsEqual(static_cast<esBrush*>(&read)));
}

// Files before the picture form: the picture brush's contents byte with filter, contrast and
// packed adjustments; the texture's mode byte, offsets, index and (later) packed adjustments.
TEST(ImageBrushStore, OldFormsAreRead)
{
    esStyleSheet sheet(nullptr);
    esImageObj* entry = esImageObj::SafeAdd(&sheet, StripeEntry(8, 8, 10));
    // Works out to 0x00408013. Brightness and contrast lie the other way round than in the current
    // flags: 0x80 in byte 1 moves to byte 2 and 0x40 in byte 2 moves to byte 1, giving 0x008040xx.
    const DWORD packed = (0x80u << 8) | (0x40u << 16) | 3u | (1u << 4);
    struct Case
    {
        // In the second case filter 0x1205 keeps just its low byte, 0x05, contrast 0x33 lands in
        // byte 1 and brightness stays at its default 0x80, which gives 0x05803300.
        const char* name;
        BYTE contents;
        DWORD filter, contrast;
        DWORD flags, color;
    } cases[] = {
        {"packed only", 4, 0, 0, 0x00804001, 0xFF03},
        {"filter and contrast", 3, 0x1205, 0x33, 0x05803300, 0},
        {"nothing", 0, 0, 0, 0x00808000, 0},
    };
    for (const Case& c : cases)
    {
        ImgBytes body = BaseHead(0x90);
        body.push_back(c.contents);
        // The contents byte says which fields follow: 1 filter, 2 contrast, 4 packed adjustments.
        // The index comes after whichever are present, so a field that disagrees with its bit
        // would make the reader take the index from the wrong place.
        if (c.contents & 1) PutImg(body, c.filter);
        if (c.contents & 2) PutImg(body, c.contrast);
        if (c.contents & 4) PutImg(body, packed);
        PutImg(body, (WORD)0);
        esPicBrush brush;
        ReadThroughSheet(brush, sheet, body, 0x0106080B);
        EXPECT_EQ(c.flags, brush.GetImageAttribFlags()) << c.name;
        EXPECT_EQ(c.color, brush.GetImageAttribColor()) << c.name;
        EXPECT_EQ(entry, brush.GetImageObj()) << c.name;
        EXPECT_EQ(0x90, brush.GetBrushTrs()) << c.name;
    }

    struct TextureCase
    {
        // Mode 3 becomes 3 << 5 = 0x60, and the unknown mode 0xFF is read as 3 too. In the last
        // case mode 1 gives 0x20 and the packed word adds option 1, hence the low byte 0x21.
        DWORD version;
        BYTE mode;
        DWORD flags, color;
    } textures[] = {
        {0x0106070A, 3, 0x00808060, 0},
        {0x0106070A, 0xFF, 0x00808060, 0},
        {0x0106070B, 1, 0x00804021, 0xFF03},
    };
    for (const TextureCase& c : textures)
    {
        ImgBytes body = BaseHead();
        body.push_back(c.mode);
        PutImg(body, 30.0f);
        PutImg(body, 40.0f);
        PutImg(body, (WORD)0);
        // From this version on the packed word follows the index; writing it for the older version
        // would leave unread bytes behind.
        if (c.version >= 0x0106070B) PutImg(body, packed);
        // The old form stores no scale. Starting from 0.2 shows that reading resets it to 1 and
        // does not leave the earlier value standing.
        esTextureBrush brush(nullptr, 0.2f);
        ReadThroughSheet(brush, sheet, body, c.version);
        EXPECT_EQ(c.flags, brush.GetImageAttribFlags()) << std::hex << c.version << " " << (int)c.mode;
        EXPECT_EQ(c.color, brush.GetImageAttribColor());
        EXPECT_EQ(1.0f, brush.GetScale());
        EXPECT_EQ(30.0f, brush.GetOffsetX());
        EXPECT_EQ(40.0f, brush.GetOffsetY());
        EXPECT_EQ(entry, brush.GetImageObj());
    }
}

// A damaged scale or offset raises; an index the list does not hold is no picture.
TEST(ImageBrushStore, DamagedNumbersRaiseAndMissingIndicesGiveNoPicture)
{
    PictureHistory h;
    esTextureBrush texture(h.first->GetDtImg(), 1.0f);
    const ImgBytes good = BrushBytes(&texture);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The not-a-number rows matter because such a value compares false with everything, so a plain
    // "not above zero" comparison would let it pass. The small scale checks that tiny positive
    // values are still accepted.
    struct Case
    {
        const char* name;
        float x, scale;
        bool raises;
    } cases[] = {
        {"zero scale", 0, 0.0f, true},     {"negative scale", 0, -1.0f, true}, {"endless scale", 0, inf, true},
        {"scale not a number", 0, nan, true}, {"offset not a number", nan, 1.0f, true},
        {"small scale", 0, 1e-3f, false},
    };
    for (const Case& c : cases)
    {
        ImgBytes bytes = good;
        // Counted from the end, offset x is at 12, offset y at 8 and scale at 4; offset y keeps
        // its good value.
        std::memcpy(&bytes[bytes.size() - 12], &c.x, 4);
        std::memcpy(&bytes[bytes.size() - 4], &c.scale, 4);
        if (c.raises)
            EXPECT_THROW(FromBytes(bytes), int) << c.name;
        else
            EXPECT_NE(nullptr, FromBytes(bytes)) << c.name;
    }

    esPicBrush picture(h.second);
    ImgBytes bytes = BrushBytes(&picture);
    // The list holds indices 0 and 1, so 7 points past its end. The brush must still be created,
    // just without a picture.
    const WORD missing = 7;
    std::memcpy(&bytes[bytes.size() - 10], &missing, 2);
    auto back = FromBytes(bytes);
    auto* p = dynamic_cast<esImgBrush*>(back.get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nullptr, p->GetImageObj());
    EXPECT_EQ(nullptr, p->GetImage());
    EXPECT_EQ(0, p->IsBitmap());
}

// Brushes are equal only with the same picture, attribute bytes and (textures) geometry.
TEST(ImageBrushStore, ComparisonLooksAtPictureAttributesAndGeometry)
{
    PictureHistory h;
    auto base = [&] {
        auto t = std::make_unique<esTextureBrush>(h.first->GetDtImg(), 1.5f);
        t->SetOffset(4, 5);
        return t;
    };
    struct Case
    {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, which is why the history
        // is passed in as an argument.
        void (*change)(esTextureBrush&, PictureHistory&);
        int equal;
    } cases[] = {
        {"unchanged", [](esTextureBrush&, PictureHistory&) {}, 1},
        {"other picture", [](esTextureBrush& t, PictureHistory& p) { t.ResetImage(p.second); }, 0},
        {"other colour", [](esTextureBrush& t, PictureHistory&) { t.SetImageAttrib(0x00808000, 1); }, 0},
        {"other wrap", [](esTextureBrush& t, PictureHistory&) { t.SetImageAttrib(0x00808020, 0); }, 0},
        {"other offset", [](esTextureBrush& t, PictureHistory&) { t.SetOffset(4, 6); }, 0},
        {"other transparency", [](esTextureBrush& t, PictureHistory&) { t.SetTransparency(3); }, 0},
    };
    for (const Case& c : cases)
    {
        // Both brushes are made afresh for each case, so one change cannot leak into the next
        // comparison.
        auto a = base(), b = base();
        c.change(*b, h);
        EXPECT_EQ(c.equal, a->IsEqual(static_cast<esBrush*>(b.get()))) << c.name;
    }
    // Sharing a picture is not enough: a picture brush and a texture on the same entry are
    // unequal.
    esPicBrush picture(h.first);
    EXPECT_EQ(0, picture.IsEqual(static_cast<esBrush*>(base().get())));
}

// Taking another picture files the old index; undo and redo swap the entries.
TEST(ImageBrushStore, ThePictureIndexIsUndoneAndRedone)
{
    PictureHistory h;
    esPicBrush picture(h.first);
    // Setting the entry the brush already has returns 0 and files nothing, so no empty undo step
    // arises.
    EXPECT_EQ(0, picture.ResetImage(h.first));
    EXPECT_EQ(0, h.Records());
    // No history is passed in; the record must turn up in the one the fixture opened.
    EXPECT_EQ(1, picture.ResetImage(h.second));
    EXPECT_EQ(1, h.Records());
    EXPECT_EQ(h.second->GetDtImg(), picture.GetImage());
    h.UndoThenRedo(false);
    EXPECT_EQ(h.first, picture.GetImageObj());
    // The entry and the picture taken from it are checked separately, since both have to move back
    // together.
    EXPECT_EQ(h.first->GetDtImg(), picture.GetImage());
}

TEST(ImageBrushStore, ThePictureIndexRedoReturnsTheNewEntry)
{
    PictureHistory h;
    esPicBrush picture(h.first);
    picture.ResetImage(h.second);
    // Undo puts the first entry back, then running the inverse record must bring the second one in
    // again.
    h.UndoThenRedo(true);
    EXPECT_EQ(h.second, picture.GetImageObj());
}

// Sharpening a brush's bitmap adds the result to the list and files one index record.
TEST(ImageBrushStore, ReviseGivesTheBrushASharpenedEntry)
{
    PictureHistory h;
    esPicBrush picture(h.first);
    esImageModifiers mods(&picture);
    const int before = h.sheet.GetImageSheet()->GetCount();
    ASSERT_EQ(1, mods.Revise(&h.sheet, 0.5, 1));
    EXPECT_EQ(before + 1, h.sheet.GetImageSheet()->GetCount());
    EXPECT_NE(h.first, picture.GetImageObj());
    // One record covers the whole operation: adding the sharpened entry to the list files none of
    // its own.
    EXPECT_EQ(1, h.Records());
    h.UndoThenRedo(false);
    EXPECT_EQ(h.first, picture.GetImageObj());
}

// Merging brushes into one description marks what differs; the first fills it.
TEST(ImageBrushStore, MergedDescriptionsMarkTheGroupsThatDiffer)
{
    PictureHistory h;
    // Each case after the first changes one group against the default 0x00808000, so exactly one
    // mixed bit is expected. Placement 0x40, for instance, is mode 2 and must not be reported as a
    // change of options, though both share the low byte.
    struct Case
    {
        const char* name;
        DWORD flags, color;
        DWORD mixed;
    } cases[] = {
        {"same", 0x00808000, 0, 0},
        {"brightness", 0x00908000, 0, ES_BI_ADJUST_BYTE2},
        {"contrast", 0x00809000, 0, ES_BI_ADJUST_BYTE1},
        {"filter", 0x03808000, 0, ES_BI_ADJUST_BYTE3},
        {"options", 0x00808001, 0, ES_BI_ADJUST_BITS0},
        {"placement", 0x00808040, 0, ES_BI_STYLE_BYTE1},
        {"coloration", 0x00808000, 0xFF, ES_BI_ADJUST2},
    };
    for (const Case& c : cases)
    {
        esPicBrush a(h.first), b(h.first);
        b.SetImageAttrib(c.flags, c.color);
        esBrushInfo info;
        // Merging depends on an empty description: the first brush fills it, and later ones are
        // compared with what is there.
        info.Clear();
        a.LoadProp(&info);
        // Checked before the second brush is merged, so this is the first brush's value alone.
        EXPECT_EQ(0x00808000u, info.m_dwImgAdjust[0]) << c.name;
        b.LoadProp(&info);
        EXPECT_EQ(c.mixed, info.m_dwMixed & 0xF82C00u) << c.name;
        // A group that differs stays valid as well as mixed, so the two masks have to be read
        // together.
        EXPECT_EQ(0xF82000u, info.m_dwValid & 0xF82000u) << c.name;
    }
    esPicBrush a(h.first), other(h.second);
    esBrushInfo info;
    info.Clear();
    a.LoadProp(&info);
    other.LoadProp(&info);
    EXPECT_EQ((DWORD)ES_BI_IMAGE1, info.m_dwMixed & 0xF82C00u);

    esTextureBrush t1(h.first->GetDtImg(), 1.0f), t2(h.first->GetDtImg(), 2.0f);
    t2.SetOffset(50, 60);
    // The description is reused, so without clearing it the picture mark from the previous merge
    // would still be set.
    info.Clear();
    t1.LoadProp(&info);
    t2.LoadProp(&info);
    // Offsets are never compared.
    EXPECT_EQ((DWORD)ES_BI_SCALE, info.m_dwMixed & 0xF82F80u);
    // The offsets differ (0, 0 against 50, 60) without being marked as mixed, yet these groups are
    // still reported as valid.
    EXPECT_EQ(0xB80u, info.m_dwValid & 0xB80u);
}

// Applying a description: only the flagged groups, one attribute record (1360) undone whole;
// the texture's scale is its own record (1358); its offsets are not applied.
TEST(ImageBrushStore, AppliedDescriptionsAreUndone)
{
    PictureHistory h;
    esTextureBrush texture(h.first->GetDtImg(), 1.0f);
    texture.SetOffset(5, 6);
    texture.SetImageAttrib(0x00808000, 0x12);
    esBrushInfo info;
    // Filling the description from the brush first means that the fields not edited below already
    // match it.
    texture.GetBrushInfo(&info);
    info.m_dwImgAdjust[0] = 0x05A0C061; // filter 5, brightness A0, contrast C0, wrap 3, option 1
    info.m_dwImgAdjust[1] = 0x77;
    info.m_fTextureScale = 0.5f;
    info.m_fFocusX = 900;
    // Brightness, wrap mode and scale are flagged, while filter, contrast, option and colour are
    // edited but not flagged. The flags therefore go from 0x00808000 to 0x00A08060, and the colour
    // stays 0x12. The horizontal focus is flagged too, but offset x must remain 5.
    info.m_dwChanged = ES_BI_ADJUST_BYTE2 | ES_BI_STYLE_BYTE1 | ES_BI_SCALE | ES_BI_FOCUS_X;
    texture.SaveProp(&h.sheet, &info, &h.undo);
    EXPECT_EQ(0x00A08060u, texture.GetImageAttribFlags());
    EXPECT_EQ(0x12u, texture.GetImageAttribColor());
    EXPECT_EQ(0.5f, texture.GetScale());
    EXPECT_EQ(5.0f, texture.GetOffsetX());
    // Brightness and wrap mode share one attribute record; the scale is the second.
    EXPECT_EQ(2, h.Records());
    h.UndoThenRedo(false);
    EXPECT_EQ(0x00808000u, texture.GetImageAttribFlags());
    EXPECT_EQ(1.0f, texture.GetScale());

    // Nothing changes: nothing is filed.
    PictureHistory quiet;
    esPicBrush picture(quiet.first);
    picture.GetBrushInfo(&info);
    // All adjustment groups are flagged with unchanged values: records are filed for real
    // differences, not for flags.
    info.m_dwChanged = 0xF82000;
    picture.SaveProp(&quiet.sheet, &info, &quiet.undo);
    EXPECT_EQ(0, quiet.Records());
    // Another picture through the description: the index record.
    info.SetImage1(quiet.second->GetDtImg());
    info.m_dwChanged = ES_BI_IMAGE1;
    picture.SaveProp(&quiet.sheet, &info, &quiet.undo);
    // The description held a bare picture, which has to be resolved to its entry in the sheet's
    // list.
    EXPECT_EQ(quiet.second, picture.GetImageObj());
    EXPECT_EQ(1, quiet.Records());
}
