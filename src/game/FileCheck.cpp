// Parsing a data file into a JSON object, with every key given twice in one object named the way
// the checks name keys ("difficultyLevels[2].colorCount").
#include "game/FileCheck.h"

#include <cstddef>
#include <string_view>

#include "platform/Format.h"

namespace quartet {
namespace {

using Json = nlohmann::json;

// Builds the document as the plain parser does, from the reader's events, and notes each key that
// an object already holds. Nothing is named until a key repeats: the path is made from the open
// containers only then.
class DocumentReader final : public nlohmann::json_sax<Json> {
public:
    DocumentReader(Json& root, std::vector<std::string>& repeated) : root_(root), repeated_(repeated) {}

    // The reader's own message for a syntax error or a number too large for a double.
    const std::string& Error() const { return error_; }

    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool value) override { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return Put(value) != nullptr; }
    bool string(string_t& value) override { return Put(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Container& object = open_.back();
        auto [at, added] = object.value->get_ref<Json::object_t&>().try_emplace(std::move(key));
        if (!added) repeated_.push_back(PathTo(at->first) + " is given more than once");
        // The last value given counts, as the plain parser has it; the file is refused anyway.
        slot_ = &at->second;
        object.key = &at->first;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        error_ = e.what();
        return false;
    }

private:
    struct Container {
        Json* value;
        std::size_t elements = 0;          // of an array: the one being read is elements - 1
        const std::string* key = nullptr;  // of an object: the key whose value is being read
    };

    // Where a value goes: the top level, the end of the open array, or the slot of the last key.
    template <class V>
    Json* Put(V&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Container& in = open_.back();
        if (in.value->is_array()) {
            ++in.elements;
            Json::array_t& array = in.value->get_ref<Json::array_t&>();
            array.emplace_back(std::forward<V>(value));
            return &array.back();
        }
        *slot_ = Json(std::forward<V>(value));
        return slot_;
    }

    bool Open(Json container) {
        Json* made = Put(std::move(container));
        open_.push_back({made});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // "difficultyLevels[2].colorCount" for `key` in the innermost open object.
    std::string PathTo(const std::string& key) const {
        std::string path;
        for (std::size_t k = 0; k + 1 < open_.size(); ++k) {
            const Container& o = open_[k];
            if (o.value->is_array()) {
                path += "[" + engine::FormatInt(static_cast<long long>(o.elements - 1)) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += *o.key;
            }
        }
        return path.empty() ? key : path + "." + key;
    }

    Json& root_;
    std::vector<std::string>& repeated_;
    std::vector<Container> open_;
    Json* slot_ = nullptr;
    std::string error_;
};

}  // namespace

std::optional<Json> ReadJsonObject(const std::string& text, std::vector<std::string>& errors) {
    std::vector<std::string> repeated;
    Json root;
    DocumentReader reader(root, repeated);
    if (!Json::sax_parse(text, &reader)) {
        // Syntax errors and numbers too large for a double both land here.
        std::string_view what = reader.Error();
        std::size_t cut = what.find("] ");
        if (cut != std::string_view::npos) what.remove_prefix(cut + 2);
        errors.push_back("not valid JSON: " + std::string(what));
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back("the top level is not a JSON object");
        return std::nullopt;
    }
    errors.insert(errors.end(), repeated.begin(), repeated.end());
    return root;
}

}  // namespace quartet
