#include "framework/ResourceManager.hpp"

#include <stdexcept>

namespace zup {

ResourceManager::~ResourceManager()
{
    destroyAll();
}

ResourceManager::ResourceManager(ResourceManager&& other) noexcept
    : resources_(std::exchange(other.resources_, {})), destructors_(std::exchange(other.destructors_, {}))
{
}

ResourceManager& ResourceManager::operator=(ResourceManager&& other) noexcept
{
    if (this != &other) {
        destroyAll();
        resources_ = std::exchange(other.resources_, {});
        destructors_ = std::exchange(other.destructors_, {});
    }
    return *this;
}

Expected<std::string> ResourceManager::getResourceId(const std::filesystem::path& path)
{
    try {
        std::string name = path.filename().string();
        if (name.empty()) {
            throw std::runtime_error("Path is empty");
        }
        return name;
    } catch (const std::exception& e) {
        return std::unexpected(Error(std::string("Cannot compute resource id. Reason: ") + e.what()));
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
