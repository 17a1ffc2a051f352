#pragma once

#include <memory>
#include <type_traits>

namespace orchard {

// The part every engine object shares: a lifetime anchor that checked handles
// look through, so a handle to a destroyed object reads as empty instead of
// dangling.
class Object {
public:
    Object() : m_anchor(std::make_shared<Anchor>(Anchor{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_anchor->target = nullptr; }

    struct Anchor {
        Object* target;
    };
    const std::shared_ptr<Anchor>& anchor() const { return m_anchor; }

private:
    std::shared_ptr<Anchor> m_anchor;
};

// A checked handle to an engine object. It never keeps the object alive and
// turns empty the moment the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_anchor(object ? object->anchor() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : m_anchor(other.anchorHandle()) {
        static_assert(std::is_base_of_v<T, U>, "Ref can only widen");
    }

    T* get() const {
        return m_anchor && m_anchor->target ? static_cast<T*>(m_anchor->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::shared_ptr<Object::Anchor>& anchorHandle() const { return m_anchor; }

private:
    std::shared_ptr<Object::Anchor> m_anchor;
};

}  // namespace orchard
