#pragma once
// One render of one animated object: the frame collects, for the current moment of the
// object's show, a transform, a clip outline and an opacity, which the show's frame builder
// records and a render frame for a surface (Direct2D or GDI+) puts on and takes off around the
// object's drawing. A frame can also show the parts of an object one after another (a batched
// show), each at its own delayed moment. It lives on the stack for one render.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "document/core/esmatrix.h"
#include "document/scene/elfscene.h"

class eaAct;
class eaActor;
class eaShow;
class elfPage;

// Which show and which moment of it are being drawn, for the drawing effects that path
// geometries render partly.
class elfExShow
{
public:
    elfExShow() = default;
    void CopyFrom(const elfExShow* other)
    {
        m_pShow = other ? other->m_pShow : nullptr;
        m_fPosition = other ? other->m_fPosition : 0.0f;
    }
    void Reset(eaShow* show, float position)
    {
        m_pShow = show;
        m_fPosition = position;
    }
    eaShow* GetShow() const { return m_pShow; }
    float GetPosition() const { return m_fPosition; }
    // The show's progress at the moment; 0 without a show.
    float GetRatio() const;
    // The effect record of a drawing effect (effect code 0x31xx), else null.
    DWORD* GetEffect() const;

private:
    // Borrowed.
    eaShow* m_pShow = nullptr;
    float m_fPosition = 0.0f;
};

class elfFrame : public esTransfromStack
{
public:
    // Flag bits.
    enum : WORD
    {
        kMatrix = 0x1,
        kClip = 0x2,
        kClipRect = 0x4,
        kOpacity = 0x8,
        kApplied = 0x80,
    };

    // The three are borrowed; the act's executing show and its moment (made film-relative) are
    // taken now, and the page's extra show is kept to be put back by EndShow.
    elfFrame(eaActor* actor, eaAct* act, elfPage* page);
    Z_NO_COPY(elfFrame);
    ~elfFrame() override;

    // Puts what was recorded on the surface; called at the end of SetExecuteShow.
    virtual void ApplyShow() = 0;
    // Identity transform, opacity 255, no flags, no clip.
    virtual void ResetRecoder();
    // Gives the page its extra show back.
    virtual void EndShow();

    // ---- recording (the frame builders)
    void AddClipRect(const RECT* rect);
    void AddClipRect(const Gdiplus::Rect& rect);
    void AddClipRect(LONG x, LONG y, LONG w, LONG h);
    void AddClipGon(const POINT* points, int count);
    void AddClipEllipse(LONG x, LONG y, LONG w, LONG h);
    void AddClipPie(const RECT* rect, float start, float end);
    void AddClipPie(const Gdiplus::Rect& rect, float start, float end);
    void SetOpacity(DWORD opacity, int);
    // m applies before what was recorded.
    void MultiplyMatrix(const Gdiplus::Matrix* m);
    // Logical units per millimetre as the builders count them.
    int GetLPM(int) const { return 100; }
    // The show records what it built the frame for, then the frame is applied.
    void SetExecuteShow(eaShow* show, float position);

    // ---- drawing
    // alpha scaled by a recorded opacity below 255; the replacement is left as it is.
    DWORD GetColorInfo(DWORD& alpha, DWORD& replacement) const;
    // The agent's rectangle A, or null without an actor.
    const RECT* GetObjRect() const;
    int IsBatchMode() const { return m_wBatchMode ? 1 : 0; }
    // Keeps count (a negative stored count stays): 1, starting the parts again, when the show
    // is batched over two parts or more.
    int OnPreShow(int count);
    // The object in one piece: 0 when nothing shows at this moment.
    int BeginOverallShow();
    // The next part of a batched show, delayed by its place in the batch.
    int BeginBatchedShow(const RECT* part);
    // The frame at the end of the show's tween.
    int ExcuteLastShow();

    WORD GetFlags() const { return m_wFlags; }
    WORD GetBatchMode() const { return m_wBatchMode; }
    int GetBatchCount() const { return m_nBatchCount; }
    DWORD GetOpacity() const { return m_dwOpacity; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    const RECT& GetClipRect() const { return m_rcClip; }
    const elfPathGeometry& GetClipPath() const { return m_clip; }
    float GetPosition() const { return m_fPosition; }
    eaShow* GetShow() const { return m_pShow; }
    const elfExShow& GetExtraShow() const { return m_exShow; }

private:
    // Builds the frame for rect at a moment: 0 when the show set no extra show.
    int Build(const RECT* rect, float position);
    // A first clip may stay one rectangle.
    void NoteClip(const RECT* asRect);

protected:
    WORD m_wBatchMode = 0;
    int m_nBatchCount = 0;
    int m_nBatchIndex = 0;
    WORD m_wFlags = 0;
    Gdiplus::Matrix m_matrix;
    DWORD m_dwOpacity = 0;
    float m_fPosition = 0.0f;
    float m_fConstant = 1.0f;
    eaAct* m_pAct;
    eaActor* m_pActor;
    eaShow* m_pShow = nullptr;
    RECT m_rcClip{0, 0, 0, 0};
    elfPage* m_pPage;
    elfExShow m_exShow;
    elfPathGeometry m_clip{0};
    // The page's extra show when the frame was made (borrowed).
    elfExShow* m_pSavedExShow = nullptr;
};

// Marks the animation editor's page as testing for the life of the guard.
class elfXPage;
class elfProjectTester
{
public:
    explicit elfProjectTester(elfXPage* page);
    Z_NO_COPY(elfProjectTester);
    ~elfProjectTester();

private:
    elfXPage* m_pPage;
};
