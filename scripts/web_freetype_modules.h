/* The FreeType modules the browser build registers (web_deps.sh passes this list as
   FT_CONFIG_MODULES_H): the game's fonts are TrueType and OpenType (CFF outlines, with the PostScript
   helpers and hinter these need), so the other formats' drivers are left out of the program instead
   of being downloaded with it. The auto-hinter stays: it hints the glyphs of fonts that bring no
   instructions of their own. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Driver_ClassRec, cff_driver_class)
FT_USE_MODULE(FT_Module_Class, psaux_module_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, pshinter_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)
