#pragma once
// What an act asks of the drawing canvas it animates. The canvas stands on a floor above the
// animation's, so it answers through this interface, which it implements.
#include <windows.h>

class eaCanvasTarget
{
public:
    // Whether acts of this canvas may carry the role's perform bit: a free canvas (not the
    // fixed canvas of a page) that is a canvas anchor.
    virtual int IsPerformableCanvas() const = 0;
    // Drops the canvas's own object selection; 1 when something was selected.
    virtual int CancelActSelection() = 0;
    // Whether the canvas takes an automatic role (the role list's probe asks).
    virtual int IsAllowDefAnimat() const = 0;

protected:
    ~eaCanvasTarget() = default;
};
