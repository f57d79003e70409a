#pragma once
// The drop-down lists the line dialogs choose a pen style, a line-end cap and an arrow size
// with. Each list is attached to a combo of its dialog, filled once with InitItems, selected by
// index (CB_SETCURSEL; -1 when the selected objects differ), and tells its xDialog parent of a
// new selection through OnChangeNotify(notify id, index) so that the value applies at once.
//
// The platform's combo box draws its entries as text, so each entry shows a caption: the pen
// styles a dash sample made of line characters, the caps "None" and a numbered name, the arrow
// sizes their names.
#include <afxwin.h>
#include <afxctrls.h>
#include <afxcoll.h>

#include "base/zstring.h"

class epPenStyleComboBox : public CComboBox
{
    DECLARE_DYNAMIC(epPenStyleComboBox)
public:
    static constexpr int kCount = 15;
    epPenStyleComboBox() = default;
    // Entry i is pen style i: 0 solid, 1 to 14 the numbered dash patterns.
    void InitItems(int notifyId);
    // The caption of style i: its dashes and gaps drawn with line characters.
    static zwstr GetSample(int style);

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    int m_nNotifyID = 0;
};

class epLineCapComboBox : public CComboBox
{
    DECLARE_DYNAMIC(epLineCapComboBox)
public:
    static constexpr int kCount = 48;
    epLineCapComboBox() = default;
    // Entry i is cap kind i, 0 meaning none; mirrored lists choose end caps. A negative id
    // keeps the list silent.
    void InitItems(int notifyId, BOOL mirrored);
    BOOL IsMirrored() const { return m_bMirrored; }

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bMirrored = 0;
    int m_nNotifyID = 0;
};

class epArrowSizeComboBox : public CComboBox
{
    DECLARE_DYNAMIC(epArrowSizeComboBox)
public:
    static constexpr int kCount = 8;
    // Loads the size names.
    epArrowSizeComboBox();
    // Entry i is arrow size i; callers store i + 1.
    void InitItems(int notifyId);
    // Every tab-terminated piece of the text is a name; text after the last tab is not one.
    static void SplitNames(const WCHAR* text, CStringArray& names);
    const CStringArray& GetNames() const { return m_names; }

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_names;
    int m_nNotifyID = 0;
};

// The line styles of the axis grid: 0 solid, 1 to 4 ever longer dashes.
class epLineStyleComboBox : public CComboBox
{
    DECLARE_DYNAMIC(epLineStyleComboBox)
public:
    static constexpr int kCount = 5;
    epLineStyleComboBox() = default;
    void InitItems(int notifyId);
    // The caption of style i: its dash drawn with line characters.
    static zwstr GetSample(int style);

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    int m_nNotifyID = 0;
};

// The 16 standard pen widths (esDrawFuctions), each shown in millimetres. A new selection is
// reported as the width, or as the index when the list reports raw indices.
class epPenWidthComboBox : public CComboBox
{
    DECLARE_DYNAMIC(epPenWidthComboBox)
public:
    epPenWidthComboBox() = default;
    void InitItems(int notifyId, int raw);
    // Selects the entry whose width is nearest.
    void SetPenWidth(int width);
    // The caption of index i, e.g. "0.25 mm".
    static zwstr GetCaption(int index);

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    int m_nNotifyID = 0;
    int m_bRaw = 0;
};
