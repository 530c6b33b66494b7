/*
 * Checks zup::ResourceManager, a store of objects of any type keyed by type and id, where the id
 * of a loaded file is its file name. A folder scan passes each entry whose extension ends with an
 * allowed string to a loader. It refuses entries that are not regular files and stops at the first
 * failure, keeping what was stored before it. Other tests cover the id rules, how loader errors
 * and exceptions come back, duplicate ids and object alignment. They also check that moving the
 * store keeps objects at their addresses and destroys each one exactly once.
 */
#include "framework/ResourceManager.hpp"

#include "support/TempDir.hpp"

#include <boost/stacktrace.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// What a scan stores: the name the loader saw.
struct Named {
    std::string name;
};

// Counts live objects, so destruction can be checked exactly.
struct Tracked {
    // alive counts every construction, moves included, against each destruction. A temporary moved
    // into the store therefore adds one and then takes it away again.
    static inline int alive = 0;
    static inline int destroyed = 0;
    int value = 0;
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(Tracked&& other) noexcept : value(other.value) { ++alive; }
    ~Tracked()
    {
        --alive;
        ++destroyed;
    }
};

// A 64-byte alignment checks that each stored object is placed on the boundary its type demands.
struct alignas(64) Wide {
    char bytes[3] = {};
};

struct ThrowsOnMove {
    ThrowsOnMove() = default;
    ThrowsOnMove(ThrowsOnMove&&) { throw std::runtime_error("no move"); }
};

// Loads files by name, refuses folders, and logs every call.
struct RecordingLoader {
    // A pointer to the caller's list, so every copy of the loader records into the same place.
    std::vector<std::string>* calls;
    // The file name to fail on. An empty one matches none of the files the tests create.
    std::string failOn;

    zup::Expected<Named> operator()(const fs::path& path) const
    {
        const std::string name = path.filename().string();
        calls->push_back(name);
        if (fs::is_directory(path)) {
            return std::unexpected(zup::Error("'" + path.string() + "' is a folder"));
        }
        if (name == failOn) {
            return std::unexpected(zup::Error("cannot read " + name));
        }
        return Named{name};
    }
};

std::set<std::string> idsOf(const zup::ResourceManager& store)
{
    // Ids are listed per type, so only the Named entries show up here.
    auto ids = store.getResourceIds<Named>();
    EXPECT_TRUE(ids.has_value());
    return ids ? std::set<std::string>(ids->begin(), ids->end()) : std::set<std::string>{};
}

TEST(ResourceManager, ScanMatchesTheEndOfTheExtension)
{
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> allowed;
        std::set<std::string> loaded;
    };
    // std::filesystem gives the name ".png" an empty extension. It matches only the empty allowed
    // string, which every extension ends with.
    const Case cases[] = {
        // Case matters, and the extension is what follows the last dot.
        {{"a.png", "b.PNG", "c.png.anim"}, {".png"}, {"a.png"}},
        {{"a.png", "b.PNG", "c.png.anim"}, {".PNG", ".anim"}, {"b.PNG", "c.png.anim"}},
        // Matching is on the end of the extension, so "png" also takes ".apng".
        {{"a.png", "a.apng", "noext", ".png"}, {"png"}, {"a.png", "a.apng"}},
        // An empty string takes everything, even names without an extension.
        {{"a.png", "noext", ".png"}, {""}, {"a.png", "noext", ".png"}},
        // A name that only starts with a dot has no extension.
        {{".png"}, {".png"}, {}},
    };
    for (const Case& c : cases) {
        const TempDir dir;
        for (const auto& f : c.files) {
            dir.write(f, "x");
        }
        std::vector<std::string> calls;
        zup::ResourceManager store;
        const auto result = store.loadResourcesFromDirectory<Named>(dir.path(), RecordingLoader{&calls, ""}, c.allowed);
        ASSERT_TRUE(result.has_value()) << c.files[0] << ": " << result.error().message;
        EXPECT_EQ(idsOf(store), c.loaded) << c.files[0] << " with " << c.allowed[0];
        // Each matching file reaches the loader once, and a file that does not match never reaches
        // it.
        EXPECT_EQ(calls.size(), c.loaded.size()) << "each file loaded once";
        for (const auto& id : c.loaded) {
            EXPECT_EQ(store.get<Named>(id).name, id);
        }
    }
}

TEST(ResourceManager, AnExtensionNamedTwiceLoadsOnce)
{
    const TempDir dir;
    dir.write("a.png", "x");
    std::vector<std::string> calls;
    zup::ResourceManager store;
    ASSERT_TRUE(store.loadResourcesFromDirectory<Named>(dir.path(), RecordingLoader{&calls, ""}, {".png", ".png"}));
    // The repeated ".png" does not make the scan visit the file twice.
    EXPECT_EQ(calls, std::vector<std::string>{"a.png"});
}

TEST(ResourceManager, EntriesThatAreNotRegularFilesAreRefused)
{
    // A FIFO among the assets blocked the start-up for ever.
    for (const char* kind : {"folder", "fifo"}) {
        const TempDir dir;
        const auto entry = dir / "old.png";
        if (std::string(kind) == "folder") {
            fs::create_directories(entry);
        } else {
            ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
        }
        std::vector<std::string> calls;
        zup::ResourceManager store;
        const auto result = store.loadResourcesFromDirectory<Named>(dir.path(), RecordingLoader{&calls, ""}, {".png"});
        ASSERT_FALSE(result.has_value()) << kind;
        // The scan fails on the entry itself, before the loader sees it, and stores nothing.
        EXPECT_EQ(result.error().message, "'" + entry.string() + "' is not a regular file");
        EXPECT_TRUE(calls.empty()) << kind;
        EXPECT_FALSE(store.has<Named>("old.png"));
    }
}

TEST(ResourceManager, FailureInTheMiddleOfAScanKeepsWhatCameBefore)
{
    const TempDir dir;
    for (const char* f : {"a.png", "b.png", "c.png"}) {
        dir.write(f, "x");
    }
    // The folder's order is the file system's: fail on whichever comes second.
    std::vector<std::string> order;
    {
        zup::ResourceManager probe;
        ASSERT_TRUE(probe.loadResourcesFromDirectory<Named>(dir.path(), RecordingLoader{&order, ""}, {".png"}));
        ASSERT_EQ(order.size(), 3u);
    }
    std::vector<std::string> calls;
    zup::ResourceManager store;
    const auto result =
        store.loadResourcesFromDirectory<Named>(dir.path(), RecordingLoader{&calls, order[1]}, {".png"});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "cannot read " + order[1]);
    // The scan stops at the failing file, and only the first file stays stored.
    EXPECT_EQ(calls, (std::vector<std::string>{order[0], order[1]})) << "the third file is never read";
    EXPECT_EQ(idsOf(store), std::set<std::string>{order[0]});
}

TEST(ResourceManager, FolderErrors)
{
    const TempDir dir;
    const auto file = dir.write("plain.txt", "x");
    std::vector<std::string> calls;
    zup::ResourceManager store;
    const RecordingLoader loader{&calls, ""};

    // The extension list is checked before the path, so a missing folder still yields the
    // extension error.
    auto result = store.loadResourcesFromDirectory<Named>(dir / "missing", loader, {});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Allowed extensions must not be empty!");

    // A missing path and a plain file both count as not a directory, and the message quotes the
    // path as given.
    result = store.loadResourcesFromDirectory<Named>("no/such/folder", loader, {".png"});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Path 'no/such/folder' is not a directory!");

    result = store.loadResourcesFromDirectory<Named>(file, loader, {".txt"});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Path '" + file.string() + "' is not a directory!");
    EXPECT_TRUE(calls.empty());
}

TEST(ResourceManager, LoadingAFolderTwice)
{
    const TempDir dir;
    dir.write("a.png", "x");
    std::vector<std::string> calls;
    zup::ResourceManager store;
    const RecordingLoader loader{&calls, ""};
    ASSERT_TRUE(store.loadResourcesFromDirectory<Named>(dir.path(), loader, {".png"}));

    const auto again = store.loadResourcesFromDirectory<Named>(dir.path(), loader, {".png"});
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().message, "Resource with id 'a.png' is already loaded in the manager.");
    // The taken id is found before the loader runs.
    EXPECT_EQ(calls.size(), 1u) << "no loader call for a taken id";

    // The same id is free for another type.
    const auto asText = store.loadResourcesFromDirectory<std::string>(
        dir.path(), [](const fs::path& p) -> zup::Expected<std::string> { return p.filename().string() + "!"; },
        {".png"});
    ASSERT_TRUE(asText.has_value());
    EXPECT_EQ(store.get<std::string>("a.png"), "a.png!");
    EXPECT_EQ(store.get<Named>("a.png").name, "a.png");
}

TEST(ResourceManager, ResourceIds)
{
    struct Case {
        fs::path path;
        std::string id; // empty: an error
    };
    // The id is the path's file name. Both "" and "a/b/" have an empty one, which is an error.
    const Case cases[] = {{"a/b/level.json", "level.json"}, {"cursor.png", "cursor.png"}, {"", ""}, {"a/b/", ""}};
    for (const Case& c : cases) {
        const auto id = zup::ResourceManager::getResourceId(c.path);
        if (c.id.empty()) {
            ASSERT_FALSE(id.has_value()) << c.path;
            EXPECT_EQ(id.error().message, "Cannot compute resource id. Reason: Path is empty");
        } else {
            ASSERT_TRUE(id.has_value()) << c.path;
            EXPECT_EQ(*id, c.id);
        }
    }

    zup::ResourceManager store;
    // loadResource computes the id first, so with no id the loader is never called.
    const auto viaLoad = store.loadResource<Named>("a/b/", [](const fs::path&) -> zup::Expected<Named> {
        ADD_FAILURE() << "loader called without an id";
        return Named{};
    });
    ASSERT_FALSE(viaLoad.has_value());
    EXPECT_EQ(viaLoad.error().message, "Cannot compute resource id. Reason: Path is empty");
}

TEST(ResourceManager, LoaderFailures)
{
    zup::ResourceManager store;

    // An error from the loader comes back as it was made, trace included.
    zup::Stacktrace madeAt;
    // madeAt keeps the trace as the loader built it, which shows the store passes the Error on as
    // it is.
    auto result = store.loadResource<Named>("x/bad.png", [&madeAt](const fs::path& p) -> zup::Expected<Named> {
        zup::Error error("Could not load texture from path '" + p.string() + "'");
        madeAt = error.trace;
        return std::unexpected(std::move(error));
    });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Could not load texture from path 'x/bad.png'");
    EXPECT_EQ(result.error().trace, madeAt);

    // An exception thrown by the loader is caught, and its what() is put after "Unable to load
    // resource. Reason: ".
    result = store.loadResource<Named>(
        "x/throws.png", [](const fs::path&) -> zup::Expected<Named> { throw std::runtime_error("boom"); });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Unable to load resource. Reason: boom");

    // An empty Loader throws std::bad_function_call when called, and that is wrapped the same way.
    result = store.loadResource<Named>("x/empty.png", zup::ResourceManager::Loader<Named>{});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message,
              std::string("Unable to load resource. Reason: ") + std::bad_function_call().what());

    const auto ids = store.getResourceIds<Named>();
    ASSERT_TRUE(ids.has_value());
    EXPECT_TRUE(ids->empty()) << "no failed load leaves an entry";
}

TEST(ResourceManager, InsertAndGet)
{
    zup::ResourceManager store;
    std::string first = "first";
    ASSERT_TRUE(store.insert<std::string>("icon", std::move(first)));

    std::string second = "second";
    // The duplicate is refused before the value is moved from, so the caller still owns it.
    const auto duplicate = store.insert<std::string>("icon", std::move(second));
    ASSERT_FALSE(duplicate.has_value());
    EXPECT_EQ(duplicate.error().message, "Resource with id 'icon' is already loaded in the manager.");
    EXPECT_EQ(second, "second") << "a refused object stays with the caller";
    EXPECT_EQ(store.get<std::string>("icon"), "first");

    // The id is stored for std::string only.
    EXPECT_FALSE(store.has<Named>("icon"));
    try {
        // Looking up an id that is not stored for that type throws a zup::Exception.
        store.get<Named>("icon");
        FAIL() << "expected an exception";
    } catch (const zup::Exception& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Error message: Resource with id 'icon' is not loaded.\n\n"))
            << e.what();
    }

    const auto none = store.getResourceIds<Tracked>();
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    // A failed move leaves no entry behind.
    const auto failed = store.insert<ThrowsOnMove>("bad", ThrowsOnMove{});
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "Unable to load resource. Reason: no move");
    EXPECT_FALSE(store.has<ThrowsOnMove>("bad"));
}

TEST(ResourceManager, BlocksAreAlignedForTheirType)
{
    zup::ResourceManager store;
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_TRUE(store.insert<Wide>(id, Wide{}));
        // Each object's address must be a multiple of 64.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&store.get<Wide>(id)) % alignof(Wide), 0u);
    }
}

TEST(ResourceManager, DestroysEveryObjectOnceAndMovesLeaveTheSourceEmpty)
{
    // Reset because earlier tests also destroy Tracked temporaries. alive is not reset, so it
    // relies on every earlier object being gone.
    Tracked::destroyed = 0;
    {
        zup::ResourceManager store;
        ASSERT_TRUE(store.insert<Tracked>("a", Tracked(1)));
        ASSERT_TRUE(store.insert<Tracked>("b", Tracked(2)));
        // The same id under another type, stored alongside the Tracked one.
        ASSERT_TRUE(store.insert<std::string>("a", std::string(100, 'x')));
        // Each insert moves from a temporary, so one object per stored entry stays alive.
        EXPECT_EQ(Tracked::alive, 2);
        const Tracked* a = &store.get<Tracked>("a");

        // Moving the store hands over the stored objects without moving them: a keeps its address,
        // and the source no longer has it.
        zup::ResourceManager moved(std::move(store));
        EXPECT_FALSE(store.has<Tracked>("a"));
        EXPECT_EQ(&moved.get<Tracked>("a"), a) << "objects never move";

        zup::ResourceManager assigned;
        ASSERT_TRUE(assigned.insert<Tracked>("old", Tracked(3)));
        // Reset so that only destructions caused by the assignment are counted.
        Tracked::destroyed = 0;
        assigned = std::move(moved);
        EXPECT_EQ(Tracked::destroyed, 1) << "the old content of the target goes";
        EXPECT_EQ(assigned.get<Tracked>("b").value, 2);
        EXPECT_EQ(assigned.get<std::string>("a"), std::string(100, 'x'));
        // Reset again so that the end of the scope counts only the two stored objects, a and b.
        Tracked::destroyed = 0;
    }
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(Tracked::destroyed, 2);
}

} // namespace
