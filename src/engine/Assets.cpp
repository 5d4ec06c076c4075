/*
 * Keeps two process-wide maps by path, one of template builders and one of type-erased assets.
 * Registering a path again replaces its entry. Instantiate finds the builder, creates a root, lets
 * the builder fill it and then renames it, all inside a build batch.
 */
#include "engine/Assets.h"

#include <map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/WorldInternal.h"

namespace engine {
namespace {
// Created on first use, so other static initialisers may register templates in any order.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Assets::TemplateBuilder, std::less<>>& Templates() {
    static std::map<std::string, Assets::TemplateBuilder, std::less<>> t;
    return t;
}
std::map<std::string, std::any, std::less<>>& Values() {
    static std::map<std::string, std::any, std::less<>> v;
    return v;
}
}  // namespace

void Assets::RegisterTemplate(std::string path, TemplateBuilder builder) { Templates()[std::move(path)] = std::move(builder); }

bool Assets::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

Object* Assets::Instantiate(std::string_view path, Transform* parent) {
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        Log::Error("Assets", "no template at path '" + std::string(path) + "'");
        return nullptr;
    }
    size_t slash = path.rfind('/');
    // "Prefabs/Main" gives "Main", and the copy ends as "Main(Clone)"; a path without a slash is
    // used whole.
    std::string base(slash == std::string_view::npos ? path : path.substr(slash + 1));
    detail::BuildBatch batch;
    Object* root = Object::Create(base, parent);
    // The builder runs in place from the map, so it must not call Clear or register its own path
    // again.
    it->second(*root);
    root->SetName(base + "(Clone)");
    return root;
}

Object* Assets::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    detail::BuildBatch batch;  // keeps Awake after the pose is set
    Object* root = Instantiate(path, parent);
    if (root) root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

// Shared pointers already handed out by Load keep their assets alive; only the map's share is
// dropped.
void Assets::Clear() {
    Templates().clear();
    Values().clear();
}

void Assets::RegisterAny(std::string path, std::any asset) { Values()[std::move(path)] = std::move(asset); }

const std::any* Assets::FindAny(std::string_view path) {
    auto it = Values().find(path);
    return it == Values().end() ? nullptr : &it->second;
}

}  // namespace engine
