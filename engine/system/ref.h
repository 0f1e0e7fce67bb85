#pragma once
// Reference-counted ownership for the node tree and everything handed between screens.
// A Ref owns; a raw pointer or reference is a non-owning view that never outlives its owner.

#include <memory>
#include <utility>

namespace wl {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace wl
