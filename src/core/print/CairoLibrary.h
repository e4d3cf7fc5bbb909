#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

// The cairo functions the page writer uses. cairo and the libraries it stands on are loaded
// when the first PDF is written, not at every start of the program: the window never needs
// them, and loading them costs its start-up a sixth of its time.
#define KAZARU_CAIRO_FUNCTIONS(X)                                                                 \
    X(cairo_clip) X(cairo_create) X(cairo_destroy) X(cairo_fill) X(cairo_font_face_destroy)      \
    X(cairo_font_face_status) X(cairo_ft_font_face_create_for_pattern) X(cairo_get_source)        \
    X(cairo_glyph_path) X(cairo_image_surface_create) X(cairo_image_surface_create_for_data)      \
    X(cairo_line_to) X(cairo_matrix_init) X(cairo_move_to) X(cairo_paint)                         \
    X(cairo_pattern_set_filter) X(cairo_pdf_surface_create) X(cairo_pdf_surface_set_metadata)     \
    X(cairo_rectangle) X(cairo_restore) X(cairo_save) X(cairo_scale) X(cairo_set_font_face)       \
    X(cairo_set_font_size) X(cairo_set_line_width) X(cairo_set_source_rgba)                       \
    X(cairo_set_source_surface) X(cairo_show_page) X(cairo_show_text_glyphs) X(cairo_status)      \
    X(cairo_status_to_string) X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_finish)    \
    X(cairo_surface_set_mime_data) X(cairo_surface_set_user_data) X(cairo_surface_status)         \
    X(cairo_transform) X(cairo_translate)

struct CairoLibrary {
#define KAZARU_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    KAZARU_CAIRO_FUNCTIONS(KAZARU_CAIRO_POINTER)
#undef KAZARU_CAIRO_POINTER

    // The library with every function found, or nullptr when cairo cannot be loaded.
    static const CairoLibrary *instance();
};
