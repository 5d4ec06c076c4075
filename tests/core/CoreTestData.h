#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace coretest {

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A world whose packaged data folder is an empty temporary folder the test fills.
class DataWorld : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Files::SetDataDir(data_.path());
    }
    void WriteData(const std::string& relative, const std::string& text) { WriteText(data_.File(relative), text); }
    const std::string& dataDir() const { return data_.path(); }

    template <class T>
    T* Spawn(const std::string& name = "Reader") {
        return engine::Object::Create(name)->AddComponent<T>();
    }

    /// Replaces the scene with an empty one, as the boot scene does when it moves on.
    static void LeaveScene() {
        if (!engine::SceneManager::Has("CoreTestEmpty")) engine::SceneManager::Register(900, "CoreTestEmpty", [] {});
        engine::SceneManager::LoadSceneImmediate("CoreTestEmpty");
    }

    testutil::TempDir data_;
};

}  // namespace coretest
