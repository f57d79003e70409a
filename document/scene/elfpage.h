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

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "base/zstring.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/scene/elfautomedia.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elfhover.h"
#include "document/scene/elfpagefocalizer.h"
#include "document/scene/elftabula.h"
#include "graphics/render/egmd5.h"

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
class elfImageMap;
class esDtImg;
class srcImage;
class TKpr;
class TPlyKpr;
class D2DRenderTarget;
class eaActSlice;
class elfBaseSubject;
class elfLamp;
class esStage;
class esPara;
class exTestItem;
class elfChoiceArea;
class elfExShow;
class elfMedia;
struct esPageBox;
struct ELFHITTAG;
struct tag_SLIDEINFO;

class elfPage : public zObject
{
public:
    static const WCHAR* ID() { return u"elfPage"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The page list is borrowed: its document owns both.
    explicit elfPage(esPageList* list);
    // Owns its items: not copyable.
    Z_NO_COPY(elfPage);
    ~elfPage() override;

    // Loads the paper the page shows again: OnBeginLoad, the page list's LoadElfPage, OnEndLoad.
    // 0 without a page list.
    int Reload(int mode);
    virtual void OnBeginLoad() { ResetPage(); }
    // Hands the loaded root lists to the page's own keeper (nothing without one).
    virtual void OnEndLoad();
    // Drops everything loaded; the page state starts again.
    virtual void ResetPage()
    {
        Clear();
        m_dwPageState = 0;
    }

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
    // A play copy of source (its owner, a divided agent) among source's children.
    elfSubject* NewPerfrom(elfSubject* source);
    // The background list, then the foreground list, with Direct2D.
    void Draw(D2DRenderTarget* target);
    // The subject made for obj that can be found again, or null.
    elfSubject* FindSubj(esObject* obj) const;
    // The role the page gives an object that has none; none on an editing page.
    virtual esRole* GetAutoRole(esObject*) { return nullptr; }
    // No page class loads a page embedded in another.
    virtual elfPage* LoadEmbdedPage() { return nullptr; }

    // A media item of the page (the table owns it) that starts by itself; listed in load order.
    void AddAutoMedia(elfMedia* media) { m_autoMedia.Add(media); }
    // The first listed media whose automatic play is still on, or null.
    elfMedia* GetAutoMedia() const;
    const elfAutoMediaList* GetAutoMediaList() const { return &m_autoMedia; }

    // The document page of the paper shown, or null.
    esDocPage* GetDocPage() const;
    // The play index of the paper with a page id, or -1 (also without a page list).
    int PageIDtoPPage(WORD id) const;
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
    // A colour as a state shows it: 1 or less as it is, 2 a faint shadow, 3 brightened, 5 a
    // light grey, any other the grey of the brightened colour.
    static DWORD CalcColor(DWORD colour, int type);
    // The index of an image source's code in the page's sources, appended when new.
    unsigned AddSource(const eg_gi::es_md5_code& code);
    int GetSourceCount() const { return (int)m_sources.size(); }
    // The picture source stored for a digest in the page's image store, or null.
    srcImage* FindImage(const eg_gi::es_md5_code& code) const;
    // The source of the picture's digest, made and stored the first time the digest comes;
    // null for no picture or without a store.
    srcImage* AddImage(esDtImg* data);
    // The store the page's pictures go to (borrowed: the player's, or the editor page's own).
    elfImageMap* GetImageMap() const { return m_pImageMap; }
    void SetImageMap(elfImageMap* map) { m_pImageMap = map; }
    // A page-switch effect 0-57: every run of 58 calls (from the first) gives each once.
    static int GetRandSwitchEffect();

    // The folder of the document being played, in path: 1 when it is known.
    int GetStoragePath(zwstr& path) const;
    // A media file's path as the document gives it, made usable or emptied: backslashes become
    // slashes, a path starting with one is taken inside the document's folder (and emptied
    // when ".." would leave it), and a path that names no regular file is emptied.
    void CheckFilePath(zwstr& path) const;

    // The play state bits of the page (ink undo/redo, the keeper's steps).
    DWORD GetPageState() const { return m_dwPageState; }
    void MarkupRevived() { m_bRevived = 1; }
    int IsRevived() const { return m_bRevived; }
    int TakeRevivedMark()
    {
        const int r = m_bRevived;
        m_bRevived = 0;
        return r;
    }
    // The keeper's scene's active slice, or null.
    eaActSlice* GetActiveSlice() const;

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

    // The show and moment an animation frame is drawing with a drawing effect, which path
    // geometries read to draw partly (borrowed from the frame; null while none).
    elfExShow* GetExShow() const { return m_pExShow; }
    void SetExShow(elfExShow* show) { m_pExShow = show; }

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
    // The page's keeper: cleared with the page, deleted with it, before its items.
    void AdoptKpr(TKpr* keeper);
    // A borrowed keeper may be gone before the page: destructors forget it first.
    void ForgetBorrowedKpr()
    {
        if (!m_pOwnKpr) m_pKpr = nullptr;
    }
    virtual void Clear();
    DWORD m_dwPageState = 0;

private:
    // The subject joins the table and, with a parent, the parent's child list.
    elfSubject* Keep(elfSubject* subject, elfSubject* parent);

    esPageList* m_pPageList;
    TKpr* m_pKpr = nullptr;
    std::unique_ptr<TKpr> m_pOwnKpr;
    int m_bRevived = 0;
    elfExShow* m_pExShow = nullptr;
    std::vector<eg_gi::es_md5_code> m_sources;
    elfImageMap* m_pImageMap = nullptr;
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
    // Borrowed from the table: emptied with it.
    elfAutoMediaList m_autoMedia;
};

// The slideshow's play page: the page a stage plays, with the player's keeper of steps, the
// user's pan and zoom (the hand matrix, after the keeper's page matrix), the layers the stage
// canvas must redraw (up flags) and the state bits the player's commands read.
class elfPPage : public elfPage
{
public:
    static const WCHAR* ID() { return u"elfPPage"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A loading page on a page list, without stage or keeper.
    explicit elfPPage(esPageList* list);
    // The page of the stage's page list at a play index (-1 for the blank page); the stage is
    // borrowed and may be null (no page list then). The page owns its play keeper.
    elfPPage(esStage* stage, int index);
    ~elfPPage() override;

    // The table takes the subject at a released index (deleting the item there), else at the
    // end; its index, or 0xFFFF (the subject deleted) when the table is full.
    WORD InsertSubject(elfSubject* subject);
    // The item's index goes on the free list; the item stays until the index is reused.
    void ReleaseItem(elfItem* item);
    void SetPageMode(WORD mode) { m_wPageMode = mode; }
    WORD GetPageMode() const { return m_wPageMode; }
    WORD GePageMode() const { return m_wPageMode; }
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

    // Makes target draggable by touch inside container: marked as a core object (hidden as
    // well with option 0x40) and listed. 1, also when target is one already; 0 without a target.
    int AddCoreObject(elfSubject* container, elfSubject* target, WORD options);
    elfCoreList* GetCoreObjectList() { return &m_coreList; }
    // The question of a paragraph (of the question's own paragraph when the paragraph belongs
    // to one): the last one made when it is that paragraph's, else a new one. Null for none.
    exTestItem* exGetTestItem(esPara* para);
    int GetTestItemCount() const { return (int)m_tests.size(); }
    // A tap on a choice mark: its mark toggles between 0 and 255 and its subject redraws.
    void OnExamChoiceClicked(elfChoiceArea* area);

    // The stage medium's blank page: an empty 48000 x 27000 page with its main item.
    void LoadEmptyPage();
    void OnEndLoad() override;

    // ---- redraw requests: 1 background, 2 foreground, 4 focus; 0xFF every layer
    void SetUpFlags(WORD bits) { m_wUpFlags |= bits; }
    WORD TakeUpFlags()
    {
        const WORD f = m_wUpFlags;
        m_wUpFlags = 0;
        return f;
    }
    WORD GetUpFlags() const { return m_wUpFlags; }
    // The flag of the nearest of the subject and its parents that is the focused subject (4) or
    // a root list (2 foreground, 1 background); outside them all, the layer being drawn.
    void SetUpFlagsBy(elfBaseSubject* subject);
    WORD GetDrawingPhase() const { return m_wDrawPhase; }
    int DrawBackground(D2DRenderTarget* target);
    // Where the background's first drawing, the main item's opaque fill inside the page's own
    // clip, lands under toTarget; false when it is not such a fill or not a rectangle there.
    bool GetOpaqueBackground(const D2DMatrix& toTarget, D2D_RECT_F* out) const;
    int DrawForeground(D2DRenderTarget* target);

    // ---- page state
    // Sets (set nonzero) or clears the bits; the command surface hears of a change.
    void ModifyPageState(int set, WORD bits);
    // The state again from the ink layer's bits (4 not empty, 1 undo, 2 redo) and the keeper's,
    // the top four bits kept.
    void UpdatePageState(elfTabula* ink = nullptr);
    // The ink layer is not empty, or the page's animation has gone past its first step.
    int IsPageModifyed() const;
    // The page's own ink layer.
    elfTabula* GetTabula() { return &m_ink; }
    const elfTabula* GetTabula() const { return &m_ink; }

    // ---- pan and zoom
    const D2DMatrix& GetHandMatrix() const { return m_handMatrix; }
    D2DMatrix& HandMatrix() { return m_handMatrix; }
    const D2DMatrix& GetPageMatrix() const { return m_pageMatrix; }
    float GetScale() const { return m_handMatrix.GetScale(); }
    // The factor, or less so that the hand scale never passes 10.
    float AdjustZoomScale(float factor) const;
    // Moves m (append) so the page it maps fills or is centred in the camera rectangle on the
    // axes asked for; the move made. An identity m is left alone.
    POINT AdjustHandMatrix(D2DMatrix& m, int fitX, int fitY) const;
    // Back to scale 1 about the view point at, animated by the focalizer: 0 when the scale is
    // already near 1, there is no presenter or nothing is to move; else the page is asked to
    // redraw: 1.
    int RemoveScale(POINT at);
    // Animates the hand matrix to itself followed by change (kept in the camera), the anchor
    // going from destination to end. 1.
    int SetupTransfrom(D2DMatrix& change, POINT anchor, POINT destination, POINT end);
    // One frame of a running hand-matrix animation, when the stage's presenter shows the page.
    void CheckFocalize();
    elfPageFocalizer* GetFocalizer() { return &m_focalizer; }
    // Brings the page rectangle area to the camera's upper middle at the present scale.
    int PositonToArea(elfLamp* lamp, const zRect& area);
    // The stage's current presenter's camera rectangle (empty without one).
    zRect GetCameraRect() const;
    // The keeper's page matrix as it changed; the presenter follows it.
    void UpdateFrame(elfLamp* lamp);

    // ---- the player
    esStage* GetStage() const { return m_pStage; }
    esPageBox* GetPageBox() const;
    TPlyKpr* GetPlayKpr() const { return m_pPlayKpr; }
    // With this page the stage's active one, its act plays again from its start.
    void Replay();
    // "Page n Of m": 0 without a page box.
    int MakePageNumber(zwstr& text) const;
    DWORD GetPageID() const { return m_dwPageID; }
    void SetPageID(DWORD id) { m_dwPageID = id; }
    elfPPage* GetSrcPage() const { return nullptr; }
    int IsEmptyPage() const { return GetPPage() < 0 ? 1 : 0; }
    // Only for this page and with a keeper: the focused subject while one is in front; else the
    // foreground, then (no hit) the background.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags);

    // ---- the subject in front (the hover)
    elfHover* GetHover() { return &m_hover; }
    // The page drew its focused subject: the hover records how.
    void OnRenderFocus(D2DRenderTarget* target, DWORD opacity, DWORD replacement)
    {
        m_hover.OnRenderFocus(target, opacity, replacement);
    }
    elfSubject* GetFocusSubj() const { return m_hover.GetSubject(); }
    int IsFocused() const { return m_hover.IsFocused(); }
    int IsFocusing() const { return m_hover.IsFocusing(); }
    int GetFocusState() const { return m_hover.GetState(); }
    // One frame of the hover's zoom.
    void CheckUpdateFrame() { m_hover.UpdateFrame(); }

protected:
    friend class elfLamp;
    // The presenter switched to (1) or away from (0) this page.
    void OnPageActive(int active);
    void Clear() override;

private:
    std::vector<WORD> m_free;
    elfCoreList m_coreList{this};
    std::vector<std::unique_ptr<exTestItem>> m_tests;
    elfTabula m_ink{1};
    elfHover m_hover{this};
    elfPageFocalizer m_focalizer{this};
    WORD m_wUpFlags = 0;
    WORD m_wDrawPhase = 0;
    WORD m_wPageMode = 0;
    DWORD m_dwPageID = 0;
    esStage* m_pStage = nullptr;
    // Owned through the base page.
    TPlyKpr* m_pPlayKpr = nullptr;
    D2DMatrix m_pageMatrix;
    D2DMatrix m_handMatrix;
    void* m_pLastPara = nullptr;
    void* m_pLastRole = nullptr;
};
