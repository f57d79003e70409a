#pragma once
// The interface language the program starts in: the stored setting ("Settings", "Language")
// when there is one, else the one the user's locale names. The locale is read as the C library
// would for messages: LC_ALL, else LC_MESSAGES, else LANG (an empty variable counts as unset);
// "zh..." is Chinese, "ko..." Korean, anything else (C, POSIX, unset, other languages) English.
#include "base/zobject.h"

// The language of a locale name ("zh_CN.UTF-8", "ko_KR", "en_US", "C"; null counts as "C").
enmLG epLanguageOfLocale(const char* locale);
// The language the process environment's locale names.
enmLG epLocaleLanguage();
// The stored setting when present (1, 2, 3; any other stored value counts as 1), else the
// locale's language.
enmLG epStartLanguage();
// Makes `language` the program's: the library's language and the thread's resource language.
void epApplyLanguage(enmLG language);

struct PlatformDialogTextRow;
// The program's dialog texts (Chinese, English, Korean rows), and their registration with the
// window layer, which the application does at start.
const PlatformDialogTextRow* epDialogTexts(int* count);
void epRegisterDialogTexts();
