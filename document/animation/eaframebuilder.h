#pragma once
// Frame builders: every editing show embeds one. A builder holds the state the object has when
// its show starts (the previous show's action info) and the state it leaves (its own), and
// turns a time inside the show into a ratio, a visibility, an opacity and a matrix.
#include <windows.h>
#include <gdiplus.h>

class anAction;
class anEffect;
class elfFrame;

// One element of the action-info chain: the low byte is the object's transparency (255
// opaque), followed by the object's motion matrix at the end of a show.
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

class eaFrameBuilder
{
public:
    eaFrameBuilder() = default;
    eaFrameBuilder(const eaFrameBuilder&) = delete;
    eaFrameBuilder& operator=(const eaFrameBuilder&) = delete;
    virtual ~eaFrameBuilder() = default;

    // Whether the object shows at a place of the show.
    virtual int IsVisible(enmFrameType type, WORD mode) const = 0;
    // The matrix of the object at ratio r (0 at the tween's start, 1 at the key): the previous
    // show's matrix followed by this show's part of the motion.
    virtual void CalcMatrix(float r, const RECT* rect, Gdiplus::Matrix& m) const;

    // Records on the frame, after its current transform, the object's matrix at ratio r, and
    // the opacity on the way from the previous show's to this one's.
    virtual void BuildFrame(elfFrame* frame, const RECT& rect, float r) const;

    // 0 at start, 1 at key and after; a show without a tween is at 1 at once.
    float GetRatio(float time, int start, int key, int end, int flag) const;

    void SetPrevious(tag_ACTIONINFO* previous) { m_pPrev = previous; }
    const tag_ACTIONINFO* GetPrevious() const { return m_pPrev; }
    tag_ACTIONINFO* GetInfo() { return &m_info; }
    const tag_ACTIONINFO* GetInfo() const { return &m_info; }
    // The previous action info's matrix; the identity without one.
    const Gdiplus::Matrix& GetSourceMatrix() const;

protected:
    // Borrowed: the previous show's (or the actor's) element.
    tag_ACTIONINFO* m_pPrev = nullptr;
    tag_ACTIONINFO m_info;
    int m_nTweening = 0;
};

class eaEffectBuilder : public eaFrameBuilder
{
public:
    explicit eaEffectBuilder(const anEffect* effect);

    // Mode 0 brings the object in: hidden before the tween. Mode 2 takes it out: hidden after
    // the show. Mode 1 only plays over it.
    int IsVisible(enmFrameType type, WORD mode) const override;
    // An effect does not move the object: its state is the previous one.
    void Initialize(const Gdiplus::Matrix* m, const RECT* keeperRect, const RECT* ownRect, int tweening);

    DWORD& GetEffectInfo() { return m_dwEffect; }
    DWORD GetEffectInfo() const { return m_dwEffect; }

private:
    DWORD m_dwEffect = 0;
    Gdiplus::Matrix m_environment;
    RECT m_rcKeeper{0, 0, 0, 0};
    RECT m_rcOwn{0, 0, 0, 0};
};

class eaActionBuilder : public eaFrameBuilder
{
public:
    eaActionBuilder() = default;
    ~eaActionBuilder() override;

    // Shown up to the key; an action with the hide bit hides the object from the key on.
    int IsVisible(enmFrameType type, WORD mode) const override;
    // The action's matrix grows from the identity at ratio 0 to itself at 1, about the core
    // point in role terms.
    void CalcMatrix(float r, const RECT* rect, Gdiplus::Matrix& m) const override;

    // Filled from the stored action: the word, a copy of the matrix and of the path.
    void Fill(const DWORD* action, const Gdiplus::Matrix& matrix, const POINT* path, int count);
    // Own info: the previous one followed by the whole action; transparency from the word.
    void Initialize(POINT core, const Gdiplus::Matrix& roleMatrix, const Gdiplus::Matrix& inverted, int tweening);
    // The matrix copy becomes m (identity without one).
    void ResetMatrix(const Gdiplus::Matrix* m);

    const DWORD* GetActionInfo() const { return m_pAction; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    int GetPathCount() const { return m_nPath; }
    // The last path point, or (0, 0).
    POINT GetLastPoint() const;

private:
    // The action's matrix at ratio r, about the core point, in page terms.
    void PartialMatrix(float r, Gdiplus::Matrix& out) const;

    const DWORD* m_pAction = nullptr;
    Gdiplus::Matrix m_matrix;
    POINT* m_pPath = nullptr;
    int m_nPath = 0;
    POINT m_ptCore{0, 0};
    Gdiplus::Matrix m_role;
    Gdiplus::Matrix m_inverted;
};
