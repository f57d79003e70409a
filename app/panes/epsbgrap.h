#pragma once
// A symbol of a symbol group: a shape box with its name (a graphic symbol), or a text symbol.
// What the symbol name dialog needs of them; the list they live in, their data blocks and their
// drawing in cells belong to the symbol list.
#include "base/zstring.h"
#include "document/shapes/escontainer.h"

class epSbGrap : public esShapeBox
{
public:
    epSbGrap() = default;
    // 1 for a graphic symbol, 0 for a text symbol.
    virtual int IsGraphic() const { return 1; }

    // The next symbol of the list; not owned.
    epSbGrap* next = nullptr;
    zwstr name;
};

class epSbText : public epSbGrap
{
public:
    epSbText() = default;
    int IsGraphic() const override { return 0; }
};
