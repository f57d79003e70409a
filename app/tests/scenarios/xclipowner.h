#pragma once
// Another program on the X server that has copied something: it owns the CLIPBOARD selection and
// gives its bytes as one target (and the TARGETS list) to whoever asks, until it is destroyed.
// Kept apart from the scenarios' own headers: Xlib's macros clash with the Windows names.
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"

namespace scenario
{
class XClipboardOwner
{
public:
    // Connects to $DISPLAY on a thread of its own and takes the selection; owning() tells
    // whether it did.
    XClipboardOwner(const std::string& target, std::vector<unsigned char> bytes);
    ~XClipboardOwner();
    Z_NO_COPY(XClipboardOwner);
    bool owning() const;
    // How many times another client asked for the target's bytes.
    int served() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Another program on the X server reading the CLIPBOARD selection as one target, on a thread
// of its own (the program answers from its message loop, which the caller keeps pumping).
class XClipboardReader
{
public:
    explicit XClipboardReader(const std::string& target);
    ~XClipboardReader();
    Z_NO_COPY(XClipboardReader);
    // The owner answered (with bytes or with a refusal), or the wait of 5 s ran out.
    bool done() const;
    // What the owner gave; empty for a refusal.
    std::vector<unsigned char> bytes() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace scenario
