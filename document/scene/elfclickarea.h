#pragma once
// The tappable contents of a played page: a rectangle of the owning subject that answers taps.
// Answer boxes reveal their hidden answer, choice marks are ticked by the pupil; the stage hands
// a hit area to DispatchTap.
#include <windows.h>

#include "base/zgeometry.h"
#include "document/scene/elfscene.h"

class exBaseBox;
class exChoice;
class elfMedia;
class esStageMessage;
class esVideoPlayer;

class elfClickArea : public elfContent
{
public:
    ELF_ITEM_IDENTITY(elfClickArea, elfContent)
    // The subject is borrowed; the rectangle (owning subject's element coordinates) is copied
    // when given, else the area is empty and never hit.
    explicit elfClickArea(elfSubject* subject) : elfClickArea(234, subject, nullptr) {}
    elfClickArea(elfSubject* subject, const RECT* rect) : elfClickArea(234, subject, rect) {}

    const zRect& GetRect() const { return m_rect; }
    elfSubject* GetSubject() const { return m_pSubject; }

    // Inside the rectangle: a clickable area is hit (code 5, part 8; with flags bit 3 its
    // rectangle becomes the hot one), another is recorded as the item under the point (part 8)
    // for its subject to decide.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    virtual int IsClickable() { return 1; }

    // The stage's tap on what a hit test (mode 9) found: an answer box reveals, a choice mark
    // toggles. 1 when a click area took the tap.
    static int DispatchTap(elfPPage* page, ELFHITTAG& tag);
    // A tap on a media area: the player's open media gets it, another media with its play part
    // hit opens and plays; a file that cannot be opened puts a caption naming it. 1 when taken.
    static int TapMedia(elfMedia* media, esVideoPlayer* player, ELFHITTAG& tag, esStageMessage* caption);

protected:
    elfClickArea(WORD kind, elfSubject* subject, const RECT* rect) : elfContent(kind), m_pSubject(subject)
    {
        if (rect) m_rect = *rect;
    }

    zRect m_rect{0, 0, 0, 0};
    elfSubject* m_pSubject;
};

// An answer box of a question (the box is borrowed).
class elfChoiceBox : public elfClickArea
{
public:
    ELF_ITEM_IDENTITY(elfChoiceBox, elfClickArea)
    explicit elfChoiceBox(elfSubject* subject) : elfClickArea(235, subject, nullptr) {}
    elfChoiceBox(elfSubject* subject, exBaseBox* box, const RECT* rect)
        : elfClickArea(235, subject, rect), m_pBox(box)
    {
    }

    using elfClickArea::Render;
    exBaseBox* GetBox() const { return m_pBox; }
    // There is a box and its answer is still hidden.
    int IsClickable() override;
    // 1 when the box took the tap (its reveal starts), else 0.
    int OnClicked();
    // The box draws itself into the rectangle; while its reveal grows the page keeps redrawing.
    void Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                DWORD replacement) override;

private:
    exBaseBox* m_pBox = nullptr;
};

// A choice mark the pupil ticks (the choice is borrowed).
class elfChoiceArea : public elfClickArea
{
public:
    ELF_ITEM_IDENTITY(elfChoiceArea, elfClickArea)
    explicit elfChoiceArea(elfSubject* subject) : elfClickArea(236, subject, nullptr) {}
    elfChoiceArea(elfSubject* subject, exChoice* choice, const RECT* rect)
        : elfClickArea(236, subject, rect), m_pChoice(choice)
    {
    }

    using elfClickArea::Render;
    exChoice* GetChoice() const { return m_pChoice; }
    // The tick at opacity x mark / 255, nothing for a mark of 0.
    ELF_RENDER_OVERRIDES;

private:
    // The opacity of the tick, 0 for none.
    DWORD TickOpacity(DWORD opacity) const;

    exChoice* m_pChoice = nullptr;
};

// The hand-drawn loop around a ticked choice: one instance per process.
class elfChoiceMarkPainter
{
public:
    static elfChoiceMarkPainter& Get();
    // The full colour at opacity 255; below it the fading colour, both with alpha a.
    DWORD GetColor(DWORD a) const;
    // Two cubic segments through seven points given as fractions of rc, stroke height / 20.
    void Draw(D2DRenderTarget* target, const zRect& rc, DWORD a) const;
    void Draw(esPainter* painter, const zRect& rc, DWORD a) const;

    static constexpr DWORD kFullColor = 0xFF1E8CF0;
    static constexpr DWORD kFadeColor = 0xFF000000;
};
