#pragma once
// The scene side of a show: the presenter of the active page, the presenter that keeps the
// previous page's layout while the pages switch, the map of loaded play pages, the picture
// store shared by all play pages and the running page transition.
#include <windows.h>

#include <atomic>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/ztypedmap.h"
#include "document/scene/elflamp.h"
#include "document/scene/srcimage.h"

class elfPage;
class elfPageSwitch;
class elfPPage;
class elfTabula;
class esStage;

// Loaded play pages by id, ids from 1 up, and the blank page the show idles on. The pages in the
// map belong to the player; the blank page belongs to the map.
class esPageMap : public zMapIntToptr
{
public:
    esPageMap() = default;
    // The blank page is owned: two maps holding it would both delete it.
    Z_NO_COPY(esPageMap);
    ~esPageMap() override;

    // Made and loaded on first use: id 0, index -1, never in the map.
    elfPPage* GetBlankPage(esStage* stage);
    int NextId() { return m_nNextId++; }
    // The page takes the next id and is found under it.
    void Register(elfPPage* page);

private:
    elfPPage* m_pBlankPage = nullptr;
    int m_nNextId = 1;
};

class sgMedia
{
public:
    // The stage is borrowed and may be null.
    explicit sgMedia(esStage* stage);
    Z_NO_COPY(sgMedia);
    virtual ~sgMedia();

    elfLamp* GetLamp() { return &m_lamp; }
    elfLamp* GetSubLamp() { return &m_subLamp; }
    elfImageMap* GetImageMap() { return &m_images; }
    esPageMap* GetPageMap() { return &m_pages; }
    // The running transition (owned here), or null.
    elfPageSwitch* GetPageSwitch() const { return m_pPageSwitch.load(); }
    const zSize& GetCanvasSize() const { return m_szCanvas; }
    DWORD GetOutputFlags() const { return m_dwOutputFlags; }
    int GetResetWord() const { return m_nResetWord; }
    void SetOutputFlags(DWORD bits) { m_dwOutputFlags |= bits; }

    // The presenter's page, or null.
    elfPPage* GetActivePage() const { return m_lamp.GetPage(); }
    // The presenter shows the page, laid out anew when it changed.
    void SetActivePage(elfPPage* page);
    void OnNewPageLoaded(elfPPage* page);
    // A page becomes active while the presenter still shows the old one: the sub presenter
    // keeps the old layout, the page's transition starts (unless one still runs) and the stage
    // hears of both. Nothing when the page is already shown.
    void OnPageActive(elfPPage* page);
    void RemovePageSwitch();
    void OnSizeWindow(RECT* rect);
    // No page, then the blank page.
    void Reset();
    // The page's frame (null: the presenter's page) under the presenter's page lock.
    void UpdateFrame(elfPPage* page);
    void UpdatePageState();
    DWORD GetPageState() const;
    elfTabula* GetCurTabula() { return m_lamp.GetCurTabula(nullptr); }
    void* GetPageItem(DWORD) { return nullptr; }
    void OnAnswerChange(elfPage*, WORD) {}

protected:
    void RecalcLayoutPage();

private:
    DWORD m_dwOutputFlags = 0;
    int m_nResetWord = 0;
    zSize m_szCanvas;
    esStage* m_pStage;
    elfLamp m_lamp;
    elfLamp m_subLamp;
    esPageMap m_pages;
    elfImageMap m_images;
    // Made on the Player thread, drawn and removed on the Renderer thread (both under the
    // stage's locks); the Player thread also asks whether one runs without them.
    std::atomic<elfPageSwitch*> m_pPageSwitch{nullptr};
};
