#pragma once
// The main toolbar's fill picker (command 33091): a colour picker button that chooses a whole
// brush - a solid colour, no fill, a colour of the colour dialog, a favourite brush or a brush
// made in the fill dialog - and draws the brush the selection has instead of a colour swatch.
// Its value is normally the frame's epBrushButtonValue (value id 4); with another value the
// brush answers change nothing. User-interface thread only.
#include "ui/frame/xtoolbarcolorbutton.h"

class esBrushInfo;

class epToolbarBrushButton : public xToolbarColorButton
{
public:
    epToolbarBrushButton(xBtnInfo* info, DWORD style);

    ZOBJECT_IDENTITY_DECL(epToolbarBrushButton);

    // With the popup part pressed (state bit 0x8000) the picker opens; a click on the face
    // applies the current brush: the button's command goes to the panel's owner. FALSE then.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    xBasePopupPanel* GetPopupPanel(xToolbarPanel* panel) override;
    // The list applies the favourite to the value; TRUE and the command posted when it did.
    BOOL OnFavorite(CWnd* wnd, int index) override;
    // A swatch: the chosen brush becomes solid of that colour, and the command is posted.
    void OnColorSel(CWnd* wnd, DWORD colour) override;
    // The brush the value shows.
    void OnDrawColor(CDC* dc, RECT* rect) override;
    // 7 no fill; 8 the colour dialog from the shown brush's colour; 9 the fill dialog on a copy
    // of the shown brush; after 7, and after a confirmed 8 or 9, the button's command is posted.
    // Any other result is an appended command, posted as it is. Nothing without a window or a
    // brush value.
    void OnFinishPopup(CWnd* wnd, int result) override;

    // The colour the colour dialog starts from for a value word and the brush shown: a solid
    // brush's colour, else the word; with alpha from the brush when transparency is on and the
    // brush has a type, else 255.
    static DWORD GetDialogStartColour(DWORD valueWord, const esBrushInfo& shown, BOOL transparency);
};

// The brush over rect on a transparency checkerboard (the fill combo boxes draw theirs so too):
// nothing for a null brush or no fill; brush type 21 is drawn four times larger and scaled down.
void DrawBrushSwatch(const esBrushInfo* brush, CDC* dc, RECT* rect);
