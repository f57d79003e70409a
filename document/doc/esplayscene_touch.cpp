// The played page under a contact for the stage: the page itself (its page core: dragged, flicked,
// turned) and its touch-draggable objects (which object a finger takes, its samples in page
// units, its release and the objects' frames). The stage calls these under its lock; the page's
// list has a lock of its own, held while a core is used, so a core deleted by a step or a drop
// is never touched after it went.
#include "document/doc/esplayscene.h"

#include "document/player/touchpoint.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elfcorepage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/sgmedia.h"

// ---------------------------------------------------------------- the page itself

int esPlayScene::TouchPageCore(const TOUCHPOINT& sample)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!m_pPageCore || !page) return 0;
    const int kind = sample.GetKind();
    // A zoom running takes no new touch; a touch begun goes on to its end.
    if (kind == 0x200 && page->GetFocalizer()->IsBusy()) return 0;
    // The page core works where the hand matrix does: on the canvas.
    TOUCHPOINT p = sample;
    lamp->VtoC(p);
    switch (kind)
    {
    case 0x200: m_pPageCore->DownEvent(p); break;
    case 0x100: m_pPageCore->MoveEvent(p); break;
    case 0x300: m_pPageCore->UpEvent(p); break;
    default: return 0;
    }
    m_pPageCore->CheckMovement();
    const WORD mode = m_pPageCore->GetMode();
    const int turning = mode == elfCorePage::kTurnLeft || mode == elfCorePage::kTurnRight;
    return (m_pPageCore->IsMoved() ? 1 : 0) | (turning ? 2 : 0);
}

WORD esPlayScene::AnimatePageCore()
{
    return m_pPageCore ? m_pPageCore->Animate() : 0;
}

void esPlayScene::CancelPageCore(int home)
{
    if (m_pPageCore) m_pPageCore->CancelTouch(home);
}

// ---------------------------------------------------------------- the draggable objects

elfCoreList* esPlayScene::GetCoreList() const
{
    elfPPage* page = m_pMedia->GetLamp()->GetPage();
    return page ? page->GetCoreObjectList() : nullptr;
}

elfCoreObject* esPlayScene::ListedObject(esCoreBase* core) const
{
    elfCoreList* list = GetCoreList();
    if (!list || !core) return nullptr;
    // Compared as addresses only: a core that is not listed may be gone.
    for (int i = 0; i < list->GetCount(); i++)
        if (static_cast<esCoreBase*>(list->GetAt(i)) == core) return list->GetAt(i);
    return nullptr;
}

int esPlayScene::CaptureItem(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    m_pItem->Reset();
    m_bPressed = 0;
    m_pPressedItem = nullptr;
    if (!page) return 0;
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 9);
    m_pItem->Capture(tag);
    m_pPressedItem = tag.GetHitItem();
    m_bPressed = m_pPressedItem ? 1 : 0;
    return m_bPressed;
}

esCoreBase* esPlayScene::BeginObjectTouch(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    elfCoreList* list = GetCoreList();
    if (!page || !list || list->GetCount() == 0) return nullptr;
    // Draggable objects answer a hit test with bit 2 (codes 2 and 3), hidden ones too.
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 0x3);
    if (tag.GetHitCode() != 2 && tag.GetHitCode() != 3) return nullptr;
    const elfSubject* focus = page->GetFocusSubj();
    for (elfBaseSubject* s = tag.GetHitSubject(); s && elfIsKindOf(s, elfSubject::ID()); s = s->GetParent())
    {
        auto* subject = static_cast<elfSubject*>(s);
        // With a subject in front, only what lies inside it can be dragged.
        if (focus && subject != focus && !subject->ChildOf(focus)) break;
        if (elfCoreObject* core = list->BeginTouch(page, subject)) return core;
    }
    return nullptr;
}

int esPlayScene::TouchObject(esCoreBase* core, const TOUCHPOINT& sample)
{
    elfCoreList* list = GetCoreList();
    if (!list) return 0;
    list->Lock();
    int changed = 0;
    if (elfCoreObject* object = ListedObject(core))
    {
        TOUCHPOINT p = sample;
        m_pMedia->GetLamp()->VtoP(p);
        switch (p.GetKind())
        {
        case 0x200: object->DownEvent(p); break;
        case 0x100: object->MoveEvent(p); break;
        case 0x300:
            // What the finger did since the last frame reaches the object before it lifts: the
            // change of fingers starts the next gesture from the object's place.
            if (object->GetStateFlags() & elfCoreObject::kChanged)
                object->Step(m_pMedia->GetLamp(), m_pMedia->GetLamp()->GetPage());
            object->UpEvent(p);
            break;
        default: break;
        }
        changed = object->CheckMovement();
    }
    list->Unlock();
    return changed;
}

int esPlayScene::ReleaseObject(esCoreBase* core, POINT clientPoint)
{
    elfCoreList* list = GetCoreList();
    if (!list) return 0;
    list->Lock();
    elfCoreObject* object = ListedObject(core);
    const zPoint at = m_pMedia->GetLamp()->VtoP(clientPoint);
    const int result = object ? list->Release(object, POINT{at.x, at.y}) : 0;
    list->Unlock();
    return result;
}

int esPlayScene::StepObjects()
{
    elfCoreList* list = GetCoreList();
    return list ? list->StepAll(m_pMedia->GetLamp()) : 0;
}

void esPlayScene::ClearObjectTouches(int reset)
{
    elfCoreList* list = GetCoreList();
    if (!list) return;
    if (reset)
        list->ResetAll();
    else
        list->ClearTouches();
}
