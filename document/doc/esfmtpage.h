#pragma once
// Background and format pages: the drawing layer under a page's content.
//
// esBkPage is a fill (an index into the sheet's fill-style list) and the page's canvases; every
// master owns one (type 0x20A2) and may own a first-page (0x20A1) and an even-page (0x20A3)
// background. esFmtPage (type 0x20A0) is a background page that pages pick one by one: it adds a
// hide-the-master's-graphics bit and a page-number mark. Format pages are styles owned by the
// sheet's format-page list; the master that lists one is its parent.
#include <windows.h>
#include <memory>
#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/doc/espagenumber.h"
#include "document/text/esanchoredobj.h"

class esCanvasList;
class esMstPage;
class esBaseDoc;
class esDocPage;
class esRender;
class elfPage;
class elfSubject;

enum : WORD
{
    ES_TYPE_BKPAGE = 0x20A0,
    ES_TYPE_BKPAGE_FIRST = 0x20A1,
    ES_TYPE_BKPAGE_MASTER = 0x20A2,
    ES_TYPE_BKPAGE_EVEN = 0x20A3,
};

class esBkPage : public esUnitObject
{
public:
    esBkPage();
    // The parent is borrowed (the master that owns the page).
    esBkPage(esObject* parent, WORD type);
    // A page owns its undo history: a copy would free it twice. Copies go through CloneObject.
    Z_NO_COPY(esBkPage);
    // Deletes the page's undo history.
    ~esBkPage() override;

    ZOBJECT_IDENTITY_DECL(esBkPage) { return ID(); }

    void CollectStyles(esStyleSheet* sheet) const override;
    // Code 12820: the fill index.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // Object part, (old files: nothing more), the canvas list, WORD fill.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Records the old index under 12820 when a history is open; hideBackground is the format
    // page's business.
    virtual void SetFillStyle(WORD fillStyle, int hideBackground);

    WORD GetFillStyle() const { return m_wFillStyle; }
    // The page's own history, made (and owned) on the first ask with a document.
    esUndo* GetUndoObj(esBaseDoc* doc);
    int IsChanged(int point);
    void SetSavePoint(int point);
    // Whether the canvases report a change.
    int IsChanged() const;
    void RemoveChageFlag();
    // The page's canvases: the main one first, then the loose ones.
    esCanvasList* GetCanvasList() { return m_canvases.get(); }
    // An old document's guide point (at with its kind) on the main canvas, made when the page has
    // none yet (with the canvas list, in canvas/).
    void SetOldGuidePoint(POINT at, WORD kind);
    esMstPage* GetMstPage() const;
    // Drawing (espagedraw.cpp). The fill (when its style has a brush) over rect, then DrawPage.
    void Draw(esRender* render, RECT* rect);
    // Clears the modified marks and draws the main canvas; 1 when loose canvases follow.
    int DrawPage(esRender* render);
    // The loose canvases after the main one.
    void DrawClouds(esRender* render);
    // The main canvas into the play-mode scene; 1 when loose canvases follow (as DrawPage).
    int LoadPage(elfPage* scene, elfSubject* subject);
    void LoadClouds(elfPage* scene, elfSubject* subject);
    // The parent is a master and the grandparent the master-page manager.
    int IsValide() const;

protected:
    // Owned, never null.
    std::unique_ptr<esCanvasList, esCanvasListDelete> m_canvases;
    WORD m_wFillStyle;
    DWORD m_dwReserved[2];
    // Owned; null until asked for with a document.
    esUndo* m_pUndoObj;
};

class esFmtPage : public esBkPage
{
public:
    esFmtPage();

    ZOBJECT_IDENTITY_DECL(esFmtPage) { return ID(); }

    void CollectStyles(esStyleSheet* sheet) const override;
    // Code 12837: the flag word.
    void* Undata(WORD& code, void* data, int& size) override;
    // The page-number mark's record first, then the background page's codes.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The background page's record, DWORD flags, the page-number mark (not in files below
    // 1.9.9.45, whose master carried it).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The index is not compared: equal pages of two masters merge.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The hide-background bit changes under 12837; call inside a modification.
    void SetFillStyle(WORD fillStyle, int hideBackground) override;

    // The parent as a master, or null.
    esMstPage* GetParentMaster() const { return GetMstPage(); }
    int IsHideBackground() const { return (m_dwFlags & 2) ? 1 : 0; }
    DWORD GetFlags() const { return m_dwFlags; }
    // The mark becomes mark; the old one is recorded in the open undo history.
    void SetPageNumber(const esPageNumber& mark);
    esPageNumber* GetPageNumber() { return &m_pageNumber; }
    const esPageNumber* GetPageNumber() const { return &m_pageNumber; }
    // Whether the mark shows on G page g of a page whose first G page is first, numbered n:
    // never when hidden or n < 1; on the first G page only with flag bit 1.
    int IsPageNumberShown(int g, int first, int n) const;
    // The mark for the render's current G page and page number of page, around the master's
    // client rectangle; nothing when IsPageNumberShown says no or without a master parent.
    void DrawPageNumber(esRender* render, esDocPage* page);
    // The same into the play-mode scene, for the G page and number the scene page is loading.
    void LoadPageNumber(elfPage* scene, elfSubject* subject, esDocPage* page);
    // The format page's thumbnail into the render's device context: scheme colour 2 under all,
    // this page's fill (or the background's), the background's and this page's main canvas and,
    // when background names the background page, the margin marks. Always 0.
    int DrawThumbnails(esRender* render, esBkPage* background);

    // Own index in the format-page list; 0xFFFF while in none.
    WORD m_wIndex;

private:
    // Bit 1: the master's background graphics are not drawn under pages of this format page.
    DWORD m_dwFlags;
    esPageNumber m_pageNumber;
};
