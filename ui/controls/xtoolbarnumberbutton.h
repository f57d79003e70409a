#pragma once
// Toolbar buttons that are number fields: instead of a face the button shows a numeric edit over
// its rectangle, and Enter in the field posts the button's command to the owner window, which
// then reads the number. The page-number button shows "page / count", accepts 1 .. count and
// widens as the count grows.
//
// The edit is a child of the bar's dock site, made by OnCreateControls. User-interface thread
// only.
#include "base/znocopy.h"
#include "ui/controls/xnumedit.h"
#include "ui/frame/xtoolbarbutton.h"

class xToolbarNumberButton;

// The field's value hook: a committed value (Enter) is the button's command.
class xNumBtnClever : public xClever
{
public:
    explicit xNumBtnClever(xToolbarNumberButton* button) : m_pButton(button) {}
    INT64 AdjustValue(int reason, INT64 value) override;

private:
    xToolbarNumberButton* m_pButton;
};

class xToolbarNumberButton : public xToolbarButton
{
public:
    xToolbarNumberButton();
    xToolbarNumberButton(xBtnInfo* info, DWORD style);
    ~xToolbarNumberButton() override;
    Z_NO_COPY(xToolbarNumberButton);

    static const WCHAR* ID() { return u"xToolbarNumberButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Paints nothing: the edit is the face (a hidden edit is shown).
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // The button width plus the inset, the edit's height.
    zSize CalcButtonSize(panel_mode mode) override;
    // The edit is enabled exactly when the button is not disabled.
    void OnEnable() override;
    // The edit stands over the button's rectangle, after the inset, centred in height.
    void OnAdjustControlPosition() override;
    void OnShowControls(BOOL show) override;
    // Makes the edit as a child of parent; 0 without an application, owner or command.
    BOOL OnCreateControls(CWnd* parent, BOOL visible) override;
    // Posts the command to the owner (Enter in the field).
    virtual void OnKeyReturn();

    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetOwner() const { return m_pOwner; }
    void SetButtonWidth(int width) { m_nButtonWidth = width; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    // The typed number; fallback when the field is empty or its text is refused.
    int GetNumber(BOOL withMessage, int fallback);
    xNumEdit& GetEdit() { return m_edit; }

    // The gap between the button's left edge and the edit.
    static int Inset();

protected:
    xNumBtnClever m_clever;
    CWnd* m_pOwner = nullptr; // borrowed
    int m_nButtonWidth;
    int m_nEditHeight;
    xNumEdit m_edit;
};

class xToolbarPageNumberButton : public xToolbarNumberButton
{
public:
    xToolbarPageNumberButton();
    explicit xToolbarPageNumberButton(xBtnInfo* info);

    static const WCHAR* ID() { return u"xToolbarPageNumberButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The field starts empty and disabled while there are no pages.
    BOOL OnCreateControls(CWnd* parent, BOOL visible) override;
    // Shows page of count (count 0 empties and disables the field); 1 when the button's width
    // changed and the bar must be laid out again.
    int SetPageNumber(int page, int count);
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nCount; }

private:
    int m_nPage = 0;
    int m_nCount = 0;
};
