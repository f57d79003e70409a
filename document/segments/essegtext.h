#pragma once
// Text segments and formula boxes: so far their shared default fonts, which the settings set at
// start-up and new segments copy.
#include "document/style/esfont.h"

class esSegText
{
public:
    // The default font of text segments.
    static esFont m_def_font;
};

class esSegFormulaBox
{
public:
    // The default font of formula boxes.
    static esFont m_def_font;
};
