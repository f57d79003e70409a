#include "document/layout/espara.h"

int esPara::GetLocatingPos(LOCATIONG_POINT&) const
{
    return 0;
}
