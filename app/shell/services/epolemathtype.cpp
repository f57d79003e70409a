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

mtEquation* epGetMathTypeEquationOfPicture(HENHMETAFILE picture)
{
    if (!picture) return nullptr;
    const UINT size = ::GetWinMetaFileBits(picture, 0, nullptr, MM_ANISOTROPIC, nullptr);
    if (!size || size > kMaxPictureBytes) return nullptr;
    std::vector<BYTE> bits(size);
    if (::GetWinMetaFileBits(picture, size, bits.data(), MM_ANISOTROPIC, nullptr) != size) return nullptr;
    HMETAFILE metafile = ::SetMetaFileBitsEx(size, bits.data());
    if (!metafile) return nullptr;
    mtEquation* equation = nullptr;
    {
        mtMtefReader reader(metafile);
        equation = reader.GetMathTypeEquation();
    }
    ::DeleteMetaFile(metafile);
    return equation;
}

mtEquation* epGetOleMathTypeEquation(COleClientItem* item)
{
    HENHMETAFILE picture = item ? item->PlatformGetPicture() : nullptr;
    if (!picture) return nullptr;
    mtEquation* equation = epGetMathTypeEquationOfPicture(picture);
    ::DeleteEnhMetaFile(picture);
    return equation;
}
