// Identity of the layout drivers' root.
#include "document/layout/esbaselayouter.h"

const WCHAR esBaseLayouter::class_name[] = u"esBaseLayouter";
ZOBJECT_IDENTITY(esBaseLayouter, zObject)

int esBaseLayouter::IsMainLayouter() const { return isKindOf(u"esMainLayouter"); }
