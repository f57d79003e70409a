#pragma once
// The underline list of the font page and the find dialog's text selector: entry 0 is the word
// for no underline, entries 1 to 16 show the underline patterns (single, double, thick, dotted,
// ..., wavy, thick wavy, double wavy) taken from bitmap 850.
// The box is owner-drawn (its template says CBS_OWNERDRAWFIXED with strings); its item height is
// the framework combo's.
//
// Bitmap 850 is drawn here: 107 by 114 pixels, white ground, the patterns in black; strip n
// starts at column 7 and row 7n - 5 and is 6 rows high, strip 16 starts at row 7n - 8 and is
// 8 rows high. It is registered as the program's bitmap 850 on first use.
#include <afxwin.h>
#include <afxctrls.h>

#include "ui/controls/xcombobox.h"

constexpr UINT IDB_UNDERLINE_STYLES = 850;

class epUlineStyleComboBox : public xComboBox
{
public:
    epUlineStyleComboBox() = default;

    // Adds the entries "0" to "16".
    void InitItems(UINT controlId);
    UINT GetNotifyID() const { return m_nNotifyID; }

    // The owner-drawn entry the box asks for: in its list or in its selection field.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Draws entry index into rect: a selected entry on the highlight colour (with a focus
    // rectangle in the edit part), others on the visual style's back colour.
    void DrawItem(CDC* dc, int index, const RECT& rect, BOOL selected, BOOL enabled, BOOL editPart);

    static constexpr int kBitmapWidth = 107;
    static constexpr int kBitmapHeight = 114;
    static constexpr int kEntries = 17;
    // The strip of an entry in the bitmap: top row and height.
    static void GetStrip(int entry, int& top, int& height);
    // The bitmap's pixels (0x00RRGGBB, top row first), as registered.
    static const DWORD* GetPatternPixels();
    // Registers bitmap 850 (once).
    static void RegisterPatternBitmap();

private:
    UINT m_nNotifyID = 0;
};
