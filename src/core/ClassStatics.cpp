/*
 * Keeps one table of reset functions that registrars fill and ResetAll runs in registration order.
 * Registering an empty owner, a null function or the same owner twice trips an assert in debug
 * builds.
 */
#include "core/ClassStatics.h"

#include <algorithm>
#include <cassert>

namespace tumble {
namespace {
struct Entry {
    // Only a view is stored, so the name must outlive the table, as a string literal does.
    std::string_view owner;
    ClassStatics::ResetFunction reset;
};
// A function-local table, so registrars in any file may run before this file's own statics.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

ClassStatics::Registrar::Registrar(std::string_view owner, ResetFunction reset) {
    assert(reset && !owner.empty());
    assert(!IsRegistered(owner) && "one registrar per class");
    Entries().push_back({owner, reset});
}

void ClassStatics::ResetAll() {
    for (const Entry& e : Entries()) e.reset();
}

std::vector<std::string_view> ClassStatics::Owners() {
    std::vector<std::string_view> out;
    for (const Entry& e : Entries()) out.push_back(e.owner);
    return out;
}

bool ClassStatics::IsRegistered(std::string_view owner) {
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == owner; });
}

}  // namespace tumble
