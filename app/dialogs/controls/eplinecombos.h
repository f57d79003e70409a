#pragma once
// The drop-down lists the line dialogs choose a pen width, a pen style, a line style, a
// line-end cap and an arrow size with. Each list is attached to a combo of its dialog (a
// CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED template item), filled once with InitItems, selected by
// index (CB_SETCURSEL; -1 when the selected objects differ), and tells its xDialog parent of a
// new selection through OnChangeNotify(notify id, value) so that the value applies at once.
// Every entry shows a drawn sample; the entry texts ("%d" of the index) are never shown.
#include <afxwin.h>
#include <afxctrls.h>
#include <afxcoll.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xcombobox.h"

// What every list of drawn samples shares (these and the border lists): the notify id InitItems
// takes and a new selection told to the parent dialog.
class epLineListBase : public xComboBox
{
    DECLARE_DYNAMIC(epLineListBase)
public:
    int GetNotifyID() const { return m_nNotifyID; }

protected:
    // Takes the id (0 keeps the list silent) and fills count entries.
    void Fill(int notifyId, int count);
    // The value a selection of entry index tells.
    virtual long SelectionValue(int index) const { return index; }
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

    int m_nNotifyID = 0;
};

class epPenStyleComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epPenStyleComboBox)
public:
    static constexpr int kCount = 15;
    epPenStyleComboBox() = default;
    // Entry i is pen style i: 0 solid, 1 to 14 the dash patterns of esScriber::GetPenDash.
    void InitItems(int notifyId);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class epLineCapComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epLineCapComboBox)
public:
    static constexpr int kCount = 48;
    static constexpr UINT kPictureId = 455;
    static constexpr int kCell = 24;
    epLineCapComboBox() = default;
    ~epLineCapComboBox() override;
    Z_NO_COPY(epLineCapComboBox);
    // Entry i is cap kind i, 0 meaning none; mirrored lists choose end caps. A negative id
    // keeps the list silent.
    void InitItems(int notifyId, BOOL mirrored);
    BOOL IsMirrored() const { return m_bMirrored; }
    // The caption of entry i: string 2247 for none, else string 2421 formatted with i.
    static zwstr GetCaption(int index);
    // Mirrors every cap cell of the bitmap horizontally in place (end caps from start caps).
    static void MirrorCells(HBITMAP bitmap);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    BOOL m_bMirrored = 0;
    CBitmap* m_pBitmap = nullptr;
    BOOL m_bTriedLoad = 0;
};

class epArrowSizeComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epArrowSizeComboBox)
public:
    static constexpr int kCount = 8;
    static constexpr UINT kPictureId = 972;
    // Loads the size names.
    epArrowSizeComboBox();
    ~epArrowSizeComboBox() override;
    // Entry i is arrow size i; callers store i + 1.
    void InitItems(int notifyId);
    // Every tab-terminated piece of the text is a name; text after the last tab is not one.
    static void SplitNames(const WCHAR* text, CStringArray& names);
    const CStringArray& GetNames() const { return m_names; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

private:
    CStringArray m_names;
};

// The line styles: 0 solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot.
class epLineStyleComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epLineStyleComboBox)
public:
    static constexpr int kCount = 5;
    static constexpr int kEntries = kCount;
    epLineStyleComboBox() = default;
    void InitItems(int notifyId);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};

// The paragraph background's rule lines choose from the same five styles.
using epRuleStyleComboBox = epLineStyleComboBox;

// The 16 standard pen widths (esDrawFuctions), each shown as a bar of its thickness and its
// width in millimetres. A new selection is reported as the width, or as the index when the
// list sends indices.
class epPenWidthComboBox : public epLineListBase
{
    DECLARE_DYNAMIC(epPenWidthComboBox)
public:
    epPenWidthComboBox() = default;
    void InitItems(int notifyId, int sendIndex);
    // Selects the entry whose width is nearest.
    void SetPenWidth(int width);
    // The caption of index i, e.g. "0.25 mm".
    static zwstr GetCaption(int index);
    // The bar's thickness in pixels for a width in hundredths of a millimetre (at least 1).
    static int GetBarThickness(int width);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    // The width, or the index when the list sends indices.
    long SelectionValue(int index) const override;

private:
    int m_bRaw = 0;
};
