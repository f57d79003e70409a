#pragma once
// A play page's ink: the scripts written on it (elfScript: frozen polylines or Bezier outlines
// with a colour, width and style) in a scrawl layer (elfTabula) that stamps each script with
// the step in which it appeared and the step in which it went, so that every writing or erasing
// gesture is one undoable step. The scripts visible at the current step are listed by index in
// two ink boxes, ordinary ink then marker ink, which the presenter draws as two layers.
//
// Erasing by area and by stroke cut script outlines with the geometry kernel, and turning the
// scripts into document shapes is the document's side: the layer hands its visible scripts to
// the trace writer the document registers (a scene page may not include the document). The
// scripts' operations on shape paths and shapes are defined beside the shapes
// (document/canvas/elfscript_shape.cpp), which stand above the scene.
#include <windows.h>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/znocopy.h"

class D2DRenderTarget;
class esGraphObject;
struct elfOutline;
class elfPPage;
class elfTabula;
class esPageList;
class esScript;
class esDocPage;
class esShapeBase;
class esShapeBox;
class esShapePath;
struct ID2D1Geometry;

class elfScript
{
public:
    // Style bits.
    enum : BYTE
    {
        kBezier = 0x1,
        kDashed = 0x2,
        kOrdinary = 0x4,
        kFilled = 0x8,
    };
    // Point kinds.
    enum : BYTE
    {
        kStart = 0,
        kLine = 1,
        kBezierFirst = 3,
    };
    static constexpr int kAlive = 0x7FFFFFFF;

    // One point is a dot (filled); otherwise the points after the first are Bezier triples
    // with kBezier, else lines.
    elfScript(DWORD style, DWORD colour, const POINT* points, int count);
    // The model's kind of ink, style, width and colour on the figures of the path.
    elfScript(const elfScript* model, esShapePath* path);
    Z_NO_COPY(elfScript);
    virtual ~elfScript();

    // The snapping flags (1 nearest point, 2 x, 4 y) a script offers; plain ink offers none.
    virtual WORD Snap(int, int, POINT*, POINT*, int*, int*, int*) { return 0; }
    // A dot as a disc of radius width x 3 / 2; a filled figure filled, else stroked with the
    // width (dashed with kDashed). The path is made on the first render and kept.
    virtual void Render(D2DRenderTarget* target);

    void RecalcBounds();
    // A new script on the outline with this one's colour, width, style and kind of ink; the
    // caller owns it. An outline of one point is a dot, as in the constructor.
    virtual elfScript* CloneWithPath(const elfOutline& outline) const;
    // The same on the figures of a shape path.
    virtual elfScript* CloneWithPath(esShapePath* path);
    // The figures as segment lists added to path, closed for a filled script: 0 with fewer
    // than two points or when nothing was added.
    int BuildSegList(esShapePath* path) const;
    // The script as a document shape the caller owns (a stroke with the pen, a filled figure
    // or a dot with a solid fill, marked 0x4000, 0x6000 with flag), or null.
    esShapeBase* ToShape(int flag) const;
    int IsVisible(int step) const { return (unsigned)m_nBorn <= (unsigned)step && (unsigned)step < (unsigned)m_nDied; }

    int GetIndex() const { return m_nIndex; }
    BYTE IsOrdinary() const { return m_byOrdinary; }
    BYTE GetStyle() const { return m_byStyle; }
    WORD GetWidth() const { return m_wWidth; }
    void SetWidth(WORD width) { m_wWidth = width; }
    DWORD GetColor() const { return m_dwColor; }
    const zRect& GetBounds() const { return m_rcBounds; }
    int GetBornStep() const { return m_nBorn; }
    int GetDiedStep() const { return m_nDied; }
    int GetCount() const { return (int)m_points.size(); }
    const POINT* GetPoints() const { return m_points.data(); }
    const BYTE* GetKinds() const { return m_kinds.data(); }

protected:
    // This script's points become the outline's, its settings the model's; the dot flag comes
    // from the count alone.
    void TakeOutline(const elfScript& model, const elfOutline& outline);

private:
    friend class elfTabula;
    ID2D1Geometry* Geometry(D2DRenderTarget* target);

    int m_nIndex = 0;
    BYTE m_byOrdinary = 0;
    BYTE m_byStyle = 0;
    WORD m_wWidth = 0;
    DWORD m_dwColor = 0;
    zRect m_rcBounds;
    int m_nBorn = 0;
    int m_nDied = kAlive;
    std::vector<POINT> m_points;
    std::vector<BYTE> m_kinds;
    // Made on the first render; one reference.
    ID2D1Geometry* m_pGeometry = nullptr;
};

// An outline in a script's own form: figures opened by kStart, lines by kLine, and each of a
// Bezier's three points marked kBezierFirst.
struct elfOutline
{
    std::vector<POINT> points;
    std::vector<BYTE> kinds;
};

// The geometry kernel that cuts scripts stands above the scene: the document's ink side
// registers this at load time. Both calls may throw; the layer then keeps the script.
class elfInkCutter
{
public:
    virtual ~elfInkCutter() = default;
    // The script's outline less the eraser's area (closed outlines by region difference, open
    // ones clipped): 1 with what is left in rest (no points: nothing is left); 0 when the eraser
    // misses the outline or the kernel gives no result, and the script stays as it is.
    virtual int Cut(const elfScript& script, esGraphObject& eraser, elfOutline& rest) const = 0;
    // 1 when the eraser's area touches the script's outline.
    virtual int Touches(const elfScript& script, esGraphObject& eraser) const = 0;
};

// The ink script of the ruler-like tools: it keeps key points (a shape's corners) to snap to.
class elfLinear : public elfScript
{
public:
    elfLinear(DWORD style, DWORD colour, WORD width, const POINT* points, int count);
    // The model's settings on the path's figures; no key points.
    elfLinear(const elfScript* model, esShapePath* path);
    elfScript* CloneWithPath(const elfOutline& outline) const override;
    elfScript* CloneWithPath(esShapePath* path) override;
    // Appends the points that are not already stroke points.
    void AddKeyPoints(const POINT* points, int count);
    WORD Snap(int x, int y, POINT* best, POINT* bestXY, int* bestDistance, int* bestDx, int* bestDy) override;
    const std::vector<POINT>& GetKeyPoints() const { return m_keys; }

private:
    std::vector<POINT> m_keys;
};

// The indices of the scripts of one kind visible at the layer's current step.
class elfInkBox
{
public:
    explicit elfInkBox(elfTabula* owner) : m_pOwner(owner) {}
    // The script listed at position i, or null.
    elfScript* GetScript(unsigned i) const;
    // The size last published by a change of the list: readable on any thread without the lock.
    int GetCount() const { return m_nCount.load(std::memory_order_acquire); }
    const std::vector<unsigned>& GetList() const { return m_list; }
    // The list's changes, under the box's lock on a shared layer.
    void RemoveAll() { SetList({}); }
    void Add(unsigned index)
    {
        m_list.push_back(index);
        Publish();
    }
    void SetList(std::vector<unsigned> list)
    {
        m_list = std::move(list);
        Publish();
    }
    // Every listed script, in list order, under the box's lock and then the layer's script
    // lock, as the input thread may cut this box or append to the layer meanwhile.
    void Render(D2DRenderTarget* target);
    // Offers a point to the listed scripts: 1 when it was moved onto one (or onto both axes).
    int Snap(POINT* p);
    // The shape of each listed script that makes one goes into the box, for the flag.
    void AddToTraceBox(esShapeBox* box, int flag) const;
    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }

private:
    friend class elfTabula;
    void Publish() { m_nCount.store((int)m_list.size(), std::memory_order_release); }

    elfTabula* m_pOwner;
    std::vector<unsigned> m_list;
    std::atomic<int> m_nCount{0};
    zSection m_lock;
};

class elfTabula
{
public:
    // kind 1 a page's layer, 0 a subject's.
    explicit elfTabula(int kind = 1);
    // Owns its scripts: not copyable.
    Z_NO_COPY(elfTabula);
    ~elfTabula();

    // The play page told of changes while this is the current layer; the stroke in progress is
    // dropped either way.
    void SetPage(elfPPage* page);
    elfPPage* GetPage() const { return m_pPage; }

    // Opens a new step with the tag, first cutting the history that was undone: 1 when scripts
    // were deleted for it.
    int BeginStep(DWORD tag);
    // keep 0 takes the step back; the current step becomes the last.
    void EndStep(int keep);
    // The script (owned from now) born at the last step; its index.
    int Append(elfScript* script);
    // A finished pen script or shape becomes layer scripts in the step of its tag, and the
    // shared stroke takes it over: 1 when anything was added.
    int AddScripts(esScript* script, DWORD tag);
    // Under the shared stroke's lock, the script's content moves into it.
    void TakeStroke(esScript* script);
    int SetActiveVertex(int index);

    int Undo();
    int Redo();
    int CanUndo() const { return m_nCurStep != 0 ? 1 : 0; }
    int CanRedo() const { return m_nCurStep < m_nLastStep ? 1 : 0; }
    // Nothing visible at the current step (undone scripts may still be held).
    int IsEmpty() const { return m_box1.GetCount() == 0 && m_box2.GetCount() == 0 ? 1 : 0; }
    // Cuts the eraser's area (page units) out of the visible scripts in one step; a step that
    // changed nothing is taken back. 1 when anything was erased; 0 on an empty layer.
    int EraseArea(esGraphObject* eraser);
    // Within the step the caller began (BeginStep with tag 0), the visible scripts the eraser
    // touches go: 1 when any went. A null eraser ends that step: 1 when it changed anything.
    int EraseStrokes(esGraphObject* eraser);
    // Registered by the document's ink side; null unregisters (scripts are then never cut).
    static void SetInkCutter(const elfInkCutter* cutter);
    static const elfInkCutter* GetInkCutter();
    // Every visible script goes, in one step: 0 when there was none.
    int SweepAll();
    // Everything goes; the steps start again.
    void Clear();
    // A subject's layer draws its marker ink, then its ordinary ink: 1 when there was any. A
    // layer linked to a page draws nothing here (the presenter draws it).
    int Render(D2DRenderTarget* target);
    // The boxes again from the scripts visible at the current step; the page hears of both.
    void UpdateInkBoxes();

    // Box 0 ordinary ink, box 1 marker ink.
    elfInkBox* GetInkBox(int index) { return index == 0 ? &m_box1 : index == 1 ? &m_box2 : nullptr; }
    const elfInkBox* GetInkBox(int index) const { return index == 0 ? &m_box1 : index == 1 ? &m_box2 : nullptr; }
    int GetCount() const { return (int)m_scripts.size(); }
    elfScript* GetScript(int index) const
    {
        return index >= 0 && index < (int)m_scripts.size() ? m_scripts[(size_t)index].get() : nullptr;
    }
    int GetCurStep() const { return m_nCurStep; }
    int GetLastStep() const { return m_nLastStep; }
    DWORD GetStepTag() const { return m_dwTag; }

    // ---- the document's side
    // Writes the visible scripts into the trace box of the paper at a page index of the list
    // (ordinary ink with flag 0, marker ink with flag 1): whether they were written.
    using TraceWriter = std::function<int(esPageList* list, int pageIndex, const elfTabula& ink)>;
    // Registered by the document at start; an empty writer unregisters.
    static void SetTraceWriter(TraceWriter writer);
    static TraceWriter GetTraceWriter();
    // Hands the visible scripts to the registered writer; ink that cannot be written is
    // reported, never dropped silently. On the documents' thread the writer runs at once (1
    // when written); on any other thread (the player's) the document may be in the middle of an
    // edit, so a copy of the ink is queued for the documents' thread (1 when queued).
    int SaveTraces(esPageList* list, int pageIndex) const;
    // The visible scripts as shapes into the page's trace box of the index: ordinary ink with
    // flag 0, then marker ink with flag 1; nothing without a box.
    void SaveTraces(esDocPage* page, int index) const;

private:
    friend class elfInkBox;
    // The visible scripts, ordinary then marker ink, as a layer of their own that no page
    // knows: what the writer reads of them, without the ruler ink's key points.
    std::unique_ptr<elfTabula> CopyVisible() const;
    // Bits 0x2 (first box) and 0x4 (second box) as the page's up flags.
    void NotifyPage(DWORD bits);
    // Each box under its own lock, first then second: the notify bits of those change altered.
    DWORD ChangeBoxes(const std::function<int(elfInkBox&)>& change);
    // One box's new list after cutting its scripts with the eraser (the solid rectangle r):
    // 1 when anything changed.
    int CutBox(elfInkBox& box, esGraphObject& eraser, const zRect& r);
    // The scripts the eraser touches leave the box: 1 when any left.
    int FilterBox(elfInkBox& box, esGraphObject& eraser, const zRect& r);

    std::vector<std::unique_ptr<elfScript>> m_scripts;
    // Held while the list of scripts changes and while a box draws from it; taken after a box's
    // lock, never before one.
    zSection m_scriptsLock;
    // Changed by the thread that writes and undoes; read by the window's thread for its commands.
    std::atomic<int> m_nCurStep{0};
    std::atomic<int> m_nLastStep{0};
    DWORD m_dwTag = 0;
    int m_nKind;
    elfPPage* m_pPage = nullptr;
    elfInkBox m_box1{this};
    elfInkBox m_box2{this};
};
