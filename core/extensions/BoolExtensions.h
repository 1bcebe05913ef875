#pragma once
// Picks between two values by a flag, for ints, floats, colours and objects alike.
class BoolExtensions {
public:
    template <class T> static T To(bool value, T valueIfTrue, T valueIfFalse) { return value ? valueIfTrue : valueIfFalse; }
    static float ToFloat01(bool value) { return value ? 1.0f : 0.0f; }
};
