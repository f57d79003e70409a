#pragma once
// The "+" beside an expression edit: it opens the function box and types the chosen call into
// the edit at the caret, the selected text becoming its first argument.
#include "app/dialogs/controls/epsmallbutton.h"

class epFunButton : public epSmallButton
{
    DECLARE_DYNAMIC(epFunButton)
public:
    epFunButton() = default;

    void SetTargetEdit(HWND edit) { m_hTargetEdit = edit; }
    HWND GetTargetEdit() const { return m_hTargetEdit; }

    void DrawGlyph(CDC* dc, RECT* rect, int state) override;
    void OnClick() override;

    // What the click does once the box has answered: types `entry` (such as "log(a, b)") into
    // the edit as characters, keeping only the name, "(", the commas and ")", with the
    // selection [start, end) as the first argument and the caret after it.
    static void InsertCall(HWND edit, const WCHAR* entry, int start, int end);

private:
    HWND m_hTargetEdit = nullptr;
};
