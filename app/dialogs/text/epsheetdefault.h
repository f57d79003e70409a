#pragma once
// The text format pages offer "set as default" only for a document's own sheet.
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xdialog.h"

// The page's box hidden unless the sheet belongs to a document; TRUE when it is offered.
inline BOOL epOfferSetDefault(xDialog* page, const esFontSheet* sheet, UINT boxId)
{
    const esStyleSheet* owner = sheet ? sheet->GetOwner() : nullptr;
    const BOOL offered = owner && owner->GetEpDocument();
    if (!offered) page->VisibleDlgItem(boxId, FALSE);
    return offered;
}
