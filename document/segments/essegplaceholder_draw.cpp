// An empty placeholder on screen: its grey prompt, and a grid of the host's content icons the
// user can click, one lit at full strength.
#include <memory>
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/segments/essegplaceholder.h"
#include "document/tables/estextbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
const DWORD kModeShowHolders = 0x2000;
// Icon cells in pixels: large while editing, small elsewhere (previews, thumbnails).
const int kEditCellPixels = 40;
const int kOtherCellPixels = 8;
// One icon of the host's strip, in pixels.
const int kStripIcon = 40;
const BYTE kDimAlpha = 127;
const BYTE kLitAlpha = 255;
} // namespace

void esSegPlaceHolder::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (m_wType == ES_SEG_PLACEHOLDER_FILLED)
    {
        esSegTextBox::Draw(render, dp, m);
        return;
    }
    if (!render) return;
    // DrawProc1 and DrawProc2 need the outline points, so they are built first if nothing has
    // asked for them yet.
    if (!m_pPts) Build(0);
    // Cleared before the next test can return, so after an editing draw the size is nonzero only
    // if DrawProc1 really drew icons. Draws outside edit mode leave the size from the last editing
    // draw alone.
    if (render->IsEditMode()) m_nItemSize = 0;
    if (!render->IsSets(kModeShowHolders)) return;
    // DrawProc1 also answers 1 when it has called DrawProc2 itself, so the boxes and the frame are
    // drawn once either way.
    if (!DrawProc1(render, dp, m)) DrawProc2(render, dp, m);
}

void esSegPlaceHolder::DrawProc2(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (m_pHolderBox)
    {
        if (!m_pTextBox || !m_pTextBox->GetUI())
        {
            // The previous grey mode is put back afterwards, so the frame and later drawing are
            // not greyed by the prompt.
            const int was = render->SetGrayMode(1);
            DrawContent(render, m_pHolderBox, m, 1);
            render->SetGrayMode(was);
        }
    }
    else if (m_pTextBox && !render->IsToolMode())
        DrawContent(render, m_pTextBox, m, m_pTextBox->GetUI() ? 0 : 1);
    esSegHolder::Draw(render, dp, m);
}

bool esSegPlaceHolder::IsLit(DWORD kind) const
{
    // An owner without a lit icon has type -1, which as a DWORD is 0xFFFFFFFF and never equals a
    // single kind bit.
    for (void* owner : ActiveOwners(this))
        if ((DWORD)GetActiveHolderType(owner) == kind) return true;
    return false;
}

void esSegPlaceHolder::DrawIcon(esRender* render, Gdiplus::Image* strip, int kindBit, int cell, int cols,
                                POINT origin, int size, BYTE alpha, const Gdiplus::Matrix* m)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    // Cells run row by row: with 3 columns, cell 4 lies in column 1 of row 1.
    Gdiplus::PointF corners[2] = {
        Gdiplus::PointF((float)(origin.x + (cell % cols) * size), (float)(origin.y + (cell / cols) * size)),
        Gdiplus::PointF((float)(origin.x + (cell % cols + 1) * size), (float)(origin.y + (cell / cols + 1) * size))};
    if (m) m->TransformPoints(corners, 2);
    const Gdiplus::RectF dest(corners[0].X, corners[0].Y, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y);
    eg_graphics::egImage image(strip);
    // The strip holds its icons side by side, so kind bit 3 is read from x = 120.
    g->DrawImage(&image, dest, (float)(kStripIcon * kindBit), 0.0f, (float)kStripIcon, (float)kStripIcon, alpha);
}

int esSegPlaceHolder::DrawProc1(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    const DWORD hold = HolderKinds();
    if (!(hold & 0x3F00)) return 0;
    const float zoom = render->GetScaleX();
    // Written as a negated test so that a NaN zoom is turned away along with zero and negative
    // ones.
    if (!(zoom > 0)) return 0;
    // Dividing by the zoom keeps the icon's size on screen constant: at zoom 0.5 an editing cell
    // is 80 logical units.
    const double cell = (render->IsEditMode() ? kEditCellPixels : kOtherCellPixels) / (double)zoom;
    // A tiny zoom can give a cell no int can hold, and converting that would be undefined, so it
    // counts as size 0.
    const int size = cell < 2147483647.0 ? (int)cell : 0;
    int cols = 0, rows = 0;
    if (!CalcColsAndRows(size, cols, rows, hold)) return 0;
    const POINT origin = GridOrigin(size, cols, rows);
    esHelper* host = esHelper::GetInstance();
    std::unique_ptr<Gdiplus::Image> strip(host && host->m_nImageID ? host->OnLoadImage(host->m_nImageID) : nullptr);
    if (!strip)
    {
        DrawProc2(render, dp, m);
        return 1;
    }
    // j is the icon's place in the strip and i its cell in the grid. With the kinds 0x100 and
    // 0x400 offered, 0x400 has j = 2 but i = 1.
    int lit = -1, litIndex = -1, i = 0;
    for (int j = 0; j < 6; j++)
    {
        const DWORD bit = 0x100u << j;
        if (!(hold & bit)) continue;
        if (lit < 0 && IsLit(bit))
            lit = j, litIndex = i;
        else
            DrawIcon(render, strip.get(), j, i, cols, origin, size, kDimAlpha, m);
        i++;
    }
    DrawProc2(render, dp, m);
    // Drawn after DrawProc2 so that the boxes cannot cover the lit icon.
    if (lit >= 0) DrawIcon(render, strip.get(), lit, litIndex, cols, origin, size, kLitAlpha, m);
    if (render->IsEditMode()) m_nItemSize = size;
    return 1;
}
