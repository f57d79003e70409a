// Dimension and engineering-symbol segments: identity, the start point and the label queries.
#include "document/segments/esdimseg.h"

#define ES_DIM_IDENTITY(NAME)                                                                                \
    const WCHAR NAME::classid_##NAME[] = u"" #NAME;                                                          \
    ZOBJECT_IDENTITY(NAME, esDimBase)

ES_DIM_IDENTITY(esVDim)
ES_DIM_IDENTITY(esSegRadius)
ES_DIM_IDENTITY(esSegDiameter)
ES_DIM_IDENTITY(esSegDjbz)
ES_DIM_IDENTITY(esSegYxbz)
ES_DIM_IDENTITY(esSegAnyBZ)
ES_DIM_IDENTITY(esSegHVBZ)
ES_DIM_IDENTITY(esSegCuttingLine)
ES_DIM_IDENTITY(esSegTolerance)
ES_DIM_IDENTITY(esSegRough)
ES_DIM_IDENTITY(esSegNumberBZ)

int esVDim::CreateChildLabel(zPoint, int, int)
{
    return 0;
}
