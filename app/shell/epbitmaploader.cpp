#include "app/shell/epbitmaploader.h"

epBitmapLoader::epBitmapLoader()
{
    m_pInstace = this;
}

HBITMAP epBitmapLoader::LoadBitmap(UINT id)
{
    // The program's resources are those registered for its own module.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr));
    return ::LoadBitmapW(module, MAKEINTRESOURCEW(id));
}
