#pragma once
// The program's own resources (dialog templates, pictures drawn in code) registered as resources
// of its module, so that a load by type and id finds them. The data are borrowed: static data.
#include <windows.h>

#include <initializer_list>
#include <vector>

// One of several resources registered together.
struct epResourceEntry
{
    template <class Data>
    epResourceEntry(UINT resourceId, const Data& resourceData)
        : id(resourceId), data(&resourceData), size((DWORD)sizeof resourceData)
    {
    }
    UINT id;
    const void* data;
    DWORD size;
};

// A later registration under the same type and id replaces the earlier one; FALSE as the
// platform's call.
inline BOOL epRegisterResources(LPCWSTR type, std::initializer_list<epResourceEntry> entries)
{
    std::vector<PlatformResource> resources;
    resources.reserve(entries.size());
    for (const epResourceEntry& entry : entries)
        resources.push_back(PlatformResource{type, MAKEINTRESOURCEW(entry.id), entry.data, entry.size});
    return PlatformRegisterResources(nullptr, resources.data(), (int)resources.size());
}
