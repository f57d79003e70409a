// Contact sizes of XInput2 touches from synthetic device descriptions and events: the touch
// axes found by their labels, their units over the screen in hundredths of a pixel, values
// packed in mask order, and events or devices that give no size.
// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include "platform/x11/src/x11_toucharea.h"

#include <vector>

namespace
{
enum : Atom
{
    kMajor = 101,
    kMinor = 102,
    kPosX = 103,
    kPosY = 104,
    kPressure = 105,
};

XIValuatorClassInfo Axis(int number, Atom label, double min, double max)
{
    XIValuatorClassInfo v{};
    v.type = XIValuatorClass;
    v.number = number;
    v.label = label;
    v.min = min;
    v.max = max;
    v.mode = XIModeAbsolute;
    return v;
}

x11::XTouchAxisLabels Labels()
{
    x11::XTouchAxisLabels l;
    l.major = kMajor;
    l.minor = kMinor;
    l.positionX = kPosX;
    l.positionY = kPosY;
    return l;
}

// A touch screen of 4096 × 2048 units over a 1024 × 512 screen: 4 units a pixel; its axes in
// the order position x, position y, pressure, major, minor (numbers 0 to 4).
struct TouchScreen
{
    std::vector<XIValuatorClassInfo> axes{Axis(0, kPosX, 0, 4096), Axis(1, kPosY, 0, 2048), Axis(2, kPressure, 0, 255),
                                          Axis(3, kMajor, 0, 4096), Axis(4, kMinor, 0, 4096)};
    XIButtonClassInfo buttons{};
    std::vector<const XIAnyClassInfo*> classes;
    TouchScreen()
    {
        buttons.type = XIButtonClass;
        classes.push_back(reinterpret_cast<const XIAnyClassInfo*>(&buttons));
        for (const XIValuatorClassInfo& a : axes) classes.push_back(reinterpret_cast<const XIAnyClassInfo*>(&a));
    }
    x11::XTouchAxes Find() const { return x11::TouchAxesOf(classes.data(), (int)classes.size(), Labels(), 1024, 512); }
};

// An event's valuator state carrying the given valuators (numbers and values, in any order).
struct Valuators
{
    unsigned char mask[2] = {};
    std::vector<double> values;
    XIValuatorState state{};
    Valuators(std::initializer_list<std::pair<int, double>> set)
    {
        std::vector<double> by(16, 0.0);
        for (const auto& [n, v] : set)
        {
            XISetMask(mask, n);
            by[(size_t)n] = v;
        }
        for (int n = 0; n < 16; ++n)
            if (XIMaskIsSet(mask, n)) values.push_back(by[(size_t)n]);
        state.mask_len = sizeof mask;
        state.mask = mask;
        state.values = values.data();
    }
};
} // namespace

TEST(X11TouchArea, TheTouchAxesAreFoundByTheirLabels)
{
    const x11::XTouchAxes axes = TouchScreen().Find();
    EXPECT_EQ(3, axes.major);
    EXPECT_EQ(4, axes.minor);
    EXPECT_DOUBLE_EQ(4.0, axes.unitsPerPixelX);
    EXPECT_DOUBLE_EQ(4.0, axes.unitsPerPixelY);

    // A device without position axes of its own measures in pixels; one without size axes has none.
    TouchScreen bare;
    bare.classes.resize(1);
    const x11::XTouchAxes none = bare.Find();
    EXPECT_EQ(-1, none.major);
    EXPECT_EQ(-1, none.minor);
    EXPECT_DOUBLE_EQ(1.0, none.unitsPerPixelX);
    EXPECT_EQ(-1, x11::TouchAxesOf(nullptr, 3, Labels(), 1024, 512).major);
}

TEST(X11TouchArea, TheContactsSizeBecomesHundredthsOfAPixel)
{
    const x11::XTouchAxes axes = TouchScreen().Find();
    struct Case
    {
        const char* what;
        Valuators valuators;
        DWORD mask, cx, cy;
    };
    Case cases[] = {
        {"major and minor", Valuators{{0, 800}, {1, 400}, {3, 50}, {4, 30}}, TOUCHINPUTMASKF_CONTACTAREA, 1250, 750},
        {"values in mask order past a gap", Valuators{{4, 10}, {3, 41}}, TOUCHINPUTMASKF_CONTACTAREA, 1025, 250},
        {"no minor: round", Valuators{{0, 1}, {3, 8}}, TOUCHINPUTMASKF_CONTACTAREA, 200, 200},
        {"no size in the event", Valuators{{0, 800}, {1, 400}, {4, 30}}, 0, 0, 0},
        {"a negative size", Valuators{{3, -5}}, 0, 0, 0},
        {"nothing at all", Valuators{}, 0, 0, 0},
    };
    for (Case& c : cases)
    {
        TOUCHINPUT in{};
        in.dwID = 7;
        x11::ApplyContactArea(axes, c.valuators.state, &in);
        EXPECT_EQ(c.mask, in.dwMask) << c.what;
        EXPECT_EQ(c.cx, in.cxContact) << c.what;
        EXPECT_EQ(c.cy, in.cyContact) << c.what;
        EXPECT_EQ(7u, in.dwID) << c.what;
    }
    // A mask shorter than the axis's number holds no value for it.
    Valuators short_{{3, 50}};
    short_.state.mask_len = 0;
    TOUCHINPUT in{};
    x11::ApplyContactArea(axes, short_.state, &in);
    EXPECT_EQ(0u, in.dwMask);
    // A device without a size axis leaves the sample as it was.
    TOUCHINPUT plain{};
    Valuators v{{3, 50}};
    x11::ApplyContactArea(x11::XTouchAxes{}, v.state, &plain);
    EXPECT_EQ(0u, plain.dwMask);
}
