#pragma once
// The least of the text editing controller the render and the formula box read: the object that
// owns the edited text, the outermost table around the caret, whether something is selected, and
// the controller's answers to its owner's changes (refreshing its selection data, following the
// owner's modified marks), and the modified mark a moving caret sets.
#include <windows.h>

class esObject;

class esTextUI
{
public:
    esTextUI() = default;
    virtual ~esTextUI() = default;
    esTextUI(const esTextUI&) = delete;
    esTextUI& operator=(const esTextUI&) = delete;

    // Not owned.
    esObject* GetOwner() const { return m_pOwner; }
    void SetOwner(esObject* owner) { m_pOwner = owner; }
    // Takes the owner (null detaches the controller from the one it had).
    void SetTextUI(esObject* owner) { m_pOwner = owner; }
    // 0 when nothing is selected.
    virtual int GetSelState() const { return 0; }
    // The owner's layout changed: the selection's places are computed again.
    virtual void UpdateSelInfo(int, int) {}
    // Marks the controller modified: a caret moved, its cached row metrics are stale.
    virtual void SetModifiedFlags(int) { m_bModified = 1; }
    // The caret's place was computed again.
    virtual void EraseModifyFlags(int) { m_bModified = 0; }
    int IsModified() const { return m_bModified; }
    // The outermost table holding the caret, null outside tables; level -1 asks for the top.
    esObject* GetTopTable(int level, esObject* from) const
    {
        (void)level;
        (void)from;
        return m_pTopTable;
    }
    void SetTopTable(esObject* table) { m_pTopTable = table; }

private:
    esObject* m_pOwner = nullptr;
    esObject* m_pTopTable = nullptr;
    int m_bModified = 0;
};
