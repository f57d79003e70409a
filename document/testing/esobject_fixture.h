#pragma once
// Small model classes for the object-core tests: a leaf with one property and a matrix, and a
// container that keeps its children in a list, broadcasts messages and creates leaves by code.
#include <algorithm>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace estest
{
const WORD kLeafType = 0x3001;
const WORD kBoxType = 0x3002;
// The leaf's property record code.
const WORD kValueCode = 7;

class Leaf : public esGraphObject
{
public:
    Leaf() { m_wType = kLeafType; }
    static const WCHAR* ID() { return u"tsLeaf"; }
    int isOf(const WCHAR* name) const override { return IsSameName(name, ID()); }
    int isKindOf(const WCHAR* name) const override { return isOf(name) || esGraphObject::isKindOf(name); }
    const WCHAR* className() const override { return esGraphObject::ID(); }

    void RecalcLayout() override
    {
        ++recalcs;
        RECT r{0, 0, value, value};
        SetSolidRect(&r);
    }
    int IsEqual(esObject* other, esStyleSheet* sheet) override
    {
        return esObject::IsEqual(other, sheet) && static_cast<Leaf*>(other)->value == value &&
               static_cast<Leaf*>(other)->matrix.Equals(&matrix);
    }
    // The type code ahead when storing only, then the identifier, the value and the matrix.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override
    {
        if (ar.IsStoring()) ar << m_wType;
        esObject::Serialize(ar, sheet, flags);
        if (ar.IsStoring())
            ar << value;
        else
            value = ar.ReadInt32();
        matrix.Serialize(ar);
    }
    void Undo(WORD code, zArchive& out, zArchive& in) override
    {
        if (code != kValueCode) return esObject::Undo(code, out, in);
        // 1: the code and the value, 2: the code alone, 0: nothing.
        if (writeReverse) out << code;
        if (writeReverse == 1) out << value;
        value = in.ReadInt32();
    }
    void* Undata(WORD& code, void* data, int& size) override
    {
        if (code == ES_UNDO_MATRIX) return matrix.Restore(data);
        return esObject::Undata(code, data, size);
    }
    int OnMessage(esMessage* msg, DWORD pass) override
    {
        ++messages;
        if (msg->GetCode() == reactTo) SetModifiedFlags(0);
        return esObject::OnMessage(msg, pass);
    }

    using esGraphObject::SetBoundingRect;
    using esGraphObject::SetSolidRect;

    int value = 0;
    int recalcs = 0;
    int messages = 0;
    int writeReverse = 1;
    UINT reactTo = 0;
    esMatrixObj matrix;
};

// Children are owned and kept in order; messages reach every child.
class Box : public esObject
{
public:
    Box() { m_wType = kBoxType; }
    Z_NO_COPY(Box);
    ~Box() override
    {
        for (esObject* c : children)
            delete c;
    }

    Leaf* AddLeaf(int value)
    {
        Leaf* l = new Leaf();
        l->value = value;
        Insert(l, nullptr, 0);
        return l;
    }
    void Insert(esObject* obj, esObject* before, int) override
    {
        auto at = std::find(children.begin(), children.end(), before);
        children.insert(at, obj);
        obj->SetParent(this);
    }
    void Remove(esObject* obj)
    {
        auto at = std::find(children.begin(), children.end(), obj);
        if (at != children.end()) children.erase(at);
        obj->SetParent(nullptr);
    }
    int GetChildNextID(esObject* obj)
    {
        auto at = std::find(children.begin(), children.end(), obj);
        if (at == children.end() || at + 1 == children.end()) return 0;
        return (*(at + 1))->GetID(0);
    }
    esObject* CreateObject(WORD type) const override { return type == kLeafType ? new Leaf() : nullptr; }
    int OnMessage(esMessage* msg, DWORD pass) override
    {
        for (esObject* c : children)
            if (c->OnMessage(msg, pass)) SetModifiedFlags(0);
        return esObject::OnMessage(msg, pass);
    }

    std::vector<esObject*> children;
};

// The host's strings and the dialog manager, recording what the library shows.
class Host : public esHelper, public ScopedDialogManager
{
public:
    Host() { m_pInstance = this; }
    ~Host() override { m_pInstance = nullptr; }
    zwstr* OnGetAppName() override { return &appName; }
    const WCHAR* OnLoadString(WORD number) override
    {
        auto it = std::find_if(strings.begin(), strings.end(), [&](auto& s) { return s.first == number; });
        return it == strings.end() ? nullptr : it->second;
    }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }
    int ShowText(const zwstr& text, UINT type) override
    {
        shown.push_back({std::u16string(text.GetString()), type});
        return 1;
    }
    int ShowString(WORD number, UINT type) override
    {
        const WCHAR* s = OnLoadString(number);
        return ShowText(zwstr(s ? s : u""), type);
    }

    zwstr appName = u"Varnica";
    std::vector<std::pair<WORD, const WCHAR*>> strings;
    std::vector<std::pair<std::u16string, UINT>> shown;
};

// An object table with its empty entry 0 and an open history over it; closed at the end.
class OpenUndo
{
public:
    OpenUndo() : table(64)
    {
        table.Add(nullptr);
        undo.Initialize(nullptr, &table, nullptr);
        undo.Open();
    }
    ~OpenUndo() { Close(); }
    void Close()
    {
        if (open) undo.Close();
        open = false;
    }
    Z_NO_COPY(OpenUndo);

    zArray<esObject*> table;
    esUndo undo;
    bool open = true;
};

// The bytes of a block as a vector, for exact comparisons.
inline std::vector<BYTE> Bytes(const void* data, int length)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + (length > 0 ? length : 0));
}
} // namespace estest
