#pragma once
// Another program on the X server taking drops, as a text editor does: a window of its own
// (declaring XdndAware, on top of the others) on a thread and connection of its own that accepts
// every position, asks for one type at the drop, keeps the bytes and tells the finish. Kept
// apart from the scenarios' own headers: Xlib's macros clash with the Windows names.
#include <memory>
#include <string>
#include "base/znocopy.h"

namespace scenario
{
class XDropTarget
{
public:
    // The window at (x, y), w by h, in the root window's coordinates; `type` is asked for.
    XDropTarget(int x, int y, int w, int h, const char* type);
    ~XDropTarget();
    Z_NO_COPY(XDropTarget);
    // The window is shown (or the wait of 5 s ran out).
    bool ready() const;
    // A drop was read, and its bytes (empty when the source gave none).
    bool dropped() const;
    std::string received() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace scenario
