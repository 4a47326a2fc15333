"""The game's colours as the report's map pictures use them: the hues of the circle, ball and
board pictures in tools/art and the camera's background (keep them in step with the art)."""


def _rgb(colour):
    return tuple(((colour >> shift) & 0xFF) / 255 for shift in (16, 8, 0))


BACKGROUND = 0x1B2A41  # the camera's background colour
CIRCLE_COLOURS = {      # one hue per diameter class, small and warm to large and cool-pink
    "d4_6": 0xFF7A66,
    "d8": 0xFFB547,
    "d10_12": 0x63E6B0,
    "d14": 0x4CCFF5,
    "d16": 0xA58CFF,
    "d20_30": 0xFF7CC6,
    "dia14": 0xDCE6F2,   # a circle whose diameter has no class of its own
}
BALL_COLOURS = {"ball_red": 0xFF3B4E, "ball_yellow": 0xFFD23F, "ball_green": 0x45D67A}
BOARD_PLATE = _rgb(0xFF8A3D)
RAIL_COLOUR = _rgb(0x9FC3E8)
