"""The salon hub's two pages: grooming (the man with his wild beard and the tools) and dress-up (the man
in a cap and goggles). 500 x 700 on the squeezed hub layer, drawn in design units stretched by 1.25."""

import beards
import character
import wear
from style import GOLD, INK, ORANGE, PINK, SKY, TEAL, WHITE, label, pill, sparkle
from svg import Svg, g, rect

STRETCH = 1.25


def page(title, colour, dressed):
    def make():
        s = Svg(500, 700)
        c = character
        face = c.cape(s) + c.sclera(s) + c.irises(s) + c.head(s) + c.hair(s) + c.brows() + c.lashes()
        if dressed:
            face += [g(beards.beard_elements(s, "handlebar", "#8b4a22"), transform="translate(0,0)")]
            face += [g(wear.cap_elements(s, 1), transform=f"translate({-wear.CAP_SHIFT[0]},{-wear.CAP_SHIFT[1]})"),
                     g(wear.goggles_elements(s, 4), transform=f"translate({-wear.GOG_SHIFT[0]},{-wear.GOG_SHIFT[1]})")]
        else:
            face += beards.beard_elements(s, "full", beards.PLAIN)
        clip = s.clip(rect(30, 96, 440, 400, 30))
        body = [*pill(s, 10, 10, 480, 540, colour, ow=8, radius=48),
                rect(30, 96, 440, 400, 30, fill=s.linear([(0, "#e8fbff"), (1, "#b5e3f2")], 0, 0, 0, 1)),
                g([g(face, transform="translate(250,118) scale(0.7) translate(-278,0)")], clip_path=clip),
                rect(30, 96, 440, 400, 30, fill="none", stroke=INK, stroke_width=6),
                label(250, 74, title, 56, sw=10)]
        for x, y in ((40, 40), (460, 40), (40, 520), (460, 520)):
            body.append(sparkle(x, y, 16, fill=GOLD))
        s.add(g(body, transform=f"scale(1,{STRETCH})"))
        return s
    return make


RECIPES = {
    "Levle_1.png": page("Grooming", TEAL, False),
    "Levle_2.png": page("Dress Up", PINK, True),
}
USES = ["character", "beards", "wear"]
