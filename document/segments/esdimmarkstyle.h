#pragma once
// The style the engineering marks draw and place with: the listed one as a single-arrow style,
// or the defaults when the sheet lists none of that class.
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/style/esstylesheet.h"

inline esDS_Single* esDimMarkStyle(esStyleSheet* sheet, WORD index)
{
    if (auto* single = dynamic_cast<esDS_Single*>(sheet ? sheet->m_dimenSheet[index] : nullptr)) return single;
    return esDimBase::DefaultStyle();
}
