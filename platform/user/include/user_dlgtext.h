#pragma once
// Ours: the languages of dialog texts, and the catalogue of every dialog template a program
// defines.
//
// A template is written once, in the language its author wrote it in, and a module lists its
// templates in the catalogue (PLATFORM_CATALOGUE_DIALOG at namespace scope, when its library
// loads). Each module registers rows of the same text in the three interface languages; when a
// dialog is made from a catalogued template (CreateDialog*, DialogBox*), its caption and every
// control text that a row holds in any of the three languages is replaced by that row's text in
// the thread's UI language (Chinese for LANG_CHINESE, Korean for LANG_KOREAN, English
// otherwise). A text no row holds is shown as written, and so is every text of a template the
// catalogue does not list (a message box's, a caller's own). The rows are keyed by the whole
// text, mnemonic included ("&OK" and "OK" are two rows).
//
// A module may also show a text of its own through PlatformDialogText (a message it formats),
// which then comes from the same rows.
//
// The catalogue also lets a check reach every template without opening each dialog.
#include "platform/user/include/windlg.h"

// One text in the three interface languages; any of them may be null (the text stays as written
// in that language).
struct PlatformDialogTextRow
{
    LPCWSTR chinese;
    LPCWSTR english;
    LPCWSTR korean;
};

// Adds rows; they are borrowed and must outlive every dialog (static tables). A text already
// held by an earlier row keeps that row. FALSE (ERROR_INVALID_PARAMETER) for a bad count.
BOOL WINAPI PlatformRegisterDialogTexts(const PlatformDialogTextRow* rows, int count);
// The text in `language` (by its primary language); `text` itself when no row holds it.
LPCWSTR WINAPI PlatformDialogTextIn(LPCWSTR text, LANGID language);
// The same in the calling thread's UI language.
LPCWSTR WINAPI PlatformDialogText(LPCWSTR text);

struct PlatformCataloguedDialog
{
    const char* name; // the template's name in its source, for messages
    LPCDLGTEMPLATEW tmpl;
};

// Adds a template to the catalogue (once per template).
void WINAPI PlatformCatalogueDialog(const char* name, LPCDLGTEMPLATEW tmpl);
// Every catalogued template, in the order they were added.
int WINAPI PlatformCataloguedDialogs(const PlatformCataloguedDialog** entries);
// Whether the template is catalogued (its texts follow the interface language).
BOOL WINAPI PlatformIsCataloguedDialog(LPCDLGTEMPLATEW tmpl);

// The load-time entry of one template: PLATFORM_CATALOGUE_DIALOG(kMyTemplate);
struct PlatformDialogCatalogueEntry
{
    PlatformDialogCatalogueEntry(const char* name, LPCDLGTEMPLATEW tmpl) { PlatformCatalogueDialog(name, tmpl); }
};
#define PLATFORM_CATALOGUE_DIALOG(tmpl) \
    const PlatformDialogCatalogueEntry tmpl##Catalogued(#tmpl, &(tmpl))
