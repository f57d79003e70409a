// Plays arbitrary bytes as a metafile into a memory device context: the first byte chooses the
// enhanced or the Windows player (bytes that already start with either header go in as they are),
// and the enhanced bytes also go through the conversion to a Windows metafile and back. An empty
// corpus folder is seeded with a recorded drawing in both formats.
#include <windows.h>
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A drawing with objects, shapes, text, a DIB and a clip, recorded as an enhanced metafile.
HENHMETAFILE Recorded()
{
    const RECT frame{0, 0, 2540, 2540};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    SelectObject(rec, pen);
    SelectObject(rec, brush);
    SetMapMode(rec, MM_ANISOTROPIC);
    SetWindowExtEx(rec, 200, 200, nullptr);
    SetViewportExtEx(rec, 96, 96, nullptr);
    Rectangle(rec, 10, 10, 100, 80);
    Ellipse(rec, 20, 90, 180, 190);
    const POINT zig[4] = {{0, 0}, {50, 100}, {100, 0}, {150, 100}};
    PolyBezier(rec, zig, 4);
    IntersectClipRect(rec, 0, 0, 150, 150);
    TextOutW(rec, 5, 5, u"Ab", 2);
    const DWORD pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    BITMAPINFO info{};
    info.bmiHeader = {40, 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(rec, 120, 120, 40, 40, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    BeginPath(rec);
    MoveToEx(rec, 160, 10, nullptr);
    LineTo(rec, 190, 40);
    LineTo(rec, 160, 40);
    CloseFigure(rec);
    EndPath(rec);
    StrokeAndFillPath(rec);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    DeleteObject(pen);
    DeleteObject(brush);
    return emf;
}

// Text in faces that are not installed, upright, bold and italic, with a character only a
// fallback face holds: the names go through the whole face match each time.
HENHMETAFILE RecordedUnknownFaces()
{
    const RECT frame{0, 0, 2540, 2540};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const struct
    {
        const WCHAR* face;
        int weight;
        DWORD italic;
    } fonts[] = {{u"MingLi43", FW_NORMAL, FALSE}, {u"MingLi43", FW_BOLD, FALSE}, {u"MingLi44", FW_NORMAL, TRUE}};
    int y = 0;
    for (const auto& f : fonts)
    {
        HFONT font = CreateFontW(-24, 0, 0, 0, f.weight, f.italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, f.face);
        HGDIOBJ old = SelectObject(rec, font);
        TextOutW(rec, 5, y, u"Ab\u4E2D", 3);
        SelectObject(rec, old);
        DeleteObject(font);
        y += 30;
    }
    return CloseEnhMetaFile(rec);
}

void Write(const std::string& path, BYTE kind, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.put(static_cast<char>(kind));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Seed(const std::string& folder)
{
    HENHMETAFILE emf = Recorded();
    std::vector<BYTE> enhanced(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(enhanced.size()), enhanced.data());
    std::vector<BYTE> windows(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    GetWinMetaFileBits(emf, static_cast<UINT>(windows.size()), windows.data(), MM_ANISOTROPIC, nullptr);
    DeleteEnhMetaFile(emf);
    Write(folder + "/seed-emf", 0, enhanced);
    Write(folder + "/seed-wmf", 1, windows);
    HENHMETAFILE faces = RecordedUnknownFaces();
    std::vector<BYTE> named(GetEnhMetaFileBits(faces, 0, nullptr));
    GetEnhMetaFileBits(faces, static_cast<UINT>(named.size()), named.data());
    DeleteEnhMetaFile(faces);
    Write(folder + "/seed-unknown-faces", 0, named);
}

HDC g_target = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    HDC screen = GetDC(nullptr);
    g_target = CreateCompatibleDC(screen);
    SelectObject(g_target, CreateCompatibleBitmap(screen, 64, 64));
    ReleaseDC(nullptr, screen);
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    return 0;
}

FUZZ_INPUT_OF(2, 1u << 20)
{
    const std::vector<BYTE> bytes(data + 1, data + size);
    const RECT area{0, 0, 64, 64};
    if (data[0] % 2 == 0)
    {
        HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        if (!emf) return 0;
        PlayEnhMetaFile(g_target, emf, &area);
        std::vector<BYTE> windows(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
        if (!windows.empty() &&
            GetWinMetaFileBits(emf, static_cast<UINT>(windows.size()), windows.data(), MM_ANISOTROPIC, nullptr))
        {
            const METAFILEPICT picture{MM_ANISOTROPIC, 2540, 2540, nullptr};
            if (HENHMETAFILE back = SetWinMetaFileBits(static_cast<UINT>(windows.size()), windows.data(), nullptr,
                                                       &picture))
                DeleteEnhMetaFile(back);
        }
        DeleteEnhMetaFile(emf);
    }
    else
    {
        HMETAFILE wmf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
        if (!wmf) return 0;
        const int saved = SaveDC(g_target);
        SetMapMode(g_target, MM_ANISOTROPIC);
        SetViewportExtEx(g_target, 64, 64, nullptr);
        PlayMetaFile(g_target, wmf);
        RestoreDC(g_target, saved);
        DeleteMetaFile(wmf);
    }
    return 0;
}
