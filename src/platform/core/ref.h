#pragma once
// Weak references between objects and components.
//
// Every GameObject and Component owns a LifeToken. A Ref<T> holds the target pointer and a weak
// handle on that token; once the target is removed (at the end of the frame in which it was
// destroyed) the token dies and every Ref to it tests false. Dereferencing a dead Ref is a bug.

#include <memory>

namespace hr {

struct LifeToken {};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Builds a reference to `target`, which must be a live GameObject or Component (or null).
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.token()) {}

    /// True while the target exists.
    bool alive() const { return ptr_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return alive(); }
    /// The target, or null once it is gone.
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    const std::weak_ptr<LifeToken>& token() const { return token_; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace hr
