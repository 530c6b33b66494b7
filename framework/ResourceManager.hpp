#pragma once

#include "framework/Error.hpp"
#include "framework/FileReading.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zup {

// Holds every asset of a run, keyed by its type and a string id (the file
// name for loaded files). Each object lives in its own heap block, so the
// references handed out stay valid until the store is destroyed.
class ResourceManager {
public:
    template <typename T> using Loader = std::function<Expected<T>(const std::filesystem::path&)>;

    ResourceManager() = default;
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    ResourceManager(ResourceManager&& other) noexcept;
    ResourceManager& operator=(ResourceManager&& other) noexcept;

    template <typename T> bool has(const std::string& id) const noexcept;

    // Throws zup::Exception when nothing of type T is stored under the id.
    template <typename T> T& get(const std::string& id);
    template <typename T> const T& get(const std::string& id) const;

    // Moves the object into the store. On failure the object is untouched.
    template <typename T>
    requires(!std::is_reference_v<T>) Expected<void> insert(const std::string& id, T&& object);

    // Reads one file through the loader and stores it under its file name.
    template <typename T> Expected<void> loadResource(const std::filesystem::path& path, Loader<T> loader);

    // Loads every entry of the folder (not recursive) whose extension ends in
    // one of the allowed strings. Stops at the first failure; what was loaded
    // before it stays.
    template <typename T>
    Expected<void> loadResourcesFromDirectory(const std::filesystem::path& folder, Loader<T> loader,
                                              const std::vector<std::string>& allowedExtensions);

    template <typename T> Expected<std::vector<std::string>> getResourceIds() const;

    // The id a file at this path is stored under: its file name.
    static Expected<std::string> getResourceId(const std::filesystem::path& path);

private:
    // type_index rather than a bare hash code: two types can never share a key.
    using TypeKey = std::type_index;

    struct Destructor {
        std::function<void(std::uint8_t*)> destroy; // runs the destructor, does not free
        std::size_t size = 0;
        std::align_val_t alignment{};
    };

    template <typename T> static TypeKey typeKey() noexcept { return TypeKey(typeid(T)); }

    template <typename T> static T* asObject(std::uint8_t* block) noexcept
    {
        return std::launder(static_cast<T*>(static_cast<void*>(block)));
    }

    template <typename T> void registerDestructor(TypeKey key);

    template <typename T> Expected<void> store(const std::string& id, T&& object);

    static Error alreadyLoaded(const std::string& id);
    [[noreturn]] static void throwNotLoaded(const std::string& id);
    static void freeBlock(std::uint8_t* block, const Destructor& destructor) noexcept;
    void destroyAll() noexcept;

    std::unordered_map<TypeKey, std::unordered_map<std::string, std::uint8_t*>> resources_;
    std::unordered_map<TypeKey, Destructor> destructors_;
};

template <typename T> bool ResourceManager::has(const std::string& id) const noexcept
{
    const auto byType = resources_.find(typeKey<T>());
    return byType != resources_.end() && byType->second.contains(id);
}

template <typename T> T& ResourceManager::get(const std::string& id)
{
    if (!has<T>(id)) {
        throwNotLoaded(id);
    }
    return *asObject<T>(resources_.at(typeKey<T>()).at(id));
}

template <typename T> const T& ResourceManager::get(const std::string& id) const
{
    if (!has<T>(id)) {
        throwNotLoaded(id);
    }
    return *asObject<T>(resources_.at(typeKey<T>()).at(id));
}

template <typename T> void ResourceManager::registerDestructor(TypeKey key)
{
    Destructor destructor;
    destructor.destroy = [](std::uint8_t* block) { std::destroy_at(asObject<T>(block)); };
    destructor.size = sizeof(T);
    destructor.alignment = std::align_val_t{alignof(T)};
    destructors_.try_emplace(key, std::move(destructor));
}

template <typename T> Expected<void> ResourceManager::store(const std::string& id, T&& object)
{
    const TypeKey key = typeKey<T>();
    registerDestructor<T>(key);
    const Destructor& destructor = destructors_.at(key);

    std::uint8_t* block = static_cast<std::uint8_t*>(::operator new (sizeof(T), std::align_val_t{alignof(T)}));
    try {
        ::new (static_cast<void*>(block)) T(std::move(object));
    } catch (...) {
        freeBlock(block, destructor);
        throw;
    }
    // The id is entered only once the object is whole; if that fails the
    // object goes again, so no half-made entry stays behind.
    bool inserted = false;
    try {
        inserted = resources_[key].emplace(id, block).second;
    } catch (...) {
        destructor.destroy(block);
        freeBlock(block, destructor);
        throw;
    }
    if (!inserted) { // a loader that stored the same id behind our back
        destructor.destroy(block);
        freeBlock(block, destructor);
        return std::unexpected(alreadyLoaded(id));
    }
    return {};
}

template <typename T>
requires(!std::is_reference_v<T>) Expected<void> ResourceManager::insert(const std::string& id, T&& object)
{
    if (has<T>(id)) {
        return std::unexpected(alreadyLoaded(id));
    }
    try {
        return store<T>(id, std::move(object));
    } catch (const std::exception& e) {
        return std::unexpected(errorFrom(e, "Unable to load resource. Reason: "));
    }
}

template <typename T> Expected<void> ResourceManager::loadResource(const std::filesystem::path& path, Loader<T> loader)
{
    auto id = getResourceId(path);
    if (!id) {
        return std::unexpected(std::move(id.error()));
    }
    if (has<T>(*id)) {
        return std::unexpected(alreadyLoaded(*id));
    }
    try {
        Expected<T> loaded = loader(path);
        if (!loaded) {
            return std::unexpected(std::move(loaded.error()));
        }
        return store<T>(*id, std::move(*loaded));
    } catch (const std::exception& e) {
        return std::unexpected(errorFrom(e, "Unable to load resource. Reason: "));
    }
}

template <typename T>
Expected<void> ResourceManager::loadResourcesFromDirectory(const std::filesystem::path& folder, Loader<T> loader,
                                                           const std::vector<std::string>& allowedExtensions)
{
    if (allowedExtensions.empty()) {
        return std::unexpected(Error("Allowed extensions must not be empty!"));
    }
    if (!std::filesystem::is_directory(folder)) {
        return std::unexpected(Error("Path '" + folder.string() + "' is not a directory!"));
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Subfolders are entries like files: one named "old.png" reaches the loader.
        const std::string extension = entry.path().extension().string();
        for (const std::string& allowed : allowedExtensions) {
            if (!extension.ends_with(allowed)) {
                continue;
            }
            // Only regular files are assets: a FIFO would block the loader.
            if (const std::string reason = notARegularFile(entry.path()); !reason.empty()) {
                return std::unexpected(Error("'" + entry.path().string() + "' is not a regular file"));
            }
            auto loaded = loadResource<T>(entry.path(), loader);
            if (!loaded) {
                return loaded;
            }
            break;
        }
    }
    return {};
}

template <typename T> Expected<std::vector<std::string>> ResourceManager::getResourceIds() const
{
    const auto byType = resources_.find(typeKey<T>());
    if (byType == resources_.end()) {
        return std::vector<std::string>{};
    }
    try {
        std::vector<std::string> ids;
        ids.reserve(byType->second.size());
        for (const auto& [id, block] : byType->second) {
            ids.push_back(id);
        }
        return ids;
    } catch (const std::exception& e) {
        return std::unexpected(errorFrom(e, "Cannot list all resource ids. Reason: "));
    }
}

} // namespace zup
