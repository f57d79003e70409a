// The colour options of the selected pictures and the small undo record of a code with a value.
#include "app/agents/epuiagent.h"

#include "app/shell/epmainframe.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The undo steps of colouring, option 1 and option 2.
constexpr int kUndoColouring[3] = {966, 967, 968};
// The frame's colouring button value.
constexpr eValID kValColouring = 7;
} // namespace

// The record is the code followed by the value, packed into a memory block that is handed to the
// undo item together with its length. A null object is recorded under id 0.
void epRecordUndoValue(esUndo* undo, esObject* object, WORD code, const DWORD* value)
{
    if (!undo || !value) return;
    zMemory block(4096);
    zArchive ar(&block, 0);
    ar << code;
    ar << *value;
    ar.Close();
    // The length is taken after the archive is closed and before Detach gives the block's buffer
    // away.
    const int length = (int)block.GetLength();
    const UINT id = object ? (UINT)object->GetID(0) : 0;
    undo->Rec_Add(new esUnItem(id, block.Detach(), length));
}

// Bits above the lowest two survive: options 5 with bit 2 give 6, and 6 with bit 2 gives 4.
int epUIAgent::ToggleImageOption(int options, int bit)
{
    // The two options exclude each other: choosing one clears the other, choosing it again
    // clears it.
    const int had = options & bit;
    options &= ~3;
    return had ? options : (options | bit);
}

int epUIAgent::SetImageColorOptions(int kind)
{
    if (kind < 0 || kind > 2) return 0;
    DWORD colouring = 0;
    // Only kind 0 needs the button's colour; for kinds 1 and 2 the value stays 0 and is not used.
    if (kind == 0)
    {
        epMainFrame* frame = GetMainFrame();
        xButtonValue* value = frame ? frame->FindValue(kValColouring) : nullptr;
        if (!value) return 0;
        colouring = value->GetValue();
    }
    return ApplyImageColorOption(kind, colouring);
}

int epUIAgent::ApplyImageColorOption(int kind, DWORD colouring)
{
    esCanvas* canvas = GetActiveCanvas();
    // The range test must come before OnBeginModify, because kind indexes the three undo steps.
    if (!canvas || kind < 0 || kind > 2 || !OnBeginModify(kUndoColouring[kind])) return 0;
    canvas->EnumSelectedItem(
        [&](esShapeBase* shape)
        {
            esImageModifiers picture(shape);
            if (!picture.IsValid()) return 0;
            // Options toggle picture by picture: with kind 1, pictures holding 0 and 1 end up with
            // 1 and 0.
            if (kind == 0)
                picture.SetColoration(colouring);
            else
                picture.SetImageOptions(ToggleImageOption(picture.GetImageOptions(), kind == 1 ? 1 : 2));
            return 0;
        });
    const int done = OnEndModify(0, 0);
    if (done && canvas->State()) Invalidate();
    return done;
}

// Bit 1 means the command is available, 2 that all the pictures have the option, 4 that only some
// do. Two of three pictures with option 1 give 5 for kind 1.
int epUIAgent::GetImageColorOptionsState(int kind)
{
    esCanvas* canvas = IsProjectMode() ? nullptr : GetActiveCanvas();
    if (!canvas || kind < 0 || kind > 2) return 0;
    int pictures = 0, coloured = 0, first = 0, second = 0;
    bool mixed = false;
    canvas->EnumSelectedItem(
        [&](esShapeBase* shape)
        {
            esImageModifiers picture(shape);
            if (!picture.IsValid())
            {
                // One selected shape that is no picture makes the whole answer 0, whatever was
                // counted before it.
                mixed = true;
                return 1;
            }
            ++pictures;
            if (picture.GetColoration()) ++coloured;
            const int options = picture.GetImageOptions();
            if (options & 1)
                ++first;
            else if (options & 2)
                ++second;
            return 0;
        });
    if (mixed || !pictures) return 0;
    if (kind == 0) return 1;
    // Options 1 and 2 are offered only when at least one picture has a nonzero colouring.
    if (!coloured) return 0;
    const int with = kind == 1 ? first : second;
    return 1 | (with == pictures ? 2 : with ? 4 : 0);
}
