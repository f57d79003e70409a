#pragma once
// The creator behind the shape tools: so far the kind of shape it was last set up to create.
#include <windows.h>

class esShapeCreator
{
public:
    esShapeCreator() = default;
    esShapeCreator(const esShapeCreator&) = delete;
    esShapeCreator& operator=(const esShapeCreator&) = delete;
    virtual ~esShapeCreator() = default;

    // The 16-bit create type; 0 while the creator is set up for nothing.
    WORD GetCreateType() const;

protected:
    WORD m_wCreateType = 0;
};
