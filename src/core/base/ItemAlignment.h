#pragma once

// How several names share the name item's length. Every other text item is always Left.
enum class ItemAlignment {
    Left,   // 上揃え: names start at the top (or the left when horizontal)
    Right,  // 下揃え: names end at the bottom (or the right)
    Center, // 均等揃え: the characters spread over the whole length
};
