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
    // The default layout of new text boxes: bit 3 independent style, bits 4-5 horizontal and
    // bits 6-7 vertical alignment.
    static BYTE m_btDefStyle;
};
