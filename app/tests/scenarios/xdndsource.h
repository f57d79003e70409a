#pragma once
// Another program on the X server dragging files or text onto a window: an XDND source on a
// thread and connection of its own that enters offering one type, moves over a point, drops
// when the target answers, serves the data and waits for the target's finish. Kept apart from the scenarios' own headers:
// Xlib's macros clash with the Windows names.
#include <memory>
#include <string>
#include "base/znocopy.h"

namespace scenario
{
class XDropSource
{
public:
    // `target` is the X window under the point; `x`, `y` are the root window's coordinates;
    // `data` is served as `type` (a uri list by default, "UTF8_STRING" for text).
    XDropSource(unsigned long target, int x, int y, const std::string& data, const char* type = "text/uri-list");
    ~XDropSource();
    Z_NO_COPY(XDropSource);
    // The target finished the drop (or the wait of 5 s ran out).
    bool done() const;
    // The target's status answered yes, and its finish said it took the drop.
    bool accepted() const;
    bool finishedAccepted() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace scenario
