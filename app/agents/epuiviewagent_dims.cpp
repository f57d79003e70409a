// Engineering symbols at the end of their creation: the texts the host hands them.
#include "app/agents/epuiviewagent.h"

#include "document/segments/esdimseg.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"

void epUIViewAgent::FinishDimension(esShapeBase* shape)
{
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    if (!seg) return;
    const int mine = seg->isKindOf(esSegRadius::ID()) || seg->isKindOf(esSegYxbz::ID()) ||
                     seg->isKindOf(esSegNumberBZ::ID()) || seg->isKindOf(esSegAnyBZ::ID()) ||
                     seg->isKindOf(esSegCuttingLine::ID()) || seg->isKindOf(esVDim::ID());
    if (!mine) return;
    esStyleSheet* sheet = GetStyleSheet();
    auto* dim = static_cast<esDimBase*>(seg);
    zwstr value;
    if (!dim->GetValueInfo(sheet, value)) value = zwstr();
    // The cutting line takes its symbol and options from the static text; none is chosen here.
    dim->InitTextObj(sheet, value, zwstr(), zwstr(), 0);
    if (seg->isKindOf(esSegNumberBZ::ID())) static_cast<esSegNumberBZ*>(seg)->InitText(sheet);
    seg->SetModifiedFlags(0);
    shape->SetModifiedFlags(0);
}
