// The keyword edits of the dictionary dialogs and of the completion pop-up.
#include "app/find/dict/epkeywordeditbox.h"

#include "app/find/dict/epkeywordlistbox.h"
#include "app/find/dict/epwndcontext.h"
#include "ui/controls/xvisualmanager.h"
#include "winimm.h"

// ---------------------------------------------------------------- the dialogs' keyword edit

BEGIN_MESSAGE_MAP(epKeywordEditBox, CEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void epKeywordEditBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Backspace passes at the limit so that a full edit can still be shortened; with a limit of 5
    // and five characters present, a typed letter stops here.
    if (m_nMaxChars > 0 && ch != VK_BACK && GetWindowTextLength() >= m_nMaxChars) return;
    CEdit::OnChar(ch, repeat, flags);
}

void epKeywordEditBox::OnSetFocus(CWnd* old)
{
    CEdit::OnSetFocus(old);
    ::ImmAssociateContext(m_hWnd, nullptr);
}

// ---------------------------------------------------------------- the pop-up's input box

BEGIN_MESSAGE_MAP(epKeywordInputBox, CEdit)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

int epKeywordInputBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (xVisualManager* visual = xVisualManager::GetInstance())
    {
        LOGFONTW lf{};
        visual->GetLogFont(&lf);
        // WM_SETFONT hands the edit a handle and no copy, so the font is a member and lives as
        // long as the box. If it can't be made, the edit keeps its default font.
        if (m_font.CreateFontIndirect(&lf)) SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    }
    return 0;
}

void epKeywordInputBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // A parent of another class makes this null, and then Space, Enter and the rest are typed as
    // in a plain edit.
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, GetParent());
    if (popup)
    {
        if (ch == u' ' || ch == VK_RETURN)
        {
            popup->AcceptSelection((int)ch);
            return;
        }
        // Backspace and backslash go to the pop-up while the box is empty; once there is text they
        // edit it as usual.
        if ((ch == VK_BACK || ch == u'\\') && GetWindowTextLength() == 0)
        {
            popup->AcceptSelection((int)ch);
            return;
        }
    }
    CEdit::OnChar(ch, repeat, flags);
}

void epKeywordInputBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, GetParent());
    if (key == VK_ESCAPE && popup)
    {
        SetWindowText(u"");
        SetSel(0, 0);
        popup->AcceptSelection(0);
        return;
    }
    // HandleNavKey answers 1 even when the selection stays, so the row is compared before and
    // after: Down on the last row leaves the typed text alone.
    const int before = m_pList ? m_pList->GetCurSel() : -1;
    if (m_pList && m_pList->HandleNavKey(key))
    {
        const int after = m_pList->GetCurSel();
        if (after != before && after >= 0)
            if (const WCHAR* key = m_pList->GetSelectedKey())
            {
                const zwstr text(key);
                // Writing the key must not move the selection back through the change handler.
                SetWindowText(text);
                SetSel(text.GetLength(), text.GetLength());
            }
        // Keys the list took don't reach the edit, so Home and End don't also move the caret.
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void epKeywordInputBox::OnSetFocus(CWnd* old)
{
    CEdit::OnSetFocus(old);
    ::ImmAssociateContext(m_hWnd, nullptr);
}

BOOL epKeywordInputBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epKeywordInputBox::OnEditChange()
{
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
    {
        // Emptied text clears the selection and scrolls the list to the top, without a call to the
        // pop-up.
        if (m_pList) m_pList->SetCurSel(-1, TRUE);
        return;
    }
    if (auto* popup = DYNAMIC_DOWNCAST(epWndContext, GetParent())) popup->OnInputChanged(text.GetString());
}
