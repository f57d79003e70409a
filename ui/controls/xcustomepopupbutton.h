#pragma once
// Pickers whose choices are drawn pictures: a combo-like toolbar button that shows the current
// choice of its value as a small preview (a line of a width or dash pattern, an underline
// style) and drops a list of rows, each showing the preview of its own index. Closing the list
// after a click stores the row's index in the button's value and posts the button's command.
//
// The preview is chosen by the command description's context id; a description the painter
// does not know draws no preview. The list panel is owned by its button; the value is borrowed
// from the frame's value manager. User-interface thread only.
#include <string>

#include "base/znocopy.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"

class xCustomeButton : public xToolbarButton
{
public:
    xCustomeButton();
    xCustomeButton(xBtnInfo* info, int index, int minCx, int minCy);

    static const WCHAR* ID() { return u"xCustomeButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    int GetIndex() const { return m_nIndex; }
    // Rows take no command-UI updates.
    UINT OnUpdateCmdUI(CWnd*) override { return 0; }
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

private:
    int m_nIndex = 0;
};

class xScrollBarPanel : public xBaseControlPanel
{
public:
    xScrollBarPanel() = default;
    // The page never exceeds the total.
    xScrollBarPanel(int total, int page);

    static const WCHAR* ID() { return u"xScrollBarPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    int GetTotal() const { return m_nTotal; }
    int GetPage() const { return m_nPage; }
    int GetScrollPos() const { return m_nPos; }
    int GetMaxPos() const { return m_nTotal - m_nPage; }
    // The size of a scroll bar's arrow button.
    static SIZE GetScrollBarMetrics();

private:
    zRect m_rectUp, m_rectDown, m_rectThumb;
    int m_nTotal = 0;
    int m_nPage = 0;
    int m_nPos = 0;
};

class xPopupListPanel : public xBasePopupPanel
{
public:
    xPopupListPanel() = default;
    xPopupListPanel(CWnd* owner, BOOL autoDelete);
    // Deletes the scroll state.
    ~xPopupListPanel() override;
    Z_NO_COPY(xPopupListPanel);

    static const WCHAR* ID() { return u"xPopupListPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // count rows for the indexes 0 .. count - 1, all on info.
    void AddButtons(int count, xBtnInfo* info);
    // 1 when a scroll state for visible rows was attached; 0 when one exists or all rows show.
    int CreateScrollBar(int visible);
    xScrollBarPanel* GetScrollBar() const { return m_pScrollBar; }
    int GetChosen() const { return m_nChosen; }

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // A row is chosen and the pop-up closes; any other button as a toolbar's.
    BOOL OnButtonClicked(xToolbarButton* button) override;
    void OnInitialize() override { m_nChosen = -1; }
    // The chosen row goes into the parent button's value and its command is posted.
    void OnSubmit() override;

private:
    xScrollBarPanel* m_pScrollBar = nullptr; // owned
    int m_nChosen = -1;
};

class xCustomePopupButton : public xToolbarPopupButton
{
public:
    xCustomePopupButton();
    xCustomePopupButton(xBtnInfo* info, DWORD style);
    // Deletes the list.
    ~xCustomePopupButton() override;
    Z_NO_COPY(xCustomePopupButton);

    static const WCHAR* ID() { return u"xCustomePopupButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Binds the value and makes a list of count rows (none, and no drop part, below 1).
    void Initialize(int count, xButtonValue* value);
    xBasePopupPanel* GetPopupPanel(xToolbarPanel*) override { return m_pListPanel; }
    // The button rectangle less half of metric 15 on each side.
    zRect GetButtonRect() const override;
    zRect GetPopupArea() override;
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

private:
    xPopupListPanel* m_pListPanel = nullptr; // owned
};

// The preview of choice n of the button's description in rect.
void DrawListButtonPreview(CDC* dc, const RECT& rect, xToolbarButton* button, int n);
// The label of pen dash n from 7 on: "1." to "5." for 7 to 11, then "A.", "B.", ... from 12;
// empty below 7.
std::u16string PenDashLabel(int n);
// Pen width n in hundredths of a millimetre: the pen table's entry below 16, else n / 4.
int PenWidthHundredths(int n);
