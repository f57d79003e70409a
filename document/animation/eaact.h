#pragma once
// The play act of one animated object, as far as the agents and the stored-model edits use it:
// the agent it was made for, the parent act and its children, the show matrix (the object's
// motion at the current frame), the icon type and the visibility. The play engine's operations
// join it with the play model.
#include <windows.h>
#include <gdiplus.h>
#include <vector>
#include "base/zobject.h"

class TAgent;
class eaActor;
class esObject;

class eaAct : public zObject
{
public:
    // Icon types.
    enum : BYTE
    {
        kIconPlain = 0,
        kIconCanvas = 1,
        kIconDivided = 2,
        kIconPackage = 3,
    };
    // Flag bit 0: the act has children.
    enum : WORD
    {
        kHasChildren = 0x1,
    };

    explicit eaAct(TAgent* agent);
    // Acts belong to their agents: not copyable (CopyFrom copies the state of another).
    eaAct(const eaAct&) = delete;
    eaAct& operator=(const eaAct&) = delete;
    ~eaAct() override;

    static const WCHAR classid_eaAct[];
    static const WCHAR* ID() { return classid_eaAct; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    TAgent* GetAgent() const { return m_pAgent; }
    // The actor of the agent's subject, or null.
    eaActor* GetActor() const;
    // The object the act animates, or null.
    esObject* GetOwnObj() const;
    eaAct* GetParent() const { return m_pParent; }
    // Appends child (the parent then has children); null is ignored.
    void AddChild(eaAct* child);
    int GetChildCount() const { return (int)m_children.size(); }
    eaAct* GetChild(int i) const { return m_children[(size_t)i]; }

    BYTE GetIconType() const { return m_byIconType; }
    int IsPackage() const { return m_byIconType == kIconPackage ? 1 : 0; }
    int IsHasChildren() const { return (m_wFlags & kHasChildren) ? 1 : 0; }
    // The nesting depth: 0 for an act without a parent.
    int GetDepth() const;

    // The visibility value (1 shown, 0 hidden).
    void SetVisibility(int visible) { m_nVisibility = visible; }
    int IsVisible() const { return m_nVisibility ? 1 : 0; }
    int IsInvisible() const { return m_nVisibility == 0 ? 1 : 0; }

    // The act's motion at the current frame.
    const Gdiplus::Matrix& GetShowMatrix() const { return m_showMatrix; }
    void SetShowMatrix(const Gdiplus::Matrix& m) { m_showMatrix = m; }
    // Appends the show matrix to m unless it is the identity; null is ignored.
    void AppendMatrixTo(Gdiplus::Matrix* m) const;

    // Gives the roles of the act's actors their numbers; an act without an actor numbers none.
    virtual void NumberRoles(WORD& counter);
    // The act leaves its parent and forgets its children.
    virtual void OnDetach();
    // The show matrix and the visibility of another act.
    virtual void CopyFrom(const eaAct* other);

protected:
    // Borrowed: the agent owns the act.
    TAgent* m_pAgent;
    eaAct* m_pParent = nullptr;
    // Borrowed: every act belongs to its own agent.
    std::vector<eaAct*> m_children;
    Gdiplus::Matrix m_showMatrix;
    BYTE m_byIconType = kIconPlain;
    WORD m_wFlags = 0;
    int m_nVisibility = 1;
};

// The act of a canvas.
class eaActCvs : public eaAct
{
public:
    explicit eaActCvs(TAgent* agent) : eaAct(agent) { m_byIconType = kIconCanvas; }
    static const WCHAR classid_eaActCvs[];
    static const WCHAR* ID() { return classid_eaActCvs; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

// The act of a package group: its members play inside it and are not reached one by one.
class eaActPack : public eaAct
{
public:
    explicit eaActPack(TAgent* agent) : eaAct(agent) { m_byIconType = kIconPackage; }
    static const WCHAR classid_eaActPack[];
    static const WCHAR* ID() { return classid_eaActPack; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

// The act of a divided copy of a subject.
class eaActDiv : public eaActCvs
{
public:
    explicit eaActDiv(TAgent* agent) : eaActCvs(agent) { m_byIconType = kIconDivided; }
    static const WCHAR classid_eaActDiv[];
    static const WCHAR* ID() { return classid_eaActDiv; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
