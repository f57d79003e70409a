#pragma once
// A format (background) page as the style sheet's format-page list keeps it: owned by a master
// page (its parent), with its own index in the list. Format pages are never found equal, so each
// one offered to the list gets an index of its own.
//
// This share holds what the list needs; the page's content joins with the pages.
#include <windows.h>

class esMstPage;

class esFmtPage
{
public:
    esFmtPage() = default;
    esFmtPage(const esFmtPage&) = delete;
    esFmtPage& operator=(const esFmtPage&) = delete;

    // The master page is borrowed: it owns this page.
    esMstPage* GetParent() const { return m_pParent; }
    void SetParent(esMstPage* master) { m_pParent = master; }

    // Own index in the format-page list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    esMstPage* m_pParent = nullptr;
};
