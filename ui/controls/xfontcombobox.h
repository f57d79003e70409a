#pragma once
// The face and size fields of the formatting toolbar's font button, both toolbar-mode combos
// that report to the button (xToolbarFontButton): a choice from the list and Enter in the field.
//
// The face box is filled by the application on idle with the recent fonts on top, then every
// font, each entry holding its esFontItem (borrowed from the library's font list, which
// outlives every combo); each unselected entry shows its name in its own face. The size box
// lists the standard sizes in hundredths of a point (1200 is 12 pt) and reads typed sizes.
//
// Everything runs on the user-interface thread.
#include <afxwin.h>
#include <afxctrls.h>

#include "base/zstring.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcombobox.h"

class esFontDesc;
class esFontItem;
class esFontList;
class xToolbarFontButton;

class xFontComboBoxEx : public xComboBox
{
    DECLARE_DYNAMIC(xFontComboBoxEx)
public:
    explicit xFontComboBoxEx(xToolbarFontButton* owner = nullptr);

    // 0 when the stamp is the one last filled from; otherwise keeps it and answers 1.
    int CheckModifier(int stamp);
    int GetRecentFontCount() const { return m_nRecentFontCount; }
    void SetRecentFontCount(int count) { m_nRecentFontCount = count; }
    // Deletes the recent entries from the top of the list.
    void RemoveRecentItems();
    xToolbarFontButton* GetOwnerToolbarButton() const { return m_pOwner; }
    void SetOwnerToolbarButton(xToolbarFontButton* owner) { m_pOwner = owner; }
    int GetButtonHeight() const { return m_nButtonHeight; }

    // The face name of the selected entry's font; null without a selection or a font.
    const WCHAR* GetSelFontName() const;
    esFontItem* GetItemFont(int index) const;
    // Shows name in the field with no entry selected, unless the user is typing in it.
    virtual int SelectFont(const WCHAR* name);

    // The field is as tall as the visual style's control, the entries zPixel(26).
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // A selected entry its full name in the interface font; any other its face name in its own
    // face, a line under the last recent one.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Enter: the typed name is completed from the list (dropping it down when it is only a
    // prefix), and a whole name is the owner's input.
    void OnKeyReturn() override;

    // The preview painter's font list: only the first non-null one counts.
    static void SetFontList(esFontList* list);
    static esFontList* GetFontList();
    // Draws item's face name in its own face (a substitute's in red, with a stand-in face).
    static void DrawFontName(esFontItem* item, CDC* dc, const RECT& cell, COLORREF colour);
    // The type mark of a TrueType or device face with its top-left at (x, y); FALSE for a
    // substitute or another type, which show none.
    static BOOL DrawTypeIcon(const esFontDesc* font, HDC dc, int x, int y);
    static constexpr DWORD kDeviceFont = 0x2;
    static constexpr DWORD kTrueTypeFont = 0x4;
    static constexpr int kTypeIconWidth = 16;
    static constexpr int kTypeIconHeight = 14;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnCbnSelchange();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    int m_nModifier = -1;
    int m_nButtonHeight;
    int m_nRecentFontCount = 0;
    xToolbarFontButton* m_pOwner;
};

class xFontSizeComboBoxEx : public xTextComboBox
{
    DECLARE_DYNAMIC(xFontSizeComboBoxEx)
public:
    explicit xFontSizeComboBoxEx(xToolbarFontButton* owner = nullptr);

    xToolbarFontButton* GetOwnerToolbarButton() const { return m_pOwner; }
    void SetOwnerToolbarButton(xToolbarFontButton* owner) { m_pOwner = owner; }

    // The standard sizes, largest first, each entry's data its size.
    void SetupList();
    // The selected entry's size; -1 without a selection.
    int GetFontSizeFromSel() const;
    // The index of a standard size; -1 for any other.
    static int GetSelIndex(int size);
    // The size typed in the field (see GetFontSize).
    int GetFontSizeFromText(BOOL showMessage);
    // -2 for an empty text; -1 for a text that is no number (message 1004) or a size outside
    // 5 to 200 points (message 1003), the messages only with showMessage; else hundredths of a
    // point, two digits after the point taken.
    static int GetFontSize(const WCHAR* text, BOOL showMessage);
    // A size's name: "10.5" for 1050.
    static zwstr MakeSizeName(int size);
    // Selects the size's entry, or shows its name; nothing while the user types in the field.
    void SetFontSize(int size);
    int GetLastFreeSize() const { return m_nLastFreeSize; }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void OnKeyReturn() override;

    static constexpr int kMinSize = 500;
    static constexpr int kMaxSize = 20000;

protected:
    afx_msg void OnCbnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    int m_nLastFreeSize = 1200;
    xToolbarFontButton* m_pOwner;
};
