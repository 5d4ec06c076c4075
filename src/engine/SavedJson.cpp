#include "engine/SavedJson.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the parsed value from the parser's events, leaving out every container that opens
// kMaxDepth containers deep (and all inside it). Each event costs the same however many members
// came before it: a save of 100,000 keys reads in one pass.
class CappedBuilder {
public:
    explicit CappedBuilder(std::vector<std::string>& deep) : deep_(deep) {}

    Json root;

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)); }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        if (skipping_ > 0) return true;
        if (open_.size() == 1) member_ = name;
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // The slot a new value of the innermost open container goes into.
    Json& Slot() {
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(Json());
            return parent.back();
        }
        return parent[key_];
    }
    bool Put(Json&& value) {
        if (skipping_ > 0) return true;
        if (open_.empty())
            root = std::move(value);
        else
            Slot() = std::move(value);
        return true;
    }
    bool Open(Json&& empty) {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        // The containers around the one that opens: refusing it leaves every kept container at
        // most kMaxDepth deep. A later member of the same name replaces an earlier one, as the
        // plain parse does, so a refused one takes the earlier one out with it.
        if (static_cast<int>(open_.size()) >= SavedJson::kMaxDepth) {
            // Told by a set: a file may hold tens of thousands of refused members.
            if (refused_.insert(member_).second) deep_.push_back(member_);
            if (open_.back()->is_object()) open_.back()->erase(key_);
            skipping_ = 1;
            return true;
        }
        if (open_.empty()) {
            root = std::move(empty);
            open_.push_back(&root);
        } else {
            // A container only ever grows at its end while nothing inside it is open, so the
            // pointers to the open ones stay valid.
            Json& slot = Slot();
            slot = std::move(empty);
            open_.push_back(&slot);
        }
        return true;
    }
    bool Close() {
        if (skipping_ > 0)
            --skipping_;
        else
            open_.pop_back();
        return true;
    }

    std::vector<std::string>& deep_;
    std::unordered_set<std::string> refused_;  ///< the names in deep_
    std::vector<Json*> open_;  ///< the containers being filled, outermost first
    std::string key_;          ///< the name of the member whose value comes next
    std::string member_;       ///< the top-level member being read ("" in a top-level array)
    int skipping_ = 0;         ///< open containers inside a refused one
};

}  // namespace

nlohmann::json SavedJson::Parse(std::string_view text, std::vector<std::string>* tooDeep) {
    std::vector<std::string> deep;
    CappedBuilder builder(deep);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
    Json parsed = std::move(builder.root);
    if (parsed.is_object())
        for (const std::string& key : deep) parsed.erase(key);
    if (tooDeep) tooDeep->insert(tooDeep->end(), deep.begin(), deep.end());
    return parsed;
}

}  // namespace engine
