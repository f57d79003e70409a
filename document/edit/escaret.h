#pragma once
// The caret: a position in text that the edit controller moves. This share holds its position
// part and the x vertical moves aim for; screen data and the deletion hooks come with the edit
// controller.
#include "document/text/epos.h"

class esCaret : public ePos
{
public:
    esCaret() {}
    esCaret(esTextLine* line, int index, eTrim trim) : ePos(line, index, trim) {}
    esCaret(const esCaret&) = default;
    // Moves the caret; the remembered x stays.
    esCaret& operator=(const ePos& other)
    {
        ePos::operator=(other);
        return *this;
    }

    // The x that vertical moves aim for; kUnsetX until a move remembers one.
    static constexpr int kUnsetX = 0x3FFFFFFF;
    int m_nRemX = kUnsetX;
};
