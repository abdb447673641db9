// Digest: a 64-bit FNV-1a hash over the bytes of plain values, to notice cheaply whether what
// decides a drawing changed since the last frame. Only for types without padding bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine::sdl {

class Digest {
public:
    template <class T>
    void Add(const T& value) {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T> ||
                          std::is_same_v<T, bool>,
                      "padding bytes would make the digest change at random");
        AddBytes(&value, sizeof(T));
    }
    void Add(std::string_view text) { AddBytes(text.data(), text.size()); }
    std::uint64_t Value() const { return hash_; }

private:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ULL;
    }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace engine::sdl
