#pragma once
// The segment base: so far the one member whose base behaviour is fixed, adding a point while a
// segment is drawn point by point.
#include <windows.h>
#include "base/zgeometry.h"

class esSeg
{
public:
    esSeg() = default;
    esSeg(const esSeg&) = delete;
    esSeg& operator=(const esSeg&) = delete;
    virtual ~esSeg() = default;

    // Segments drawn point by point take the point and answer non-zero; the base takes none (0).
    virtual int AddPoint(zPoint point, int, int);
};
