// Dimension and engineering-symbol segments: identity, the start point and the label queries.
#include "document/segments/esdimseg.h"

#define ES_DIM_IDENTITY(NAME)                                                                                \
    const WCHAR NAME::classid_##NAME[] = u"" #NAME;                                                          \
    ZOBJECT_IDENTITY(NAME, esDimBase)

