#pragma once
// The caret: a position in text that the edit controller moves. This share holds its position
// part; screen data, the remembered x and the deletion hooks come with the edit controller.
#include "document/text/epos.h"

class esCaret : public ePos
{
public:
    esCaret() {}
    esCaret(esTextLine* line, int index, eTrim trim) : ePos(line, index, trim) {}
    esCaret(const esCaret&) = default;
    esCaret& operator=(const ePos& other)
    {
        ePos::operator=(other);
        return *this;
    }
};
