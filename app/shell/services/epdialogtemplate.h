#pragma once
// Dialog templates of the program registered as RT_DIALOG resources of the program's own module,
// so that a dialog made with its id finds it. The templates are borrowed: static data.
#include <windows.h>

#include <initializer_list>

#include "app/shell/services/epresources.h"

// A later registration under the same id replaces the earlier one; FALSE as the platform's call.
template <class Template> BOOL epRegisterDialogTemplate(UINT id, const Template& dialogTemplate)
{
    const PlatformResource resource{RT_DIALOG, MAKEINTRESOURCEW(id), &dialogTemplate,
                                    (DWORD)sizeof dialogTemplate};
    return PlatformRegisterResources(nullptr, &resource, 1);
}

// One of several templates registered together.
using epDialogTemplateEntry = epResourceEntry;

inline BOOL epRegisterDialogTemplates(std::initializer_list<epResourceEntry> entries)
{
    return epRegisterResources(RT_DIALOG, entries);
}

// The template registered under the id the first time a dialog of it is made, for the program's
// run.
template <const auto& Template> void epRegisterDialogTemplateOnce(UINT id)
{
    static const BOOL registered = epRegisterDialogTemplate(id, Template);
    (void)registered;
}
