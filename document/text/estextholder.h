#pragma once
// What a text standing in a drawing asks of the drawing that holds it: a text box the rectangle
// it fills, a placeholder's content box that it received content, a frame table its segment's
// size, a formula box the role of the shape around it. The drawing's holders (the holder
// segments and the holder shape) implement it, so the flow names them through it only. Each
// answer is "not such a holder" by default.
#include <windows.h>
#include "base/zgeometry.h"

class esStyleSheet;
class esTextBox;
class esUndo;

class esTextHolder
{
public:
    // The rectangle a held text box fills (a holder segment's corners normalised): 1, else 0.
    virtual int GetHeldBounds(zRect& r) const
    {
        (void)r;
        return 0;
    }
    // An empty placeholder whose content box (box) received content becomes a text box holder,
    // recorded in undo when one is given: 1; 0 when it is no placeholder whose content is box.
    virtual int FillPlaceholder(esTextBox* box, esUndo* undo)
    {
        (void)box, (void)undo;
        return 0;
    }
    // A frame table's segment: its rectangle gives the table its place before the layout
    // (ResetHeldSize), and it takes the table's new size after a column moved.
    virtual int IsTableHolder() const { return 0; }
    virtual void ResetHeldSize() {}
    virtual void OnHeldSizeChange(long width, long height) { (void)width, (void)height; }
    // The holder shape plays the role of the text it holds: 1 with its answer (SetRole), 0 when
    // the holder plays none.
    virtual int SetHeldRole(esStyleSheet* sheet, const WCHAR* name, WORD& answer)
    {
        (void)sheet, (void)name, (void)answer;
        return 0;
    }

protected:
    esTextHolder() = default;
    esTextHolder(const esTextHolder&) = default;
    esTextHolder& operator=(const esTextHolder&) = default;
    ~esTextHolder() = default;
};
