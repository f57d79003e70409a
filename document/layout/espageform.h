#pragma once
// Page forms: the per-page view of a page table (esBaseForm, esPageForm), the main columns that
// fall on one page in reading order, with the page-level hit tests over them.
//
// A form lists its columns (chained through their next-in-table-row links) but owns none of
// them: the page table's layout owns its columns. It also lists the page's floating canvases,
// oldest first, each with the layer it draws in (behind the text, with it, in front of it); the
// entries are the form's, the canvases their page's.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class esAnchoredObj;
class esBaseRow;
class esCaret;
class esColumn;
class esDrawInfo;
class esLineBox;
class esMainColumn;
class esRender;
class elfPage;
class elfSubject;

// One floating canvas of a page with its drawing layer.
struct esPGraph
{
    enum : short
    {
        LAYER_NONE = 0,
        LAYER_BEHIND = 1,
        LAYER_TEXT = 2,
        LAYER_FRONT = 4,
    };
    // Layer 0 without an anchor; an anchored canvas by its wrap mode: 6 behind the text, 5 in
    // front of it, any other with the text.
    explicit esPGraph(esAnchoredObj* canvas);

    short m_nLayer;
    // Borrowed.
    esAnchoredObj* m_pCanvas;
    esPGraph* m_pNext = nullptr;
    esPGraph* m_pPrev = nullptr;
};

class esBaseForm
{
public:
    // No columns.
    esBaseForm(int pageIndex, int pageOffset);
    virtual ~esBaseForm() {}
    Z_NO_COPY(esBaseForm);

    // Chains the column after the last one, makes this its form and computes its fill area.
    void AddColumn(esMainColumn* column);
    // The same for a column whose fill area is still the one its last layout gave (a column
    // kept as laid): the fill is not computed again.
    void AddLaidColumn(esMainColumn* column);
    esMainColumn* GetFirstColumn() const { return m_pFirstColumn; }
    // A vertical caret move that left the column from at pt (page coordinates) continues in
    // another column of the page; the base form has none to offer.
    virtual int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key);

    // page index × page height.
    int m_nPageOffset;
    int m_nPageIndex;

protected:
    // Borrowed chain.
    esMainColumn* m_pFirstColumn;
    esMainColumn* m_pLastColumn;
};

class esPageForm : public esBaseForm
{
public:
    esPageForm(int pageIndex, int pageOffset) : esBaseForm(pageIndex, pageOffset) {}
    // Deletes the canvas entries (not the canvases).
    ~esPageForm() override;

    // ------------------------------------------------ floating canvases
    // The canvas becomes the newest entry; its layer joins the layer flags.
    void AddCanvas(esAnchoredObj* canvas);
    // The union of the entries' layers (1, 2, 4).
    WORD GetLayerFlags() const { return m_wLayers; }
    const esPGraph* GetFirstGraph() const { return m_pFirstGraph; }
    // The canvases of the layers in mask (bits 1, 2, 4), oldest first, each with its selection
    // state when the draw info's selector holds its anchor and it shows; active (may be null) is
    // left out of the walk and drawn last.
    void DrawGraphics(esRender* render, esDrawInfo* info, WORD mask, esAnchoredObj* active);
    // The canvases of the layers in mask into the play scene, oldest first.
    void LoadGraphics(elfPage* page, elfSubject* subject, WORD mask);
    // Newest entry first: the first canvas whose outline on the page meets rect; null when none.
    esAnchoredObj* HitTestFloatCanvas(const RECT* rect) const;
    // Newest entry first: the first canvas other than except, held by no line of text, whose
    // outline holds pt (page coordinates); null when none.
    esAnchoredObj* HitTestGraphics(zPoint pt, const esAnchoredObj* except) const;
    // The columns' backgrounds of cells with column settings, drawn before anything else of
    // the page; loaded only when the first column is a main column.
    void DrawBackrounds(esRender* render, int x, int y);
    void LoadBackrounds(elfPage* page, elfSubject* subject, int x, int y);
    // The columns draw their text at (x, y); they load themselves (only the columns of box
    // when it is given).
    void DrawColumns(esRender* render, esDrawInfo* info, int x, int y);
    void LoadColumns(elfPage* page, elfSubject* subject, int x, int y, const esLineBox* box = nullptr);

    // The first row of the kind at the point, among the columns whose fill area holds it.
    esBaseRow* GetRowFromPoint(zPoint pt, const WCHAR* kind) const;
    // The only column, else the visible column nearest the point (vertical distance first);
    // the first column when none is visible.
    esColumn* GetColumnFromPoint(zPoint pt) const;
    // The caret for pt (page coordinates): a canvas row at the point in a prepared column places
    // it, else the nearest column; failing that, a caret that has no line yet goes before the
    // anchor of a column that starts with a floating row. 1 when the caret was placed.
    int HitTestCaret(zPoint pt, esCaret* caret) const;
    // Into the nearest visible column above (38) or below pt; from cells only into cells whose
    // column ranges overlap the entry cell's. Leaving a column of the body with none there, the
    // move goes on in the body's next (previous) local page and section. 0 when none.
    int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key) override;

private:
    WORD m_wLayers = 0;
    // Owned entries, oldest first.
    esPGraph* m_pFirstGraph = nullptr;
    esPGraph* m_pLastGraph = nullptr;
};
