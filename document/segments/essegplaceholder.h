#pragma once
// The placeholder a view highlights: one per owner (the agent of a view), so that the pointer
// over a placeholder in one view never lights it in another. The owner and the holder are
// borrowed; the owner clears its entry (a null holder) when it leaves.
#include <windows.h>

class esObject;

class esSegPlaceHolder
{
public:
    // The highlighted placeholder of the owner, or null.
    static esObject* GetActiveHolder(void* owner);
    // Highlights the holder (null: none) of the type (-1: any) for the owner; non-zero when that
    // changed, with the rectangle to repaint in rect (the old holder's, when given) unless null.
    static int SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect);
};
