#pragma once
// The face and size boxes of the font page, and the typed-entry lookup of its style box.
//
// epFontComboBox lists the installed faces in the font list's order, each entry carrying its
// font id; a typed name is matched without regard to case. It is owner-drawn (its templates say
// CBS_OWNERDRAWFIXED with strings) and draws each entry's name; its item height is the framework
// combo's, which its dialog asks for at creation. xFontSizeComboBox lists the program's size
// table (esFont::EnumFontSize: the named sizes, then the numbers) and reads a typed size, by
// name or number, in hundredths of a point.
#include <afxwin.h>
#include <afxctrls.h>

#include "base/zstring.h"
#include "ui/controls/xcombobox.h"

class epFontComboBox : public xComboBox
{
public:
    epFontComboBox() = default;

    // An entry: the back or highlight colour, a focus rectangle for the focused and the
    // selected one, the name from 17 pixels in; nothing for item -1.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // Every face of the program's font list; nothing without one.
    void FillFontList();
    // Selects the entry of that id and answers its index; -1 (the text emptied) when none.
    int SelectFontID(WORD id);
    BOOL GetSelFontID(WORD& id) const;
    // The id of the entry whose name equals the combo's text without regard to case.
    BOOL GetFontIDFromText(WORD& id) const;
};

class xFontSizeComboBox : public CComboBox
{
public:
    xFontSizeComboBox() = default;

    void SetupList();
    // Selects the entry of that size, or shows its text when the list has none.
    void SetFontSize(int size);
    // The selected entry's size; -1 without a selection.
    int GetFontSizeFromSel() const;
    // The typed size: -2 for an empty text, -1 for a text that is not a size (message 1004 with
    // report) or a size outside 5 to 200 points (message 1003), else hundredths of a point.
    int GetFontSizeFromText(BOOL report);
    // The same for a text, without messages; the reason of a -1 in outOfRange.
    static int ParseFontSize(const zwstr& text, BOOL& outOfRange);
    // A size's name in the size table (a named size's name, else "10.5" for 1050).
    static zwstr GetSizeName(int size);
};

// The entry of a combo whose text equals the combo's typed text without regard to case; -1
// when none does.
int epFindComboEntry(CComboBox* combo);
