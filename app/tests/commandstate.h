#pragma once
// A command's state as its update handler leaves it, asked as the frame asks at idle: a CCmdUI
// that records what the handler calls, and the enabled and check state it ends with.
#include <afxwin.h>

namespace apptest
{
class RecordingUI : public CCmdUI
{
public:
    explicit RecordingUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int state) override { checked = state; }
    BOOL enabled = -1;
    int checked = -1;
};

// Whether the command is enabled and its check state (-1 when the handler set none).
struct UIState
{
    BOOL enabled;
    int checked;
};

// The state the target's handler gives the command (DoUpdate, disabled without a handler).
inline UIState UpdateState(CCmdTarget* target, UINT id)
{
    RecordingUI ui(id);
    ui.DoUpdate(target, TRUE);
    return {ui.enabled, ui.checked};
}
} // namespace apptest
