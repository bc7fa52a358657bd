// Liveness tokens and weak handles.
//
// Every scene object and component derives from `Tracked`, which owns a token that dies with it.
// `Weak<T>` remembers an object it does not own and answers nullptr once the object is gone, so
// remembered objects never dangle. Main thread only.
#pragma once

#include <memory>

namespace engine {

class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) life_ = object->LifeToken();
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool Exists() const { return get() != nullptr; }
    void reset() { *this = Weak(); }

    // Same object, whether or not it still exists.
    friend bool operator==(const Weak& a, const Weak& b) { return a.ptr_ == b.ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace engine
