// Engineering symbols at the end of their creation: the texts the host hands them.
#include "app/agents/epuiviewagent.h"

#include "app/dialogs/shape/epdlgpqx.h"

#include "document/segments/esdimseg.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"

void epUIViewAgent::FinishDimension(esShapeBase* shape)
{
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    if (!seg) return;
    const int mine = seg->isKindOf(esSegRadius::ID()) || seg->isKindOf(esSegYxbz::ID()) ||
                     seg->isKindOf(esSegNumberBZ::ID()) || seg->isKindOf(esSegAnyBZ::ID()) ||
                     seg->isKindOf(esSegCuttingLine::ID()) || seg->isKindOf(esVDim::ID()) ||
                     seg->isKindOf(esHDim::ID()) || seg->isKindOf(esSegTolerance::ID()) ||
                     seg->isKindOf(esSegRough::ID());
    if (!mine) return;
    esStyleSheet* sheet = GetStyleSheet();
    auto* dim = static_cast<esDimBase*>(seg);
    zwstr value;
    if (!dim->GetValueInfo(sheet, value)) value = zwstr();
    long options = 0;
    if (seg->isKindOf(esSegCuttingLine::ID()))
    {
        // The dialog sets the symbol text; its code counts after OK and Cancel alike (0 then).
        epDlgPqx dialog((CWnd*)GetMainFrame());
        DoModal(&dialog, 0);
        options = epDlgPqx::GetCode() & 0xF;
    }
    dim->InitTextObj(sheet, value, zwstr(), zwstr(), options);
    if (seg->isKindOf(esSegNumberBZ::ID())) static_cast<esSegNumberBZ*>(seg)->InitText(sheet);
    // The frame's rows and the roughness texts come from their dialogs' class-wide choices.
    if (seg->isKindOf(esSegTolerance::ID())) static_cast<esSegTolerance*>(seg)->InitText(sheet);
    if (seg->isKindOf(esSegRough::ID())) static_cast<esSegRough*>(seg)->InitText(sheet);
    seg->SetModifiedFlags(0);
    shape->SetModifiedFlags(0);
}
