// The stage's cursors: which id applies under the pointer, which side (stage or host) shows it,
// the shapes the stage draws for it, the cursor pictures, the hot rectangle and the input-type
// dot; and the pen settings the toolbar sets.
#include "document/player/esstage.h"

#include "base/zsystem.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"

// Chooses a cursor id from the pointer position, the selected tool and what lies under the
// pointer, and paints the matching shape when a frame is drawn. OnCheckCursor hands the id to
// SetStageCursorInfo, which publishes it with the focus point and raises redraw bit 0x0800;
// OnDrawCursor later reads both. GetCursorID decides whether the stage or the host gets the id.
// The pen setters change the stored setting first and then tell the ink builder, so both work from
// the same value.
void esStage::OnCheckCursor(const zPoint& point, int moving)
{
    const WORD current = m_wCursor.load();
    WORD id = current;
    int core = 0;
    if (m_state.load() == ePlayEndPage || !GetActivePage())
        id = 0;
    else if (!moving)
    {
        const int tool = esScriptWorkshop::GetBaton();
        if (m_toolbar.HitTestNear(point.x, point.y, 1))
            id = 1;
        else if (tool == 7)
            id = 8;
        else if (tool == 8)
            id = 9;
        else if (tool > 6)
            id = 0;
        else
        {
            {
                zSectionLocker lock(&m_playThread);
                core = CursorCoreAt(point);
            }
            switch (core)
            {
            case 1: id = 6; break;
            case 2: id = 2; break;
            case 3: id = 6; break;
            case 4: id = 5; break;
            case 0:
            {
                // With tools other than 1 to 4 the glyph counts as 0, so ToolCursor cannot return
                // 5 and the handle test below is not reached.
                const int glyph = tool >= 1 && tool <= 4 ? GetGlyphType() : 0;
                id = ToolCursor(tool, glyph);
                // Over the shape's handles the hovered one is drawn lit.
                if (glyph > 5 && glyph <= 13 && GetBuilder() && GetBuilder()->OnHittest(point))
                    m_wRedraw.fetch_or(0x0800);
                break;
            }
            default: break;
            }
        }
    }
    // On a move with a button held, id is still the one loaded at the top: the shape stays and the
    // point follows.
    SetStageCursorInfo(id, point);
    // core is also 0 where no hit test was made, so a drag or a pointer over the toolbar drops the
    // hot rectangle too.
    if (!core && m_hot.page)
    {
        zSectionLocker lock(&m_lock);
        ClearHotRect();
        m_wRedraw.fetch_or(0x0800);
    }
}

WORD esStage::ToolCursor(int tool, int glyphType)
{
    if (tool == 0) return 2;
    if (tool == 6) return 4;
    if (tool >= 1 && tool <= 4) return glyphType >= 5 && glyphType <= 13 ? 5 : 3;
    return 3;
}

void esStage::SetStageCursorInfo(WORD id, POINT point)
{
    // Replacing 0 before the comparison keeps repeated requests for 0 from counting as changes.
    if (IsCursorMode() && id == 0) id = 2;
    if (m_wCursor.exchange(id) != id)
    {
        m_toolbar.UpdateSwapButton(id);
        if (m_pWindow) m_pWindow->UpdateCursor();
    }
    if (m_ptFocus.x != point.x || m_ptFocus.y != point.y)
    {
        m_ptFocus = point;
        m_wRedraw.fetch_or(0x0800);
    }
}

// Gives the id to one side and 0 to the other. Normally forStage 1 gets it; an open menu or option
// 0x4000000 hands it to the host, and both together still swap just once.
UINT esStage::GetCursorID(int forStage) const
{
    if (!m_pDevice) return 0;
    const DWORD options = esGetToolbarSettings().playOption;
    if ((options & 0x2000) && !m_inputFilter.IsMouseMode()) return 0;
    int stageSide = forStage == 1 ? 1 : 0;
    if ((m_wMenuState.load() & 0x1) || (options & 0x4000000)) stageSide = !stageSide;
    return stageSide ? m_wCursor.load() : 0;
}

void esStage::SetHotRect(const RECT& rect, const D2DMatrix& matrix, elfPPage* page)
{
    m_hot.rect = rect;
    m_hot.matrix = matrix;
    m_hot.page = page;
    m_hot.changed = 1;
}

void esStage::ClearHotRect()
{
    if (m_hot.page) m_hot.changed = 1;
    m_hot.page = nullptr;
    m_hot.rect.SetRectEmpty();
}

zwstr esStage::GetMessageText()
{
    zSectionLocker lock(&m_lock);
    return m_message.GetText();
}

// A rectangle of another page stays stored but undrawn, while input state 0 discards it. The
// changed mark is reset last, which also covers the mark ClearHotRect has just set.
void esStage::DrawHotRect(D2DRenderTarget* target)
{
    if (m_hot.page && m_hot.page == GetActivePage())
    {
        if (m_inputFilter.GetInputState() != 0)
        {
            D2DState state;
            // Save and Restore confine the rectangle's matrix, so the cursor drawn afterwards is
            // not transformed by it.
            target->Save(state);
            target->MultiplyTransform(&m_hot.matrix);
            target->draw_rectangle(0x7F00FFFF, 50, m_hot.rect);
            target->Restore(state);
        }
        else
            ClearHotRect();
    }
    m_hot.changed = 0;
}

void esStage::OnDrawCursor(D2DRenderTarget* target, int newFrame)
{
    (void)newFrame;
    if (!target || !GetCurPresenter()) return;
    DrawHotRect(target);
    if (const WORD id = m_wCursor.load())
    {
        if (!DrawHoldRing(target)) DrawCursor(target, id);
        m_cursorImages.Draw(target, (int)GetCursorID(1), 0, m_ptFocus.x, m_ptFocus.y);
    }
    static const DWORD kIndicator[3] = {0xFF00FF00, 0xFFFF0000, 0xFF003FFF};
    // Loaded once, so the value that passes the range check is the one that indexes the table.
    // OnInput stores 0 for mouse and 1 for touch.
    const int kind = m_nIndicator.load();
    if (kind >= 0 && kind <= 2)
        target->fill_ellipse(kIndicator[kind], zRect(zPixel(12), zPixel(12), zPixel(GetHoldRingFrame() / 2 + 3)));
}

void esStage::DrawCursor(D2DRenderTarget* target, WORD id)
{
    if (!id || !m_wInputState || !target) return;
    const POINT c = m_ptFocus;
    esInkInput* builder = GetBuilder();
    const int tool = esScriptWorkshop::GetBaton();
    if (id == 8)
    {
        const int width = builder->LtoD((int)GetPenWidth(tool));
        POINT outline[5];
        builder->GetEraserOutline(c, width, outline);
        target->fill_polygon(0x7F7F7F7F, outline, 5);
        target->draw_lines(0xFFFFFFFF, (float)zPixel(2), outline, 5);
        return;
    }
    if (id == 9)
    {
        // Cursor 9 can appear under another tool, as OnRButtonMove sets it during a sweep; the
        // size is then 400.
        const int r = builder->LtoD(tool == 8 ? (int)GetSwpSize() : 400);
        const zRect circle(c.x, c.y, r);
        target->fill_ellipse(0x7F7F7F7F, circle);
        target->draw_ellipse(0xFFFFFFFF, zPixel(2), circle);
        return;
    }
    // Ids 8 and 9 needed just a nonzero input state; the others also need one of the bits 0xC.
    if (!(m_wInputState & 0xC)) return;
    // The colour's top byte is replaced by a fixed alpha. State 3 draws both discs, the small
    // opaque one over the large faint one.
    auto dots = [&](DWORD colour) {
        const int state = GetPenDotState();
        const DWORD rgb = colour & 0xFFFFFF;
        if (state & 0x1) target->fill_ellipse(rgb | 0x3F000000, zRect(c.x, c.y, zPixel(10)));
        if (state & 0x2) target->fill_ellipse(rgb | 0xFF000000, zRect(c.x, c.y, zPixel(3)));
    };
    switch (id)
    {
    case 2:
    {
        const DWORD cursor = esGetToolbarSettings().crCursor;
        if (cursor) target->fill_ellipse((cursor & 0xFFFFFF) | 0x7F000000, zRect(c.x, c.y, zPixel(10)));
        break;
    }
    case 3:
        if (IsTrackerIdle()) dots(GetPenColor(5));
        break;
    case 5:
        if (IsTrackerIdle()) dots(GetPenColor(tool));
        break;
    default: break;
    }
}

void esStage::OnSetLineColor(DWORD colour)
{
    SetLineColor(colour);
    GetBuilder()->OnLineColorChange(colour);
}

void esStage::OnSwapColor(DWORD colour)
{
    SwapColor();
    GetBuilder()->OnLineColorChange(colour);
}

// The product is truncated: width 3 at scale 1.5 gives 4.5, so 4 is stored and passed on.
void esStage::OnSetLineWidth(unsigned width)
{
    const UINT scaled = (UINT)(width * GetPageScale());
    SetLineWidth(scaled);
    GetBuilder()->OnLineWidthChange((int)scaled);
}

// Returns 0 for an absent file. SND_ASYNC returns at once, so 1 means the sound was started, not
// finished.
int esStage::PlayShutterSound()
{
    zwstr path = zApiGetAppPath();
    path += u"\\Language\\camera.wav";
    if (!zApiFileExists(path)) return 0;
    return PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC) ? 1 : 0;
}
