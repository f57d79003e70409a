#pragma once
// The font-name field of the formatting toolbar: the application fills it on idle with the
// recent fonts on top, then every font, and gives the preview painter the font list. Here is
// what that filling relies on: the stamp of the font list it was last filled from, how many
// entries at the top are recent fonts, and the painter's font list.
//
// The toolbar button owns the combo; the font list is the library's and outlives every combo.
// Everything runs on the user-interface thread.
#include <afxwin.h>
#include <afxctrls.h>

class esFontList;
class xToolbarFontButton;

class xFontComboBoxEx : public CComboBox
{
    DECLARE_DYNAMIC(xFontComboBoxEx)
public:
    explicit xFontComboBoxEx(xToolbarFontButton* owner = nullptr) : m_pOwner(owner) {}

    // 0 when the stamp is the one last filled from; otherwise keeps it and answers 1.
    int CheckModifier(int stamp);
    int GetRecentFontCount() const { return m_nRecentFontCount; }
    void SetRecentFontCount(int count) { m_nRecentFontCount = count; }
    xToolbarFontButton* GetOwnerToolbarButton() const { return m_pOwner; }

    // The preview painter's font list: only the first non-null one counts.
    static void SetFontList(esFontList* list);
    static esFontList* GetFontList();

private:
    int m_nModifier = -1;
    int m_nRecentFontCount = 0;
    xToolbarFontButton* m_pOwner;
};
