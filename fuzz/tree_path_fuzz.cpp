// Random bytes read as a tree path from the clipboard or a drag of any program. A block that is
// damaged, truncated, of another application or with a count its bytes cannot hold must give an
// empty path, never a crash, a leak or an allocation the bytes do not pay for; a path that reads
// must store back to exactly the bytes it came from (less any trailing bytes) and read back the
// same, and must name its node in a small tree or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"

namespace
{
const char16_t kTreePathFuzzApp[] = u"Tree path fuzz";

std::string StoredPath(const std::vector<int>& ids, int cut)
{
    zMemory block;
    zArchive ar(&block, 0);
    ar << zwstr(kTreePathFuzzApp);
    ar.WriteInt32((int)ids.size());
    for (int id : ids)
        ar.WriteInt32(id);
    ar.WriteInt32(cut);
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    xTreePath::Initialize(kTreePathFuzzApp);
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        const std::string seeds[] = {StoredPath({1}, 0), StoredPath({1, 2, 3}, 1), StoredPath({7, 8}, 0)};
        int n = 0;
        for (const std::string& s : seeds)
            WriteWholeFile(corpus + "/seed" + std::to_string(n++), s.data(), s.size());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const xTreePath path(data, size);
    if (!path.IsValid())
    {
        if (path.IsCut() || path.GetCount() != 0) std::abort();
        return 0;
    }
    if (path.GetCount() > xTreePath::kMaxPathIds) std::abort();
    const std::unique_ptr<zMemory> stored = path.GetData();
    if (!stored || (size_t)stored->GetLength() > size) std::abort();
    // What was read stores as the bytes it came from.
    if (std::memcmp(stored->GetData(), data, (size_t)stored->GetLength()) != 0) std::abort();
    const xTreePath again(stored->GetData(), (size_t)stored->GetLength());
    if (again.GetIds() != path.GetIds() || again.IsCut() != path.IsCut()) std::abort();
    // It names a node of a small tree, or nothing.
    xTree tree;
    xTreeView view(&tree);
    auto* a = new xTreeItem(u"a");
    a->NotifyItemLoaded();
    view.Insert(a);
    a->Insert(new xTreeItem(u"b"));
    xTreeItem* found = view.GetItem(path);
    if (found && (int)found->id() != path.GetIds().back()) std::abort();
    return 0;
}
