#pragma once
// The double button: a toolbar button that carries two command descriptions and shows, runs and
// updates the second one while it is checked (state bit 0x8), the first one otherwise. The
// application chooses which description comes first: SwitchInfo always swaps them, CheckSwitch
// swaps them when the given command is not the first one's, so that it becomes the face.
//
// Both descriptions are borrowed from the command registry. User-interface thread only.
#include "ui/frame/xtoolbarbutton.h"

class xDoubleButton : public xToolbarButton
{
public:
    // No descriptions.
    xDoubleButton();
    xDoubleButton(xBtnInfo* first, xBtnInfo* second, DWORD style);
    ~xDoubleButton() override;

    static const WCHAR* ID() { return u"xDoubleButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The second description while checked, else the first.
    xBtnInfo* GetButtonInfo() const override { return (m_dwFlags & 0x8) ? m_pInfo2 : m_pInfo; }
    // Either description's command.
    BOOL HasCommandID(UINT id) const override;

    // The base reads its description directly: each of these runs it with the face in place.
    BOOL GetHitcode(CPoint pt, X_HIT_CODE* hit) override;
    xBitmap* GetImage(int& imageId) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    zSize CalcButtonSize(panel_mode mode) override;
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    const WCHAR* GetText() override;
    void ResetAccelText(CFrameWnd* frame) override;
    UINT OnUpdateCmdUI(CWnd* target) override;
    BOOL IsHasImageArea() const override;

    // Makes the command's description the first one; nothing without a first description.
    void CheckSwitch(UINT id);
    void SwitchInfo();
    xBtnInfo* GetFirstInfo() const { return m_pInfo; }
    xBtnInfo* GetSecondInfo() const { return m_pInfo2; }

private:
    // Puts the face description where the base reads it for one call.
    class FaceScope;

    xBtnInfo* m_pInfo2 = nullptr; // borrowed from the command registry
};
