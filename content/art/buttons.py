"""Buttons and boards of the menus and games. Pictures that the game tints are drawn in white and greys."""

from style import (BLUE, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, body_gradient,
                   circle_button, drop_shadow, gloss_ellipse, icon_arrow, icon_cross, icon_gamepad, icon_home,
                   icon_menu, icon_pause, icon_play, icon_retry, icon_speaker, label, outline_width, pill, shade,
                   sparkle, star)
from svg import Svg, circle, el, path, polar, rect


def round_button(size, colour, icon, pad=4):
    s = Svg(size, size)
    r = size / 2 - pad - size * 0.04
    s.add(circle_button(s, size / 2, size / 2 - size * 0.02, r, colour, icon))
    return s


def play_button():
    return round_button(190, ORANGE, lambda cx, cy, sz: icon_play(cx + sz * 0.04, cy, sz * 1.05))


def sound(on):
    colour = SKY if on else "#a7a1b8"
    return round_button(120, colour, lambda cx, cy, sz: icon_speaker(cx, cy, sz * 0.95, on))


def close_button():
    return round_button(76, RED, icon_cross, pad=2)


def minigame_button():
    return round_button(110, PURPLE, icon_gamepad)


def home_button(colour):
    return lambda: round_button(100, colour, icon_home)


def menu_button():
    return round_button(100, ORANGE, icon_menu)


def pause_button():
    return round_button(90, BLUE, icon_pause)


def retry_button(size, colour):
    return lambda: round_button(size, colour, icon_retry)


def undo_button():
    # The back button: the game shows it mirrored, so its arrow is drawn pointing right to point left there.
    return round_button(100, PINK, lambda cx, cy, sz: icon_arrow(cx, cy, sz * 1.1, 1))


def page_arrow(direction, colour):
    """Big fat arrows of the salon hub (no disc: the arrow itself is the button)."""
    def make():
        s = Svg(100, 120)
        cx, cy = 50, 58
        k = direction
        pts = [(cx - k * 40, cy - 20), (cx + k * 2, cy - 20), (cx + k * 2, cy - 46), (cx + k * 46, cy),
               (cx + k * 2, cy + 46), (cx + k * 2, cy + 20), (cx - k * 40, cy + 20)]
        pts_s = " ".join(f"{x},{y}" for x, y in pts)
        s.add(drop_shadow(s, el("polygon", points=pts_s, fill=INK), dy=5))
        s.add(el("polygon", points=pts_s, fill=body_gradient(s, colour), stroke=INK, stroke_width=5,
                 stroke_linejoin="round"))
        s.add(el("polygon", points=" ".join(f"{x},{y}" for x, y in [(cx - k * 32, cy - 14), (cx + k * 6, cy - 14),
                                                                     (cx + k * 6, cy - 34), (cx + k * 30, cy - 8)]),
                 fill=WHITE, opacity=0.35))
        return s
    return make


def level_page_arrow(direction):
    return lambda: round_button(100, GREEN, lambda cx, cy, sz: icon_arrow(cx, cy, sz, direction))


def ui_play_button():
    """The difficulty button: a rim with a white centre; the game's colour ring turns on top of it."""
    s = Svg(260, 260)
    cx = cy = 130
    ow = 8
    s.add(drop_shadow(s, circle(cx, cy, 122, fill=INK), dy=8))
    s.add(circle(cx, cy, 122, fill=body_gradient(s, GOLD), stroke=INK, stroke_width=ow))
    s.add(circle(cx, cy, 84, fill=s.radial([(0, WHITE), (1, "#e9ecf6")], cx=0.4, cy=0.35, r=0.7), stroke=INK,
                 stroke_width=6))
    s.add(icon_play(cx + 5, cy, 120))
    s.add(gloss_ellipse(cx, cy - 92, 70, 18, 0.45))
    return s


def level_redirect():
    """The game banner of the mini-game menus; tinted by the game's colour, so white and greys only."""
    s = Svg(520, 150)
    s.add(drop_shadow(s, path(_banner_path(520, 150), fill="#000"), dy=7, opacity=0.25))
    s.add(path(_banner_path(520, 150), fill=s.linear([(0, WHITE), (0.7, WHITE), (1, "#cfcfcf")], 0, 0, 0, 1),
               stroke="#3a3a3a", stroke_width=7, stroke_linejoin="round"))
    s.add(path(_banner_path(520, 150, inset=16), fill="none", stroke="#d6d6d6", stroke_width=4,
               stroke_dasharray="2 14", stroke_linecap="round"))
    s.add(path("M60,36 Q260,18 460,36 L452,60 Q260,44 68,60 Z", fill=WHITE, opacity=0.8))
    return s


def _banner_path(w, h, inset=0):
    x0, y0, x1, y1 = 10 + inset, 12 + inset, w - 10 - inset, h - 16 - inset
    r = (y1 - y0) / 2
    return (f"M{x0 + r},{y0} L{x1 - r},{y0} A{r},{r} 0 0 1 {x1 - r},{y1} L{x0 + r},{y1} "
            f"A{r},{r} 0 0 1 {x0 + r},{y0} Z")


def mode_button(title, colour, icon):
    def make():
        s = Svg(400, 170)
        s.add(pill(s, 10, 14, 380, 140, colour, ow=7))
        s.add(circle(82, 84, 50, fill=WHITE, stroke=INK, stroke_width=6))
        s.add(icon(82, 84))
        s.add(label(258, 100, title, 40, sw=8))
        return s
    return make


def dots_icon(cx, cy):
    pts = [(cx - 26, cy + 18), (cx, cy - 26), (cx + 26, cy + 18)]
    out = [el("polygon", points=" ".join(f"{x},{y}" for x, y in pts), fill="none", stroke=BLUE, stroke_width=6,
              stroke_linejoin="round")]
    out += [circle(x, y, 9, fill=GOLD, stroke=INK, stroke_width=3.5) for x, y in pts]
    return out


def clock_icon(cx, cy):
    return [circle(cx, cy - 2, 30, fill=WHITE, stroke=INK, stroke_width=5),
            rect(cx - 7, cy - 44, 14, 10, 3, fill=RED, stroke=INK, stroke_width=3),
            path(f"M{cx},{cy - 2} L{cx},{cy - 22} M{cx},{cy - 2} L{cx + 14},{cy + 6}", stroke=INK, stroke_width=5,
                 stroke_linecap="round"),
            circle(cx, cy - 2, 4, fill=RED)]


def level_number_button():
    """A level of the puzzle; the number and the time are written on it in black, so its face is light."""
    s = Svg(140, 140)
    s.add(drop_shadow(s, rect(8, 8, 124, 124, 30, fill=INK), dy=6))
    s.add(rect(8, 8, 124, 124, 30, fill=s.linear([(0, "#fffbe8"), (1, "#ffd86b")], 0, 0, 0, 1), stroke=INK,
               stroke_width=6))
    s.add(rect(18, 16, 104, 40, 20, fill=WHITE, opacity=0.55))
    for x in (30, 110):
        s.add(star(x, 28, 9, fill=ORANGE, ow=2.5))
    return s


def resume_board(colour):
    """The board under the word "Resume" (the label is centred on it by the game)."""
    def make():
        s = Svg(440, 190)
        s.add(pill(s, 12, 14, 416, 160, colour, ow=8, radius=46))
        s.add(rect(34, 34, 372, 120, 32, fill="#fff8ec", stroke=INK, stroke_width=5))
        for x in (36, 404):
            s.add(sparkle(x, 30, 16, fill=WHITE))
        return s
    return make


def caption(text_, colour, width=300, height=60):
    """Small captions of the game-over popups."""
    def make():
        s = Svg(width, height)
        s.add(pill(s, 6, 6, width - 12, height - 14, colour, ow=5))
        s.add(label(width / 2, height / 2 + 12, text_, 32, sw=6))
        return s
    return make


RECIPES = {
    "paly_btne.png": play_button,
    "sound_on.png": lambda: sound(True),
    "SoundOFF.png": lambda: sound(False),
    "close.png": close_button,
    "MiniGameBtn.png": minigame_button,
    "PlayareaHomeBtn.png": home_button(GREEN),
    "HomeBtn.png": home_button(PINK),
    "home.png": home_button(TEAL),
    "Menu.png": menu_button,
    "PausePlayArea.png": pause_button,
    "retry.png": retry_button(100, ORANGE),
    "RetryBtn.png": retry_button(130, GREEN),
    "undo.png": undo_button,
    "priview.png": page_arrow(-1, PINK),
    "next.png": page_arrow(1, PINK),
    "NextBtn_Lv.png": level_page_arrow(1),
    "Prv_Btn_Lv.png": level_page_arrow(-1),
    "UIPlayBtn.png": ui_play_button,
    "LevelRedirect.png": level_redirect,
    "NormalMode.png": mode_button("Normal Mode", SKY, dots_icon),
    "MasterMode.png": mode_button("Master Mode", RED, clock_icon),
    "levelnuber_btn.png": level_number_button,
    "TransparentResume.png": resume_board(ORANGE),
    "PATransparentResume.png": resume_board(PURPLE),
    "YourScore.png": caption("Your Score", BLUE),
    "High-Scorelbl.png": caption("High Score", PINK),
}
