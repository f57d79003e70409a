#pragma once
// Question banks of the older format: compound files whose storages are subjects and folders
// and whose streams are questions, each storage carrying its own record in the stream "@".
// epOldBank reads one such file (read-only: the user's file is never locked for writing or
// changed) and walks it depth first; ConvertOldBank, the step of opening an existing bank, asks
// the user, creates a new bank and copies every subject, folder and question into it.
//
// Every length read from the file must fit what is left of its stream; a record or blob that
// does not, an unknown storage class or a question with a third non-empty blob stops the walk.
#include <functional>

#include <objidl.h>

#include "base/znocopy.h"
#include "base/zstring.h"

class CWnd;
class esQItem;
class esQData;

class epOldBank
{
public:
    // The item (its parent id set) and its data: an esQSubject for a subject, an esQExam for a
    // question, null for a folder. Nonzero goes on; the callback may set the item's id, which
    // the items inside then carry as their parent id.
    using Callback = std::function<int(esQItem& item, esQData* data)>;

    static constexpr WORD kIdsStandardFolder = 5050;

    // Remembers the path; opens nothing.
    explicit epOldBank(const zwstr& path);
    ~epOldBank();
    Z_NO_COPY(epOldBank);

    // 1 when the file is an old-format bank whose header was read (at once when open).
    int Open();
    // The same over a root storage already open (a reference is taken).
    int OpenStorage(IStorage* root);
    // 1 when every element was read and every call succeeded; 0 otherwise or when not open.
    int ReadAll(const Callback& callback);
    void Close();

    const zwstr& GetTitle() const { return m_strTitle; }
    const zwstr& GetPath() const { return m_strPath; }

private:
    int WalkStorage(IStorage* storage, const esQItem* parent, const Callback& callback);
    int ReadStorageItem(IStorage* storage, const CLSID& kind, esQItem* parent, const Callback& callback);
    int ReadQuestion(IStorage* storage, const WCHAR* name, const esQItem* parent, const Callback& callback);

    zwstr m_strTitle;
    zwstr m_strPath;
    IStorage* m_pRoot = nullptr;    // owned reference
    IStorage* m_pContent = nullptr; // owned reference
    int m_nDepth = 0;
};

// The conversion step of opening an existing bank: 1 with path replaced by the new bank's path;
// 0 when the file is no old bank or the user declined; -1 when the conversion failed (the user
// was told, and the new bank file is gone).
int ConvertOldBank(CWnd* view, zwstr& path);
