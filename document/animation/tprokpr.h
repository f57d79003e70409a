#pragma once
// The keeper of the page whose animation project the user edits: a page keeper that condenses
// the frames its actors have selected in the timeline into selection flags, from which the
// editor's commands are enabled.
#include <windows.h>
#include "document/animation/tkpr.h"

class elfXPage;
class esRender;

class TProKpr : public TKpr
{
public:
    // Selection flags.
    enum : WORD
    {
        kFramesSelected = 0x0001, // some actor has selected frames
        kAnySelection = 0x0002,   // set with any frame selection
        kSameRange = 0x0004,      // all selections are one frame range
        kSingleFrame = 0x0008,    // ... of one frame
        kTouchesFilm = 0x0010,
        kReachesNextFilm = 0x0040,
        kMotionShow = 0x0100,
        kEffectShow = 0x0200,
    };

    // page is borrowed (may be null).
    explicit TProKpr(elfXPage* page);

    static const WCHAR classid_TProKpr[];
    static const WCHAR* ID() { return classid_TProKpr; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // "TKpr", as the keeper family answers with its base's name.
    const WCHAR* className() const override;

    // The keeper's load, then the selection read again.
    void OnEndLoad() override;
    int OnRevive(int force) override;

    WORD CheckSelState(WORD mask) const { return m_wSelState & mask; }
    // The flags from the actors' frame selections (0 without an active slice).
    void UpdateSelState(int withBounds);
    // The state of an editor command: 2 whether the selection touches a film, 3 and 4 whether
    // frames are selected; 0 for anything else and without an active slice.
    int UpdateCommands(int which) const;

    // The editing marks over the presentation page: the roles' order numbers, the pointed
    // action's path being edited, the transform frame of the selection and the roles' edit
    // states (activeTool: the pointer tool is active). They belong to the animation editor,
    // which draws none of them yet; the view calls them in its overlay order.
    void DrawRoleIndexs(esRender*) {}
    void DrawPathEditState(esRender*) {}
    void DrawTransformMode(esRender*) {}
    void DrawRoleEditState(esRender*, int /*activeTool*/) {}

private:
    WORD m_wSelState = 0;
};
