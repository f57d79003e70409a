#include "app/shell/epbitmaploader.h"

#include <gdiplus.h>

#include <memory>

#include "base/zstring.h"
#include "document/core/ephost.h"

epBitmapLoader::epBitmapLoader() : m_pPrevious(m_pInstace)
{
    m_pInstace = this;
}

epBitmapLoader::~epBitmapLoader()
{
    if (m_pInstace == this) m_pInstace = m_pPrevious;
}

namespace
{
// Pictures drawn at build time beside the program, by their bitmap ids.
const struct
{
    UINT id;
    const WCHAR* file;
} kDrawnBitmaps[] = {{1930, u"Images/TimelineIcons.png"},
                     {1932, u"Images/EffectKinds.png"},
                     {455, u"Images/LineCaps.png"},
                     {972, u"Images/ArrowSizes.png"},
                     {1756, u"Images/ControlRoles.png"},
                     {186, u"Images/FontKinds.png"},
                     {2173, u"Images/CheckStates20.png"},
                     {2174, u"Images/CheckStates15.png"},
                     {1766, u"Images/roughness-symbols.png"},
                     {1767, u"Images/texture-directions.png"},
                     {1768, u"Images/ToleranceSigns.png"},
                     {1776, u"Images/ChemStructures.png"},
                     {732, u"Images/AxisDirections.png"},
                     {879, u"Images/TablePlacement.png"},
                     {1778, u"Images/TransferStyles.png"},
                     {1781, u"Images/ElectronMarks-left.png"},
                     {1782, u"Images/ElectronMarks-top.png"},
                     {1871, u"Images/BracketAlign.png"},
                     {1873, u"Images/BracketTypes.png"}};

HBITMAP LoadDrawn(const WCHAR* file)
{
    const zwstr path = epGetAppPath() + file;
    std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(path.GetString()));
    HBITMAP bitmap = nullptr;
    if (picture && picture->GetLastStatus() == Gdiplus::Ok) picture->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &bitmap);
    return bitmap;
}
} // namespace

HBITMAP epBitmapLoader::LoadBitmap(UINT id)
{
    for (const auto& drawn : kDrawnBitmaps)
        if (drawn.id == id) return LoadDrawn(drawn.file);
    // The program's resources are those registered for its own module.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr));
    return ::LoadBitmapW(module, MAKEINTRESOURCEW(id));
}
