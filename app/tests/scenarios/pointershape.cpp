// Reads the shown cursor back from the X server.
#include "app/tests/scenarios/pointershape.h"

#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace scenario
{
// Copies the X server's current cursor into shape, over a connection of its own. The library, the
// function and the connection are statics set up once, so a failed first attempt stays failed for
// the whole process. shape is written only after an image has arrived; every false return leaves
// it as it was.
bool ReadServerPointer(PointerShape& shape)
{
    using GetImage = XFixesCursorImage* (*)(Display*);
    static void* library = dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL);
    static GetImage getImage = library ? reinterpret_cast<GetImage>(dlsym(library, "XFixesGetCursorImage")) : nullptr;
    if (!getImage) return false;
    static Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    XSync(dpy, False);
    XFixesCursorImage* image = getImage(dpy);
    if (!image) return false;
    shape.width = image->width;
    shape.height = image->height;
    shape.xhot = image->xhot;
    shape.yhot = image->yhot;
    // Pixels come as longs of 32-bit ARGB.
    shape.argb.assign((size_t)image->width * image->height, 0);
    // Where long has 64 bits each pixel fills eight bytes, so they are narrowed singly; a block
    // copy would misplace them.
    for (size_t i = 0; i < shape.argb.size(); i++) shape.argb[i] = (uint32_t)image->pixels[i];
    XFree(image);
    return true;
}
} // namespace scenario
