#pragma once
// A dialog template of the program registered as an RT_DIALOG resource of the program's own
// module, so that a dialog made with its id finds it. The template is borrowed: static data.
#include <windows.h>

// A later registration under the same id replaces the earlier one; FALSE as the platform's call.
template <class Template> BOOL epRegisterDialogTemplate(UINT id, const Template& dialogTemplate)
{
    const PlatformResource resource{RT_DIALOG, MAKEINTRESOURCEW(id), &dialogTemplate,
                                    (DWORD)sizeof dialogTemplate};
    return PlatformRegisterResources(nullptr, &resource, 1);
}
