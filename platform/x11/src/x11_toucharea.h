#pragma once
// The size of a touch contact from XInput2: a touch screen reports the ellipse of each contact
// on its touch-major and touch-minor axes, in the units of its position axes; the window layer's
// samples carry it in hundredths of a screen pixel.
#include <windows.h>

#include <X11/extensions/XInput2.h>

namespace x11
{
// Where a touch device keeps the contact's size, and how its units map to screen pixels.
struct XTouchAxes
{
    // Valuator numbers; -1 when the device has no such axis.
    int major = -1;
    int minor = -1;
    // Device units per screen pixel across and down (the position axes' ranges over the screen).
    double unitsPerPixelX = 0;
    double unitsPerPixelY = 0;
};

// The atoms of the axis labels a device's valuators are named by.
struct XTouchAxisLabels
{
    Atom major = 0;
    Atom minor = 0;
    Atom positionX = 0;
    Atom positionY = 0;
};

// The axes of a device from its classes, for a screen of the given size in pixels.
XTouchAxes TouchAxesOf(const XIAnyClassInfo* const* classes, int count, const XTouchAxisLabels& labels, int screenWidth,
                       int screenHeight);

// The contact's size from the event's valuators into the sample: cxContact and cyContact in
// hundredths of a pixel (a missing minor axis makes the contact round) and the contact-area mask
// bit. The sample is left as it was when the device or the event gives no size.
void ApplyContactArea(const XTouchAxes& axes, const XIValuatorState& valuators, TOUCHINPUT* in);
} // namespace x11
