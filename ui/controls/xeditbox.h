#pragma once
// The framework's edit field with a drop-down list of items: style 0 is editable (the list is
// a history the owner fills), style 1 a drop list of fixed choices. Each item carries a 32-bit
// word of its owner's. Enter typed in the field (while the list is closed) is reported to a
// parent xWnd as control message 1, so that the owner runs its default command.
#include "base/zstring.h"
#include <afxwin.h>

class xEditBox : public CComboBox
{
    DECLARE_DYNAMIC(xEditBox)
public:
    explicit xEditBox(int style) : m_nStyle(style) {}
    xEditBox(const xEditBox&) = delete;
    xEditBox& operator=(const xEditBox&) = delete;

    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    int GetStyle() const { return m_nStyle; }

    // The item appended; its index.
    int Add(const WCHAR* text, DWORD data);
    // An item with an equal text only takes the new data (it keeps its place); otherwise the
    // item is inserted at the top. Its index.
    int SafeAdd(const WCHAR* text, DWORD data);
    void RemoveAllContent() { ResetContent(); }
    // The field's text (a drop list: its selected item's).
    void GetText(zwstr& text) const;
    void SetText(const WCHAR* text);
    int GetTextLenght() const;
    // Selects the whole text of the field.
    void SelectAllText() { SetEditSel(0, -1); }

    BOOL PreTranslateMessage(MSG* msg) override;

private:
    int m_nStyle;
};
