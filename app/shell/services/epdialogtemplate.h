#pragma once
// Dialog templates of the program registered as RT_DIALOG resources of the program's own module,
// so that a dialog made with its id finds it. The templates are borrowed: static data.
#include <windows.h>

#include <initializer_list>
#include <vector>

// A later registration under the same id replaces the earlier one; FALSE as the platform's call.
template <class Template> BOOL epRegisterDialogTemplate(UINT id, const Template& dialogTemplate)
{
    const PlatformResource resource{RT_DIALOG, MAKEINTRESOURCEW(id), &dialogTemplate,
                                    (DWORD)sizeof dialogTemplate};
    return PlatformRegisterResources(nullptr, &resource, 1);
}

// One of several templates registered together.
struct epDialogTemplateEntry
{
    template <class Template>
    epDialogTemplateEntry(UINT templateId, const Template& dialogTemplate)
        : id(templateId), data(&dialogTemplate), size((DWORD)sizeof dialogTemplate)
    {
    }
    UINT id;
    const void* data;
    DWORD size;
};

inline BOOL epRegisterDialogTemplates(std::initializer_list<epDialogTemplateEntry> entries)
{
    std::vector<PlatformResource> resources;
    resources.reserve(entries.size());
    for (const epDialogTemplateEntry& entry : entries)
        resources.push_back(PlatformResource{RT_DIALOG, MAKEINTRESOURCEW(entry.id), entry.data, entry.size});
    return PlatformRegisterResources(nullptr, resources.data(), (int)resources.size());
}
