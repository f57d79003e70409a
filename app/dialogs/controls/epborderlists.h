#pragma once
// Owner-drawn lists that show a drawn sample per entry instead of a name: the border line types
// (15: single lines 0-4, compound lines 5-14, as the block border draws them) and the hatch
// styles (53, GDI+ hatch styles 0-52 in the list's fore and back colours). The owning dialog
// attaches them to its drop-down lists (CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS),
// fills them once with InitItems; a new selection is told to an xDialog parent through
// OnChangeNotify. The entry texts are never shown.
#include <afxwin.h>
#include <afxctrls.h>

#include "app/dialogs/controls/eplinecombos.h"
#include "ui/controls/xcombobox.h"

class epLineTypeComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epLineTypeComboBox)
public:
    static constexpr int kEntries = 15;
    void InitItems(int notifyId);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class epBrushStyleComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epBrushStyleComboBox)
public:
    static constexpr int kEntries = 53;
    void InitItems(int notifyId);
    // Colour codes (an ARGB value above 0xFFFFFF, else a scheme colour); with redraw the
    // samples are painted again.
    void SetForeColor(DWORD colour, BOOL redraw);
    void SetBackColor(DWORD colour, BOOL redraw);
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

protected:
    // The samples repaint in the enabled or disabled look.
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    DWORD m_crFore = 0xFF000000;
    DWORD m_crBack = 0xFFFFFFFF;
};
