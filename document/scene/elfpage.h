#pragma once
// A paper of the document turned into a play-mode scene, in the form loading a paper needs: the
// page rectangle, the load context the page list fills while it loads (the part's G page, page
// number and last number, and its rectangle), the style sheet and colour scheme the paper is
// shown with, and the two root subject lists (background and foreground). The page's item
// table owns every item made on it (subjects included) and gives each its 16-bit index, by which
// subjects list them. The slideshow's agents, images and media are the player's and come with it.
#include <windows.h>
#include <memory>
#include <vector>

class esColorScheme;
class esDocPage;
class esObject;
class esPageList;
class esRole;
class elfActor;
class elfItem;
class elfItemList;
class elfMainItem;
class esStyleSheet;
class elfSubject;
class elfTextLoader;
class TKpr;
struct tag_SLIDEINFO;

class elfPage
{
public:
    // The page list is borrowed: its document owns both.
    explicit elfPage(esPageList* list);
    // Owns its items: not copyable.
    elfPage(const elfPage&) = delete;
    elfPage& operator=(const elfPage&) = delete;
    virtual ~elfPage();

    // Loads the paper the page shows again: OnBeginLoad, the page list's LoadElfPage, OnEndLoad.
    // 0 without a page list.
    int Reload(int mode);
    virtual void OnBeginLoad() { ResetPage(); }
    virtual void OnEndLoad() {}
    // Drops everything loaded.
    virtual void ResetPage() { Clear(); }

    // The paper's rectangle, sheet and scheme (the scheme the paper's master selects; none
    // without a document page). Always 1.
    int OnLoadPage(RECT* rect);
    // A new page subject (type 4) over rect at the end of the background (background nonzero)
    // or foreground list.
    elfSubject* AddPage(const RECT* rect, int background);
    // A new subject for obj (may be null) over rect among parent's children; marked when mark
    // is nonzero.
    elfSubject* NewSubj(esObject* obj, elfSubject* parent, RECT* rect, int mark);
    // The same with the object's role: the subject already made for obj (or the parent when it
    // is an actor of that role) grows by rect; else, with a role, a new actor, which a
    // paragraph finds again; else a plain subject.
    elfSubject* NewSubj(esObject* obj, elfSubject* parent, RECT* rect, int mark, esRole* role);
    // An actor for obj: flag 1 takes the one made for it before (else that one is forgotten),
    // flag 2 keeps or makes it findable. Null when what is found is no actor.
    elfActor* NewSubjEx(esObject* obj, elfSubject* parent, RECT* rect, esRole* role, WORD flags);
    // The subject made for obj that can be found again, or null.
    elfSubject* FindSubj(esObject* obj) const;
    // The role the page gives an object that has none; none on an editing page.
    virtual esRole* GetAutoRole(esObject*) { return nullptr; }

    // The document page of the paper shown, or null.
    esDocPage* GetDocPage() const;
    // The shown paper's slide settings and skip code and the frame rate of the document that
    // owns the page list (0 when the document has none): 0, nothing written, without a
    // document page.
    int GetSlideSettings(tag_SLIDEINFO* info, WORD* skipCode, BYTE* docFrameRate) const;
    esPageList* GetPPL() const { return m_pPageList; }
    // The paper shown; -1 while none.
    int GetPPage() const { return m_nPageIndex; }
    void SetPPage(int index) { m_nPageIndex = index; }
    const RECT& GetPageRect() const { return m_rcPage; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // The sheet items are loaded with, where no page list gives one (a sample or a single box).
    void SetStyleSheet(esStyleSheet* sheet) { m_pSheet = sheet; }
    // Borrowed from the style sheet; null until loaded.
    esColorScheme* GetColorScheme() const { return m_pScheme; }
    // The scheme colours resolve through where no paper gives one (borrowed).
    void SetColorScheme(esColorScheme* scheme) { m_pScheme = scheme; }
    // A colour value as ARGB under the page's scheme (0 without one); alpha below 255 scales
    // the colour's own alpha.
    DWORD toARGB(DWORD colour, DWORD alpha = 255, DWORD = 0) const;

    // The part being loaded: its rectangle (the clip), G page, page number and last number.
    void SetLoadContext(const RECT* rect, int gPage, int number, int last);
    const RECT& GetLoadRect() const { return m_rcLoad; }
    int GetLoadPageID() const { return m_nLoadPageID; }
    int GetLoadPageNumber() const { return m_nLoadPageNumber; }
    int GetLoadNumberResult() const { return m_nLoadNumberResult; }

    // The keeper of the page's agents while the page is attached for play (borrowed; null
    // otherwise).
    TKpr* GetKpr() const { return m_pKpr; }
    void SetKpr(TKpr* keeper) { m_pKpr = keeper; }

    // The loader text runs and their emphasis marks enter the page through.
    elfTextLoader* GetTextLoader();

    // The table takes the item and gives it its index (returned). A full table (0xFFFF items)
    // cannot index it: the item is deleted and 0xFFFF returned.
    WORD AddItem(elfItem* item);
    // Null for an index the table does not hold.
    elfItem* GetItem(WORD index) const;
    int GetItemCount() const { return (int)m_items.size(); }
    elfItemList* GetBackgroundList() const { return m_pBackground.get(); }
    elfItemList* GetForegroundList() const { return m_pForeground.get(); }
    // The main item made by OnLoadPage, or null.
    elfMainItem* GetMainItem() const { return m_pMainItem; }

    // The subjects of the root lists, in order.
    int GetBackgroundCount() const;
    elfSubject* GetBackground(int i) const;
    int GetForegroundCount() const;
    elfSubject* GetForeground(int i) const;

protected:
    virtual void Clear();

private:
    // The subject joins the table and, with a parent, the parent's child list.
    elfSubject* Keep(elfSubject* subject, elfSubject* parent);

    esPageList* m_pPageList;
    TKpr* m_pKpr = nullptr;
    int m_nPageIndex = -1;
    RECT m_rcPage{0, 0, 0, 0};
    esStyleSheet* m_pSheet = nullptr;
    esColorScheme* m_pScheme = nullptr;
    RECT m_rcLoad{0, 0, 0, 0};
    int m_nLoadPageID = 0;
    int m_nLoadPageNumber = 0;
    int m_nLoadNumberResult = 0;

protected:
    std::vector<std::unique_ptr<elfItem>> m_items;

private:
    // Subjects made while the table was full: owned, in no list.
    std::vector<std::unique_ptr<elfItem>> m_unindexed;
    std::unique_ptr<elfItemList> m_pBackground;
    std::unique_ptr<elfItemList> m_pForeground;
    // Borrowed from the table.
    elfMainItem* m_pMainItem = nullptr;
    std::unique_ptr<elfTextLoader> m_pTextLoader;
    // Borrowed from the table: the subjects made findable for their objects.
    std::vector<std::pair<esObject*, elfSubject*>> m_found;
};

// The slideshow's play page: it also knows the page mode it shows.
class elfPPage : public elfPage
{
public:
    using elfPage::elfPage;
    // The table takes the subject at a released index, else at the end; its index, or 0xFFFF
    // (the subject deleted) when the table is full.
    WORD InsertSubject(elfSubject* subject);
    // The item's index goes on the free list; the item stays until the index is reused.
    void ReleaseItem(elfItem* item);
    // Schedules the redraw of the layer that holds the subject; the play page's layers do it.
    virtual void SetUpFlagsBy(elfSubject*) {}
    void SetPageMode(WORD mode) { m_wPageMode = mode; }
    WORD GetPageMode() const { return m_wPageMode; }
    // The document's automatic role for the object.
    esRole* GetAutoRole(esObject* obj) override;
    // The paragraph and role last loaded with an automatic role.
    void SetLastParaRole(void* para, void* role)
    {
        m_pLastPara = para;
        m_pLastRole = role;
    }
    // 1 when a paragraph was remembered and the pair is the one remembered.
    int CheckBackRole(void* para, void* role) const
    {
        return m_pLastPara && m_pLastPara == para && m_pLastRole == role ? 1 : 0;
    }

protected:
    void Clear() override;

private:
    std::vector<WORD> m_free;
    WORD m_wPageMode = 0;
    void* m_pLastPara = nullptr;
    void* m_pLastRole = nullptr;
};
