/* The FreeType modules the browser build registers (web_deps.sh passes this list as
   FT_CONFIG_MODULES_H): the game's fonts are TrueType, so the other font formats' drivers and their
   helpers are left out of the program instead of being downloaded with it. The auto-hinter stays: it
   hints the glyphs of fonts that bring no instructions of their own. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
