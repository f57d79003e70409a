// The image fill pages' shared attribute, crop and texture-folder handling.
#include "app/dialogs/shape/epbrushimage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/zfile.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"

// Packs and unpacks the image attribute, whose flags hold the mode in bits 0-1, the recorded
// colour set in bit 3, contrast in 8-15, brightness in 16-23 and the filter in 24-31. For the
// preview, the picture is first laid out in the area, its crop corners are then hit and dragged in
// preview coordinates, and the result is mapped back to picture pixels. The texture list is one
// program-wide object: the first request collects the folder's file names, reads and decodes each
// file and closes the built-in part, and later requests return the same list until it is freed.
int epImgPercentFromByte(int value) { return (int)zFtoL(value * 100.0 / 255.0); }
// Going to percent and back can move a byte: 127 is 49.8, shown as 50, and 50 is 127.5, stored as
// 128.
int epImgByteFromPercent(int percent) { return (int)zFtoL(percent * 255.0 / 100.0); }

int epImgMode(const ES_IMAGE_ATTRIB& a) { return (int)(a.flags & 0x3); }
int epImgContrast(const ES_IMAGE_ATTRIB& a) { return (int)((a.flags >> 8) & 0xFF); }
int epImgBrightness(const ES_IMAGE_ATTRIB& a) { return (int)((a.flags >> 16) & 0xFF); }
int epImgFilter(const ES_IMAGE_ATTRIB& a) { return (int)(a.flags >> 24); }
void epImgSetMode(ES_IMAGE_ATTRIB& a, int mode) { a.flags = (a.flags & ~0x3u) | ((DWORD)mode & 0x3); }
void epImgSetContrast(ES_IMAGE_ATTRIB& a, int value)
{
    // Clamped before the shift, so that 300 becomes 255 and does not run over into the brightness
    // bits.
    a.flags = (a.flags & ~0xFF00u) | (((DWORD)std::clamp(value, 0, 255)) << 8);
}
void epImgSetBrightness(ES_IMAGE_ATTRIB& a, int value)
{
    a.flags = (a.flags & ~0xFF0000u) | (((DWORD)std::clamp(value, 0, 255)) << 16);
}
void epImgSetFilter(ES_IMAGE_ATTRIB& a, int value)
{
    // Masked, not clamped as the levels are: 256 would become 0.
    a.flags = (a.flags & 0x00FFFFFFu) | (((DWORD)value & 0xFF) << 24);
}

int epImgConvertForColorSet(ES_IMAGE_ATTRIB& a, int swap)
{
    const int mode = epImgMode(a);
    const int recordedSwapped = (a.flags & 0x8) ? 1 : 0;
    // Only modes 1 and 2 depend on the colour set. For the others bit 3 is left as it is, and a
    // second call with the same swap changes nothing.
    if ((mode != 1 && mode != 2) || recordedSwapped == (swap ? 1 : 0)) return 0;
    // 3 - mode exchanges 1 and 2; a brightness of 96 becomes 159.
    epImgSetMode(a, 3 - mode);
    epImgSetBrightness(a, 255 - epImgBrightness(a));
    a.flags = swap ? (a.flags | 0x8) : (a.flags & ~0x8u);
    return 1;
}

void epImgReset(ES_IMAGE_ATTRIB& a, int swap, int keepFilter)
{
    epImgSetContrast(a, 0x80);
    epImgSetBrightness(a, 0x80);
    if (!keepFilter) epImgSetFilter(a, 0);
    a.color = 0;
    // Clears the mode together with the swap record; bits 5-7 are kept.
    a.flags = (a.flags & ~0x1Fu) | (swap ? 0x8u : 0u);
}

RECT epImgLayoutPicture(const RECT& area, int w, int h)
{
    const int aw = (int)(area.right - area.left) - 10;
    const int ah = (int)(area.bottom - area.top) - 10;
    int width = std::max(w, 1);
    int height = std::max(h, 1);
    // A smaller picture is never enlarged, and an area of 10 pixels or less in either direction
    // leaves the size unscaled.
    if (aw > 0 && ah > 0 && (width > aw || height > ah))
    {
        const int pw = width;
        const int ph = height;
        // Fits the height first, then the width if that is still too large. A 400 x 100 picture in
        // a 210 x 110 area has 200 x 100 to fill: the height gives 400 x 100, the width then 200 x
        // 50. The product is taken in 64 bits so that large pictures do not overflow.
        width = std::max(1, (int)((long long)ah * pw / ph));
        height = ah;
        if (width > aw)
        {
            width = aw;
            height = std::max(1, (int)((long long)aw * ph / pw));
        }
    }
    RECT r;
    r.left = area.left + (aw - width) / 2 + 5;
    r.top = area.top + (ah - height) / 2 + 5;
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

namespace
{
// An 8 x 8 box, from 3 pixels before the corner to 4 after it.
bool ImgInBox(LONG x, LONG y, POINT pt) { return pt.x >= x - 3 && pt.x < x + 5 && pt.y >= y - 3 && pt.y < y + 5; }
} // namespace

int epImgHitCropCorner(const RECT& crop, POINT pt)
{
    if (ImgInBox(crop.left, crop.top, pt)) return 0;
    // Right and bottom are exclusive, so the box sits on the last pixel inside. The top-left
    // corner is tested first and wins where the two boxes overlap.
    if (ImgInBox(crop.right - 1, crop.bottom - 1, pt)) return 1;
    return -1;
}

void epImgDragCropCorner(RECT& crop, const RECT& display, int corner, POINT pt)
{
    if (corner == 0)
    {
        // The display edge is applied last and so has the final say. With the display starting at
        // 10 and the crop ending at 50, a pointer at 70 gives 49 and one at 3 gives 10.
        crop.left = std::max(display.left, std::min(pt.x, crop.right - 1));
        crop.top = std::max(display.top, std::min(pt.y, crop.bottom - 1));
    }
    else if (corner == 1)
    {
        crop.right = std::min(display.right, std::max(pt.x, crop.left + 1));
        crop.bottom = std::min(display.bottom, std::max(pt.y, crop.top + 1));
    }
}

RECT epImgCropToPicture(const RECT& crop, const RECT& display, int w, int h)
{
    // At least 1, so an empty display rectangle does not divide by zero.
    const double dw = std::max(1L, (long)(display.right - display.left));
    const double dh = std::max(1L, (long)(display.bottom - display.top));
    const double sx = w / dw;
    const double sy = h / dh;
    RECT r;
    // A 400-pixel picture shown 100 wide from x = 5 has a scale of 4, so a crop edge at 30 maps to
    // pixel 100.
    r.left = std::clamp((LONG)zFtoL((crop.left - display.left) * sx), (LONG)0, (LONG)w);
    r.top = std::clamp((LONG)zFtoL((crop.top - display.top) * sy), (LONG)0, (LONG)h);
    r.right = std::clamp((LONG)zFtoL((crop.right - display.left) * sx), (LONG)0, (LONG)w);
    r.bottom = std::clamp((LONG)zFtoL((crop.bottom - display.top) * sy), (LONG)0, (LONG)h);
    // A crop turned inside out ends as an empty rectangle, not a negative one.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

int epIsTextureFileName(const WCHAR* name)
{
    if (!name) return 0;
    const std::u16string s(name);
    const size_t dot = s.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0) return 0;
    std::u16string ext = u".";
    for (size_t i = dot + 1; i < s.size(); ++i)
    {
        const char16_t c = s[i];
        ext += (c >= u'A' && c <= u'Z') ? (char16_t)(c - u'A' + u'a') : c;
    }
    ext += u'.';
    // The dots on both sides make this a whole-word search: ".jp." is not found although "jpg"
    // begins that way, and a name ending in a dot gives "..", which is not found either.
    return std::u16string(u".bmp.jpg.jpeg.gif.png.emf.wmf.").find(ext) != std::u16string::npos ? 1 : 0;
}

namespace
{
// The file's picture, read without any message: null when it cannot be opened, is empty,
// larger than the limit, short, or no picture.
esDtImg* ReadTextureFile(const WCHAR* path)
{
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return nullptr;
    LARGE_INTEGER size{};
    // Checked before the allocation; the limit also keeps the size within the unsigned count
    // passed to Read.
    if (!GetFileSizeEx(file.GetHandle(), &size) || size.QuadPart <= 0 || size.QuadPart > EP_TEXTURE_FILE_LIMIT)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, (SIZE_T)size.QuadPart);
    if (!block) return nullptr;
    void* bytes = GlobalLock(block);
    const int read = bytes ? file.Read(bytes, (unsigned)size.QuadPart) : 0;
    if (bytes) GlobalUnlock(block);
    if (read != 1)
    {
        GlobalFree(block);
        return nullptr;
    }
    // The block is handed over here; this function frees it only when the read failed.
    return esDtImg::FromData(block);
}

std::vector<std::u16string> TextureCandidates(const zwstr& base)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(zwstr(base + u"*.*"), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do
    {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (epIsTextureFileName(found.cFileName)) names.emplace_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    // Cut after sorting, so which files are kept depends on their names and not on the order the
    // file system lists them in.
    if (names.size() > (size_t)EP_TEXTURE_FILE_COUNT) names.resize(EP_TEXTURE_FILE_COUNT);
    return names;
}
} // namespace

int epLoadTextureFolder(const WCHAR* folder, esImageList* list)
{
    if (!folder || !*folder || !list) return 0;
    zwstr base = folder;
    // The folder is known not to be empty here, so there is a last character to look at.
    const WCHAR last = base[base.GetLength() - 1];
    if (last != u'\\' && last != u'/') base += u"\\";
    int added = 0;
    for (const std::u16string& name : TextureCandidates(base))
    {
        esDtImg* image = ReadTextureFile(zwstr(base + name.c_str()));
        if (!image) continue;
        list->AddNewItem(new esImageItem(image));
        ++added;
    }
    return added;
}

namespace
{
// Null before the first request and again after epFreeTextureList.
esImageList* g_pTextureList = nullptr;
} // namespace

esImageList* epTextureList(const WCHAR* folder)
{
    if (!g_pTextureList) g_pTextureList = new esImageList;
    // A count of -1 marks a list whose built-in part is still open. EndSysPicLoad is called even
    // when no file was added, so an empty folder is not searched at every request.
    if (g_pTextureList->GetSysCount() == -1)
    {
        epLoadTextureFolder(folder, g_pTextureList);
        g_pTextureList->EndSysPicLoad();
    }
    return g_pTextureList;
}

void epFreeTextureList()
{
    delete g_pTextureList;
    // Cleared so that a second call does nothing and a later request starts a new list.
    g_pTextureList = nullptr;
}
