"""The three fonts, copied from Debian's free font packages under the names the game asks for, each with
its package's copyright and licence text beside it."""

FONTS = {
    "Shrikhand-Regular": ("/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
                          "/usr/share/doc/fonts-leckerli-one/copyright"),
    "Pacifico": ("/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf",
                 "/usr/share/doc/fonts-kaushanscript/copyright"),
    "Marker Felt": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                    "/usr/share/doc/fonts-comic-neue/copyright"),
}

RECIPES = {}
for _name, (_font, _licence) in FONTS.items():
    RECIPES[f"{_name}.ttf"] = lambda f=_font: f
    RECIPES[f"{_name}.LICENSE.txt"] = lambda f=_licence: f

SOURCES = [p for pair in FONTS.values() for p in pair]
