#pragma once
// The least of the text editing controller the render reads: the object that owns the edited
// text and the outermost table around the caret.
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
};
