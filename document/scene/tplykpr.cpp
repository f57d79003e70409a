// The player's keeper of a play page.
#include "document/scene/tplykpr.h"

#include "document/scene/elfpage.h"

TPlyKpr::TPlyKpr(elfPPage* page) : TKpr(page)
{
}
