#pragma once
// The style sheet's dimension styles, found by their equality. A stored dimension style begins
// with its BYTE type; the list reads it first to make the style of that type.
#include <windows.h>
#include "document/dimensions/esdimenstyle.h"
#include "document/style/esstylelist.h"

class esDimationSheet : public esStyleList<esDimenStyle>
{
public:
    explicit esDimationSheet(esStyleSheet* owner) : esStyleList(owner) {}
};
