#pragma once
// The formatting toolbar's font item: two real combos side by side, the face box and the size
// box. The item paints nothing itself: it places, shows, hides and enables the two child
// windows with its bar, and turns their choices and Enter presses into its two commands, whose
// values travel in xCommandParameters (the face in m_strParam, the size in m_intParam). The
// commands are sent, not posted, so that the handler reads the parameters before anything can
// overwrite them.
//
// The boxes are children of the bar's dock site, made by OnCreateControls and destroyed with
// the button. User-interface thread only.
#include "base/znocopy.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/frame/xtoolbarbutton.h"

class xToolbarFontButton : public xToolbarButton
{
public:
    xToolbarFontButton();
    // The face box's command is nameInfo's, the size box's sizeInfo's (both borrowed).
    xToolbarFontButton(xBtnInfo* nameInfo, xBtnInfo* sizeInfo);
    ~xToolbarFontButton() override;
    Z_NO_COPY(xToolbarFontButton);

    static const WCHAR* ID() { return u"xToolbarFontButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Inside the item: right of the face part the size command, anywhere else the face's;
    // hit code 0 (the record serves the tooltip only).
    BOOL GetHitcode(CPoint pt, X_HIT_CODE* hit) override;
    // No picture: the boxes are the item's face.
    BOOL IsHasImageArea() const override { return FALSE; }
    // Paints nothing: a hidden box is shown.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // zPixel(240) plus the inset wide, the visual style's tall control high.
    zSize CalcButtonSize(panel_mode mode) override;
    void OnEnable() override;
    void OnAdjustControlPosition() override;
    void OnShowControls(BOOL show) override;
    // Makes both boxes as children of parent; FALSE without an application, a target window
    // or either description.
    BOOL OnCreateControls(CWnd* parent, BOOL visible) override;
    void SetRect(int x, int y, int cx, int cy) override;

    void SetFontName(const WCHAR* name);
    void SetFontSize(int size);
    // From the boxes: a choice from the list, and Enter in the field; TRUE from the face box.
    void OnSelChange(BOOL nameBox);
    void OnEndInput(BOOL nameBox);

    xFontComboBoxEx& GetNameBox() { return m_nameBox; }
    xFontSizeComboBoxEx& GetSizeBox() { return m_sizeBox; }
    CWnd* GetTargetWnd() const { return m_pTargetWnd; }
    xBtnInfo* GetSizeInfo() const { return m_pSizeInfo; }

    // The gap between the item's left edge and the face box.
    static int Inset();
    static constexpr int kNameTextChars = 127;
    // The boxes' window style, WS_VISIBLE added when visible.
    static DWORD BoxStyle(BOOL visible);
    // The dropped list's height of the face box (TRUE) or the size box.
    static int DropHeight(BOOL nameBox);

    zRect GetFontNameButtonRect() const;
    zRect GetFontSizeButtonRect() const;

private:
    void Send(UINT id);

    xBtnInfo* m_pSizeInfo = nullptr; // borrowed
    CWnd* m_pTargetWnd = nullptr;    // borrowed, found when the boxes are made
    xFontComboBoxEx m_nameBox;
    xFontSizeComboBoxEx m_sizeBox;
};
