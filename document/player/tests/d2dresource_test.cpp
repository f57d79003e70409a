#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <d2d1.h>
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dresource.h"

namespace
{
// A boss over a DC render target of the Direct2D stand-in (nothing is drawn, so it needs no
// device context), with its list in view.
class Boss : public D2DBossRenderTarget
{
public:
    Boss()
    {
        ID2D1Factory* factory = nullptr;
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr,
                          reinterpret_cast<void**>(&factory));
        const D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                                  {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                                  0,
                                                  0,
                                                  D2D1_RENDER_TARGET_USAGE_NONE,
                                                  D2D1_FEATURE_LEVEL_DEFAULT};
        ID2D1DCRenderTarget* target = nullptr;
        if (factory && factory->CreateDCRenderTarget(&props, &target) == S_OK) m_pRenderTarget = target;
        if (factory) factory->Release();
    }
    D2DDependentResource* Head() const { return m_pHead; }
    D2DDependentResource* Tail() const { return m_pTail; }
};

// A target that draws for a boss without being one, as an offscreen target does.
class Offscreen : public D2DRenderTarget
{
public:
    explicit Offscreen(D2DBossRenderTarget* boss) { m_pBossRT = boss; }
};

// A dependent resource whose native object is a solid brush, recording the Destroy calls that
// release it.
class Brush : public D2DDependentResource
{
public:
    Brush(const char* name, std::vector<std::string>* destroyed) : m_name(name), m_destroyed(destroyed) {}
    ~Brush() override { ReleaseBrush(); }

    // `succeed` 0 makes the creation function answer 0 without making anything.
    int Create(D2DRenderTarget* target, int succeed = 1)
    {
        return OnCreate(target, [this, succeed](D2DBossRenderTarget* boss) {
            m_madeOn = boss;
            if (!succeed) return 0;
            return boss->GetRenderTarget()->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0), nullptr, &m_brush) == S_OK
                       ? 1
                       : 0;
        });
    }
    void Destroy() override
    {
        // Only the calls that release something: every creation begins with a Destroy too.
        if (m_destroyed && m_brush) m_destroyed->push_back(m_name);
        D2DDependentResource::Destroy();
        ReleaseBrush();
    }
    int IsValid(D2DRenderTarget* target) const override { return IsOwnedFor(target) && m_brush ? 1 : 0; }

    ID2D1SolidColorBrush* Native() const { return m_brush; }
    D2DBossRenderTarget* Owner() const { return m_pOwner; }
    D2DDependentResource* Next() const { return m_pNext; }
    D2DDependentResource* Prev() const { return m_pPrev; }
    D2DBossRenderTarget* MadeOn() const { return m_madeOn; }
    bool Unlinked() const { return !m_pOwner && !m_pNext && !m_pPrev; }

private:
    void ReleaseBrush()
    {
        if (m_brush) m_brush->Release();
        m_brush = nullptr;
    }

    std::string m_name;
    std::vector<std::string>* m_destroyed;
    ID2D1SolidColorBrush* m_brush = nullptr;
    D2DBossRenderTarget* m_madeOn = nullptr;
};

// The list read from the head and, backwards, from the tail: both walks must agree.
std::vector<D2DDependentResource*> Forward(const Boss& boss)
{
    std::vector<D2DDependentResource*> out;
    for (auto* r = boss.Head(); r; r = static_cast<Brush*>(r)->Next())
        out.push_back(r);
    return out;
}

std::vector<D2DDependentResource*> Backward(const Boss& boss)
{
    std::vector<D2DDependentResource*> out;
    for (auto* r = boss.Tail(); r; r = static_cast<Brush*>(r)->Prev())
        out.insert(out.begin(), r);
    return out;
}

class DependentResources : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(boss.IsValid()); }
    void ExpectList(const std::vector<D2DDependentResource*>& want)
    {
        EXPECT_EQ(want, Forward(boss));
        EXPECT_EQ(want, Backward(boss));
    }

    std::vector<std::string> destroyed;
    Boss boss;
    Brush a{"a", &destroyed}, b{"b", &destroyed}, c{"c", &destroyed};
};
} // namespace

TEST_F(DependentResources, CreationRegistersWithTheBossOfTheTarget)
{
    ASSERT_EQ(1, a.Create(&boss));
    EXPECT_EQ(&boss, a.Owner());
    EXPECT_NE(nullptr, a.Native());
    EXPECT_EQ(1, a.IsValid(&boss));
    ExpectList({&a});

    // Made while drawing into an offscreen target: made on, and registered with, its boss.
    Offscreen offscreen(&boss);
    ASSERT_EQ(1, b.Create(&offscreen));
    EXPECT_EQ(&boss, b.MadeOn());
    EXPECT_EQ(&boss, b.Owner());
    EXPECT_EQ(1, b.IsValid(&offscreen));
    EXPECT_EQ(1, b.IsValid(&boss));
    ExpectList({&a, &b});

    // Another boss's target does not see it as valid; creating for it moves it over.
    Boss other;
    EXPECT_EQ(0, a.IsValid(&other));
    EXPECT_EQ(0, a.IsValid(nullptr));
    ASSERT_EQ(1, a.Create(&other));
    EXPECT_EQ(&other, a.Owner());
    ExpectList({&b});
    EXPECT_EQ((std::vector<D2DDependentResource*>{&a}), Forward(other));
}

TEST_F(DependentResources, ANullTargetLeavesARegisteredResourceIntact)
{
    ASSERT_EQ(1, a.Create(&boss));
    ID2D1SolidColorBrush* native = a.Native();
    EXPECT_EQ(0, a.Create(nullptr));
    EXPECT_TRUE(destroyed.empty()) << "nothing released";
    EXPECT_EQ(native, a.Native());
    EXPECT_EQ(1, a.IsValid(&boss));
    ExpectList({&a});
}

TEST_F(DependentResources, CreatingAgainReleasesTheOldObjectAndMovesToTheTail)
{
    ASSERT_EQ(1, a.Create(&boss));
    ASSERT_EQ(1, b.Create(&boss));
    ID2D1SolidColorBrush* old = a.Native();
    old->AddRef(); // the test's own, to see the resource give its reference back
    ASSERT_EQ(1, a.Create(&boss));
    EXPECT_EQ((std::vector<std::string>{"a"}), destroyed);
    EXPECT_EQ(0u, old->Release()) << "the old native object was released";
    EXPECT_NE(nullptr, a.Native());
    ExpectList({&b, &a});
}

// The creation steps that fail after the release leave the resource unregistered and empty.
TEST_F(DependentResources, EveryFailedCreationLeavesTheResourceUnregistered)
{
    ASSERT_EQ(1, a.Create(&boss));
    ASSERT_EQ(1, b.Create(&boss));
    EXPECT_EQ(0, a.Create(&boss, 0)) << "the creation function answered 0";
    EXPECT_TRUE(a.Unlinked());
    EXPECT_EQ(nullptr, a.Native());
    EXPECT_EQ(0, a.IsValid(&boss));
    ExpectList({&b});

    Offscreen orphan(nullptr);
    ASSERT_EQ(1, a.Create(&boss));
    EXPECT_EQ(0, a.Create(&orphan)) << "a target without a boss";
    EXPECT_TRUE(a.Unlinked());
    EXPECT_EQ(nullptr, a.Native());

    Boss empty;
    empty.Destroy();
    ASSERT_FALSE(empty.IsValid());
    ASSERT_EQ(1, a.Create(&boss));
    EXPECT_EQ(0, a.Create(&empty)) << "a boss without its native target";
    EXPECT_TRUE(a.Unlinked());
    EXPECT_EQ(nullptr, empty.Head());
    ExpectList({&b});
}

TEST_F(DependentResources, ReleasingAllDestroysInListOrderAndLeavesEachReadyToBeMadeAgain)
{
    ASSERT_EQ(1, b.Create(&boss));
    ASSERT_EQ(1, a.Create(&boss));
    ASSERT_EQ(1, c.Create(&boss));
    boss.ReleaseAllDependents();
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), destroyed);
    for (Brush* r : {&a, &b, &c})
    {
        EXPECT_TRUE(r->Unlinked());
        EXPECT_EQ(nullptr, r->Native());
        EXPECT_EQ(0, r->IsValid(&boss));
    }
    ExpectList({});
    boss.ReleaseAllDependents();
    EXPECT_EQ(3u, destroyed.size()) << "an empty list releases nothing";

    // The next use makes it again on the same boss.
    ASSERT_EQ(1, a.Create(&boss));
    EXPECT_EQ(1, a.IsValid(&boss));
    ExpectList({&a});
}

TEST_F(DependentResources, LeavingTheListKeepsHeadAndTailRight)
{
    ASSERT_EQ(1, a.Create(&boss));
    ASSERT_EQ(1, b.Create(&boss));
    ASSERT_EQ(1, c.Create(&boss));
    b.Destroy();
    ExpectList({&a, &c});
    EXPECT_EQ(&c, a.Next());
    EXPECT_EQ(&a, c.Prev());
    a.Detach();
    ExpectList({&c});
    EXPECT_EQ(nullptr, c.Prev());
    ASSERT_EQ(1, a.Create(&boss));
    c.Destroy();
    ExpectList({&a});
    a.Destroy();
    ExpectList({});

    // A resource that dies while registered takes itself off the list.
    {
        Brush shortLived("short", nullptr);
        ASSERT_EQ(1, b.Create(&boss));
        ASSERT_EQ(1, shortLived.Create(&boss));
        ASSERT_EQ(1, c.Create(&boss));
    }
    ExpectList({&b, &c});
}

// A boss that goes releases what is still registered; those resources live on, unregistered.
TEST(DependentResourceBoss, DestroyingTheBossReleasesItsDependents)
{
    std::vector<std::string> destroyed;
    Brush a("a", &destroyed), b("b", &destroyed);
    {
        Boss boss;
        ASSERT_EQ(1, a.Create(&boss));
        ASSERT_EQ(1, b.Create(&boss));
        EXPECT_EQ(1, boss.Destroy()) << "the native target was released";
        EXPECT_EQ((std::vector<std::string>{"a", "b"}), destroyed);
        EXPECT_EQ(0, boss.Destroy());
        EXPECT_EQ(0, a.Create(&boss));
    }
    {
        Boss boss;
        ASSERT_EQ(1, b.Create(&boss));
    }
    EXPECT_TRUE(b.Unlinked());
    EXPECT_EQ(nullptr, b.Native());
    EXPECT_TRUE(a.Unlinked());
}
