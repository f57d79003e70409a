// The equation of an object's picture, read from the picture's Windows-metafile form.
#include "app/shell/services/epolemathtype.h"

#include <afxole.h>
#include <wingdi_metafile.h>

#include <vector>

#include "document/import/docx/mtequation.h"
#include "document/import/mtarchive.h"

namespace
{
// A picture whose Windows form is larger holds no equation worth reading (MTEF is at most
// 32 KB; the drawing around it is small).
constexpr UINT kMaxPictureBytes = 16u << 20;
} // namespace

namespace
{
// The Windows-metafile form of the picture (the caller's), null when it has none or is too large.
HMETAFILE WindowsFormOf(HENHMETAFILE picture)
{
    if (!picture) return nullptr;
    const UINT size = ::GetWinMetaFileBits(picture, 0, nullptr, MM_ANISOTROPIC, nullptr);
    if (!size || size > kMaxPictureBytes) return nullptr;
    std::vector<BYTE> bits(size);
    if (::GetWinMetaFileBits(picture, size, bits.data(), MM_ANISOTROPIC, nullptr) != size) return nullptr;
    return ::SetMetaFileBitsEx(size, bits.data());
}

// What the reader over the item's picture answers; fallback without an item, object or picture.
template <class Read, class Answer>
Answer ReadItemPicture(const COleClientItem* item, Read read, Answer fallback)
{
    HENHMETAFILE picture = item ? item->PlatformGetPicture() : nullptr;
    HMETAFILE metafile = WindowsFormOf(picture);
    if (picture) ::DeleteEnhMetaFile(picture);
    if (!metafile) return fallback;
    Answer answer = fallback;
    {
        mtMtefReader reader(metafile);
        answer = read(reader);
    }
    ::DeleteMetaFile(metafile);
    return answer;
}
} // namespace

mtEquation* epGetMathTypeEquationOfPicture(HENHMETAFILE picture)
{
    HMETAFILE metafile = WindowsFormOf(picture);
    if (!metafile) return nullptr;
    mtEquation* equation = nullptr;
    {
        mtMtefReader reader(metafile);
        equation = reader.GetMathTypeEquation();
    }
    ::DeleteMetaFile(metafile);
    return equation;
}

mtEquation* epGetOleMathTypeEquation(const COleClientItem* item)
{
    return ReadItemPicture(
        item, [](mtMtefReader& reader) { return reader.GetMathTypeEquation(); }, (mtEquation*)nullptr);
}

int epGetOleMathTypeBaseLine(const COleClientItem* item)
{
    return ReadItemPicture(item, [](mtMtefReader& reader) { return reader.GetBaseLine(); }, -1);
}
