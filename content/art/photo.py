"""The dress-up scene's camera: its button (the size and press of the scene's round buttons) and the
white of the flash, laid over the whole screen and faded out."""

from buttons import round_button
from style import INK, TEAL, WHITE
from svg import Svg, circle, rect


def icon_camera(cx, cy, s):
    ow = s * 0.07
    w, h = s * 0.74, s * 0.5
    top = cy - h / 2
    return [rect(cx - w * 0.2, top - h * 0.2, w * 0.4, h * 0.3, h * 0.08, fill=WHITE, stroke=INK, stroke_width=ow),
            rect(cx - w / 2, top, w, h, h * 0.18, fill=WHITE, stroke=INK, stroke_width=ow),
            circle(cx, cy + h * 0.04, h * 0.33, fill=TEAL, stroke=INK, stroke_width=ow),
            circle(cx - h * 0.08, cy - h * 0.06, h * 0.1, fill=WHITE, opacity=0.8),
            circle(cx + w * 0.36, top + h * 0.2, h * 0.07, fill=INK)]


def camera_button():
    return round_button(100, TEAL, icon_camera)


def flash():
    s = Svg(16, 16)
    s.add(rect(0, 0, 16, 16, fill=WHITE))
    return s


USES = ["buttons"]

RECIPES = {
    "Camera_btn.png": camera_button,
    "Photo_flash.png": flash,
}
