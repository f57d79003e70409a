#pragma once
// The program's bitmap loader: the one GBitmapLoader of the process, registered by its
// constructor, loading bitmap resources from the program's own resource table.
#include "graphics/render/gdc.h"

class epBitmapLoader : public eg_gui::GBitmapLoader
{
public:
    // Registers itself in GBitmapLoader::m_pInstace; the program's one lives to the end.
    epBitmapLoader();
    // Puts back the loader that was registered before, so no one reaches a destroyed loader.
    ~epBitmapLoader() override;
    // The bitmap resource id of the program's module, handed to the caller; null when missing.
    HBITMAP LoadBitmap(UINT id) override;

private:
    eg_gui::GBitmapLoader* m_pPrevious;
};
