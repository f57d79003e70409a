#pragma once
// Owner-drawn lists and combo boxes measure and draw their own items, but a fixed-height one
// measures while it is being created, before its object is attached, so the message reaches
// only the dialog: the dialog hands it to the control's object by id. One step for every dialog,
// each naming its controls.
#include <afxwin.h>

// A dialog's control that measures and draws its items; `attached`: only once its window is
// attached (the object cannot answer before).
template <class Control> struct epItemChild
{
    int id;
    Control* control;
    bool attached;
};

template <class Control> epItemChild<Control> epChild(int id, Control& control)
{
    return {id, &control, false};
}

template <class Control> epItemChild<Control> epAttachedChild(int id, Control& control)
{
    return {id, &control, true};
}

// The first listed child of the id (and, if it asks, attached) runs `step` on itself; false when
// none does, so that the dialog's own handling follows.
template <class Step, class... Controls>
bool epHandToChild(int id, Step step, const epItemChild<Controls>&... children)
{
    auto one = [&](const auto& child)
    {
        if (child.id != id || (child.attached && !child.control->GetSafeHwnd())) return false;
        step(*child.control);
        return true;
    };
    return (one(children) || ...);
}

template <class... Controls>
bool epMeasureChildItem(int id, LPMEASUREITEMSTRUCT item, const epItemChild<Controls>&... children)
{
    return epHandToChild(
        id, [item](auto& control) { control.MeasureItem(item); }, children...);
}

template <class... Controls>
bool epDrawChildItem(int id, LPDRAWITEMSTRUCT item, const epItemChild<Controls>&... children)
{
    return epHandToChild(
        id, [item](auto& control) { control.DrawItem(item); }, children...);
}
