// The program's settings as the slideshow toolbar, its button pictures and the stage's cursors
// read them: installed for the player, which stands below the settings, when the library loads.
#include "document/core/essettings.h"
#include "document/player/esstagetoolbar.h"

namespace
{
esToolbarSettings ReadToolbarSettings()
{
    esToolbarSettings s;
    s.playOption = esSetting::m_play_option;
    s.commonBtns = esSetting::m_wCommonBtns;
    s.behave = esSetting::m_nBehave;
    s.shadow = esSetting::m_bShadow;
    s.crystal = esSetting::m_bCrystal;
    s.border = esSetting::m_nBoder;
    s.btnOpacity = esSetting::m_wBtnOpacity;
    for (int i = 0; i < 6; ++i) s.btnColors[i] = esSetting::m_cr_btn[i];
    for (int i = 0; i < 8; ++i)
    {
        s.penColors[i] = esSetting::m_cr_pen[i];
        s.ltrColors[i] = esSetting::m_cr_ltr[i];
    }
    s.crCursor = esSetting::m_crCursor;
    return s;
}

[[maybe_unused]] const int kToolbarSettingsInstalled = (esSetToolbarSettingsSource(&ReadToolbarSettings), 0);
} // namespace
