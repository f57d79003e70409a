#pragma once
// The presentation scene's view of a document's pages: the page the animation project shows.
// This share keeps which paper it shows, loads the active paper on demand and draws that
// paper; the play-mode content of the scene builds on it.
#include <windows.h>

class esPageList;
class esPainter;

class elfXPage
{
public:
    // The page list is borrowed: its document owns both.
    explicit elfXPage(esPageList* list) : m_pPageList(list) {}
    elfXPage(const elfXPage&) = delete;
    elfXPage& operator=(const elfXPage&) = delete;

    // Forgets the loaded paper.
    void Reset() { m_nPageIndex = -1; }
    // Loads the page list's active paper; 0 without one.
    int Load();
    // The loaded paper must still be the active one; else the page is unloaded. 1 when it stays.
    int CheckValidity();

    // -1 while not loaded.
    int GetPageIndex() const { return m_nPageIndex; }
    esPageList* GetPPL() const { return m_pPageList; }
    // The physical page shown, -1 while not loaded.
    int GetPPage() const { return m_nPageIndex; }

    // Draws the paper shown into the painter (a render context), in its page coordinates.
    void DrawPage(esPainter* painter);

private:
    esPageList* m_pPageList;
    int m_nPageIndex = -1;
};
