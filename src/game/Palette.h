// Palette: every color the game is drawn in, in one place. The sky and the board are the look's;
// the HUD's and the popups' are the screen toolkit's two styles (ui/ScreenParts.h says why their
// soft texts differ).
#pragma once

#include "platform/Math.h"

namespace quartet::palette {

// The sky behind everything, bottom to top: deep violet to a lighter indigo.
inline constexpr engine::Color kSkyBottom{0.13f, 0.05f, 0.24f, 1};
inline constexpr engine::Color kSkyTop{0.30f, 0.26f, 0.62f, 1};

// The board: the tray and the cell wells as the game scene sets them, and the gradients they
// get when their mesh keeps the default white.
inline constexpr engine::Color kTray{0.30f, 0.24f, 0.52f, 1};
inline constexpr engine::Color kWell{0.20f, 0.15f, 0.38f, 1};
inline constexpr engine::Color kTrayTop{0.35f, 0.30f, 0.69f, 1};
inline constexpr engine::Color kTrayBottom{0.29f, 0.23f, 0.60f, 1};
inline constexpr engine::Color kWellTop{0.18f, 0.13f, 0.40f, 1};
inline constexpr engine::Color kWellBottom{0.22f, 0.17f, 0.47f, 1};
inline constexpr engine::Color kWellRim{0.14f, 0.10f, 0.33f, 1};

// The game screen's HUD.
inline constexpr engine::Color kHudText{1, 1, 1, 1};
inline constexpr engine::Color kHudSoftText{0.78f, 0.74f, 0.95f, 1};
inline constexpr engine::Color kHudButton{0.42f, 0.33f, 0.72f, 1};
inline constexpr engine::Color kComboText{1, 0.86f, 0.35f, 1};
// The game-over banner's face, a dark veil the banner's white reads on over any board.
inline constexpr engine::Color kBannerFace{0.12f, 0.08f, 0.26f, 0.85f};

// The popups and the level selector.
inline constexpr engine::Color kPanel{0.36f, 0.30f, 0.70f, 1};
inline constexpr engine::Color kPanelRim{0.52f, 0.46f, 0.86f, 1};
inline constexpr engine::Color kButton{0.98f, 0.62f, 0.22f, 1};
inline constexpr engine::Color kQuietButton{0.27f, 0.22f, 0.55f, 1};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kSoftText{0.82f, 0.80f, 0.96f, 1};
// The row of the level in progress: a light face in dark ink, which reads at any size (12:1).
inline constexpr engine::Color kCurrentRow{1.0f, 0.94f, 0.80f, 1};
inline constexpr engine::Color kInk{0.16f, 0.11f, 0.30f, 1};
// The ring round the row the keys have reached.
inline constexpr engine::Color kFocusRing{1.0f, 0.86f, 0.35f, 1};

}  // namespace quartet::palette
