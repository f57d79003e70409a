#pragma once
// Metafile conversions and reference device contexts: enhanced metafiles to Windows metafiles for
// export, clipboard metafiles to GDI+ pictures, and device contexts for OLE target devices.
// Every handle or picture returned is new and belongs to the caller.
#include <windows.h>
#include <gdiplus.h>

namespace eg_gui
{

// The Windows-metafile form of emf for the reference device, or null. With deleteSource set, emf
// is deleted whether or not the conversion succeeded.
HMETAFILE EmfToWmf(HENHMETAFILE emf, HDC ref, int deleteSource);
// A device context for the target device (the display for null); null when the structure's name
// offsets lie outside its stated size or the device does not exist. The caller deletes it.
HDC CreateOleContext(DVTARGETDEVICE* td);
// A GDI+ metafile picture of emf: with take set the picture owns emf from then on; otherwise the
// caller keeps emf and the picture has its own copy.
Gdiplus::Image* CreateImageFromEMF(HENHMETAFILE emf, int take);
// A GDI+ metafile picture of the metafile picture's Windows metafile (which stays the caller's),
// or null for a missing or empty metafile or a failed conversion.
Gdiplus::Image* CreateImageFromMFP(METAFILEPICT* mfp);

} // namespace eg_gui
