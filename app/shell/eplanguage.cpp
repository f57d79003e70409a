// The interface language the program starts in (see eplanguage.h).
#include "app/shell/eplanguage.h"

#include <cstdlib>
#include <cstring>

#include "ui/controls/xprofile.h"

enmLG epLanguageOfLocale(const char* locale)
{
    if (!locale) return enmLG_English;
    if (std::strncmp(locale, "zh", 2) == 0) return enmLG_Chinese;
    if (std::strncmp(locale, "ko", 2) == 0) return enmLG_Korean;
    return enmLG_English;
}

enmLG epLocaleLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value && *value) return epLanguageOfLocale(value);
    }
    return enmLG_English;
}

enmLG epStartLanguage()
{
    xProfile profile;
    // A missing key reads as the empty default: only then does the locale choose.
    const WCHAR* stored = profile.GetString(u"Settings", u"Language", u"");
    if (!stored || !*stored) return epLocaleLanguage();
    const int language = (int)profile.GetInt(u"Settings", u"Language", enmLG_Chinese);
    if (language < enmLG_Chinese || language > enmLG_Korean) return enmLG_Chinese;
    return (enmLG)language;
}

void epApplyLanguage(enmLG language)
{
    zAppLange::SetLanguage(language);
    SetThreadUILanguage(zAppLange::GetLangeID());
}
