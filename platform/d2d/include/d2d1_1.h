#pragma once
// Direct2D 1.1's factory interface. The stand-in's one factory answers for it: what the 1.1
// interface adds over ID2D1Factory arrives here as the program comes to call it.
#include "d2d1.h"

extern const IID IID_ID2D1Factory1;

struct ID2D1Factory1 : ID2D1Factory
{
};
