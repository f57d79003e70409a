// Engineering symbols at the end of their creation: the texts the host hands them.
#include "app/agents/epuiviewagent.h"

#include "app/dialogs/function/epdlgbztext.h"
#include "app/dialogs/function/epdlgpqx.h"
#include "app/shell/epmainframe.h"

#include "document/segments/esdimseg.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/segments/essegcuttingline.h"
#include "document/segments/essegnumberbz.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"

// Sets the texts of dimension-type segments in two situations that share one order of calls:
// gather the texts and option bits, pass them to InitTextObj, then run InitText for the kinds that
// have it. FinishDimension serves a newly made shape and opens a dialog for a cutting line alone,
// while EditSymbolTexts also offers a text dialog for other kinds. Both return without effect on a
// null shape or one without a segment.
void epUIViewAgent::FinishDimension(esShapeBase* shape)
{
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    if (!seg) return;
    // The cast to esDimBase below is unchecked and rests on this list, so a kind added here must
    // derive from that class.
    const int mine = seg->isKindOf(esSegRadius::ID()) || seg->isKindOf(esSegYxbz::ID()) ||
                     seg->isKindOf(esSegNumberBZ::ID()) || seg->isKindOf(esSegAnyBZ::ID()) ||
                     seg->isKindOf(esSegCuttingLine::ID()) || seg->isKindOf(esVDim::ID()) ||
                     seg->isKindOf(esHDim::ID()) || seg->isKindOf(esSegTolerance::ID()) ||
                     seg->isKindOf(esSegRough::ID());
    if (!mine) return;
    esStyleSheet* sheet = GetStyleSheet();
    auto* dim = static_cast<esDimBase*>(seg);
    zwstr value;
    // Whatever a failed read left behind is dropped, so InitTextObj then receives an empty value.
    if (!dim->GetValueInfo(sheet, value)) value = zwstr();
    long options = 0;
    if (seg->isKindOf(esSegCuttingLine::ID()))
    {
        // The dialog sets the symbol text; its code counts after OK and Cancel alike (0 then).
        epDlgPqx dialog((CWnd*)GetMainFrame());
        DoModal(&dialog, 0);
        // Just the low four bits travel on: a code of 0x13 would arrive as 3.
        options = epDlgPqx::GetCode() & 0xF;
    }
    dim->InitTextObj(sheet, value, zwstr(), zwstr(), options);
    if (seg->isKindOf(esSegNumberBZ::ID())) static_cast<esSegNumberBZ*>(seg)->InitText(sheet);
    // The frame's rows and the roughness texts come from their dialogs' class-wide choices.
    if (seg->isKindOf(esSegTolerance::ID())) static_cast<esSegTolerance*>(seg)->InitText(sheet);
    if (seg->isKindOf(esSegRough::ID())) static_cast<esSegRough*>(seg)->InitText(sheet);
    // Zeroed last, so that nothing the text calls above set in these flags remains.
    seg->SetModifiedFlags(0);
    shape->SetModifiedFlags(0);
}

void epUIViewAgent::EditSymbolTexts(esShapeBase* object)
{
    esSeg* seg = object ? object->GetSeg() : nullptr;
    if (!seg || !seg->isKindOf(esDimBase::ID())) return;
    auto* dim = static_cast<esDimBase*>(seg);
    esStyleSheet* sheet = GetStyleSheet();
    zwstr value, upper, lower;
    long options = 0;
    if (seg->type() == ES_SEG_CUTTINGLINE)
    {
        Invalidate();
        epDlgPqx dialog((CWnd*)GetMainFrame());
        DoModal(&dialog, 0);
        options = epDlgPqx::GetCode() & 0xF;
    }
    else
    {
        // Empty texts leave the symbol's own as they stand (a cancelled dialog changes nothing).
        zwstr shown;
        // With no value info no dialog opens, and InitTextObj still runs with three empty texts
        // and options 0.
        if (dim->GetValueInfo(sheet, shown))
        {
            Invalidate();
            epDlgBZText dialog((CWnd*)GetMainFrame());
            dialog.SetText(shown.GetString());
            // The shown text is never copied to value, so Cancel passes on empty texts, not the
            // old one.
            if (DoModal(&dialog, 0) == IDOK) dialog.GetTexts(&value, &upper, &lower);
        }
    }
    dim->InitTextObj(sheet, value, upper, lower, options);
    // The type code picks the case, and isKindOf then guards the unchecked cast.
    switch (seg->type())
    {
    case ES_SEG_ROUGH:
        if (seg->isKindOf(esSegRough::ID())) static_cast<esSegRough*>(seg)->InitText(sheet);
        break;
    case ES_SEG_TOLERANCE:
        if (seg->isKindOf(esSegTolerance::ID())) static_cast<esSegTolerance*>(seg)->InitText(sheet);
        break;
    case ES_SEG_NUMBERBZ:
        if (seg->isKindOf(esSegNumberBZ::ID())) static_cast<esSegNumberBZ*>(seg)->InitText(sheet);
        break;
    default: break;
    }
}
