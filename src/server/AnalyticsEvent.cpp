// Checks analytics batches field by field; what is stored is rebuilt from the checked values,
// never the text as it came.
#include "server/AnalyticsEvent.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/Format.h"

namespace quartet::server {

namespace {

using nlohmann::json;

// Both length bounds are inclusive and count bytes. The text may hold only characters from the
// list, so a non-ASCII letter or an embedded zero byte fails too.
bool AllOf(const std::string& text, std::size_t least, std::size_t most, const char* allowed) {
    if (text.size() < least || text.size() > most) return false;
    return text.find_first_not_of(allowed) == std::string::npos;
}

constexpr const char* kHex = "0123456789abcdef";
constexpr const char* kWord = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

bool IsUtcTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SSZ, optionally with milliseconds.
    static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
    // Checked first so that the fixed positions below exist: 19 characters of shape plus "Z" make
    // 20, and ".123Z" in place of "Z" makes 24.
    if (text.size() != 20 && text.size() != 24) return false;
    for (std::size_t i = 0; i < 19; ++i)
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kShape[i])
            return false;
    if (text.size() == 24)
        return text[19] == '.' && AllOf(text.substr(20, 3), 3, 3, "0123456789") && text[23] == 'Z';
    return text[19] == 'Z';
}

// The event's own integer fields and its one text field, each optional.
constexpr const char* kCounts[] = {"score", "swipes", "seconds", "stars", "chain"};

// Checks the fields that are present, then looks for missing ones, then gathers the optional ones.
// An unknown key is no error, but it is not copied into the result. The failure texts have no
// subject, because ParseEventBatch puts "event N" in front.
engine::Result<StoredEvent> ParseEvent(const json& item) {
    using R = engine::Result<StoredEvent>;
    if (!item.is_object()) return R::Fail("is not an object");
    StoredEvent event;
    for (const auto& [key, value] : item.items()) {
        // True for signed and unsigned integers but not for 3.0. It is tested before each get,
        // which would throw on a string or another wrong type.
        const bool integer = value.is_number_integer();
        if (key == "version") {
            if (!integer || value.get<long long>() != kEventSchemaVersion)
                return R::Fail("\"version\" must be " + engine::FormatInt(kEventSchemaVersion));
            event.version = kEventSchemaVersion;
        } else if (key == "time") {
            if (!value.is_string() || !IsUtcTime(value.get<std::string>()))
                return R::Fail("\"time\" must be a UTC time such as 2027-01-02T03:04:05Z");
            event.time = value.get<std::string>();
        } else if (key == "install") {
            if (!value.is_string() || !AllOf(value.get<std::string>(), 32, 32, kHex))
                return R::Fail("\"install\" must be 32 lowercase hex digits");
            event.install = value.get<std::string>();
        } else if (key == "session") {
            if (!value.is_string() || !AllOf(value.get<std::string>(), 1, 32, kHex))
                return R::Fail("\"session\" must be 1 to 32 lowercase hex digits");
            event.session = value.get<std::string>();
        } else if (key == "sequence") {
            // An unsigned number too large for long long comes out negative here, so it is refused
            // as well.
            if (!integer || value.get<long long>() < 0)
                return R::Fail("\"sequence\" must be a whole number >= 0");
            event.sequence = value.get<long long>();
        } else if (key == "event") {
            if (!value.is_string() || !AllOf(value.get<std::string>(), 1, 40, kWord))
                return R::Fail("\"event\" must be 1 to 40 letters, digits or _");
            event.event = value.get<std::string>();
        } else if (key == "level") {
            // The upper bound also keeps the cast to int below from losing anything.
            if (!integer || value.get<long long>() < 0 || value.get<long long>() > 1000000)
                return R::Fail("\"level\" must be a whole number from 0 to 1000000");
            event.level = static_cast<int>(value.get<long long>());
        }
    }
    // The loop above sees only keys that are there, so an absent one would otherwise leave its
    // field at the default.
    for (const char* required : {"version", "time", "install", "session", "sequence", "event", "level"})
        if (!item.contains(required)) return R::Fail(std::string("has no \"") + required + "\"");
    json details = json::object();
    for (const char* count : kCounts) {
        // The item is const, and indexing a const object with a missing key is undefined, so
        // presence is checked first.
        if (!item.contains(count)) continue;
        const auto& value = item[count];
        // The limit is 2^53, up to which a double holds every whole number exactly.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > (1LL << 53))
            return R::Fail(std::string("\"") + count + "\" must be a whole number >= 0");
        details[count] = value.get<long long>();
    }
    if (item.contains("reason")) {
        const auto& value = item["reason"];
        if (!value.is_string() || !AllOf(value.get<std::string>(), 1, 40, kWord))
            return R::Fail("\"reason\" must be 1 to 40 letters, digits or _");
        details["reason"] = value;
    }
    // An event with score 120 and 3 stars gives {"score":120,"stars":3}; one without optional
    // fields gives {}. The checked reason is plain ASCII, so dump cannot throw over invalid UTF-8.
    event.details = details.dump();
    return event;
}

}  // namespace

engine::Result<std::vector<StoredEvent>> ParseEventBatch(const std::string& body) {
    using R = engine::Result<std::vector<StoredEvent>>;
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // refuses.
    const json batch = json::parse(body, nullptr, false);
    if (batch.is_discarded() || !batch.is_object() || !batch.contains("events") ||
        !batch["events"].is_array())
        return R::Fail("the body must be a JSON object with an \"events\" list");
    const auto& items = batch["events"];
    // 500 events pass and 501 are refused before any is parsed. An empty list succeeds with no
    // events.
    if (items.size() > static_cast<std::size_t>(kMostEventsPerBatch))
        return R::Fail("a batch holds at most " + engine::FormatInt(kMostEventsPerBatch) + " events");
    std::vector<StoredEvent> events;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto event = ParseEvent(items[i]);
        // The first bad event ends the batch and drops those already parsed. Its number counts
        // from 0: a third event without a time reads 'event 2 has no "time"'.
        if (!event)
            return R::Fail("event " + engine::FormatInt(static_cast<long long>(i)) + " " + event.error());
        events.push_back(std::move(*event));
    }
    return events;
}

}  // namespace quartet::server
