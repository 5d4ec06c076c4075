#pragma once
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

}  // namespace tumble
