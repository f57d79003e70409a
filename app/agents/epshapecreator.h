#pragma once
// The view agent's shape creator: the library's creator with the way back to its agent, so that
// each creation step can redraw the preview in the agent's view and hand a finished shape back.
#include "document/shapes/esshapecreator.h"

class epUIViewAgent;
class esShapeBase;
class esSnapManager;
class esRender;

class epShapeCreator : public esShapeCreator
{
public:
    // The agent is borrowed: it owns the creator.
    explicit epShapeCreator(epUIViewAgent* agent) : m_pAgent(agent) {}
    ~epShapeCreator() override = default;

    // One mouse step: the finished shape (the caller's from now on, the creation cleared), or
    // null while the creation goes on or did nothing.
    esShapeBase* SetPoint(esSnapManager* manager, int flags, int message);
    // The preview is shown again in the agent's view; 1.
    int RedrawCreating(esSnapManager* manager);
    // The figure in progress over the page, then the snap marks.
    void Draw(esRender* render, esSnapManager* manager);
    // Whether to snap this step: the geometric creator's answer, else 1.
    int OnPreSnap(esSnapManager* manager, POINT pt, UINT& flags, int tolerance);
    void SnapPointWhenCreate(esSnapManager* manager);
    void SnapFarPoints(esSnapManager* manager, zRect& rect, int n);

private:
    epUIViewAgent* m_pAgent;
};
