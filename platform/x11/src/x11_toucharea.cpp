// Contact sizes of XInput2 touches as the window layer's contact areas.
#include "platform/x11/src/x11_toucharea.h"

#include <cmath>
#include <limits>

namespace x11
{
namespace
{
// The value of valuator n when the event carries it: values are packed in mask order.
bool ValuatorValue(const XIValuatorState& state, int n, double* value)
{
    if (n < 0 || !state.mask || n >= state.mask_len * 8 || !XIMaskIsSet(state.mask, n)) return false;
    int index = 0;
    for (int i = 0; i < n; ++i)
        if (XIMaskIsSet(state.mask, i)) ++index;
    *value = state.values[index];
    return true;
}

// A size in device units as hundredths of a pixel; false for what no contact measures.
bool Hundredths(double units, double unitsPerPixel, DWORD* out)
{
    if (!(unitsPerPixel > 0) || !std::isfinite(units) || units < 0) return false;
    const double h = std::round(units / unitsPerPixel * 100.0);
    if (!(h < (double)std::numeric_limits<LONG>::max())) return false;
    *out = (DWORD)h;
    return true;
}
} // namespace

XTouchAxes TouchAxesOf(const XIAnyClassInfo* const* classes, int count, const XTouchAxisLabels& labels, int screenWidth,
                       int screenHeight)
{
    XTouchAxes axes;
    if (!classes || count <= 0) return axes;
    for (int i = 0; i < count; ++i)
    {
        if (!classes[i] || classes[i]->type != XIValuatorClass) continue;
        const auto* v = reinterpret_cast<const XIValuatorClassInfo*>(classes[i]);
        const double range = v->max - v->min;
        if (v->label == labels.major && labels.major)
            axes.major = v->number;
        else if (v->label == labels.minor && labels.minor)
            axes.minor = v->number;
        else if (v->label == labels.positionX && labels.positionX && screenWidth > 0 && range > 0)
            axes.unitsPerPixelX = range / screenWidth;
        else if (v->label == labels.positionY && labels.positionY && screenHeight > 0 && range > 0)
            axes.unitsPerPixelY = range / screenHeight;
    }
    // A device that names no position axes of its own measures in pixels.
    if (axes.unitsPerPixelX <= 0) axes.unitsPerPixelX = 1;
    if (axes.unitsPerPixelY <= 0) axes.unitsPerPixelY = axes.unitsPerPixelX;
    return axes;
}

void ApplyContactArea(const XTouchAxes& axes, const XIValuatorState& valuators, TOUCHINPUT* in)
{
    double major = 0, minor = 0;
    if (!in || !ValuatorValue(valuators, axes.major, &major)) return;
    if (!ValuatorValue(valuators, axes.minor, &minor)) minor = major;
    DWORD cx = 0, cy = 0;
    if (!Hundredths(major, axes.unitsPerPixelX, &cx) || !Hundredths(minor, axes.unitsPerPixelY, &cy)) return;
    in->cxContact = cx;
    in->cyContact = cy;
    in->dwMask |= TOUCHINPUTMASKF_CONTACTAREA;
}
} // namespace x11
