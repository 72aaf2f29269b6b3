#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Room in a kept list for at least `n` entries, growing as a vector grows, so that a list that
// follows a count (colliders, handles) moves its entries only now and then, and never inside a
// frame that fills it.
template <class T>
void makeRoom(std::vector<T>& list, std::size_t n) {
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
}

}  // namespace engine
