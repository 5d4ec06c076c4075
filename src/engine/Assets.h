#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Mathf.h"

namespace engine {

class Object;
class Transform;

/// Templates and assets by path ("Prefabs/Main", "pre/MoveUpText", sprites, materials, sounds).
/// We ship no art: a template is a builder that fills a fresh root object with children and
/// components; an asset is any shared value registered under a path.
class Assets {
public:
    /// Builds the template's content into `root` (already named after the last path segment).
    using TemplateBuilder = std::function<void(Object& root)>;

    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    /// A new copy of the template, named "<last segment>(Clone)", under `parent` (or at the root of
    /// the active scene). Awake/OnEnable of its components run after the whole copy is built.
    /// nullptr (logged) when no template has that path.
    static Object* Instantiate(std::string_view path, Transform* parent = nullptr);
    static Object* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr);

    template <class T>
    static void Register(std::string path, std::shared_ptr<T> asset) {
        RegisterAny(std::move(path), std::any(std::move(asset)));
    }
    /// The asset under `path` if it has type T, else nullptr.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        const std::any* a = FindAny(path);
        if (!a) return nullptr;
        if (auto* p = std::any_cast<std::shared_ptr<T>>(a)) return *p;
        return nullptr;
    }
    /// Forget every template and asset (tests).
    static void Clear();

private:
    static void RegisterAny(std::string path, std::any asset);
    static const std::any* FindAny(std::string_view path);
};

}  // namespace engine
