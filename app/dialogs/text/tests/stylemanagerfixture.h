#pragma once
// What the style manager tests share: a sheet holding the built-in kinds' templates, with the
// managers' tags shown.
#include <initializer_list>
#include <utility>

#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"

namespace edgetest
{
class StyleManagerTest : public SheetTest
{
protected:
    explicit StyleManagerTest(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : SheetTest(texts)
    {
        sheet.LoadAsDefaultParaTemples();
        epDlgPsManager::SetShowTags(1);
    }
};
} // namespace edgetest
