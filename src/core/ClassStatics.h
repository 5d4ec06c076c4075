#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace tumble {

/// Every class-wide field of the game (an `instance` handle, a loaded table, a flag that outlives
/// a match on purpose) is put back to its start value through this registry, so tests and the
/// development harnesses can start each case as a fresh process would.
///
/// A class registers its reset once, in the .cpp that defines its class-wide fields, on the line
/// beside them (a class with no .cpp gets one for its fields):
///
///     engine::Handle<TowerController> TowerController::instance;
///     static const ClassStatics::Registrar kStaticsTowerController{"TowerController", [] {
///         TowerController::instance.Reset();
///     }};
///
/// The fields are declared `static` in the header and defined in that .cpp (never `static inline`),
/// so that any use of them links the .cpp, and with it the registrar, out of the static library.
///
/// Registrars run during static initialisation, in no fixed order between files; each reset
/// touches only its own class's fields, so the order of ResetAll does not matter. Main thread only.
class ClassStatics {
public:
    using ResetFunction = void (*)();

    /// Adds `reset` under `owner` (a class name, for diagnostics). Define one as a namespace-scope
    /// constant; it never unregisters.
    class Registrar {
    public:
        Registrar(std::string_view owner, ResetFunction reset);
    };

    /// Runs every registered reset.
    static void ResetAll();
    /// The owners registered so far, in registration order.
    static std::vector<std::string_view> Owners();
    static bool IsRegistered(std::string_view owner);
};

/// The one owner of a class-wide service that everyone else reaches through its `instance`
/// handle (the statistics service, the game mode, the record files). The owner itself is never
/// destroyed, so the service's destructor never runs during static destruction, after the
/// logger and the services it may use are gone; a reset destroys the service, and every handle
/// kept to it reads empty. Define one per class, in its .cpp.
template <class T>
class SoleOwner {
public:
    /// The service, made on first use and published through `instance`.
    template <class H>
    T& Get(H& instance) {
        if (!*owner_) {
            *owner_ = std::make_unique<T>();
            instance = owner_->get();
        }
        return **owner_;
    }
    /// Destroys the service; `instance` reads empty afterwards.
    template <class H>
    void Reset(H& instance) {
        instance.Reset();
        owner_->reset();
    }
    bool Has() const { return *owner_ != nullptr; }

private:
    std::unique_ptr<T>* owner_ = new std::unique_ptr<T>();
};

}  // namespace tumble
