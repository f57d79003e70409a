// The program's file types for the desktop: the per-user file registry's keys, the desktop entry
// and the MIME package, each written once; another program's extension left alone; the Exec
// line's quoting of the program's path.
#include "app/tests/appfixture.h"

#include "app/shell/epdocmanager.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A file that cannot be opened gives an empty string: the stream iterator of a failed stream
// equals the end iterator at once. The checks that search the text then fail with npos and nothing
// throws.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Seven fields parted by line breaks, in the order MFC document templates use. The leading break
// leaves the window title empty, field 4 is the extension ".qrd", field 5 the registry key
// "Plumera" and field 6 the text stored under that key.
const char16_t kProgramStrings[] =
    u"\nDocument\nPlumera\nVarnica Document(*.qrd)\n.qrd\nPlumera\nVarnica Document";
// The two breaks in a row leave the extension field empty. That is why the first test expects no
// icon, command or extension key for this type.
const char16_t kObjectStrings[] =
    u"\nDocument\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica Graphics";

// The text stored under the key and value name; "<none>" when there is none.
std::u16string Stored(LPCWSTR key, LPCWSTR valueName = nullptr)
{
    HKEY h = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return u"<none>";
    WCHAR text[600] = {};
    // The size offered is one character less than the zeroed buffer, 1198 of 1200 bytes, so the
    // text is terminated even when the stored data has no terminator of its own.
    DWORD type = 0, bytes = sizeof text - 2;
    // A null value name reads the key's default value.
    const LSTATUS s = ::RegQueryValueExW(h, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
    ::RegCloseKey(h);
    return s == ERROR_SUCCESS ? std::u16string(text) : u"<none>";
}

// Writes a key's default value ahead of a registration. The assertion leaves only this helper when
// it fails, so the calling test records the failure and runs on.
void Store(LPCWSTR key, LPCWSTR value)
{
    ASSERT_TRUE(SetRegKeyIfChanged(HKEY_CLASSES_ROOT, key, value));
}

// Gives each test a manager with two document types, one with an extension and one without, and
// the program path the expected registry values are built from.
class ShellRegister : public apptest::StartFixture
{
protected:
    ShellRegister()
    {
        auto* program = new epDocTemplate(104, RUNTIME_CLASS(CDocument), nullptr, nullptr);
        // Set by hand, so the expected keys and texts follow from the constants above and not from
        // string resource 104.
        program->m_strDocStrings = kProgramStrings;
        auto* object = new epDocTemplate(105, RUNTIME_CLASS(CDocument), nullptr, nullptr);
        object->m_strDocStrings = kObjectStrings;
        manager.AddDocTemplate(program);
        manager.AddDocTemplate(object);
        WCHAR module[AFX_MAX_FULLPATH] = {};
        ::GetModuleFileNameW(nullptr, module, AFX_MAX_FULLPATH);
        exe = module;
    }
    std::string DataFile(const std::string& name) const { return folders.data + "/" + name; }
    // With an error code passed, a missing file gives the smallest file time and does not throw.
    // Two missing files would compare equal, so the first test reads both files' contents before
    // it compares stamps.
    static std::filesystem::file_time_type Stamp(const std::string& file)
    {
        std::error_code ec;
        return std::filesystem::last_write_time(file, ec);
    }

    // Declared before the manager, so the application exists before the templates are made and is
    // destroyed after the manager.
    apptest::TestApp app;
    epDocManager manager;
    std::u16string exe;
};
} // namespace

TEST_F(ShellRegister, AFullRegistrationWritesTheKeysTheDesktopEntryAndTheMimePackageOnce)
{
    // The return value counts what was written, so a registry without the program's keys must give
    // more than zero.
    EXPECT_GT(manager.RegisterFileTypes(), 0);
    const std::u16string appId = app.GetAppID();
    // The document's icon (index 1) when the program's resources hold one, else the first.
    HICON documentIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(104));
    const std::u16string iconText = exe + (documentIcon ? u",1" : u",0");
    if (documentIcon) ::DestroyIcon(documentIcon);
    // An empty id would make the two AppUserModelID rows compare against an empty text and prove
    // little.
    ASSERT_FALSE(appId.empty());
    struct Case
    {
        const char16_t* key;
        // Null stands for the key's default value, as in Stored.
        const char16_t* valueName;
        std::u16string value;
    } cases[] = {
        {u"Plumera", nullptr, u"Varnica Document"},
        {u"Plumera", u"AppUserModelID", appId},
        {u"Plumera\\DefaultIcon", nullptr, iconText},
        {u"Plumera\\shell\\open\\command", nullptr, u"\"" + exe + u"\" \"%1\""},
        {u".qrd", nullptr, u"Plumera"},
        {u".qrd\\ShellNew", u"NullFile", u""},
        {u"Plumera.Graphics", nullptr, u"Varnica Graphics"},
        {u"Plumera.Graphics", u"AppUserModelID", appId},
        // The object has no extension: no icon, command or extension of its own.
        {u"Plumera.Graphics\\DefaultIcon", nullptr, u"<none>"},
        {u"Plumera.Graphics\\shell\\open\\command", nullptr, u"<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.key, c.valueName), c.value) << testsupport::U8(c.key);

    const std::string desktop = FileText(DataFile("applications/plumera.desktop"));
    EXPECT_NE(desktop.find("[Desktop Entry]\nType=Application\n"), std::string::npos) << desktop;
    // The line breaks at both ends make this match the whole line, so nothing may stand before the
    // quoted path or after %f.
    EXPECT_NE(desktop.find("\nExec=" + DesktopExecArgument(testsupport::U8(exe)) + " %f\n"),
              std::string::npos)
        << desktop;
    EXPECT_NE(desktop.find("\nMimeType=application/x-plumera;\n"), std::string::npos) << desktop;
    const std::string package = FileText(DataFile("mime/packages/plumera.xml"));
    EXPECT_NE(package.find("<mime-type type=\"application/x-plumera\">"), std::string::npos) << package;
    EXPECT_NE(package.find("<glob pattern=\"*.qrd\"/>"), std::string::npos) << package;
    EXPECT_NE(package.find("<comment>Varnica Document</comment>"), std::string::npos) << package;
    // The desktop's MIME database learnt the type when its updater is installed.
    if (::access("/usr/bin/update-mime-database", X_OK) == 0)
    {
        // The search starts at the colon, leaving out the weight in front of it:
        // "50:application/x-plumera:*.qrd" would match.
        EXPECT_NE(FileText(DataFile("mime/globs2")).find(":application/x-plumera:*.qrd"), std::string::npos);
    }

    // A second start writes nothing: neither an entry nor a file.
    const auto desktopStamp = Stamp(DataFile("applications/plumera.desktop"));
    const auto packageStamp = Stamp(DataFile("mime/packages/plumera.xml"));
    // Zero covers the registry values; the two stamps compared next show that the files were not
    // rewritten with the same text either.
    EXPECT_EQ(manager.RegisterFileTypes(), 0);
    EXPECT_EQ(Stamp(DataFile("applications/plumera.desktop")), desktopStamp);
    EXPECT_EQ(Stamp(DataFile("mime/packages/plumera.xml")), packageStamp);
    EXPECT_EQ(app.m_nAdminChoice, 0) << "the elevation state is never set";
    EXPECT_FALSE(IsAdminMode());
    EXPECT_FALSE(RelaunchAsAdministrator());
    EXPECT_TRUE(launches.files.empty());
}

TEST_F(ShellRegister, StoredValuesCountWithoutRegardToCaseAndAChangedOneIsRewritten)
{
    Store(u"Plumera", u"VARNICA document");
    // The counter is added to, not reset, by each call that gets it: 0 after the value differing
    // only in case, then 1 for "Other" and 2 for the named value.
    int written = 0;
    EXPECT_TRUE(SetRegKeyIfChanged(HKEY_CLASSES_ROOT, u"Plumera", u"Varnica Document", nullptr, &written));
    EXPECT_EQ(written, 0);
    // An equal value is not touched, so the stored text keeps its own capitals.
    EXPECT_EQ(Stored(u"Plumera"), u"VARNICA document");
    EXPECT_TRUE(SetRegKeyIfChanged(HKEY_CLASSES_ROOT, u"Plumera", u"Other", nullptr, &written));
    EXPECT_TRUE(SetRegKeyIfChanged(HKEY_CLASSES_ROOT, u"Plumera", u"x", u"Named", &written));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(Stored(u"Plumera"), u"Other");
    EXPECT_EQ(Stored(u"Plumera", u"Named"), u"x");

    // A registration over it rewrites only what differs.
    ASSERT_GT(manager.RegisterFileTypes(), 0);
    // Only this value is put out of step after a full registration, so the next one must report
    // exactly one write.
    Store(u"Plumera\\shell\\open\\command", u"\"/elsewhere/plumera\" \"%1\"");
    EXPECT_EQ(manager.RegisterFileTypes(), 1);
    EXPECT_EQ(Stored(u"Plumera\\shell\\open\\command"), u"\"" + exe + u"\" \"%1\"");
}

TEST_F(ShellRegister, AnExtensionOrGlobOfAnotherProgramIsLeftAlone)
{
    Store(u".qrd", u"Other.Type");
    EXPECT_GT(manager.RegisterFileTypes(), 0);
    EXPECT_EQ(Stored(u".qrd"), u"Other.Type");
    // The "new file" entry belongs to the extension's key, so it is not added under a key another
    // program holds.
    EXPECT_EQ(Stored(u".qrd\\ShellNew", u"NullFile"), u"<none>");
    EXPECT_EQ(Stored(u"Plumera"), u"Varnica Document") << "the program's own type is still registered";
    EXPECT_FALSE(std::filesystem::exists(DataFile("mime/packages/plumera.xml")));

    // The extension is free in the registry, but the desktop gives "*.qrd" to another type.
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, u".qrd");
    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, u".qrd");
    mkdir((folders.dir.Native("mime")).c_str(), 0700);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the registration reads it.
    std::ofstream(folders.dir.Native("mime/globs2")) << "# glob\n50:application/x-other:*.qrd\n";
    EXPECT_GT(manager.RegisterFileTypes(), 0);
    EXPECT_EQ(Stored(u".qrd"), u"Plumera");
    EXPECT_FALSE(std::filesystem::exists(DataFile("mime/packages/plumera.xml")));
    // A glob held by another type stops only the MIME package; the registry keys and the desktop
    // entry are still written.
    EXPECT_TRUE(std::filesystem::exists(DataFile("applications/plumera.desktop")));
}

TEST(DesktopExec, ThePathIsOneArgumentWhateverItHolds)
{
    struct Case
    {
        const char* path;
        // Raw strings, so the backslashes stand as they do in the desktop file. Escaping happens
        // twice, once for the quoted argument and once for the entry's string value: a dollar sign
        // gets two backslashes before it and a single backslash becomes four. A percent sign is
        // doubled, as one alone would start a field code.
        const char* exec;
    } cases[] = {
        {"/opt/plumera/plumera", R"("/opt/plumera/plumera")"},
        {"/my apps/plumera", R"("/my apps/plumera")"},
        {"/a/$HOME/`id`/p", R"("/a/\\$HOME/\\`id\\`/p")"},
        {"/a\"b/p", R"("/a\\"b/p")"},
        {"/a\\b/p", R"("/a\\\\b/p")"},
        {"/100%/p", R"("/100%%/p")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
}
