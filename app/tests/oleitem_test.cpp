// The objects placed in a program document: the client item the document owns.
#include "app/tests/docfixture.h"

#include "app/shell/epoleitem.h"
#include "document/canvas/esoleobject.h"

#include <ole2.h>

#include <string>
#include <vector>

namespace
{
// An object that records the names its container gives it.
class NamedObject : public IOleObject
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR doc) override
    {
        names.push_back(std::u16string(app ? app : u"") + u"|" + (doc ? doc : u""));
        return S_OK;
    }
    ULONG refs = 1;
    std::vector<std::u16string> names;
};

class OleItems : public doctest::DocFixture
{
};
} // namespace

// A new path gives the document its title, and every object in it the program's name and that
// title; an item without an object is passed over.
TEST_F(OleItems, ANewPathTellsEveryObjectTheContainersNames)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    NamedObject object;
    auto* item = new epOleItem(doc);
    item->m_lpObject = &object;
    object.AddRef();
    new epOleItem(doc); // no object
    doc->SetDocPath(Path("lesson.qrd").c_str());
    ASSERT_EQ(object.names.size(), 1u);
    const WCHAR* app = AfxGetAppName();
    EXPECT_EQ(object.names[0], std::u16string(app ? app : u"") + u"|" + (LPCWSTR)doc->GetTitle());
    EXPECT_NE(object.names[0].find(u"lesson"), std::u16string::npos) << "the title of the new path";

    // The item goes with the document's close; the library object forgets it and the object
    // loses the item's reference.
    esOleObject owner(item);
    item->m_pOwner = &owner;
    delete item;
    EXPECT_EQ(owner.GetOleItem(), nullptr);
    EXPECT_EQ(object.refs, 1u);
}
