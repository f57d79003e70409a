#include "document/segments/essegplaceholder.h"

#include <map>

namespace
{
struct Active
{
    esObject* holder;
    int type;
};

// User-interface thread only, as are the views that light them.
std::map<void*, Active>& Holders()
{
    static std::map<void*, Active> holders;
    return holders;
}
} // namespace

esObject* esSegPlaceHolder::GetActiveHolder(void* owner)
{
    auto it = Holders().find(owner);
    return it == Holders().end() ? nullptr : it->second.holder;
}

int esSegPlaceHolder::SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect)
{
    esObject* old = GetActiveHolder(owner);
    if (old == holder) return 0;
    if (holder)
        Holders()[owner] = Active{holder, type};
    else
        Holders().erase(owner);
    // The holders' own rectangles come with the segment's drawing; until then nothing to repaint.
    if (rect) *rect = RECT{0, 0, 0, 0};
    return 1;
}
