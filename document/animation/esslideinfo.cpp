// A page's slideshow settings.
#include "document/animation/esslideinfo.h"

// Holds the program-wide next mode and builds default slide settings from it.
int tag_SLIDEINFO::def_next_mode = 0;

void tag_SLIDEINFO::SetAsDefault()
{
    wEffect = 0x1900;
    wNext = (WORD)((def_next_mode & 3) << 8);
    dwValue = 0;
}
