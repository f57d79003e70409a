#pragma once
// The play pages the scene tests hang their items from: a page of the size given with its root
// subject, on a colour scheme of its own or on none.
#include <windows.h>

#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"

namespace scenetest
{
template <LONG W, LONG H> struct RootPage
{
    RootPage() { root = page.AddPage(&kPage, 0); }
    static constexpr RECT kPage{0, 0, W, H};
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
};

template <LONG W, LONG H> struct SchemePage
{
    SchemePage()
    {
        page.SetColorScheme(&scheme);
        root = page.AddPage(&kPage, 0);
    }
    // A new subject under the root over the whole page.
    elfSubject* NewWholePageSubject()
    {
        RECT all = kPage;
        return page.NewSubj(nullptr, root, &all, 0);
    }
    static constexpr RECT kPage{0, 0, W, H};
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
};
} // namespace scenetest
