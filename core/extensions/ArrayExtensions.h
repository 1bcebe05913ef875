/*
 * Finds the last index of a container and exchanges two of its elements.
 */
#pragma once
// Index helpers over arrays and vectors.
#include <cstddef>
#include <iterator>
#include <utility>

class ArrayExtensions {
public:
    template <class Array> static std::ptrdiff_t LastIndex(const Array& array) {
        // Cast before subtracting, so an empty array gives -1 instead of wrapping around.
        return static_cast<std::ptrdiff_t>(std::size(array)) - 1;
    }
    template <class Array> static void Swap(Array& array, std::size_t indexA, std::size_t indexB) {
        using std::swap;
        swap(array[indexA], array[indexB]);
    }
};
