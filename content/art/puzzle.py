"""The one-stroke puzzle: its dot, banner, popup frame and titles, and the level select's logo."""

from style import GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, WHITE, body_gradient, label, pill, shade, sparkle, star
from svg import Svg, circle, ellipse, path, rect


def dot():
    """32 x 32: the dots' size is also the finger's reach (the hit boxes touch within one dot width).
    Every one-stroke solution of every level stays winnable with straight drags from dot to dot up to
    33; an even size keeps the dot sharp on whole-unit positions."""
    s = Svg(32, 32)
    s.add(circle(16, 16.5, 13.5, fill=body_gradient(s, PINK), stroke=INK, stroke_width=3))
    s.add(circle(16, 16.5, 5, fill=WHITE, stroke=INK, stroke_width=1.75))
    s.add(ellipse(11.5, 10.5, 4.5, 2.5, fill=WHITE, opacity=0.7))
    return s


def ribbon(width, height, text_, colour, size):
    def make():
        s = Svg(width, height)
        w, h = width, height
        s.add(path(f"M4,{h * 0.3} L{w * 0.14},{h * 0.3} L{w * 0.14},{h * 0.9} L4,{h * 0.9} L{w * 0.06},{h * 0.6} Z",
                   fill=shade(colour, -0.25), stroke=INK, stroke_width=5, stroke_linejoin="round"))
        s.add(path(f"M{w - 4},{h * 0.3} L{w * 0.86},{h * 0.3} L{w * 0.86},{h * 0.9} L{w - 4},{h * 0.9} "
                   f"L{w * 0.94},{h * 0.6} Z", fill=shade(colour, -0.25), stroke=INK, stroke_width=5,
                   stroke_linejoin="round"))
        s.add(pill(s, w * 0.1, 4, w * 0.8, h * 0.78, colour, ow=6, radius=h * 0.3))
        s.add(label(w / 2, h * 0.58, text_, size, sw=size * 0.17))
        return s
    return make


def frame():
    """The popup board; shown stretched 1.25 upwards behind the title and the buttons. Its buttons sit in
    the bottom row at x 100, 300 and 500 of the board (100 wide), so the lower stars go in the gaps."""
    s = Svg(600, 480)
    s.add(pill(s, 8, 8, 584, 460, PURPLE, ow=9, radius=56))
    s.add(rect(32, 34, 536, 410, 40, fill=s.linear([(0, "#fffaf0"), (1, "#ffe6c2")], 0, 0, 0, 1), stroke=INK,
               stroke_width=6))
    for x, y in ((56, 58), (544, 58), (200, 420), (400, 420)):
        s.add(star(x, y, 14, fill=GOLD, ow=3))
    return s


def complete_title():
    s = ribbon(460, 130, "Well Done!", GREEN, 56)()
    for x, y in ((40, 20), (420, 18)):
        s.add(sparkle(x, y, 16, fill=GOLD))
    return s


RECIPES = {
    "main_Dot.png": dot,
    "Layer-9.png": ribbon(400, 90, "One Stroke!", ORANGE, 40),
    "Rectangle.png": frame,
    "Level_Fail.png": ribbon(460, 130, "Try Again!", RED, 56),
    "Lable_Complet.png": complete_title,
    "coollogo.png": ribbon(420, 130, "Levels", SKY, 62),
    "GameOver.png": ribbon(520, 150, "Game Over", PINK, 70),
}
