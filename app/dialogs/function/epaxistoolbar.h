#pragma once
// The axis preview's toolbar: reset the view, keep the curves, take kept curves back, clear.
// Each button is enabled exactly when its preview window says the command is available, and a
// click runs the command on that window.
#include "app/dialogs/controls/epminitoolbar.h"

class epWndAxis;

class epAxisToolbar : public epMiniToolbar
{
    DECLARE_DYNAMIC(epAxisToolbar)
public:
    epAxisToolbar() : m_pOwner(nullptr) {}

    // The owner is borrowed and must outlive the bar's use of it; null leaves every button
    // disabled. Adds the four buttons and lays them out on the dialog's background.
    void Setup(epWndAxis* owner);
    epWndAxis* GetOwner() const { return m_pOwner; }

    // The states follow the owner before every drawing.
    void DrawToolbar(CDC* dc) override;
    void UpdateButton(CCmdUI* cmdUI) override;
    BOOL OnButtonClick(int index) override;

private:
    epWndAxis* m_pOwner;
};
