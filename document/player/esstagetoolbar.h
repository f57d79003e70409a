#pragma once
// The stage's touch-friendly toolbar: a main button showing the current tool (docked at an edge
// or floating where it was dropped), a row of common buttons at the lower right, and ten groups
// of eight items, one of which opens around the main button over 15 frames. It draws into its
// own layer only when it changed; its input arrives as pointer samples and its actions are
// stage commands and pen settings.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/estoolimageatlas.h"
#include "document/player/touchpoint.h"

class esStage;
class D2DRenderTarget;

// The program's settings the toolbar, its atlas and the stage's cursors read. The player stands
// below the settings, which install their source when the library loads; the defaults are the
// settings' own.
struct esToolbarSettings
{
    DWORD playOption = 0x00FE8013;
    WORD commonBtns = 0x13;
    int behave = 1;
    int shadow = 1;
    int crystal = 1;
    int border = 1;
    WORD btnOpacity = 127;
    DWORD btnColors[6] = {0xAAA5A0, 0x48B7E6, 0xF03C8C, 0x73C841, 0xFF963C, 0x646464};
    DWORD penColors[8] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFC000,
                          0xFFFFFF00, 0xFF92D050, 0xFF00B0F0, 0xFF7030A0};
    DWORD ltrColors[8] = {0xFFFF0000, 0xFFFFC000, 0xFF92D050, 0xFF3CB371,
                          0xFF00B0F0, 0xFF0070C0, 0xFF7030A0, 0xFFFFFF00};
    DWORD crCursor = 0xFFFFFF00;
};
using esToolbarSettingsSource = esToolbarSettings (*)();
// Returns the source it replaces.
esToolbarSettingsSource esSetToolbarSettingsSource(esToolbarSettingsSource source);
esToolbarSettings esGetToolbarSettings();

struct esToolGroup;

struct esToolItem
{
    // 0 hidden, 1 main button, 2 command or tool button, 3 colour swatch, 4 pen width, 5 line
    // width, 6 letter-pen width, 7 eraser width.
    int kind = 0;
    int index = 0;
    int value = 0;
    esToolGroup* group = nullptr;
    zRect drawn;
    float opacity = 1.0f;
    // 0x0001 shown, 0x0010 highlighted, 0x0020 drawn without geometry, 0x0800 rotates while
    // animating, 0x2000 animating, 0x4000 press pulse; other bits go to the atlas.
    WORD style = 0;
    zPoint centre;
    int radius = 0;
    zPoint target;
    int targetRadius = 0;
    int frame = -1;
    int frames = 0;

    void SetGeometry(const zPoint& c, int r)
    {
        centre = target = c;
        radius = targetRadius = r;
    }
    void MoveTo(const zPoint& c, int r)
    {
        target = c;
        targetRadius = r;
    }
    void Animate(int n)
    {
        frame = n < 0 ? -n : n;
        frames = frame;
    }
    int IsAnimating() const { return frame >= 0; }
};

struct esToolGroup
{
    int id = 0;
    int animating = 0;
    esToolItem* selected = nullptr;
    std::vector<std::unique_ptr<esToolItem>> items;
    int Count() const { return (int)items.size(); }
    esToolItem* Add(int kind, int index, int value);
};

// The play window's thread changes the toolbar while the Renderer thread draws it: every entry
// takes the toolbar's lock. What the toolbar asks of the stage (commands, the builder's colours
// and widths) runs after the lock is let go, in the order asked, and what follows from it under
// the lock again, so the toolbar's lock is never held while the stage takes its own.
class esStageToolbar
{
public:
    explicit esStageToolbar(esStage* stage);
    Z_NO_COPY(esStageToolbar);
    ~esStageToolbar();

    void Layout(const RECT* client);
    // Nonzero when the sample was the toolbar's.
    int OnInput(TOUCHPOINT& tp);
    esToolItem* HitTest(int x, int y, int tolerance);
    esToolItem* HitTestNear(int x, int y, int nearFlag);
    // Into the cleared toolbar layer: nonzero while something still animates.
    int Draw(D2DRenderTarget* target);
    void DrawRing(D2DRenderTarget* target, int advanced);
    void SetRing(const RECT* rect, DWORD colour);
    void MarkChanged() { m_bChanged.store(1); }
    // Whether a drawing finished the closing that ends the show (taken once): the stage then
    // runs its end-of-show command outside its locks.
    int TakeEndShow() { return m_bEndShow.exchange(0); }
    // A toolbar not laid out yet has nothing to draw.
    int IsChanged() const
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        return m_bChanged.load() && !m_groups.empty() ? 1 : 0;
    }
    int IsRingShown() const { return m_crRing.load() ? 1 : 0; }
    int GetRingAngle() const { return m_nRingAngle.load(); }
    void ResetToTool();
    void UpdateSwapButton(int cursorKind);

    void OpenGroup(int index);
    void Close();
    void ToggleMenu();
    void OnItemClick(esToolItem* item);
    // The selected item of the group follows the settings (none when nothing matches).
    void SyncSelection(esToolGroup* group);

    // ---- read by the atlas, the stage and tests
    int GetUnit() const { return m_nUnit; }
    int GetDock() const { return m_nDock; }
    int GetGroupIndex() const { return m_nGroup; }
    int GetPenTool() const { return m_nPenTool; }
    int IsOpen() const { return (m_wFlags & 1) ? 1 : 0; }
    int IsEndPending() const { return (m_wFlags & 2) ? 1 : 0; }
    int GetGroupCount() const { return (int)m_groups.size(); }
    esToolGroup* GetGroup(int index) { return index >= 0 && index < (int)m_groups.size() ? m_groups[index].get() : nullptr; }
    esToolGroup* GetCommon() { return &m_common; }
    esToolItem* GetMain() { return &m_main; }
    esToolItem* GetSwapButton() { return m_pSwapButton; }
    esToolItem* GetCursorButton() { return m_pCursorButton; }
    const zPoint& GetDockPoint(int side) const { return m_ptDock[side - 1]; }
    const zRect& GetRingRect() const { return m_rcRing; }
    DWORD GetRingColor() const { return m_crRing.load(); }
    int GetSize(int i) const { return m_sizes[i]; }
    // The dot size an item shows for a width.
    int DotSize(int width) const { return width * m_nUnit / 200 + 1; }
    // Where item i of n goes, relative to the main button.
    zPoint Arrange(int i, int n) const;
    // The dock point (1-4) within twice the main button's radius, 0 for none.
    int NearestDock() const;
    esToolImageAtlas* GetAtlas() { return m_atlas.get(); }

private:
    // Holds the toolbar's lock for an entry; the outermost one runs the stage calls asked for
    // under it once the lock is let go, then their follow-ups under the lock again.
    class Scope
    {
    public:
        explicit Scope(esStageToolbar* bar);
        ~Scope();
        Z_NO_COPY(Scope);

    private:
        esStageToolbar* m_bar;
        std::unique_lock<std::recursive_mutex> m_lock;
    };
    struct Deferred
    {
        std::function<void()> call;
        std::function<void()> after;
    };
    // A stage call for after the lock, and what follows from it under the lock.
    void Defer(std::function<void()> call, std::function<void()> after = nullptr);
    // The end of an item's click: the swap button, the group's selection and the press pulse.
    void FinishClick(esToolItem* item, esToolGroup* group);
    // Whether the group is still one of the toolbar's and holds the item (a layout in between
    // may have rebuilt them).
    int Holds(const esToolGroup* group, const esToolItem* item) const;
    void Build();
    void PlaceCommon(zPoint* next);
    void DrawItemPass(D2DRenderTarget* target, esToolItem* item, int face, const zPoint* origin);
    void DrawMain(D2DRenderTarget* target);
    int MainFace() const;
    void MoveGroupOut(esToolGroup* group, WORD style);
    int OnDown(TOUCHPOINT& tp);
    int OnMove(TOUCHPOINT& tp);
    int OnHold();
    int OnUp(TOUCHPOINT& tp);
    void DockMain(int side);
    int CurrentTool() const;

    mutable std::recursive_mutex m_mutex;
    int m_nDepth = 0;
    std::vector<Deferred> m_deferred;
    zRect m_rcRing;
    std::atomic<DWORD> m_crRing{0};
    int m_nGroup = -1;
    int m_nPenTool = 5;
    esStage* m_pStage;
    std::atomic<int> m_bChanged{1};
    zPoint m_ptDrag;
    int m_nUnit = 0;
    int m_nDock = 0;
    WORD m_wFlags = 0;
    zPoint m_ptDock[4];
    zRect m_rcClient;
    esToolItem* m_pCursorButton = nullptr;
    esToolItem* m_pSwapButton = nullptr;
    esToolGroup m_common;
    std::vector<std::unique_ptr<esToolGroup>> m_groups;
    esToolItem m_main;
    std::unique_ptr<esToolImageAtlas> m_atlas;
    esToolItem* m_pHover = nullptr;
    int m_sizes[24] = {80,  100, 130, 160,  200,  240,  300,  400,  200,  300,  400,  500,
                       600, 700, 800, 1000, 400, 500, 700, 1000, 1500, 2500, 3500, 4500};
    // The press in progress, kept per toolbar (two stages never share them).
    esToolItem* m_pPressed = nullptr;
    int m_bMoved = 0;
    std::atomic<int> m_nRingAngle{0};
    D2DStrokeStyle m_ringStyle;
    // The group that is closing while another opens, drawn until its animation ends.
    int m_nClosing = -1;
    std::atomic<int> m_bEndShow{0};
};
