// Random bytes read as a page's act state: a scene whose keeper holds an object and a division
// holding a second object, the first byte splitting the rest between the frames-and-flags
// archive and the positions archive. A short record must raise the memory exception, any other
// must read cleanly: the active slice is one of the tree's slices whatever place the bytes name,
// and the state then stores and reads back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/scene/elfscene.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
struct Object
{
    esRole role;
    std::unique_ptr<elfActor> subject;
    explicit Object(int pos)
    {
        anFilm* film = new anFilm(pos, 10);
        anAction* a = new anAction();
        a->ResetPos(10);
        a->ResetLength(1);
        film->Add(a);
        role.AddFilm(film);
        const RECT r{10, 10, 60, 60};
        subject = std::make_unique<elfActor>(nullptr, &r, &role);
        subject->InitAgent(&r);
    }
};

struct Page
{
    TKpr keeper;
    Object a{0}, b{5};
    TAgtDiv divAgent{nullptr, nullptr};
    eaActDiv div{&divAgent};
    Page()
    {
        a.subject->OnAttach(nullptr, &keeper, keeper.GetScene());
        keeper.GetScene()->AddChild(&div);
        div.AddChild(b.subject->GetAct());
        keeper.GetScene()->ReloadFilms();
    }
};

std::string Bytes(zMemory& m)
{
    return std::string(reinterpret_cast<const char*>(m.GetData()), static_cast<size_t>(m.GetLength()));
}

void Store(Page& page, std::string& a, std::string& b)
{
    zMemory ma, mb;
    {
        zArchive ra(&ma, 0), rb(&mb, 0);
        page.keeper.GetScene()->SerializeState(ra, rb);
    }
    a = Bytes(ma);
    b = Bytes(mb);
}

void Load(Page& page, const std::string& a, const std::string& b)
{
    zMemory ma, mb;
    if (!a.empty()) ma.Write(a.data(), static_cast<unsigned>(a.size()));
    if (!b.empty()) mb.Write(b.data(), static_cast<unsigned>(b.size()));
    zArchive ra(&ma, 1), rb(&mb, 1);
    page.keeper.GetScene()->SerializeState(ra, rb);
}

void Seed(const std::string& folder)
{
    Page page;
    page.keeper.GetScene()->OnSliceChanged(&page.div);
    std::string a, b;
    Store(page, a, b);
    const std::string bytes = std::string(1, static_cast<char>(a.size())) + a + b;
    WriteWholeFile(folder + "/division", bytes.data(), bytes.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 4096)
{
    const size_t split = std::min<size_t>(data[0], size - 1);
    const std::string a(reinterpret_cast<const char*>(data + 1), split);
    const std::string b(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);
    Page page;
    try
    {
        Load(page, a, b);
    }
    catch (int)
    {
        return 0;
    }
    eaActScene* scene = page.keeper.GetScene();
    if (scene->GetActive() != scene && scene->GetActive() != &page.div) std::abort();
    std::string once_a, once_b;
    Store(page, once_a, once_b);
    Page back;
    Load(back, once_a, once_b);
    std::string again_a, again_b;
    Store(back, again_a, again_b);
    if (again_a != once_a || again_b != once_b) std::abort();
    return 0;
}
