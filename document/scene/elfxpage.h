#pragma once
// The animation editor's page: a scene page of the document's active paper, which the editor
// shows and tests. It owns a keeper for the page's agents; animation edits (document changes
// 350-390) only revive the page, any other change unloads it. The editor's test run holds the
// page's lock while it plays.
#include <windows.h>
#include "base/zlock.h"
#include "document/scene/elfpage.h"
#include "document/scene/srcimage.h"

class esPageList;
class esPainter;
class TProKpr;

class elfXPage : public elfPage
{
public:
    static const WCHAR* ID() { return u"elfXPage"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The page list is borrowed: its document owns both.
    explicit elfXPage(esPageList* list);
    ~elfXPage() override;

    // Forgets the loaded paper.
    void Reset();
    // Drops what was loaded and the pictures kept for it.
    void ResetPage() override;
    // Loads the page list's active paper; 0 without one.
    int Load();
    // The loaded paper must still be the active one; else the page is unloaded. 1 when it stays.
    int CheckValidity();
    // Unloads the page: no paper, the keeper cleared.
    void Invalidate_();
    // A document change: nothing for code 0 or an unloaded page; 350-390 revive the page,
    // anything else unloads it.
    void OnDocumentChange(int code);

    // The page's animation-project keeper.
    TProKpr* GetProKpr() const { return m_pProKpr; }
    // The editor's state for a command (the keeper's answer).
    int UpdateCommands(int id);

    // 0 when already so; else stored: 1.
    int Enable(int on);
    int IsEnable() const { return m_bEnabled; }
    int IsTesting() const { return m_bTesting; }
    void SetTesting(int on) { m_bTesting = on ? 1 : 0; }
    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }

    // -1 while not loaded.
    int GetPageIndex() const { return GetPPage(); }

    // Draws the paper shown into the painter (a render context), in its page coordinates.
    void DrawPage(esPainter* painter);

private:
    zSection m_lock;
    // Owned through the base page.
    TProKpr* m_pProKpr = nullptr;
    // The page's own picture store.
    elfImageMap m_images;
    int m_bEnabled = 0;
    int m_bTesting = 0;
};
