#pragma once
// Frame builders: every editing show embeds one. A builder holds the state the object has when
// its show starts (the previous show's action info) and the state it leaves (its own), and
// turns a time inside the show into a ratio, a visibility, an opacity, a clip and a matrix.
// Effects move the object through timed segments (loci) and reveal it through clip shapes;
// actions carry it along a path of cubic Béziers resampled at equal arc lengths.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class anAction;
class anEffect;
class eaAction;
class eaActor;
class elfFrame;
class esRender;

// One element of the action-info chain: the low byte is the object's opacity (255 opaque),
// followed by the object's motion matrix at the end of a show.
struct tag_ACTIONINFO
{
    DWORD dwInfo = 255;
    Gdiplus::Matrix matrix;
};

// The place of a film-relative time inside a show.
enum enmFrameType : int
{
    eftBeforeTween = 0,
    eftInTween = 1,
    eftAtKey = 2,
    eftAfterKey = 3,
    eftAfterEnd = 4,
};

enum eActionBuilderType : int
{
    eabEffect = 1,
    eabAction = 2,
};

class eaFrameBuilder
{
public:
    explicit eaFrameBuilder(eActionBuilderType type = eabEffect) : m_type(type) {}
    Z_NO_COPY(eaFrameBuilder);
    virtual ~eaFrameBuilder() = default;

    // Whether the object shows at a place of the show.
    virtual int IsVisible(enmFrameType type, WORD mode) const = 0;
    // Records on the frame, after its current transform, the object's matrix, clip and opacity
    // at ratio r.
    virtual void BuildFrame(elfFrame* frame, const RECT& rect, float r) = 0;
    // m followed by the object's matrix at ratio r.
    virtual void AnalyseMatrix(float r, const RECT& rect, Gdiplus::Matrix& m) const = 0;
    virtual float GetRatio(float position, int first, int last, int lastAlt, int useAlt) const = 0;

    // The object's matrix at ratio r from the identity (m is overwritten).
    void CalcMatrix(float r, const RECT* rect, Gdiplus::Matrix& m) const
    {
        m.Reset();
        AnalyseMatrix(r, rect ? *rect : RECT{0, 0, 0, 0}, m);
    }

    eActionBuilderType GetType() const { return m_type; }
    void SetPrevious(tag_ACTIONINFO* previous) { m_pPrev = previous; }
    const tag_ACTIONINFO* GetPrevious() const { return m_pPrev; }
    tag_ACTIONINFO* GetInfo() { return &m_info; }
    const tag_ACTIONINFO* GetInfo() const { return &m_info; }
    // The previous action info's matrix; the identity without one.
    const Gdiplus::Matrix& GetSourceMatrix() const;
    // The previous action info's opacity; 255 without one.
    DWORD GetSourceOpacity() const { return m_pPrev ? (m_pPrev->dwInfo & 0xFF) : 255; }

protected:
    eActionBuilderType m_type;
    // Borrowed: the previous show's (or the actor's) element.
    tag_ACTIONINFO* m_pPrev = nullptr;
    tag_ACTIONINFO m_info;
    int m_nTweening = 0;
};

// One timed motion segment of an effect.
struct esLocus
{
    enum : WORD
    {
        kMove = 1,
        kScale = 2,
        kShear = 4,
        kRotate = 8,
        kMotion = 16,
    };

    void SetMove(float ddx, float ddy, float fx0, float fy0);
    void SetScale(float fsx1, float fsy1, float fsx0, float fsy0);
    void SetShear(float fh1, float fh0);
    void SetRotate(float fr1, float fr0);
    void SetMotion(WORD kind, int param1, int param2);
    // The anchor's point of rect, the rectangle first replaced by the bounds of its corners under
    // m when m is given and not the identity.
    POINT CentreFor(const RECT& rect, const Gdiplus::Matrix* m) const;
    // Unless the centre is fixed, it is taken from rect under m.
    void ResetCenter(const RECT& rect, const Gdiplus::Matrix* m);
    // The segment's matrix at effect time t about centre c into out: 0 when it has none.
    int GetMatrix(float t, POINT c, Gdiplus::Matrix& out) const;

    WORD motion = 0;
    WORD flags = 0;
    int centreFixed = 0;
    int anchor = 0;
    int cx = 0, cy = 0;
    float x0 = 0, y0 = 0, dx = 0, dy = 0;
    float sx0 = 1, sy0 = 1, sx1 = 1, sy1 = 1;
    float r0 = 0, r1 = 0;
    float h0 = 0, h1 = 0;
    float t0 = 0, t1 = 0;
    int p1 = 0, p2 = 0;
    esLocus* next = nullptr;
};

// The segments of an effect in time order; owns them.
class esEffectLocus
{
public:
    esEffectLocus() = default;
    Z_NO_COPY(esEffectLocus);
    ~esEffectLocus() { RemoveAll(); }

    // A new last segment from the previous one's end (0 for the first) to t1.
    esLocus* AddLocus(int anchor, float t1);
    void RemoveAll();
    // The matrix of the first segment ending at or after t, its centre from rect under m: 0
    // beyond the last segment or when the segment has none. Reentrant: every call builds its
    // own matrix.
    int GetMatrix(float t, const RECT& rect, const Gdiplus::Matrix* m, Gdiplus::Matrix& out) const;
    esLocus* GetFirst() const { return m_pFirst; }
    int GetCount() const;

private:
    esLocus* m_pFirst = nullptr;
    esLocus* m_pLast = nullptr;
};

class eaEffectBuilder : public eaFrameBuilder
{
public:
    explicit eaEffectBuilder(const anEffect* effect);
    ~eaEffectBuilder() override;

    int IsVisible(enmFrameType type, WORD showMode) const override;
    void BuildFrame(elfFrame* frame, const RECT& rect, float r) override;
    void AnalyseMatrix(float r, const RECT& rect, Gdiplus::Matrix& m) const override;
    float GetRatio(float position, int first, int last, int lastAlt, int useAlt) const override;

    // toLocal: the inverse of the object's total transform; stage: the keeper's rectangle;
    // object: the object's own; length: the tween in frames.
    void Initialize(const Gdiplus::Matrix* toLocal, const RECT* stage, const RECT* object, int length);
    // The clip at ratio r (none outside 0..1) and the opacity.
    void OnSetChange(elfFrame* frame, const RECT* rect, float r);
    // The kind's clip shape for the revealed fraction f.
    void SetClipPath(elfFrame* frame, const RECT* rect, float f);
    // A kind from the table of random effects; the random bit stays set.
    void SetRandomEffect();
    // A fresh random permutation of 0..n-1 (n capped by the callers).
    void AllocateRandSeeds(int n);

    // The effect record: the code in the low half, the options in the high half.
    DWORD& GetEffectInfo() { return m_dwEffect; }
    DWORD GetEffectInfo() const { return m_dwEffect; }
    WORD GetEffect() const { return (WORD)(m_dwEffect & 0xFFFF); }
    WORD GetOptions() const { return (WORD)(m_dwEffect >> 16); }
    int GetKind() const { return (m_dwEffect >> 8) & 0xFF; }
    int GetMode() const { return m_dwEffect & 3; }
    int GetDirection() const { return (m_dwEffect >> 4) & 0xF; }
    const esEffectLocus& GetLoci() const { return m_loci; }
    const RECT& GetStageRect() const { return m_rcStage; }
    const RECT& GetObjectRect() const { return m_rcObject; }
    const WORD* GetSeeds() const { return m_pSeeds; }

    // The random table's size and entries.
    static const WORD s_randomTable[49];
    // The easing of the effect code's bits 2-3 at e.
    static float Ease(int easing, float e);

private:
    void InitLoci(int length);
    void InitEmphasis();
    void InitLocus_Throw();
    void InitLocus_Spinner(int kind);
    void InitLocus_Zoom();
    void InitLocus_Speed(int length);
    void InitLocus_Linear();
    void InitLocus_WaveOrFlip(int kind);
    // One segment over the whole effect.
    esLocus* Whole(int anchor = 0) { return m_loci.AddLocus(anchor, 1.0f); }

    void SetClipPath_Byc(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Clear(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Box(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Ladder(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Rhombic(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Wheel(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Splite(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Chess(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Cutinto(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Cross(elfFrame* f, const RECT& r, float k);
    void SetClipPath_RandomLines(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Dissolve(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Ellipes(elfFrame* f, const RECT& r, float k);
    void SetClipPath_Ease(elfFrame* f, const RECT& r, float k);
    // Seeds for n entries unless the current ones already count n.
    void EnsureSeeds(int n);

    DWORD m_dwEffect = 0;
    RECT m_rcStage{0, 0, 0, 0};
    RECT m_rcObject{0, 0, 0, 0};
    // Owned: the count, then a permutation of 0..count-1; null until needed.
    WORD* m_pSeeds = nullptr;
    esEffectLocus m_loci;
};

class eaActionBuilder : public eaFrameBuilder
{
public:
    eaActionBuilder() : eaFrameBuilder(eabAction) {}
    ~eaActionBuilder() override;

    int IsVisible(enmFrameType type, WORD showMode) const override;
    void BuildFrame(elfFrame* frame, const RECT& rect, float r) override;
    void AnalyseMatrix(float r, const RECT& rect, Gdiplus::Matrix& m) const override;
    float GetRatio(float position, int first, int last, int lastAlt, int useAlt) const override;
    void OnSetChange(elfFrame* frame, const RECT& rect, float r) const;

    // Filled from the stored action: the word, a copy of the matrix and of the path.
    void Fill(const DWORD* action, const Gdiplus::Matrix& matrix, const POINT* path, int count);
    // Own info: the actor's matrix followed by the action's about the core and by the role;
    // then the path placed between the two positions and resampled for length frames.
    void Initialize(POINT core, const Gdiplus::Matrix& role, const Gdiplus::Matrix& actor, int length);
    // The matrix copy becomes m (identity without one).
    void ResetMatrix(const Gdiplus::Matrix* m);

    // The resampled position at ratio r ((0, 0) without positions).
    POINT GetPos(float r) const;
    // The heading at ratio r in degrees (0 without headings).
    float GetBindingAngle(float r) const;

    // ---- the editor
    // 1 when i becomes the active anchor; 0 when it already is or is not an anchor index.
    static int SetActivePoint(int i);
    static int GetActivePoint() { return m_nActivePtIndex; }
    // The path point i, or 0.
    int GetPathPoint(int i, POINT& pt) const;
    // The index of the path point within tol of pt (pt moved onto it), or -1.
    int HitTest(POINT& pt, int tolerance) const;
    void OnMovePathPoint(int index, zPoint pt, UINT flags, int tolerance);
    // Hands the edited path to the stored action through the actor's matrix.
    void OnEndMovePathPoint(eaAction* action);
    // The path under the actor's total transform, with the position at r marked unless noMark.
    void DrawPath(esRender* render, eaActor* actor, float r, int noMark) const;
    // The path under edit mapped by m, with its handles.
    void DrawPathMode(esRender* render, const Gdiplus::Matrix* m) const;
    // Fits a path between two points.
    static void ScalePath(POINT* pts, int count, zPoint from, zPoint to);

    // Copies: the other's stored path; this builder's matrix, start, word and path to other.
    void CopyAs(const eaActionBuilder* other);
    void CopyTo(eaActionBuilder* other) const;

    const DWORD* GetActionInfo() const { return m_pAction; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    int GetPathCount() const { return m_nStored; }
    // The last stored path point, or (0, 0).
    POINT GetLastPoint() const;
    POINT GetStartPoint() const { return m_ptStart; }
    int GetPositionCount() const { return m_nPositions; }
    const POINT* GetPositions() const { return m_pPositions; }
    const float* GetHeadings() const { return m_pHeadings; }
    const POINT* GetPlacedPath() const { return m_pPath; }
    int GetPlacedCount() const { return m_nPath; }

    // The most chords one resampling walks.
    static constexpr int kMaxChords = 100000;

private:
    void PlacePath(const Gdiplus::Matrix& role);
    void Resample(int length);
    void MakeHeadings();
    float TurnAngle(float from, float to, DWORD direction, DWORD turns, float r) const;
    void ReleasePlaced();
    void StrokePath(esRender* render, const POINT* pts, int count, DWORD wide, DWORD narrow, int dashed) const;

    const DWORD* m_pAction = nullptr;
    POINT m_ptStart{0, 0};
    int m_nPositions = 0;
    POINT* m_pPositions = nullptr;
    float* m_pHeadings = nullptr;
    Gdiplus::Matrix m_matrix;
    POINT* m_pPath = nullptr;
    int m_nPath = 0;
    POINT* m_pStored = nullptr;
    int m_nStored = 0;

    static int m_nActivePtIndex;
};
