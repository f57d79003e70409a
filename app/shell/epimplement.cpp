/*
 * Finds a property item's caption string number by scanning a small constant table.
 */
#include "app/shell/epimplement.h"

UINT epImplement::GetPropitemStringID(UINT id)
{
    static const struct
    {
        WORD id;
        UINT text;
    } kCaptions[] = {
        {0x1802, 2329}, {0x1A02, 2330}, {0x1E02, 2327}, {0x1F01, 2328}, {0x1F05, 2326},
        {0x2104, 2325}, {0x2201, 2331}, {0x2402, 3823}, {0x2403, 3822},
    };
    for (const auto& c : kCaptions)
    {
        // The WORD widens for the comparison, so 0x11802 does not match 0x1802.
        if (c.id == id)
        {
            return c.text;
        }
    }
    return 0;
}
