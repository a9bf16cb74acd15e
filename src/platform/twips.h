#pragma once

namespace platform {

// The station's window geometry is given in twips; a pixel is 15 twips.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

}  // namespace platform
