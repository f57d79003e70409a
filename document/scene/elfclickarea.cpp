// The click areas of a played page: hit test, the stage's tap, the answer boxes and the ticks.
#include "document/scene/elfclickarea.h"

#include "base/zstring.h"
#include "document/player/esstage.h"
#include "document/player/esstagemessage.h"
#include "document/player/esvideoplayer.h"
#include "document/scene/elfmedia.h"

#include "document/core/espainter.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <memory>

void elfClickArea::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD flags)
{
    // Edges belong to a rectangle, so an empty one would still hold its corner point.
    if (m_rect.IsEmpty() || !m_rect.PtInRect(tag.GetPoint(m))) return;
    // Both outcomes record part 8, but only a clickable area becomes the hit; for the other the
    // tag just holds the item, and the hot rectangle stays as it was.
    if (IsClickable() == 1)
    {
        tag.SetHit(this, 5, 8, m);
        if (flags & 8) tag.SetRect(m_rect);
        return;
    }
    tag.SetItem(this, 8);
}

// Goes by the class of the item found. A plain click area matches none of the branches and answers
// 0, so the caller may treat the tap as not taken.
int elfClickArea::DispatchTap(elfPPage* page, ELFHITTAG& tag)
{
    elfItem* item = tag.GetHitItem();
    if (!page || !item) return 0;
    if (item->isKindOf(elfChoiceBox::ID()))
    {
        auto* box = static_cast<elfChoiceBox*>(item);
        // A box that is missing or does not accept the tap leaves it untaken, and nothing is
        // redrawn.
        if (!box->OnClicked()) return 0;
        page->SetUpFlagsBy(box->GetSubject());
        return 1;
    }
    if (item->isKindOf(elfChoiceArea::ID()))
    {
        page->OnExamChoiceClicked(static_cast<elfChoiceArea*>(item));
        return 1;
    }
    // A media that was only recorded under the point, without a hit, is passed over. Without a
    // stage the player is null and TapMedia answers 0.
    if (item->isKindOf(elfMedia::ID()) && tag.IsHit())
    {
        esStage* stage = page->GetStage();
        return TapMedia(static_cast<elfMedia*>(item), stage ? stage->GetVideoPlayer() : nullptr, tag,
                        stage ? stage->GetStageMessage() : nullptr);
    }
    return 0;
}

int elfClickArea::TapMedia(elfMedia* media, esVideoPlayer* player, ELFHITTAG& tag, esStageMessage* caption)
{
    if (!media || !player) return 0;
    // The open media's panel takes the tap; another media opens only from its play part.
    if (player->GetMedia() == media)
    {
        player->OnClick(tag.GetLocalPoint(), tag.GetHitCode());
        return 1;
    }
    if (tag.GetHitPart() != 8) return 0;
    if (!player->InitDevice(media))
    {
        // The tap still counts as taken when the file fails to open: the caption is its answer.
        esVideoPlayer::NameUnplayable(caption, media->GetMediaFile());
        return 1;
    }
    player->Play();
    return 1;
}

// ---------------------------------------------------------------- answer box

int elfChoiceBox::IsClickable()
{
    return m_pBox && m_pBox->CanReveal() ? 1 : 0;
}

int elfChoiceBox::OnClicked()
{
    return m_pBox && m_pBox->OnClicked() ? 1 : 0;
}

void elfChoiceBox::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES*, DWORD opacity, DWORD replacement)
{
    if (!m_pBox) return;
    // The box draws first, and a nonzero answer asks the page for another frame. That frame draws
    // the box again, so the reveal carries itself on until the box answers 0.
    if (m_pBox->Render(page, target, m_rect, opacity, replacement) && page) page->SetUpFlagsBy(nullptr);
}

// ---------------------------------------------------------------- choice mark

DWORD elfChoiceArea::TickOpacity(DWORD opacity) const
{
    if (!opacity || !m_pChoice || !m_pChoice->GetMark()) return 0;
    // The result is capped at 255 because the painter takes exactly 255 as the full colour and
    // shifts the value into the alpha byte.
    const DWORD a = elfScaleOpacity(opacity, m_pChoice->GetMark());
    return a > 255 ? 255 : a;
}

void elfChoiceArea::Render(elfPPage*, D2DRenderTarget* target, D2D_SOURCES*, DWORD opacity, DWORD)
{
    const DWORD a = TickOpacity(opacity);
    if (!a || !target) return;
    D2DState state;
    // The state is put back after the tick so that the items drawn next find the target as it was.
    target->Save(state);
    elfChoiceMarkPainter::Get().Draw(target, m_rect, a);
    target->Restore(state);
}

void elfChoiceArea::Render(elfPage*, esPainter* painter, GDIP_SOURCES*, DWORD opacity, DWORD)
{
    const DWORD a = TickOpacity(opacity);
    if (!a || !painter) return;
    elfChoiceMarkPainter::Get().Draw(painter, m_rect, a);
}

void elfPPage::OnExamChoiceClicked(elfChoiceArea* area)
{
    exChoice* choice = area ? area->GetChoice() : nullptr;
    if (!choice) return;
    // The question's answer box follows the tick (it lies in the same layer).
    choice->Toggle();
    SetUpFlagsBy(area->GetSubject());
}

// ---------------------------------------------------------------- the tick

namespace
{
// A start point and two cubic segments, as fractions of the rectangle: the loop reaches outside
// it like a hand-drawn circle around the choice.
const float kTick[7][2] = {{0.538f, -0.015f}, {-0.312f, 0.433f}, {0.148f, 1.27f}, {0.713f, 0.785f},
                           {1.2f, 0.35f},     {0.8f, -0.15f},    {0.3f, 0.25f}};

// Scales the fractions to the rectangle for either point type. For left 200, top 100, width 100
// and height 40, the start point is (253.8, 99.4), just above the top edge.
template <class P> void TickPoints(const zRect& rc, P* out)
{
    const float w = (float)rc.Width(), h = (float)rc.Height();
    for (int i = 0; i < 7; i++) out[i] = P{(float)rc.left + kTick[i][0] * w, (float)rc.top + kTick[i][1] * h};
}
} // namespace

elfChoiceMarkPainter& elfChoiceMarkPainter::Get()
{
    // Built on the first call and shared by both renderers; the painter has no fields, so sharing
    // it carries nothing from one tick to the next.
    static elfChoiceMarkPainter painter;
    return painter;
}

DWORD elfChoiceMarkPainter::GetColor(DWORD a) const
{
    if (a > 255) a = 255;
    // Only the exact value 255 picks the full colour: 255 gives 0xFF1E8CF0, while 128 gives
    // 0x80000000. The constant's own alpha is masked off and replaced by a.
    const DWORD colour = a == 255 ? kFullColor : kFadeColor;
    return (a << 24) | (colour & 0x00FFFFFF);
}

void elfChoiceMarkPainter::Draw(D2DRenderTarget* target, const zRect& rc, DWORD a) const
{
    if (!target || !a || rc.IsEmpty()) return;
    D2D_POINT_2F points[7];
    TickPoints(rc, points);
    // Seven points are one start and three for each of the two segments; a different count would
    // not form whole cubic segments. A rectangle 40 high gets a stroke of 2.
    target->draw_beziers(GetColor(a), (float)rc.Height() / 20.0f, points, 7);
}

void elfChoiceMarkPainter::Draw(esPainter* painter, const zRect& rc, DWORD a) const
{
    if (!painter || !a || rc.IsEmpty()) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    // A painter that has no graphics to offer draws no tick.
    if (!g) return;
    Gdiplus::PointF points[7];
    TickPoints(rc, points);
    eg_graphics::egPen pen(GetColor(a), (float)rc.Height() / 20.0f);
    g->DrawBeziers(&pen, points, 7);
}
