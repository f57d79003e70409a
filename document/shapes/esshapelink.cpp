// The connector shape's identity.
#include "document/shapes/esshapelink.h"

const WCHAR esShapeLink::classid_esShapeLink[] = u"esShapeLink";

ZOBJECT_IDENTITY(esShapeLink, esShapeCap)
