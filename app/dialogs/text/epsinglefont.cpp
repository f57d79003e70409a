// One font through the paragraph font dialog.
#include "app/dialogs/text/epsinglefont.h"

#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"

BOOL epEditSingleFont(esFont* font, const WCHAR* sample, CWnd* parent)
{
    if (!font) return FALSE;
    // The bag is declared before the dialog that receives its address, so it is destroyed after
    // the dialog.
    esPropManager bag(nullptr);
    font->LoadFontProp(&bag, 0);
    epDlgParaFont dialog(TRUE, parent);
    // With a null or empty sample the dialog keeps whatever text it shows by itself.
    if (sample && *sample) dialog.SetSampleText(sample);
    dialog.SetPropManager(&bag);
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    dialog.ApplyToFont(font);
    return TRUE;
}

BOOL epChooseBulletSymbol(WCHAR& code, esFont& font, CWnd* parent)
{
    esFontList* fonts = esSetting::m_pFontList;
    epDlgSymbol dialog(0, parent);
    if (fonts) dialog.SetFontName(fonts->GetFontName(font.m_wFontID, 1));
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    // Below 33 the character would read as a number or no bullet, 127 as a tag.
    if (dialog.GetSelChar() <= 32 || dialog.GetSelChar() == 127) return FALSE;
    code = dialog.GetSelChar();
    // The character is already stored here. Without a font list, or when the dialog gives no face
    // name, the bullet changes its character and keeps its three face ids.
    if (fonts && !dialog.GetFontName().IsEmpty())
    {
        const WORD id = fonts->GetFontID(dialog.GetFontName(), nullptr);
        font.m_wFontID = font.m_wRefFont1 = font.m_wRefFont2 = id;
    }
    return TRUE;
}
