#pragma once
// Colours are BGR Longs: &HBBGGRR, red in the low byte, blue in the high byte.
#include "platform/vb/Types.h"

namespace vb {

constexpr Long RGB(int red, int green, int blue) {
  return static_cast<Long>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The sixteen colours of the old 16-colour palette; a number outside 0..15 is error 5.
Long QBColor(int index);

inline constexpr Long vbBlack = 0x000000;
inline constexpr Long vbRed = 0x0000FF;
inline constexpr Long vbGreen = 0x00FF00;
inline constexpr Long vbYellow = 0x00FFFF;
inline constexpr Long vbBlue = 0xFF0000;
inline constexpr Long vbMagenta = 0xFF00FF;
inline constexpr Long vbCyan = 0xFFFF00;
inline constexpr Long vbWhite = 0xFFFFFF;

// System colours: the high bit set and the system's colour index below it. The face resolves
// them to the desktop's colours; ResolveColor gives the usual light-grey scheme for them.
inline constexpr Long vbScrollBars = static_cast<Long>(0x80000000u);
inline constexpr Long vbDesktop = static_cast<Long>(0x80000001u);
inline constexpr Long vbActiveTitleBar = static_cast<Long>(0x80000002u);
inline constexpr Long vbWindowBackground = static_cast<Long>(0x80000005u);
inline constexpr Long vbWindowFrame = static_cast<Long>(0x80000006u);
inline constexpr Long vbMenuText = static_cast<Long>(0x80000007u);
inline constexpr Long vbWindowText = static_cast<Long>(0x80000008u);
inline constexpr Long vbTitleBarText = static_cast<Long>(0x80000009u);
inline constexpr Long vbHighlight = static_cast<Long>(0x8000000Du);
inline constexpr Long vbHighlightText = static_cast<Long>(0x8000000Eu);
inline constexpr Long vbButtonFace = static_cast<Long>(0x8000000Fu);
inline constexpr Long vbButtonShadow = static_cast<Long>(0x80000010u);
inline constexpr Long vbGrayText = static_cast<Long>(0x80000011u);
inline constexpr Long vbButtonText = static_cast<Long>(0x80000012u);
inline constexpr Long vbInfoText = static_cast<Long>(0x80000017u);
inline constexpr Long vbInfoBackground = static_cast<Long>(0x80000018u);

constexpr bool IsSystemColor(Long color) { return color < 0; }

// A plain BGR value for any colour: system colours map to a fixed light-grey scheme.
Long ResolveColor(Long color);

}  // namespace vb
