#include "document/segments/esseg.h"

int esSeg::AddPoint(zPoint, int, int)
{
    return 0;
}
