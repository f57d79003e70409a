#pragma once
// Two owner-drawn drop-down lists on the framework's combo box.
//
// xCboStrBox: fixed texts from one interface string, each ended by a tab. It keeps its own copy
// of every entry and draws the entries from that copy, so a text may be replaced for the eye
// while the list's own string stays; a choice the user makes becomes the box's text and is
// reported to the dialog that holds it as OnChangeNotify(notify id, index).
//
// xTextComboBox: a plain owner-drawn text list in the system colours; the base of the font
// button's size box.
#include <afxwin.h>

#include "base/zarray.h"
#include "ui/controls/xcombobox.h"

class xCboStrBox : public xComboBox
{
    DECLARE_DYNAMIC(xCboStrBox)
public:
    xCboStrBox() = default;

    // A visible owner-drawn drop-down list at rect, its window reaching 100 pixels lower for
    // the list; id is both its control id and its notify id.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // Empties the box, then appends every segment of items that a tab ends; text after the last
    // tab is not an entry.
    void Init(UINT notifyId, const CString& items);
    // The interface string textId's entries; with 0 only the notify id changes.
    void Init(UINT notifyId, UINT textId);
    // The new entry's index, or the list's error code.
    int AddStringEx(const WCHAR* text);
    void Clear();
    void SetID(UINT notifyId) { m_nNotifyID = notifyId; }
    UINT GetID() const { return m_nNotifyID; }
    // The stored text of an entry (a negative index: the selection's); null outside the list.
    const WCHAR* GetItemString(int index) const;
    // Replaces the stored text only: the list's own string stays, the new text is drawn.
    void ResetString(int index, const WCHAR* text);
    int GetStringCount() const { return (int)m_strings.GetCount(); }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The list drops as wide as its widest entry, never narrower than the box.
    void OnDrawdownListBox() override;

    // The style Create gives the window.
    static constexpr DWORD kCreateStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                          CBS_HASSTRINGS;

protected:
    afx_msg void OnCbnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nNotifyID = 0;
    zWstrArray m_strings;
};

class xTextComboBox : public xComboBox
{
    DECLARE_DYNAMIC(xTextComboBox)
public:
    xTextComboBox() = default;
    ~xTextComboBox() override = default;

    // The list's own text of the entry, in the system colours and the item's font.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    DECLARE_MESSAGE_MAP()
};
