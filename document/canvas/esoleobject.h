#pragma once
// An embedded object of another program, as the document library keeps it: an opaque item
// handle that only the host understands. Every operation on the item goes to the host's hook
// (esOleImple), which the host installs once; without a hook, or without an item, nothing
// happens and the queries answer 0.
#include <windows.h>

class esOleImple;
class esShapeOle;

class esOleObject
{
public:
    explicit esOleObject(void* item) : m_pItem(item) {}
    virtual ~esOleObject() = default;
    esOleObject(const esOleObject&) = delete;
    esOleObject& operator=(const esOleObject&) = delete;

    // The hook is borrowed: the host removes it (null) before it goes away.
    static void SetOleImple(esOleImple* imple) { m_pOleImple = imple; }
    static esOleImple* GetOleImple() { return m_pOleImple; }

    void* GetOleItem() const { return m_pItem; }
    // 1 while the item is open in its server.
    int IsOpen();
    // Closes the item in its server, saving it when it changed.
    void Close();
    // The host deleted the item: the object stays, without one.
    void OnOleDeleted() { m_pItem = nullptr; }

    // The shape that shows the object; null when none. Borrowed: the shape owns the object.
    esShapeOle* GetParent() const { return m_pShape; }
    void SetParent(esShapeOle* shape) { m_pShape = shape; }
    // The item's bytes (the caller frees them with free()) and their count; null and 0 without
    // an item or a hook.
    BYTE* GetData(int& size);
    // Puts an item made from the bytes in place of the current one and hands back the old
    // item's bytes (the undo record of the other direction). Without an item, or when the host
    // makes none from the bytes, the given block comes back unchanged.
    void* Reset(void* data, int& size);
    // Deletes the item through the host until none is left; then the object itself when self.
    void Delete(int self);

private:
    static esOleImple* m_pOleImple;
    void* m_pItem;
    esShapeOle* m_pShape = nullptr;
};
