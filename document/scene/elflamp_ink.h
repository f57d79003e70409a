#pragma once
// What the presenter draws of a play page's ink and focus: ink scripts, the two ink boxes of a
// tabula (ordinary ink, then marker ink) and the page's link to its ink and its focused subject.
// Only what drawing needs: the scripts' own geometry, undo and erasing come with the ink layer,
// which also moves the page's tabula and focus onto the play page itself; until then a page's
// ink is reached through the presenter's elfPageInk.
#include <windows.h>

#include <memory>
#include <vector>

#include "document/player/direct2d/d2dmatrix.h"

class D2DRenderTarget;
class elfPPage;
class elfSubject;

// One piece of finished ink in the scene: it draws itself in page units.
class elfScript
{
public:
    virtual ~elfScript() = default;
    virtual void Render(D2DRenderTarget* target) = 0;
};

// The scripts of one kind of ink, drawn in order; the box owns them.
class elfInkBox
{
public:
    void Add(elfScript* script)
    {
        if (script) m_scripts.emplace_back(script);
    }
    int GetCount() const { return (int)m_scripts.size(); }
    void Clear() { m_scripts.clear(); }
    // Each script on the target, in box order.
    void Render(D2DRenderTarget* target)
    {
        for (auto& s : m_scripts)
            s->Render(target);
    }

private:
    std::vector<std::unique_ptr<elfScript>> m_scripts;
};

// A page's (or a focused subject's) ink: box 0 the ordinary ink visible at the current step,
// box 1 the marker ink.
class elfTabula
{
public:
    elfInkBox* GetInkBox(int index) { return index >= 0 && index < 2 ? &m_boxes[index] : nullptr; }

private:
    elfInkBox m_boxes[2];
};

// The page's ink and focus as the presenter asks for them.
class elfPageInk
{
public:
    virtual ~elfPageInk() = default;
    // The page's own tabula, or null.
    virtual elfTabula* GetTabula(elfPPage* page) = 0;
    // The page's focused subject, or null.
    virtual elfSubject* GetFocusSubj(elfPPage* page) = 0;
    // The focused subject's tablet and its render matrix (page units to view), or null.
    virtual elfTabula* GetTablet(elfSubject* subject, D2DMatrix* matrix) = 0;
    // The hover layer of the focused subject, drawn in page units; 1 when it drew.
    virtual int DrawHover(elfPPage* page, elfSubject* subject, D2DRenderTarget* target) = 0;
};
