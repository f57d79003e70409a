#pragma once
// The 3-D space a canvas may carry for solid figures. This share is what the canvas needs of it:
// a space is made empty, owned by the one canvas that holds it, and deleted with it. Its axes,
// projection and drawing join with the axes area.
#include <windows.h>
#include "base/zgeometry.h"
class esRender;

class es3DSpace
{
public:
    es3DSpace() = default;
    // One canvas owns it: there is nothing to share.
    es3DSpace(const es3DSpace&) = delete;
    es3DSpace& operator=(const es3DSpace&) = delete;
    // Draws the space into the rectangle. A space without axes shows nothing; its axes and
    // projection come with the axes area.
    void Draw(esRender*, const zRect*) {}
};
