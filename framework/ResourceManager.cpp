/*
 * Holds the non-template parts of the store: teardown, moves, ids and error texts. Each object
 * sits in a raw block from aligned operator new. destroyAll runs the per-type Destructor
 * registered when that type was first stored, then frees the block with the same size and
 * alignment.
 */
#include "framework/ResourceManager.hpp"

namespace zup {

ResourceManager::~ResourceManager()
{
    destroyAll();
}

// The source is left with empty maps, so its destructor frees nothing that is now held here.
ResourceManager::ResourceManager(ResourceManager&& other) noexcept
    : resources_(std::exchange(other.resources_, {})), destructors_(std::exchange(other.destructors_, {}))
{
}

ResourceManager& ResourceManager::operator=(ResourceManager&& other) noexcept
{
    if (this != &other) {
        // The current contents are destroyed first, because overwriting the maps would lose their
        // blocks.
        destroyAll();
        resources_ = std::exchange(other.resources_, {});
        destructors_ = std::exchange(other.destructors_, {});
    }
    return *this;
}

Expected<std::string> ResourceManager::getResourceId(const std::filesystem::path& path)
{
    const std::string failure = "Cannot compute resource id. Reason: ";
    try {
        // Only the file name counts: a/x.png and b/x.png share the id x.png, so loading the second
        // one reports it as already loaded.
        std::string name = path.filename().string();
        if (name.empty()) {
            return std::unexpected(Error(failure + "Path is empty"));
        }
        return name;
    } catch (const std::exception& e) {
        return std::unexpected(errorFrom(e, failure));
    }
}

Error ResourceManager::alreadyLoaded(const std::string& id)
{
    return Error("Resource with id '" + id + "' is already loaded in the manager.");
}

void ResourceManager::throwNotLoaded(const std::string& id)
{
    throw Exception("Resource with id '" + id + "' is not loaded.");
}

void ResourceManager::freeBlock(std::uint8_t* block, const Destructor& destructor) noexcept
{
    ::operator delete(static_cast<void*>(block), destructor.size, destructor.alignment);
}

void ResourceManager::destroyAll() noexcept
{
    for (auto& [key, byId] : resources_) {
        const Destructor& destructor = destructors_.at(key);
        for (auto& [id, block] : byId) {
            destructor.destroy(block);
            freeBlock(block, destructor);
        }
    }
    resources_.clear();
    destructors_.clear();
}

} // namespace zup
