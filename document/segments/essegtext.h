#pragma once
// Text segments: so far their default font, which the settings set at start-up and new segments
// copy. The formula box segment, whose default font the settings set too, has its own header.
#include "document/segments/essegformulabox.h"
#include "document/style/esfont.h"

class esSegText
{
public:
    // The default font of text segments.
    static esFont m_def_font;
};
