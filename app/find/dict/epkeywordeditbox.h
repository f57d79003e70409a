#pragma once
// The keyword edits: the dictionary dialogs' edit with a character limit, and the completion
// pop-up's input box that hands Space, Enter, Esc and the list's moving keys to the pop-up.
// Both detach the input method when they take the focus: keywords are typed without it.
#include <afxwin.h>

class epKeywordListbox;

class epKeywordEditBox : public CEdit
{
public:
    epKeywordEditBox() = default;
    // 0: no limit.
    void SetMaxChars(int count) { m_nMaxChars = count; }
    int GetMaxChars() const { return m_nMaxChars; }

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* old);
    DECLARE_MESSAGE_MAP()

private:
    int m_nMaxChars = 0;
};

class epKeywordInputBox : public CEdit
{
public:
    // The list (borrowed) whose rows the box follows.
    explicit epKeywordInputBox(epKeywordListbox* list) : m_pList(list) {}

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnEditChange();
    DECLARE_MESSAGE_MAP()

private:
    epKeywordListbox* m_pList;
    CFont m_font;
};
