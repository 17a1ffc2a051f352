#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace orchard {

// An ordered list of listeners called together, each knowing its owner: a
// listener whose owner is destroyed (or is waiting for its destruction at
// the end of the frame) is never called again and drops out of the list.
//
//     Multicast<int> scored;
//     scored.Add(*this, &ScoreLabel::onScored);     // removable by the same pair
//     auto key = scored.Add(*this, [this](int) {}); // removable by its key
//
// Invoke calls a snapshot: listeners added or removed while it runs take
// effect from the next call on. The same method added twice runs twice;
// Remove takes away its most recently added occurrence.
template <class... Args>
class Multicast {
public:
    using Function = std::function<void(Args...)>;

    // Who listens and with what; two registrations of one method of one
    // object have equal keys, every registered callable a key of its own.
    struct Key {
        const void* owner = nullptr;
        std::size_t type = 0;
        std::array<unsigned char, 16> bytes{};
        std::uint64_t serial = 0;
        bool operator==(const Key&) const = default;
    };

    template <class T>
    void Add(T& owner, void (T::*method)(Args...)) {
        T* target = &owner;
        add(KeyOf(owner, method), &owner,
            [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T>
    bool Remove(T& owner, void (T::*method)(Args...)) {
        return Remove(KeyOf(owner, method));
    }
    // A callable that lives as long as `owner`.
    Key Add(const Object& owner, Function function) {
        const Key key{&owner, 0, {}, ++m_serial};
        add(key, &owner, std::move(function));
        return key;
    }
    // A callable with no owner: it stays until removed.
    Key Add(Function function) {
        const Key key{nullptr, 0, {}, ++m_serial};
        add(key, nullptr, std::move(function));
        return key;
    }
    // Removes the most recently added listener with `key`; false when none.
    bool Remove(const Key& key) {
        prune();
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->key == key) {
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void Clear() { m_entries.clear(); }

    void Invoke(Args... args) {
        prune();
        // Nothing of this list is touched after the first call: a listener
        // may clear it, or the list's owner may drop it.
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (entry.alive()) {
                entry.call(args...);
            }
        }
    }

    // Listeners whose owners are still there.
    std::size_t size() {
        prune();
        return m_entries.size();
    }
    bool empty() { return size() == 0; }

    template <class T>
    static Key KeyOf(const T& owner, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Key{}.bytes), "method pointer too large");
        Key key{&owner, typeid(Method).hash_code(), {}, 0};
        std::memcpy(key.bytes.data(), &method, sizeof(Method));
        return key;
    }

private:
    struct Entry {
        Key key;
        bool owned = false;
        std::shared_ptr<Object::Anchor> owner;
        Function call;

        bool alive() const {
            if (!owned) {
                return true;
            }
            const Object* target = owner ? owner->target : nullptr;
            if (!target) {
                return false;
            }
            if (const auto* component = dynamic_cast<const Component*>(target)) {
                return !component->gameObject().isDestroyed();
            }
            if (const auto* object = dynamic_cast<const GameObject*>(target)) {
                return !object->isDestroyed();
            }
            return true;
        }
    };

    void add(const Key& key, const Object* owner, Function function) {
        Entry entry{key, owner != nullptr, owner ? owner->anchor() : nullptr, std::move(function)};
        m_entries.push_back(std::move(entry));
    }
    void prune() {
        std::erase_if(m_entries, [](const Entry& e) { return !e.alive(); });
    }

    std::vector<Entry> m_entries;
    std::uint64_t m_serial = 0;
};

}  // namespace orchard
