#pragma once
// The framework's numeric fields. xNumText is their base: an edit holding a 64-bit value with
// limits and a step, with up and down spin buttons painted in the strip that xEdit keeps at the
// right of the non-client area, and a notification to its xDialog on each change. xNumEdit is
// the decimal field of the dialogs: the value is fixed point (the number shown times 10 to the
// power of the decimals), the unit is only a label written after the number, and typing is
// filtered so that only a well-formed number can be entered.
//
// A field is empty (no value) from construction until a value is set or typed; an empty field
// counts as invalid and does not spin, yet passes validation. Invalid text is never repaired
// by the field: UpdateData(TRUE) is where the user is told, with the range and its unit.
#include <afxwin.h>
#include "base/zstring.h"
#include "ui/frame/xedit.h"

// A hook consulted when a value is committed: reason 1 for Enter on typed text, 0 for a spin
// step or a loss of focus. The field adopts what it returns.
class xClever
{
public:
    virtual ~xClever() = default;
    virtual INT64 AdjustValue(int reason, INT64 value) = 0;
};

class xNumText : public xEdit
{
    DECLARE_DYNAMIC(xNumText)
public:
    xNumText() = default;

    // Hit codes of the spin strip.
    enum : UINT
    {
        HitUp = 100,
        HitDown = 101,
    };
    // State bits (shared with the spin painters).
    enum : DWORD
    {
        StateDisabled = 0x0001,
        StateFocused = 0x0008,
        StateUpHot = 0x0100,
        StateDownHot = 0x0200,
        StateUpPressed = 0x0400,
        StateDownPressed = 0x0800,
        StateInvalid = 0x1000,
        StateTool = 0x2000,
    };

    // Steps the value by delta; FALSE when the step cannot be applied (empty, or at a limit).
    virtual BOOL OnSpin(int delta) = 0;

    INT64 GetValue() const { return m_nValue; }
    void SetID(int id) { m_nID = (UINT)id; }
    UINT GetID() const { return m_nID; }
    // Borrowed: the hook must outlive the field, or be detached with null.
    void SetClever(xClever* clever) { m_pClever = clever; }
    BOOL IsInvalidate() const { return m_bInvalid; }
    // The spin strip is painted by the visual manager from now on, whatever `tool` says; tool
    // only sets the tool look.
    void SetAsToolMode(BOOL tool);
    void PreSubclassWindow() override;

    BOOL CheckSpinStart(UINT hit);
    void CheckHotlightState(UINT hit);
    // 100 or 101 for a client point in the strip just right of the client area, else 0.
    UINT HitTestButton(CPoint client);
    // Tells the parent xDialog the new value (its low 32 bits) under the notification id.
    void OnNumberChange();
    void ReDraw();

    DWORD GetState() const { return m_dwState; }
    int GetStep() const { return m_nStep; }
    INT64 GetMin() const { return m_nMin; }
    INT64 GetMax() const { return m_nMax; }

protected:
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnNcButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void PaintSpin();
    void RedrawFrame();

    UINT m_nID = 0;
    xClever* m_pClever = nullptr; // borrowed
    int m_nStep = 1;
    BOOL m_bVisualManager = 0;
    BOOL m_bInvalid = 1;
    DWORD m_dwState = 0;
    INT64 m_nMax = 2147483647;
    INT64 m_nMin = -2147483647;
    INT64 m_nValue = 0;
    int m_nSpinning = 0;

private:
    void StartSpin();
    // Spinning: handles every message waiting in the thread's queue as the program's loop
    // does; FALSE when the spin must end (the window is gone, or the program quits).
    static BOOL PumpSpinMessages(HWND self);
};

class xNumEdit : public xNumText
{
    DECLARE_DYNAMIC(xNumEdit)
public:
    xNumEdit() = default;

    // An "EDIT" window with a client edge and no text; the last argument is not used.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL unused);
    void PreSubclassWindow() override;
    BOOL OnSpin(int delta) override;

    // Unit kinds of Format: -1 none, 0 to 11 the built-in labels (2 is " %").
    void Format(INT64 min, INT64 max, int unit, int decimals, BOOL fillZeros, int step);
    void FormatEx(const WCHAR* suffix, INT64 min, INT64 max, int decimals, BOOL fillZeros, int step);

    void SetValue(INT64 value);
    void SetEmpty();
    void HideZero(BOOL hide) { m_bHideZero = hide; }
    void SetMinMax(INT64 min, INT64 max);
    BOOL IsEmpty() const { return !m_bHasValue; }
    // Reads and checks the shown text; with a message the user is told the range and the text
    // is selected for correction.
    BOOL UpdateData(BOOL withMessage);
    BOOL IsValidState(BOOL withMessage);
    BOOL GetNumValue(int& out);
    void ShowMinMaxMessage();

    // Writes the text as the field shows numbers: normalised, with the unit label.
    void NormalString();
    void NormalString(zwstr text, zwstr shown);
    // Puts the text in at the selection (or replacing everything); FALSE, nothing changed, when
    // the result would not be a well-formed number.
    BOOL SetNumberText(const WCHAR* text, BOOL replaceAll);
    zwstr GetClipBarData();

    // The number model.
    zwstr GetNum(INT64 value) const;
    zwstr GetStringValue() const;
    zwstr GetStandardNumber(const WCHAR* text) const;
    zwstr DeleteZero(zwstr text) const;
    zwstr FillZero(zwstr text) const;
    BOOL GetNumFromWindowText(INT64& out);
    BOOL CheckChar(UINT ch) const;
    BOOL IsBackInvalidate(zwstr text, int) const;

    int GetDecimals() const { return m_nDecimals; }
    const zwstr& GetSuffix() const { return m_strSuffix; }

protected:
    afx_msg LRESULT OnPasteMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCopyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocusReflect();
    afx_msg void OnChangeReflect();
    afx_msg void OnUpdateReflect();
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    zwstr WindowText(int max = 63) const;
    void SetTextQuietly(const WCHAR* text);
    BOOL CopySelection();

    int m_nDecimals = 0;
    BOOL m_bHideZero = 0;
    BOOL m_bFillZeros = 0;
    zwstr m_strSuffix;
    BOOL m_bNotify = 1;
    BOOL m_bHasValue = 0;
    int m_nScale = 1;
};
