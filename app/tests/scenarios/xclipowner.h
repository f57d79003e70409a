#pragma once
// Another program on the X server that has copied something: it owns the CLIPBOARD selection and
// gives its bytes as one target (and the TARGETS list) to whoever asks, until it is destroyed.
// Kept apart from the scenarios' own headers: Xlib's macros clash with the Windows names.
#include <memory>
#include <string>
#include <vector>

namespace scenario
{
class XClipboardOwner
{
public:
    // Connects to $DISPLAY on a thread of its own and takes the selection; owning() tells
    // whether it did.
    XClipboardOwner(const std::string& target, std::vector<unsigned char> bytes);
    ~XClipboardOwner();
    XClipboardOwner(const XClipboardOwner&) = delete;
    XClipboardOwner& operator=(const XClipboardOwner&) = delete;
    bool owning() const;
    // How many times another client asked for the target's bytes.
    int served() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace scenario
