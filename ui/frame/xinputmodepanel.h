#pragma once
// The input-mode group: a fixed toolbar of two check boxes and four radio boxes in two columns
// of three rows, by which the user picks the editor's text input mode. A connector runs from
// the first radio box to a bracket that joins the three radio boxes of the second column (the
// sub-modes of the first radio box's mode). The last radio box switches between two
// descriptions (the dimension mode and its plain form) with CheckDimenMode.
//
// Each control sends its own command like every toolbar button; the panel only builds, draws
// and re-describes them. A control whose command has no description is left out.
// User-interface thread only.
#include "ui/frame/xtoolbarpanel.h"

class xToolbarRidioBox;

class xInputModePanel : public xToolbarPanel
{
public:
    // No controls.
    xInputModePanel();
    // Auto-deleting, with info as its tab: check box F, radio F + 1, check box C, then radio
    // boxes F + 2, F + 3 and F + 4 (the dimension control).
    xInputModePanel(xBtnInfo* info, UINT firstId, UINT checkId);

    static const WCHAR* ID() { return u"xInputModePanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

    // Re-describes the dimension control; its rectangle is repainted when it changed, keeping at
    // least the width of the control above it.
    void CheckDimenMode(xBtnInfo* entry);
    xToolbarRidioBox* GetDimenButton() const { return m_pDimenButton; }
    // The dimension control's description; null without the control.
    xBtnInfo* GetCheckedEntry() const;

private:
    xToolbarRidioBox* m_pDimenButton = nullptr; // owned through the chain
};
