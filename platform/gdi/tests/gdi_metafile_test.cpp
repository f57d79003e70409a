// Metafiles: recording real records, playing them back to the same pixels, the bytes in and out,
// the Windows-metafile conversions, and damaged bytes that must never crash a player.
#include "platform/gdi/tests/gdi_test_util.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace
{

using testsupport::DibSurface;

uint32_t Word(const std::vector<BYTE>& b, size_t off)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}

std::vector<BYTE> EmfBytes(HENHMETAFILE emf)
{
    std::vector<BYTE> out(GetEnhMetaFileBits(emf, 0, nullptr));
    EXPECT_EQ(out.size(), GetEnhMetaFileBits(emf, static_cast<UINT>(out.size()), out.data()));
    return out;
}

// The enhanced metafile as Windows-metafile bytes (anisotropic), deleted afterwards.
std::vector<BYTE> ToWmfBytes(HENHMETAFILE emf)
{
    std::vector<BYTE> out(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    EXPECT_EQ(out.size(), GetWinMetaFileBits(emf, static_cast<UINT>(out.size()), out.data(), MM_ANISOTROPIC, nullptr));
    DeleteEnhMetaFile(emf);
    return out;
}

// A drawing that touches every family of records: objects, shapes, lines, curves, text, a DIB, a
// blit from a memory device context, clipping, a saved state, a mapping and a path.
void DrawScene(HDC dc)
{
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    HBRUSH brush = CreateSolidBrush(RGB(220, 30, 30));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 120, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 4, 4, 60, 40);
    SelectObject(dc, hatch);
    Ellipse(dc, 64, 4, 120, 44);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 4, 90, nullptr);
    LineTo(dc, 60, 50);
    const POINT zig[4] = {{70, 90}, {80, 50}, {90, 90}, {100, 50}};
    Polyline(dc, zig, 4);
    const POINT bez[4] = {{110, 90}, {120, 40}, {140, 100}, {150, 50}};
    PolyBezier(dc, bez, 4);

    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, 130, 0, nullptr);
    IntersectClipRect(dc, 0, 0, 40, 30);
    SelectObject(dc, brush);
    const POINT tri[3] = {{0, 0}, {60, 0}, {0, 60}};
    Polygon(dc, tri, 3);
    RestoreDC(dc, saved);

    LOGFONTW lf{};
    lf.lfHeight = -14;
    std::memcpy(lf.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 8, 60, u"Abc", 3);
    SelectObject(dc, oldFont);

    // A 2 x 2 DIB stretched over a square, and a blit from a memory device context.
    const DWORD pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    BITMAPINFO info{};
    info.bmiHeader = {40, 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(dc, 160, 60, 16, 16, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    MemDc source(8, 8);
    source.Fill(RGB(255, 0, 255));
    BitBlt(dc, 176, 60, 8, 8, source.dc, 0, 0, SRCCOPY);

    BeginPath(dc);
    MoveToEx(dc, 176, 10, nullptr);
    LineTo(dc, 188, 10);
    LineTo(dc, 182, 24);
    CloseFigure(dc);
    EndPath(dc);
    SelectObject(dc, brush);
    StrokeAndFillPath(dc);

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(hatch);
    DeleteObject(font);
}

// 192 x 96 pixels at 96 dpi are exactly 5080 x 2540 hundredths of a millimetre.
constexpr RECT kFrame{0, 0, 5080, 2540};
constexpr RECT kArea{0, 0, 192, 96};

HENHMETAFILE RecordScene()
{
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, u"Test\0Scene\0");
    EXPECT_NE(rec, nullptr);
    DrawScene(rec);
    return CloseEnhMetaFile(rec);
}

int Differences(const DibSurface& a, const DibSurface& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return n;
}

TEST(MetafileRecording, PlaysBackToTheSamePixelsAsTheDrawing)
{
    DibSurface direct(192, 96), played(192, 96);
    direct.Fill(0xFFFFFFFF);
    played.Fill(0xFFFFFFFF);
    DrawScene(direct.dc());
    HENHMETAFILE emf = RecordScene();
    ASSERT_NE(emf, nullptr);
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), emf, &kArea));
    direct.SavePng(testsupport::OutputDir() + "/metafile_direct.png");
    played.SavePng(testsupport::OutputDir() + "/metafile_played.png");
    EXPECT_GT(direct.CountNot(0xFFFFFFFF), 2000);
    EXPECT_EQ(0, Differences(direct, played));
    EXPECT_TRUE(DeleteEnhMetaFile(emf));
    EXPECT_FALSE(DeleteEnhMetaFile(emf));
}

TEST(MetafileRecording, RecordsWalkFromTheHeaderToEof)
{
    HENHMETAFILE emf = RecordScene();
    const std::vector<BYTE> b = EmfBytes(emf);
    ASSERT_GE(b.size(), 128u);
    EXPECT_EQ(static_cast<uint32_t>(EMR_HEADER), Word(b, 0));
    EXPECT_EQ(ENHMETA_SIGNATURE, Word(b, 40));
    EXPECT_EQ(b.size(), Word(b, 48));
    ENHMETAHEADER h{};
    EXPECT_EQ(sizeof h, GetEnhMetaFileHeader(emf, sizeof h, &h));
    EXPECT_EQ(0, h.rclFrame.left);
    EXPECT_EQ(5080, h.rclFrame.right);
    EXPECT_EQ(2540, h.rclFrame.bottom);
    EXPECT_EQ(1920, h.szlDevice.cx);
    EXPECT_EQ(508, h.szlMillimeters.cx);
    // The drawing's bounds, in reference pixels, lie within the picture.
    EXPECT_GE(h.rclBounds.left, 0);
    EXPECT_LE(h.rclBounds.right, 192);
    EXPECT_GT(h.rclBounds.right, 150);
    // The description follows the header: "Test\0Scene\0\0".
    ASSERT_EQ(12u, h.nDescription);
    EXPECT_EQ(u'T', b[h.offDescription] | b[h.offDescription + 1] << 8);

    std::multiset<uint32_t> types;
    size_t off = 0;
    uint32_t records = 0;
    while (off < b.size())
    {
        const uint32_t size = Word(b, off + 4);
        ASSERT_EQ(0u, size % 4);
        ASSERT_GE(size, 8u);
        ASSERT_LE(off + size, b.size());
        types.insert(Word(b, off));
        ++records;
        off += size;
        if (Word(b, off - size) == EMR_EOF) break;
    }
    EXPECT_EQ(b.size(), off);
    EXPECT_EQ(h.nRecords, records);
    EXPECT_EQ(1u, types.count(EMR_HEADER));
    EXPECT_EQ(1u, types.count(EMR_EOF));
    EXPECT_GE(h.nHandles, 4); // the metafile, two brushes, a pen, a font
    // What the drawing asked for, record by record.
    for (uint32_t t : {EMR_CREATEPEN,
                       EMR_CREATEBRUSHINDIRECT,
                       EMR_SELECTOBJECT,
                       EMR_DELETEOBJECT,
                       EMR_RECTANGLE,
                       EMR_ELLIPSE,
                       EMR_MOVETOEX,
                       EMR_LINETO,
                       EMR_POLYLINE,
                       EMR_POLYBEZIER,
                       EMR_POLYGON,
                       EMR_SAVEDC,
                       EMR_RESTOREDC,
                       EMR_SETVIEWPORTORGEX,
                       EMR_INTERSECTCLIPRECT,
                       EMR_EXTCREATEFONTINDIRECTW,
                       EMR_EXTTEXTOUTW,
                       EMR_SETTEXTCOLOR,
                       EMR_SETBKMODE,
                       EMR_STRETCHDIBITS,
                       EMR_BITBLT,
                       EMR_BEGINPATH,
                       EMR_CLOSEFIGURE,
                       EMR_ENDPATH,
                       EMR_STROKEANDFILLPATH})
    {
        EXPECT_GE(types.count(t), 1u) << "record type " << t;
    }
    DeleteEnhMetaFile(emf);
}

TEST(MetafileRecording, PlayingStretchesTheFrameOntoTheRectangle)
{
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    const RECT quarter{0, 0, 96, 48};
    FillRect(rec, &quarter, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    DibSurface big(384, 192);
    big.Fill(0xFFFFFFFF);
    const RECT twice{0, 0, 384, 192};
    EXPECT_TRUE(PlayEnhMetaFile(big.dc(), emf, &twice));
    EXPECT_EQ(192 * 96, big.Count(0xFF000000, 0, 0, 384, 192));
    EXPECT_EQ(0xFF000000u, big.Pixel(191, 95));
    EXPECT_EQ(0xFFFFFFFFu, big.Pixel(192, 96));
    DeleteEnhMetaFile(emf);
}

TEST(MetafileRecording, WithoutAFrameThePictureIsWhatWasDrawn)
{
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    SelectObject(rec, GetStockObject(NULL_PEN));
    Rectangle(rec, 10, 20, 106, 68);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    EXPECT_EQ(10, h.rclBounds.left);
    EXPECT_EQ(20, h.rclBounds.top);
    EXPECT_GE(h.rclBounds.right, 105);
    // 96 pixels wide at 96 dpi: about 2540 hundredths of a millimetre.
    EXPECT_NEAR(2540, h.rclFrame.right - h.rclFrame.left, 60);
    DeleteEnhMetaFile(emf);
}

TEST(MetafileBits, RoundTripThroughBytesCopiesAndFiles)
{
    testsupport::TempDir dir;
    const std::u16string path = testsupport::U16(dir.path() + "/scene.emf");
    HDC rec = CreateEnhMetaFileW(nullptr, path.c_str(), &kFrame, nullptr);
    DrawScene(rec);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    ASSERT_NE(emf, nullptr);
    const std::vector<BYTE> bytes = EmfBytes(emf);

    std::ifstream file(dir.path() + "/scene.emf", std::ios::binary);
    const std::vector<BYTE> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, written);

    HENHMETAFILE again = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    EXPECT_EQ(bytes, EmfBytes(again));
    HENHMETAFILE copy = CopyEnhMetaFileW(emf, nullptr);
    EXPECT_NE(copy, emf);
    EXPECT_EQ(bytes, EmfBytes(copy));
    HENHMETAFILE loaded = GetEnhMetaFileW(path.c_str());
    EXPECT_EQ(bytes, EmfBytes(loaded));
    std::vector<BYTE> tooSmall(bytes.size() - 1);
    EXPECT_EQ(0u, GetEnhMetaFileBits(emf, static_cast<UINT>(tooSmall.size()), tooSmall.data()));
    for (HENHMETAFILE h : {emf, again, copy, loaded})
        EXPECT_TRUE(DeleteEnhMetaFile(h));
}

// Windows metafiles copy to files as enhanced ones do: the file holds the exact bytes and reads
// back; an unknown handle or an unwritable path gives null and leaves no file.
TEST(MetafileBits, WindowsMetafilesCopyToFilesAndReadBack)
{
    testsupport::TempDir dir;
    const std::vector<BYTE> wmf = ToWmfBytes(RecordScene());
    ASSERT_FALSE(wmf.empty());
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
    ASSERT_NE(nullptr, hmf);

    const std::u16string path = dir.Path("scene.wmf");
    HMETAFILE copy = CopyMetaFileW(hmf, path.c_str());
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(hmf, copy);
    std::ifstream file(dir.path() + "/scene.wmf", std::ios::binary);
    const std::vector<BYTE> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(wmf, written);
    HMETAFILE loaded = GetMetaFileW(path.c_str());
    ASSERT_NE(nullptr, loaded);
    std::vector<BYTE> back(GetMetaFileBitsEx(loaded, 0, nullptr));
    GetMetaFileBitsEx(loaded, static_cast<UINT>(back.size()), back.data());
    EXPECT_EQ(wmf, back);
    HMETAFILE memoryCopy = CopyMetaFileW(hmf, nullptr);
    EXPECT_NE(nullptr, memoryCopy);

    EXPECT_TRUE(DeleteMetaFile(hmf));
    const std::u16string stale = dir.Path("stale.wmf");
    EXPECT_EQ(nullptr, CopyMetaFileW(hmf, stale.c_str()));
    const std::u16string unwritable = dir.Path("missing/folder/x.wmf");
    EXPECT_EQ(nullptr, CopyMetaFileW(copy, unwritable.c_str()));
    EXPECT_EQ(nullptr, GetMetaFileW(stale.c_str()));
    std::ifstream none(dir.path() + "/stale.wmf");
    EXPECT_FALSE(none.good());
    for (HMETAFILE h : {copy, loaded, memoryCopy})
        EXPECT_TRUE(DeleteMetaFile(h));
}

// The Windows format cannot blend: an alpha blend becomes a copy of the source as it looks on
// white paper, so a converted picture still shows it (here half-transparent blue over white).
TEST(WinMetafile, AnAlphaBlendIsKeptAsItLooksOnWhitePaper)
{
    testsupport::DibSurface source(8, 8);
    source.Fill(0x80000080); // premultiplied: half-transparent pure blue
    const RECT frame{0, 0, 212, 212};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(rec, 0, 0, 8, 8, source.dc(), 0, 0, 8, 8, blend));
    const std::vector<BYTE> wmf = ToWmfBytes(CloseEnhMetaFile(rec));
    ASSERT_FALSE(wmf.empty());
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
    ASSERT_NE(nullptr, hmf);

    testsupport::DibSurface played(8, 8);
    played.Fill(0xFF000000);
    SetMapMode(played.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(played.dc(), 8, 8, nullptr);
    EXPECT_TRUE(PlayMetaFile(played.dc(), hmf));
    // An opaque copy: the black under it does not show through.
    EXPECT_TRUE(testsupport::NearColor(played.Pixel(4, 4), 0xFF7F7FFF, 3)) << std::hex << played.Pixel(4, 4);
    DeleteMetaFile(hmf);
}

TEST(MetafileBits, HandlesOfOtherKindsAreRefused)
{
    MemDc mem(4, 4);
    EXPECT_EQ(nullptr, CloseEnhMetaFile(mem.dc));
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    EXPECT_EQ(nullptr, CloseEnhMetaFile(rec)); // already closed
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(emf)));
    EXPECT_FALSE(DeleteMetaFile(reinterpret_cast<HMETAFILE>(emf)));
    EXPECT_FALSE(PlayEnhMetaFile(mem.dc, emf, nullptr));
    EXPECT_TRUE(DeleteEnhMetaFile(emf));
}

// Damaged bytes: each case must be refused or played without reading past the bytes.
TEST(MetafileDamage, DamagedEnhancedMetafilesAreRefusedOrPlayedSafely)
{
    HENHMETAFILE emf = RecordScene();
    const std::vector<BYTE> good = EmfBytes(emf);
    DeleteEnhMetaFile(emf);
    DibSurface target(64, 64);

    // A header that is not one is refused.
    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Case refused[] = {{"type", 0, 2},
                            {"signature", 40, 0x12345678},
                            {"length past the bytes", 48, 0x7FFFFFFF},
                            {"header shorter than its fields", 4, 16},
                            {"unaligned header", 4, 110}};
    for (const Case& c : refused)
    {
        std::vector<BYTE> b = good;
        std::memcpy(b.data() + c.offset, &c.value, 4);
        EXPECT_EQ(nullptr, SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data())) << c.what;
    }
    // Every truncation: a shorter length is refused; the stated length with cut records plays.
    for (size_t n = 0; n < good.size(); n += 7)
        EXPECT_EQ(nullptr, SetEnhMetaFileBits(static_cast<UINT>(n), good.data())) << n;

    // Records with wrong sizes or counts: played up to the damage, never past it.
    const uint32_t first = Word(good, 4);
    const Case played[] = {{"zero-sized record", first + 4, 0},
                           {"record past the end", first + 4, 0x7FFFFFF0},
                           {"odd record size", first + 4, 10}};
    for (const Case& c : played)
    {
        std::vector<BYTE> b = good;
        std::memcpy(b.data() + c.offset, &c.value, 4);
        HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
        ASSERT_NE(nullptr, h) << c.what;
        EXPECT_FALSE(PlayEnhMetaFile(target.dc(), h, &kArea)) << c.what;
        DeleteEnhMetaFile(h);
    }
    // The leading fields (sizes, counts, offsets, coordinates) of every record set to extreme
    // values, one at a time.
    std::vector<size_t> fields;
    for (size_t rec = first; rec + 8 <= good.size(); rec += Word(good, rec + 4))
        for (size_t off = rec + 4; off < rec + std::min<uint32_t>(Word(good, rec + 4), 48); off += 4)
            fields.push_back(off);
    for (size_t off : fields)
    {
        for (uint32_t v : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u})
        {
            std::vector<BYTE> b = good;
            std::memcpy(b.data() + off, &v, 4);
            if (HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data()))
            {
                PlayEnhMetaFile(target.dc(), h, &kArea);
                DeleteEnhMetaFile(h);
            }
        }
    }
}

TEST(WinMetafile, ConvertsBothWaysAndKeepsThePicture)
{
    HENHMETAFILE emf = RecordScene();
    const UINT size = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    ASSERT_GT(size, 18u);
    std::vector<BYTE> wmf(size);
    ASSERT_EQ(size, GetWinMetaFileBits(emf, size, wmf.data(), MM_ANISOTROPIC, nullptr));
    // Header: memory metafile, 9 words, version 3, its length in words; the last record is EOF.
    EXPECT_EQ(1, wmf[0]);
    EXPECT_EQ(9, wmf[2]);
    EXPECT_EQ(0x0300, wmf[4] | wmf[5] << 8);
    EXPECT_EQ(size / 2, Word(wmf, 6));
    EXPECT_EQ(3u, Word(wmf, size - 6));
    EXPECT_EQ(0, wmf[size - 2] | wmf[size - 1] << 8);
    EXPECT_EQ(0u, GetWinMetaFileBits(emf, size, wmf.data(), MM_HIMETRIC, nullptr));

    HMETAFILE hmf = SetMetaFileBitsEx(size, wmf.data());
    ASSERT_NE(nullptr, hmf);
    std::vector<BYTE> back(GetMetaFileBitsEx(hmf, 0, nullptr));
    EXPECT_EQ(size, GetMetaFileBitsEx(hmf, static_cast<UINT>(back.size()), back.data()));
    EXPECT_EQ(wmf, back);

    // Back to an enhanced metafile framed by the picture's extents.
    const METAFILEPICT pict{MM_ANISOTROPIC, 5080, 2540, hmf};
    HENHMETAFILE again = SetWinMetaFileBits(size, wmf.data(), nullptr, &pict);
    ASSERT_NE(nullptr, again);
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(again, sizeof h, &h);
    EXPECT_EQ(5080, h.rclFrame.right);
    EXPECT_EQ(2540, h.rclFrame.bottom);

    DibSurface direct(192, 96), played(192, 96), wmfPlayed(192, 96);
    for (DibSurface* s : {&direct, &played, &wmfPlayed})
        s->Fill(0xFFFFFFFF);
    DrawScene(direct.dc());
    PlayEnhMetaFile(played.dc(), again, &kArea);
    played.SavePng(testsupport::OutputDir() + "/metafile_via_wmf.png");
    // The Windows format keeps what it can say: the shapes land where they were.
    EXPECT_EQ(direct.Pixel(30, 20), played.Pixel(30, 20));   // filled rectangle
    EXPECT_EQ(direct.Pixel(5, 5), played.Pixel(5, 5));       // its outline
    EXPECT_EQ(direct.Pixel(170, 68), played.Pixel(170, 68)); // the DIB
    EXPECT_EQ(direct.Pixel(180, 64), played.Pixel(180, 64)); // the blit
    EXPECT_LT(Differences(direct, played), direct.CountNot(0xFFFFFFFF) / 4);

    // Played straight into a device context whose mapping stretches its window over 192 x 96.
    SetMapMode(wmfPlayed.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(wmfPlayed.dc(), 192, 96, nullptr);
    EXPECT_TRUE(PlayMetaFile(wmfPlayed.dc(), hmf));
    EXPECT_EQ(direct.Pixel(30, 20), wmfPlayed.Pixel(30, 20));
    EXPECT_TRUE(DeleteMetaFile(hmf));
    EXPECT_FALSE(DeleteMetaFile(hmf));
    DeleteEnhMetaFile(emf);
    DeleteEnhMetaFile(again);
}

// The conversion keeps a comment as a META_ESCAPE MFCOMMENT record of the same bytes (another
// program's data rides on them), in order and with an odd length padded; EMF+ records stay behind.
TEST(WinMetafile, CommentsBecomeCommentEscapes)
{
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    const BYTE first[5] = {'A', 'b', 'c', 0, 'd'};
    const BYTE plus[8] = {'E', 'M', 'F', '+', 1, 2, 3, 4};
    const BYTE second[4] = {9, 8, 7, 6};
    EXPECT_TRUE(GdiComment(rec, sizeof first, first));
    EXPECT_TRUE(GdiComment(rec, sizeof plus, plus));
    Rectangle(rec, 4, 4, 60, 40);
    EXPECT_TRUE(GdiComment(rec, sizeof second, second));
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    std::vector<BYTE> wmf = ToWmfBytes(emf);
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
    ASSERT_NE(nullptr, hmf);
    std::vector<std::vector<BYTE>> comments;
    auto collect = [](HDC, HANDLETABLE*, METARECORD* r, int, LPARAM data) -> int
    {
        if (r->rdFunction != META_ESCAPE) return 1;
        const BYTE* params = reinterpret_cast<const BYTE*>(r->rdParm);
        if ((params[0] | params[1] << 8) != MFCOMMENT) return 1;
        const int count = params[2] | params[3] << 8;
        EXPECT_LE(count + 4, (int)(r->rdSize * 2 - 6)) << "the bytes lie inside the record";
        reinterpret_cast<std::vector<std::vector<BYTE>>*>(data)->emplace_back(params + 4, params + 4 + count);
        return 1;
    };
    EXPECT_TRUE(EnumMetaFile(nullptr, hmf, collect, reinterpret_cast<LPARAM>(&comments)));
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0], std::vector<BYTE>(first, first + 5));
    EXPECT_EQ(comments[1], std::vector<BYTE>(second, second + 4));
    DeleteMetaFile(hmf);
}

TEST(WinMetafile, DamagedWindowsMetafilesAreRefusedOrPlayedSafely)
{
    HENHMETAFILE emf = RecordScene();
    std::vector<BYTE> good(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    GetWinMetaFileBits(emf, static_cast<UINT>(good.size()), good.data(), MM_ANISOTROPIC, nullptr);
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(nullptr, SetMetaFileBitsEx(10, good.data()));
    std::vector<BYTE> bad = good;
    bad[2] = 7; // header size
    EXPECT_EQ(nullptr, SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()));
    EXPECT_EQ(nullptr, SetWinMetaFileBits(static_cast<UINT>(bad.size()), bad.data(), nullptr, nullptr));
    DibSurface target(64, 64);
    for (size_t off = 18; off + 2 <= good.size(); off += 2)
    {
        for (uint16_t v : {uint16_t(0), uint16_t(0xFFFF), uint16_t(0x7FFF), uint16_t(0x8000)})
        {
            std::vector<BYTE> b = good;
            std::memcpy(b.data() + off, &v, 2);
            if (HMETAFILE h = SetMetaFileBitsEx(static_cast<UINT>(b.size()), b.data()))
            {
                PlayMetaFile(target.dc(), h);
                DeleteMetaFile(h);
            }
        }
    }
}

} // namespace

namespace
{
// A DIB header that claims more colours than its depth has: the table read is the depth's (none
// for 32 bits a pixel), as when it is drawn.
TEST(MetafileDamage, ADibClaimingTooManyColoursRecordsOnlyWhatItHas)
{
    const DWORD pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    BITMAPINFO info{};
    info.bmiHeader = {40, 2, -2, 1, 32, BI_RGB, 0, 0, 0, 5000, 0};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    EXPECT_EQ(2, StretchDIBits(rec, 0, 0, 4, 4, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY));
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    DibSurface target(192, 96);
    target.Fill(0xFFFFFFFF);
    EXPECT_TRUE(PlayEnhMetaFile(target.dc(), emf, &kArea));
    EXPECT_EQ(0xFFFF0000u, target.Pixel(0, 0));
    DeleteEnhMetaFile(emf);
}
} // namespace

// Only a build with the leak checker can ask it; elsewhere the suite has no such test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GDI_TEST_LEAK_CHECKED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GDI_TEST_LEAK_CHECKED
#endif
#ifdef GDI_TEST_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>

namespace
{
// A played metafile whose text names faces nobody installed, upright, bold and italic, goes
// through the whole match (the names' substitutes, the installed families, the fallback face of
// a character the match lacks) and leaves nothing unreachable: not what a match makes, and not
// the blocks fontconfig drops while it parses the system's rules for the configuration, which
// lives as long as the process.
TEST(MetafileLeaks, TextInFacesNobodyInstalledLeavesNothingUnreachable)
{
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    int y = 0;
    for (int weight : {FW_NORMAL, FW_BOLD})
        for (DWORD italic : {FALSE, TRUE})
        {
            HFONT font = CreateFontW(-20, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                     italic ? u"MingLi44" : u"MingLi43");
            HGDIOBJ old = SelectObject(rec, font);
            TextOutW(rec, 4, y, u"Ab\u4E2D", 3);
            SelectObject(rec, old);
            DeleteObject(font);
            y += 22;
        }
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    DibSurface played(192, 96);
    played.Fill(0xFFFFFFFF);
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), emf, &kArea));
    EXPECT_GT(played.CountNot(0xFFFFFFFF), 50) << "the text was drawn";
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
} // namespace
#endif
