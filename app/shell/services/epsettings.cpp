// The default-font record of "profile.ini", read and written by the dialogs and the start alike.
#include "app/shell/services/epsettings.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xprofile.h"

namespace epdeffont
{
// The text colour older versions stored for the automatic colour.
constexpr DWORD kOldAutoColor = 0x1FF01;

// An integer key into a target of its own width; the default is the target's current value.
template <class T> void ReadInt(xProfile& profile, const WCHAR* section, const WCHAR* key, T& target)
{
    target = (T)profile.GetInt(section, key, (int)target);
}

// The stored name of a face id, its family name as the font list finds it again: empty for a
// face that follows the main one.
zwstr FaceName(WORD id)
{
    if (id == 0xFFFF || !esSetting::m_pFontList) return zwstr();
    return esSetting::m_pFontList->GetFontName(id, 0);
}

// The face id of a stored name; an empty name keeps an Asian or Latin face following the main.
WORD FaceID(const zwstr& name, bool mayFollow)
{
    if (name.IsEmpty() && mayFollow) return 0xFFFF;
    return esSetting::m_pFontList->GetFontID(name, nullptr);
}

struct FaceKey
{
    const WCHAR* key;
    WORD esFont::*face;
    bool mayFollow;
};
const FaceKey kFaceKeys[] = {
    {u"FontName", &esFont::m_wFontID, false},
    {u"FontNameCn", &esFont::m_wRefFont1, true},
    {u"FontNameEn", &esFont::m_wRefFont2, true},
};
} // namespace epdeffont

void WriteDefaultFont(xProfile& profile, const esFont* font, const WCHAR* prefix)
{
    if (!font) return;
    const zwstr head(prefix ? prefix : u"");
    const auto key = [&](const WCHAR* name) { return head + zwstr(name); };
    for (const epdeffont::FaceKey& f : epdeffont::kFaceKeys)
        profile.WriteString(u"Settings", key(f.key), epdeffont::FaceName(font->*f.face));
    profile.WriteInt(u"Settings", key(u"FontStyle"), (int)font->m_dwFlags);
    profile.WriteInt(u"Settings", key(u"FontHeight"), font->m_nHeight);
    profile.WriteInt(u"Settings", key(u"TextColor"), (int)font->m_crColor);
    profile.WriteInt(u"Settings", key(u"BackColor"), (int)font->m_crBack);
}

void ReadDefaultFont(xProfile& profile, esFont* font, const WCHAR* prefix)
{
    if (!font || !esSetting::m_pFontList) return;
    const zwstr head(prefix ? prefix : u"");
    const auto key = [&](const WCHAR* name) { return head + zwstr(name); };
    for (const epdeffont::FaceKey& f : epdeffont::kFaceKeys)
    {
        // A copy: the profile's text lives only until its next read.
        const zwstr name(profile.GetString(u"Settings", key(f.key), epdeffont::FaceName(font->*f.face)));
        font->*f.face = epdeffont::FaceID(name, f.mayFollow);
    }
    // All 32 bits: the typed bold and italic (bits 16, 17) the style dialogs set are kept too.
    epdeffont::ReadInt(profile, u"Settings", key(u"FontStyle"), font->m_dwFlags);
    epdeffont::ReadInt(profile, u"Settings", key(u"FontHeight"), font->m_nHeight);
    epdeffont::ReadInt(profile, u"Settings", key(u"TextColor"), font->m_crColor);
    epdeffont::ReadInt(profile, u"Settings", key(u"BackColor"), font->m_crBack);
    if (font->m_crColor == epdeffont::kOldAutoColor) font->m_crColor = ES_FONT_AUTO_COLOR;
    font->m_crBase = font->m_crColor;
    // What the record does not keep must not linger from the library's own default.
    font->m_crUnderline = 0;
    font->m_wWidth = 0;
    font->m_nSpacing = 0;
    font->m_nShift = 0;
    font->ClearPatternInfo();
}

