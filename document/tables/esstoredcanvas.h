#pragma once
// The canvas an in-text anchor stores: its own stream, or, without a canvas, a blank canvas's
// stream, so that the stream stays readable.
#include <memory>
#include "base/zarchive.h"
#include "document/text/esanchoredobj.h"

inline void esStoreAnchoredCanvas(esAnchoredObj* canvas, zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (canvas)
    {
        canvas->Serialize(ar, sheet, flags);
        return;
    }
    esAnchoredObj* blank = esAnchoredObj::MakeCanvas();
    const std::unique_ptr<esObject> owned(blank->GetAnchoredObject());
    blank->Serialize(ar, sheet, flags);
}
