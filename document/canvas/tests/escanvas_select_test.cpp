// A canvas's selection of its shapes and its leading shape, what happens as it is activated and
// deactivated in its list, its role's removal with undo, old files' roles, and its host in the
// text.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/segments/essegimage.h"
#include "document/shapes/escanvasstate.h"
#include "document/testing/shapeprobe.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "canvasstore_fixture.h"
#include "document/canvas/tests/shapespage_fixture.h"

namespace
{
// A shape that counts how often it is told it leads or stops leading.
class Leader : public esShapeBase
{
public:
    Leader() { m_wType = 0x330F; }
    void RecalcLayout() override
    {
        RECT r{0, 0, 10, 10};
        SetSolidRect(&r);
    }
    void OnActive(int active) override { (active ? starts : stops)++; }
    int starts = 0;
    int stops = 0;

protected:
    void Render(esRender*) override {}
};

// A drawing page's list with its page layer holding n shapes.
struct SelPage : ShapesPage<Leader>
{
    explicit SelPage(int n)
    {
        for (int i = 0; i < n; i++) Add(new Leader);
    }
};
} // namespace

TEST(CanvasSelection, EachModeSelectsAndTheLeadIsAlwaysSelected)
{
    struct Case
    {
        const char* name;
        const char* before;
        int lead;
        int shape;
        int mode;
        const char* after;
        int leadAfter;
    };
    const Case cases[] = {
        {"all, lead kept", "000", 1, -1, 0, "111", 1},
        {"all, none leading: the first", "000", -1, -1, 0, "111", 0},
        {"all, the named one leads", "000", 0, 2, 0, "111", 2},
        {"alone", "110", 0, 2, 3, "001", 2},
        {"null shape clears", "111", 0, -1, 2, "000", -1},
        {"deselect the leader: topmost selected leads", "111", 2, 2, 1, "110", 1},
        {"select and lead", "100", 0, 1, 2, "110", 1},
        {"toggle on", "100", 0, 2, 4, "101", 2},
        {"toggle the leader off", "101", 2, 2, 4, "100", 0},
        {"toggle the last off", "010", 1, 1, 4, "000", -1},
    };
    for (const Case& c : cases)
    {
        SelPage p(3);
        for (int i = 0; i < 3; i++) p.shapes[i]->m_nObjKey = c.before[i] == '1';
        p.layer->SetActive(c.lead >= 0 ? p.shapes[c.lead] : nullptr);
        esShapeBase* lead = p.layer->SetSelObj(c.shape >= 0 ? p.shapes[c.shape] : nullptr, c.mode);
        EXPECT_EQ(p.Marks(), c.after) << c.name;
        EXPECT_EQ(p.Lead(), c.leadAfter) << c.name;
        EXPECT_EQ(lead, p.layer->GetActive()) << c.name;
        EXPECT_TRUE(p.layer->IsFocused()) << c.name;
    }

    // Nothing to select on an empty canvas.
    SelPage empty(0);
    EXPECT_EQ(empty.layer->SetSelObj(nullptr, 0), nullptr);
}

TEST(CanvasSelection, SelectingOnAnotherCanvasTakesTheFocusAndDropsTheOldSelection)
{
    SelPage p(1);
    auto* box = new esCanvas(1000, 1000);
    p.list.Append(box);
    auto* boxShape = new Leader;
    box->AddItem(boxShape, 1);
    p.layer->SetSelObj(p.shapes[0], 3);
    ASSERT_TRUE(p.layer->IsFocused());

    box->SetSelObj(boxShape, 2);
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(p.shapes[0]->m_nObjKey, 0) << "deactivated, the layer lost its selection";
    EXPECT_EQ(p.layer->GetActive(), nullptr);
    EXPECT_EQ(box->State()->GetCount(), 1);
    EXPECT_EQ(p.layer->State(), nullptr);
}

TEST(CanvasSelection, TheLeaderIsToldWhenItStartsAndStops)
{
    SelPage p(2);
    Leader* a = p.shapes[0];
    Leader* b = p.shapes[1];
    p.layer->SetActive(a);
    p.layer->SetActive(a);
    EXPECT_EQ(a->starts, 1);
    p.layer->SetActive(b);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->starts, 1);

    // Cancelling tells a selected leader only.
    b->m_nObjKey = 1;
    p.layer->CancelAllSelect();
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(p.layer->GetActive(), nullptr);
    p.layer->SetActive(a);
    p.layer->CancelAllSelect();
    EXPECT_EQ(a->stops, 1) << "not selected: not told";
    EXPECT_EQ(p.layer->GetActive(), nullptr);

    // A leader that leaves the canvas leads no more.
    p.layer->SetSelObj(b, 3);
    ASSERT_EQ(p.layer->GetActive(), b);
    b->Detach();
    EXPECT_EQ(p.layer->GetActive(), nullptr);
    delete b;
    p.shapes.pop_back();
    p.layer->SetSelObj(a, 3);
    EXPECT_EQ(p.layer->GetActive(), a);
}

// Emptying the canvas drops its leader: the canvas kept leading with a freed shape.
TEST(CanvasSelection, EmptyingTheCanvasDropsItsLeader)
{
    SelPage p(2);
    Leader* b = p.shapes[1];
    p.layer->SetSelObj(b, 3);
    ASSERT_EQ(p.layer->GetActive(), b);
    p.layer->RemoveAllItems();
    p.shapes.clear();
    EXPECT_EQ(p.layer->GetActive(), nullptr);
    EXPECT_EQ(p.layer->GetFirstChild(), nullptr);
    // Selecting again works on the emptied canvas.
    auto* c = new Leader;
    p.layer->AddItem(c, 1);
    p.layer->SetSelObj(c, 3);
    EXPECT_EQ(p.layer->GetActive(), c);
    EXPECT_EQ(c->starts, 1);
}

TEST(CanvasSelection, AShapeAddedSelectedJoinsTheSelection)
{
    SelPage p(1);
    auto* box = new esCanvas(1000, 1000);
    p.list.Append(box);
    p.list.ReseCanvas(box);
    auto* picked = new Leader;
    picked->m_nObjKey = 1;
    p.layer->AddItem(picked, 1);
    EXPECT_EQ(p.layer->GetActive(), picked);
    EXPECT_TRUE(p.layer->IsFocused()) << "the canvas holding the new selection takes the focus";
    EXPECT_EQ(p.layer->State()->GetCount(), 1);

    // An unselected shape changes nothing.
    auto* plain = new Leader;
    p.layer->AddItem(plain, 0);
    EXPECT_EQ(p.layer->GetActive(), picked);
    EXPECT_EQ(plain->m_nObjKey, 0);

    // Outside a list the marks and lead still follow.
    esCanvas loose;
    auto* s = new Leader;
    s->m_nObjKey = 1;
    loose.AddItem(s, 1);
    EXPECT_EQ(loose.GetActive(), s);
}

TEST(CanvasSelection, ChangesOfTheCanvasMarkItsSummaryOutOfDate)
{
    SelPage p(1);
    esCanvasState* st = p.list.GetStae();
    p.layer->State();
    ASSERT_TRUE(st->IsValid());
    p.layer->SetOffset(10, 10);
    EXPECT_TRUE(st->IsInvalid());
}

TEST(CanvasActivation, DeactivationDropsTheSelectionAndHandsAPendingOutlineToTheHost)
{
    SelPage p(2);
    p.layer->SetSelObj(nullptr, 0);
    ASSERT_EQ(p.Marks(), "11");
    p.layer->OnActive_(1);
    EXPECT_EQ(p.Marks(), "11") << "activation keeps it";
    p.layer->OnActive_(0);
    EXPECT_EQ(p.Marks(), "00");
    EXPECT_EQ(p.layer->GetActive(), nullptr);

    // A hosted canvas whose outline changed during a text edit tells its anchor.
    esCanvas figure(1000, 1000);
    esCvsAnchor anchor;
    anchor.SetCanvas(&figure);
    anchor.EraseModifyFlags(0);
    figure.SetState(0x4 | 0x8 | 0x1);
    figure.OnActive_(0);
    EXPECT_TRUE(anchor.IsModified());
    EXPECT_EQ(figure.CheckState(0xF), 0);
    anchor.SetCanvas(nullptr);
}

namespace
{
// An open history over a sheet, active for the test's objects.
struct OpenHistory
{
    esStyleSheet sheet{nullptr};
    zArray<esObject*> table{64};
    esUndo undo;
    esUndo* was;
    OpenHistory()
    {
        table.Add(nullptr);
        undo.Initialize(&sheet, &table, nullptr);
        undo.Open();
        was = esObject::SetActiveUndo(&undo);
    }
    ~OpenHistory()
    {
        esObject::SetActiveUndo(was);
        undo.Close();
    }
    Z_NO_COPY(OpenHistory);
};
} // namespace

TEST(CanvasRole, DeletingTheRoleIsUndoneFromTheHistory)
{
    OpenHistory h;
    {
        esCanvas canvas;
        esRole* role = esRole::CreateRole(&canvas, &h.sheet, 0);
        ASSERT_NE(role, nullptr);
        canvas.AttachRole(role);
        h.undo.BeginUndoSet(1);
        EXPECT_EQ(canvas.DeleteRole(), 1);
        EXPECT_EQ(canvas.GetRole(), nullptr);
        EXPECT_EQ(canvas.DeleteRole(), 0);

        esUnRecoder* set = h.undo.GetCurRec();
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->GetFirst(), nullptr);
        ASSERT_EQ(set->GetFirst()->GetType(), ES_UN_DATA);
        EXPECT_EQ(static_cast<esUnData*>(set->GetFirst())->GetCode(), 1315);
        EXPECT_EQ(set->GetFirst()->m_pNext, nullptr) << "one record";
        std::unique_ptr<esUnBase> redo(set->GetFirst()->Undo(&h.undo));
        EXPECT_EQ(canvas.GetRole(), role);
        EXPECT_EQ(role->GetParent(), &canvas);
        std::unique_ptr<esUnBase> again(redo->Undo(&h.undo));
        EXPECT_EQ(canvas.GetRole(), nullptr);

        // A recorded index the list no longer holds brings back nothing.
        WORD code = 1315;
        WORD stale = 77;
        int size = sizeof(WORD);
        canvas.Undata(code, &stale, size);
        EXPECT_EQ(canvas.GetRole(), nullptr);
        EXPECT_EQ(stale, 0xFFFF);
    }
}

namespace
{
// A canvas record naming role index 0 of the file's list.
std::vector<BYTE> RecordWithRole(WORD index)
{
    esCanvas canvas(1000, 1000);
    std::vector<BYTE> bytes = Stored(canvas);
    bytes[2] = (BYTE)index;
    bytes[3] = (BYTE)(index >> 8);
    return bytes;
}

void Load(esCanvas& canvas, const std::vector<BYTE>& bytes, esStyleSheet* sheet)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    ASSERT_EQ(ar.ReadWord(), 0x2020);
    canvas.Serialize(ar, sheet, 0);
}
} // namespace

TEST(CanvasRole, OldFilesTurnTheLayerRoleOfAFreeCanvasRelative)
{
    struct Case
    {
        DWORD version;
        bool inList;
        WORD type;
        WORD expected;
    };
    const Case cases[] = {
        {0x02000431, false, 1, 0x8001},
        {0x02000431, true, 1, 1},      // the page's layer keeps its own kind
        {0x02000431, false, 3, 3},     // only a layer's role
        {0x02000432, false, 1, 1},     // files from then on store it relative already
    };
    for (const Case& c : cases)
    {
        CanvasStoreSheet s(c.version);
        esCanvas maker;
        esRole* listed = esRole::CreateRole(&maker, &s.sheet, 0);
        ASSERT_NE(listed, nullptr);
        listed->SetParent(nullptr);
        listed->SetType(c.type);
        Gdiplus::Matrix turn;
        turn.Rotate(30);
        listed->AppendMatrix(&turn, nullptr);
        ASSERT_FALSE(listed->GetMatrix().IsIdentity());

        CanvasStoreOwner owner;
        esCanvasList list;
        list.Initialize(&owner);
        esCanvas loose;
        esCanvas& target = c.inList ? *list.GetFirst() : loose;
        Load(target, RecordWithRole(listed->m_wIndex), &s.sheet);
        ASSERT_NE(target.GetRole(), nullptr);
        EXPECT_EQ(target.GetRole()->GetType(), c.expected) << std::hex << c.version << " " << c.type;
        EXPECT_EQ(target.GetRole()->GetMatrix().IsIdentity(), c.expected == 0x8001 ? TRUE : FALSE);
        EXPECT_EQ(target.GetRole()->IsRelative(), c.expected == 0x8001 ? 1 : 0);
    }
}

namespace
{
// A host owns its canvas: going first, it takes the canvas out of LIST (which holds one other)
// along with it. The canvas going first, the host forgets it.
template <class Host>
void ExpectHostAndCanvasForgetEachOther(esCanvasList& list, esChrObj* (esCanvas::*hostOf)() const,
                                        const char* kind)
{
    auto* canvas = new esCanvas(1000, 1000);
    list.Append(canvas);
    auto* host = new Host;
    host->SetCanvas(canvas);
    ASSERT_EQ((canvas->*hostOf)(), host) << kind;
    delete host;
    EXPECT_EQ(list.GetCount(), 1) << "the canvas went with its " << kind;

    canvas = new esCanvas(1000, 1000);
    host = new Host;
    host->SetCanvas(canvas);
    delete canvas;
    EXPECT_EQ(host->GetCanvas(), nullptr) << kind;
    delete host;
}
} // namespace

TEST(CanvasHost, HostAndCanvasForgetEachOtherWhicheverGoesFirst)
{
    esCanvasList list;
    list.Append(new esCanvas());
    ASSERT_NO_FATAL_FAILURE(
        ExpectHostAndCanvasForgetEachOther<esCvsAnchor>(list, &esCanvas::GetAnchor, "anchor"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHostAndCanvasForgetEachOther<esEmbedder>(list, &esCanvas::GetEmbedder, "embedder"));

    // A canvas has one host: taking it from another leaves the other without it.
    auto* canvas = new esCanvas(1000, 1000);
    auto* anchor = new esCvsAnchor;
    auto* second = new esEmbedder;
    anchor->SetCanvas(canvas);
    second->SetCanvas(canvas);
    EXPECT_EQ(anchor->GetCanvas(), nullptr);
    EXPECT_EQ(canvas->GetHost(), second);
    delete canvas;
    EXPECT_EQ(second->GetCanvas(), nullptr);
    delete second;
    delete anchor;
}

TEST(CanvasHost, AHostedCanvasIsShownOnlyInVisibleText)
{
    esCanvas free;
    EXPECT_EQ(free.IsInvisiable(), 0);
    EXPECT_EQ(free.IsVisibleIllustration(), 0);

    esCanvas figure(1000, 1000);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(&figure);
    EXPECT_EQ(figure.IsInvisiable(), 1) << "a host in no text";
    EXPECT_EQ(figure.IsVisibleIllustration(), 1);

    esPara para;
    ASSERT_EQ(para.type(), 4);
    para.AppendChrObj(anchor);
    ASSERT_EQ(anchor->GetParent(), &para);
    EXPECT_EQ(figure.IsInvisiable(), 0);
    EXPECT_EQ(figure.IsVisibleIllustration(), 1);
    para.m_wState |= esPara::ES_PS_HIDDEN;
    EXPECT_EQ(figure.IsInvisiable(), 1);
    EXPECT_EQ(figure.IsVisibleIllustration(), 0);
    // The figure is the test's, not the anchor's.
    anchor->SetCanvas(nullptr);
}

TEST(CanvasHost, AFigureInTextIsAPictureOnlyWhenItsOneShapeHoldsAPicture)
{
    enum Seg
    {
        None,
        Picture,
        OtherHolder
    };
    struct Case
    {
        bool hosted;
        WORD shape;
        Seg seg;
        int shapes;
        bool picture;
    };
    const Case cases[] = {
        {true, 0x3908, Picture, 1, true},
        {false, 0x3908, Picture, 1, false},     // a free canvas is no figure in text
        {true, 0x3908, Picture, 2, false},      // a second shape makes a drawing
        {true, 0x3908, OtherHolder, 1, false},  // a text box, a table...
        {true, 0x330F, Picture, 1, false},      // only a holder shape carries pictures
        {true, 0x3908, None, 1, false},
        {true, 0x3908, Picture, 0, false},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> log;
        esCanvas figure(1000, 1000);
        esEmbedder host;
        if (c.hosted) figure.SetHost(&host);
        esSeg* seg = nullptr;
        for (int i = 0; i < c.shapes; i++)
        {
            auto* shape = new shapeprobe::Probe(&log, "s" + std::to_string(i), {0, 0, 100, 100}, c.shape);
            if (i == 0 && c.seg != None)
                seg = shape->m_pSeg = c.seg == Picture ? static_cast<esSeg*>(new esSegImage) : new esSegHolder;
            figure.AddItem(shape, 1);
        }
        esSegImage* got = figure.IsImageFigure();
        EXPECT_EQ(got != nullptr, c.picture) << c.hosted << " " << std::hex << c.shape << " " << c.seg << " " << c.shapes;
        if (c.picture)
        {
            EXPECT_EQ(static_cast<esSeg*>(got), seg);
        }
        figure.SetHost(nullptr);
    }
}

TEST(CanvasDimensions, APointNoDimensionTakesLeavesTheSelection)
{
    SelPage p(1);
    auto* dime = new esShapeDime;
    p.layer->AddItem(dime, 1);
    p.layer->SetSelObj(p.shapes[0], 3);
    EXPECT_EQ(p.layer->CreateChildLable(zPoint(5, 5), 0, 0), 0);
    EXPECT_EQ(p.layer->GetActive(), p.shapes[0]);
    EXPECT_EQ(dime->m_nObjKey, 0);
}

namespace
{
// Replays a value record: what the canvas hands out (code and present value) and the value
// given to it.
std::vector<BYTE> ReplayValue(esCanvas& canvas, WORD code, const std::vector<BYTE>& stored)
{
    zMemory outBlock, inBlock;
    inBlock.CopyFrom(stored.data(), (unsigned)stored.size());
    zArchive out(&outBlock, 0);
    zArchive in(&inBlock, 1);
    canvas.Undo(code, out, in);
    out.Close();
    return std::vector<BYTE>(outBlock.GetData(), outBlock.GetData() + outBlock.GetLength());
}

std::vector<BYTE> Int32s(std::initializer_list<int> values)
{
    std::vector<BYTE> b;
    for (int v : values)
        for (int i = 0; i < 4; i++) b.push_back((BYTE)((unsigned)v >> (8 * i)));
    return b;
}
} // namespace

TEST(CanvasUndo, ValueRecordsHandOutThePresentValueAndTakeTheStoredOne)
{
    esCanvas canvas(1000, 2000);
    esCvsAnchor anchor;
    anchor.SetCanvas(&canvas);

    anchor.EraseModifyFlags(0);
    std::vector<BYTE> out = ReplayValue(canvas, 518, Int32s({777}));
    EXPECT_EQ(out, (std::vector<BYTE>{0x06, 0x02, 0xE8, 0x03, 0, 0}));
    EXPECT_EQ(canvas.GetMargins().right, 777);
    EXPECT_TRUE(anchor.IsModified()) << "the host is laid out again";

    out = ReplayValue(canvas, 526, Int32s({0x1005}));
    EXPECT_EQ(out, (std::vector<BYTE>{0x0E, 0x02, 0x00, 0x10, 0, 0}));
    EXPECT_EQ(canvas.GetFlags(), 0x1005u);

    out = ReplayValue(canvas, 530, Int32s({0xFF00FF}));
    EXPECT_EQ(out.size(), 6u);
    EXPECT_EQ(canvas.GetBackground(), 0xFF00FFu);

    out = ReplayValue(canvas, 520, {9, 0});
    EXPECT_EQ(out, (std::vector<BYTE>{0x08, 0x02, 0, 0}));
    EXPECT_EQ(canvas.page(), 9);

    // Without a selection state only the code goes out and nothing is read.
    out = ReplayValue(canvas, 528, {});
    EXPECT_EQ(out, (std::vector<BYTE>{0x10, 0x02}));

    SelPage p(1);
    p.layer->SetSelObj(p.shapes[0], 3);
    out = ReplayValue(*p.layer, 528, Int32s({40, 50}));
    EXPECT_EQ(out.size(), 10u);
    EXPECT_EQ(p.layer->State()->GetRotateOrigin().x, 40);
    EXPECT_EQ(p.layer->State()->GetRotateOrigin().y, 50);
    anchor.SetCanvas(nullptr);
}

namespace
{
// A free canvas of frame type 2 with the given custom points, read from its record.
void MakeOutlined(esCanvas& canvas, std::vector<POINT> pts)
{
    esCanvas model(1000, 1000);
    std::vector<BYTE> bytes = Stored(model);
    // Flags after the type code, role and guide lines; the border rectangle after the count.
    bytes[20] = 0;
    bytes[21] = 0x20;
    std::vector<BYTE> outline{(BYTE)pts.size(), 0};
    for (const POINT& p : pts)
    {
        const std::vector<BYTE> xy = Int32s({(int)p.x, (int)p.y});
        outline.insert(outline.end(), xy.begin(), xy.end());
    }
    bytes.erase(bytes.begin() + 32, bytes.begin() + 48);
    bytes.insert(bytes.begin() + 32, outline.begin(), outline.end());
    Load(canvas, bytes, nullptr);
}
} // namespace

TEST(CanvasUndo, DataRecordsReturnTheWayBack)
{
    esCanvas canvas;
    MakeOutlined(canvas, {{10, 20}, {30, 40}, {50, 60}});
    ASSERT_EQ(canvas.GetFrameType(), 2);
    ASSERT_EQ(canvas.GetCustomBorderPts().size(), 3u);

    // One point set, and its old place handed back.
    WORD code = 524;
    std::vector<BYTE> rec = Int32s({1, 300, 400});
    int size = (int)rec.size();
    canvas.Undata(code, rec.data(), size);
    EXPECT_EQ(canvas.GetCustomBorderPts()[1].x, 300);
    EXPECT_EQ(canvas.GetCustomBorderPts()[1].y, 400);
    EXPECT_EQ(rec, Int32s({1, 30, 40}));
    canvas.Undata(code, rec.data(), size);
    EXPECT_EQ(canvas.GetCustomBorderPts()[1].x, 30);

    // A point the outline no longer has changes nothing.
    rec = Int32s({3, 1, 1});
    canvas.Undata(code, rec.data(), size);
    EXPECT_EQ(rec, Int32s({3, 1, 1}));
    rec = Int32s({-1, 1, 1});
    canvas.Undata(code, rec.data(), size);
    EXPECT_EQ(canvas.GetCustomBorderPts()[0].x, 10);

    // Every point moved back, and the record turned round.
    code = 525;
    rec = Int32s({5, -5});
    size = (int)rec.size();
    canvas.Undata(code, rec.data(), size);
    EXPECT_EQ(canvas.GetCustomBorderPts()[2].x, 45);
    EXPECT_EQ(canvas.GetCustomBorderPts()[2].y, 65);
    EXPECT_EQ(rec, Int32s({-5, 5}));

    // The transform's six elements change places with the record's.
    code = 534;
    Gdiplus::REAL e[6] = {0, 1, -1, 0, 100, 200};
    size = sizeof e;
    canvas.Undata(code, e, size);
    Gdiplus::REAL now[6];
    canvas.matrix()->GetElements(now);
    EXPECT_EQ(now[1], 1);
    EXPECT_EQ(now[5], 200);
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[5], 0);

    // The page swaps with the record.
    code = 520;
    WORD page = 4;
    size = sizeof page;
    canvas.Undata(code, &page, size);
    EXPECT_EQ(canvas.page(), 4);
    EXPECT_EQ(page, 0);
}

TEST(CanvasUndo, TheSelectionSnapshotKeepsMarksLeaderAndVertices)
{
    OpenHistory h;
    SelPage p(17);
    // Focused with a leader but nothing selected: nothing to keep.
    p.layer->SetSelObj(p.shapes[0], 3);
    p.shapes[0]->m_nObjKey = 0;
    int size = -1;
    EXPECT_EQ(p.layer->GetSelInfo(size), nullptr);
    EXPECT_EQ(size, 0);

    for (int i : {0, 5, 16}) p.layer->SetSelObj(p.shapes[(size_t)i], 2);
    ASSERT_EQ(p.layer->GetActive(), p.shapes[16]);
    void* snap = p.layer->GetSelInfo(size);
    ASSERT_NE(snap, nullptr);
    const BYTE* b = static_cast<const BYTE*>(snap);
    EXPECT_EQ(b[0] | (b[1] << 8), 2) << "17 shapes need two mask words";
    EXPECT_EQ(b[2] | (b[3] << 8), 0x21);
    EXPECT_EQ(b[4] | (b[5] << 8), 0x1);
    EXPECT_EQ(size, 2 + 4 + 4 + 2) << "no vertices: an empty list";

    // Onto the same canvas after the selection went: all comes back.
    p.layer->SetSelObj(nullptr, 3);
    p.layer->RestoreSelInfo(snap, size);
    EXPECT_EQ(p.Marks(), "10000100000000001");
    EXPECT_EQ(p.layer->GetActive(), p.shapes[16]);

    // The canvas grown to 40 shapes, all marked: the mask covers the first 32, the last 8
    // stay as they were.
    for (int i = 17; i < 40; i++)
    {
        p.shapes.push_back(new Leader);
        p.layer->AddItem(p.shapes.back(), 1);
    }
    for (Leader* s : p.shapes) s->m_nObjKey = 1;
    p.layer->RestoreSelInfo(snap, size);
    EXPECT_EQ(p.Marks(), "10000100000000001000000000000000" + std::string(8, '1'));
    EXPECT_EQ(p.layer->GetActive(), p.shapes[16]);

    // A leader the history no longer names: nothing stays selected.
    SelPage other(3);
    for (Leader* s : other.shapes) s->m_nObjKey = 1;
    other.layer->RestoreSelInfo(snap, size);
    EXPECT_EQ(other.layer->GetActive(), nullptr);
    EXPECT_EQ(other.Marks(), "000");
    // A block too short for its mask is taken for none.
    for (Leader* s : other.shapes) s->m_nObjKey = 1;
    other.layer->RestoreSelInfo(snap, 5);
    EXPECT_EQ(other.Marks(), "000");
    free(snap);
}
