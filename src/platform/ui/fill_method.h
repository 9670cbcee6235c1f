#pragma once

namespace ashblade {

/// How much of an Image is drawn: all of it, or the fillAmount fraction from the left / bottom.
enum class FillMethod { None, Horizontal, Vertical };

}  // namespace ashblade
