#pragma once
// Small helpers over floats and ints that gameplay code calls by name.
// Float-to-int conversions saturate at the int range; NaN gives 0.
class FloatExtensions {
public:
    static float AtLeast(float value, float min) { return value < min ? min : value; }
    static float AtMost(float value, float max) { return value > max ? max : value; }
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
    static int RoundToInt(float value);
};

class IntExtensions {
public:
    static int AtLeast(int value, int min) { return value < min ? min : value; }
    static int AtMost(int value, int max) { return value > max ? max : value; }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float PortionOf(int value, int other) { return static_cast<float>(value) / static_cast<float>(other); }
    // With other 0 only 0 is divisible.
    static bool IsDivisibleBy(int value, int other);
};
