#pragma once

#include <cstdint>
#include <optional>

namespace core
{

/// An 8-bit RGBA colour.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// The per-window look values (a window's `Looks`) that themed colours, buttons and tiles follow; every window
/// starts with these values.
struct LookValues {
    int main_button_style = 2;
    bool dark = false;
    int theme_number = 0;
    float hue_shift = 0.0F;
    float accent_hue_shift = 0.0F;
    float accent_saturation_factor = 1.0F;
    float accent_value_factor = 1.0F;
    float saturation_factor = 1.0F;
    int button_style = 2;
    bool dim_light_backgrounds = false;
    float light_saturation_factor = 1.0F;
    float value_factor = 1.0F;

    friend bool operator==(const LookValues&, const LookValues&) = default;
};

/// Hue in degrees, the rest in 0..1; out-of-range and non-finite parts are brought into range first.
/// Each channel is scaled by 255, clamped to 0..255 and truncated.
[[nodiscard]] Rgba hsv_to_rgba(float hue, float saturation, float value, float alpha);

/// The hue a theme's hue shift gives: unchanged when the shift is (nearly) 0, else pulled towards 140 and moved.
[[nodiscard]] float shifted_hue(float hue, float hue_shift);

[[nodiscard]] Rgba
themed_background_colour(const LookValues& looks, float hue, float saturation, float value, float alpha);
[[nodiscard]] Rgba themed_text_colour(const LookValues& looks, float hue, float saturation, float value, float alpha);

/// An opaque colour moved by the accent values alone (the pedestal's hue shift and factors); no dark-mode inversion.
[[nodiscard]] Rgba themed_plain_colour(const LookValues& looks, float hue, float saturation, float value);

enum class ButtonPalette { Top, Bottom, Text, Border, BorderSelected };

/// Entry 0..8 of the button palettes for a style and colour group, or none (transparent) when outside the list.
[[nodiscard]] std::optional<int> palette_index(int style, int group);

/// One colour of a button palette; an index outside the palette gives transparent black.
[[nodiscard]] Rgba button_palette_colour(const LookValues& looks, ButtonPalette palette, int style, int group);

/// The window accent: the platform's accent brought to the lightness of #0078d4 in OkLCh, or #0078d4 itself when the
/// platform reports none (or one with zero alpha).
[[nodiscard]] Rgba window_accent_colour(std::optional<Rgba> platform_accent);

} // namespace core
