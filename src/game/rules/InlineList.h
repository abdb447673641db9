// The pieces of a group in creation order. A group in play holds at most four, and six while it
// blasts (its thrown pieces stay in the list until the pass is over, beside those that grow into
// their quarters): up to six are kept inside the list itself. So the walks of a board read them at
// a fixed place, and a group that slides or is copied (as the bots copy boards for every trial)
// is copied in one piece, with no allocation. A stored cell with more records keeps them all on
// the heap.
//
// A list may also keep a fold of its items (`Fold::Add(so far, item)` adding each item in order to
// a default `Fold`), which travels with it when it slides or is copied. Any access that could
// write an item makes it stale, to be worked out again on the next read, so no caller can leave it
// wrong, as long as a pointer or reference to an item is not kept and written through after the
// fold has been read since it was taken (the rules take them afresh for each change).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace quartet::rules {

// The fold of a list that keeps none.
struct NoFold {
    template <typename T>
    static void Add(NoFold&, const T&) {}
};

template <typename T, typename Fold = NoFold>
class InlineList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    static constexpr std::size_t kInline = 6;

    // Provided, so a new list never clears its places first (as the default would when a list
    // or its group is value-initialized).
    InlineList() noexcept {}
    InlineList(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }
    InlineList(const InlineList& other) : size_(other.size_), folded_(other.folded_), stale_(other.stale_) {
        CopySlots(other);
        if (size_ > kInline) {
            Reserve(size_);
            std::copy(other.heap_.get(), other.heap_.get() + size_, heap_.get());
        }
    }
    InlineList& operator=(const InlineList& other) {
        if (this == &other) return *this;
        CopySlots(other);
        size_ = other.size_;
        if (size_ > kInline) {
            Reserve(size_);
            std::copy(other.heap_.get(), other.heap_.get() + size_, heap_.get());
        }
        folded_ = other.folded_;
        stale_ = other.stale_;
        return *this;
    }
    InlineList(InlineList&& other) noexcept
        : size_(other.size_),
          heap_(std::move(other.heap_)),
          capacity_(other.capacity_),
          folded_(other.folded_),
          stale_(other.stale_) {
        CopySlots(other);
        other.Forget();
    }
    InlineList& operator=(InlineList&& other) noexcept {
        CopySlots(other);
        size_ = other.size_;
        heap_ = std::move(other.heap_);
        capacity_ = other.capacity_;
        folded_ = other.folded_;
        stale_ = other.stale_;
        other.Forget();
        return *this;
    }

    // A pointer or reference that could write an item makes the fold stale.
    T* data() {
        stale_ = true;
        return Items();
    }
    const T* data() const { return Items(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return Items()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return Items()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return Items()[size_ - 1]; }

    // The fold of the items, worked out again only when a change may have left it stale.
    const Fold& Folded() {
        if (stale_) {
            Fold folded{};
            for (const T* item = Items(); item != Items() + size_; ++item) Fold::Add(folded, *item);
            folded_ = folded;
            stale_ = false;
        }
        return folded_;
    }

    void push_back(const T& item) {
        if (!stale_) Fold::Add(folded_, item);
        if (size_ < kInline) {
            std::memcpy(Inline() + size_++, &item, sizeof(T));
            return;
        }
        // `item` may be one of the list's own, so it is copied before the list moves.
        const T copy = item;
        if (size_ == kInline) {
            Reserve(2 * kInline);
            std::copy(Inline(), Inline() + kInline, heap_.get());
        } else if (size_ == capacity_) {
            Reserve(2 * capacity_);
        }
        heap_[size_++] = copy;
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        push_back(T{std::forward<Args>(args)...});
        return back();
    }
    void resize(std::size_t count) {
        while (size_ < count) push_back(T{});
        // Back inside the list: the first items return to their places.
        if (size_ > kInline && count <= kInline) std::memcpy(Inline(), heap_.get(), count * sizeof(T));
        if (count < size_) stale_ = true;
        size_ = count;
    }
    void clear() {
        size_ = 0;
        folded_ = Fold{};
        stale_ = false;
    }

    friend bool operator==(const InlineList& a, const InlineList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Every place is copied, used or not (one fixed-size copy is quicker than counting): those of
    // a new list hold whatever their memory held, which only ever moves along unread.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    void CopySlots(const InlineList& other) { std::memcpy(slots_, other.slots_, sizeof slots_); }
#pragma GCC diagnostic pop
    T* Inline() { return std::launder(reinterpret_cast<T*>(slots_)); }
    const T* Inline() const { return std::launder(reinterpret_cast<const T*>(slots_)); }
    T* Items() { return size_ > kInline ? heap_.get() : Inline(); }
    const T* Items() const { return size_ > kInline ? heap_.get() : Inline(); }
    // What a moved-from list is left as: empty, with no room of its own.
    void Forget() {
        size_ = 0;
        capacity_ = 0;
        stale_ = true;
    }
    // Room for `count` items on the heap, keeping those there.
    void Reserve(std::size_t count) {
        if (count <= capacity_) return;
        std::unique_ptr<T[]> more(new T[count]);
        if (heap_) std::copy(heap_.get(), heap_.get() + capacity_, more.get());
        heap_ = std::move(more);
        capacity_ = count;
    }

    // The first kInline items while there are no more; unused places keep what they held (a new
    // list's hold nothing: items are copied in as bytes, which makes them).
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    alignas(T) unsigned char slots_[kInline * sizeof(T)];
    std::size_t size_ = 0;
    // Every item once there are more than kInline; it keeps its room until the list goes.
    std::unique_ptr<T[]> heap_;
    std::size_t capacity_ = 0;
    // The fold of the items, unless stale_. A new list's is worked out in one go on its first read
    // rather than piece by piece as a new group is drawn, and so is a moved-from list's.
    Fold folded_{};
    bool stale_ = true;
};

}  // namespace quartet::rules
