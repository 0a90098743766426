/* A bare Cairo program drawing the benchmark charts (names, grid, raised bars, axis texts) and
 * writing them as PNG (Cairo's own writer) or as a 24-bit bottom-up bitmap: the floor that
 * `plotvane render` is compared with.
 *
 *     render_cairo_chart RESOURCES TASKS WIDTHxHEIGHT OUT.png|OUT.bmp
 */
#include <cairo.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Reads the colour as 0xBBGGRR, with red in the low byte: 0x3060C0 gives red 0xC0, green 0x60,
   blue 0x30. */
static void set_rgb(cairo_t *cr, unsigned color)
{
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
        ((color >> 16) & 0xFF) / 255.0);
}

/* Stores v little-endian, as the bitmap header requires. */
static void put32(unsigned char *p, uint32_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
    p[2] = (v >> 16) & 0xFF;
    p[3] = v >> 24;
}

/* Returns nonzero if the file cannot be opened or closed cleanly. */
static int write_bmp(cairo_surface_t *surface, const char *path)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    /* Rows are padded to a multiple of four bytes: a width of 1601 gives 4803, which becomes 4804. */
    const long row_bytes = ((long)width * 3 + 3) / 4 * 4;
    /* A 14-byte file header followed by a 40-byte info header, with the pixels starting at offset
       54. */
    unsigned char header[54] = { 'B', 'M' };
    put32(header + 2, (uint32_t)(54 + row_bytes * height));
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, (uint32_t)width);
    /* A positive height marks the rows as bottom-up, which is why the loop below starts at the
       last row. */
    put32(header + 22, (uint32_t)height);
    header[26] = 1;
    header[28] = 24;
    put32(header + 34, (uint32_t)(row_bytes * height));
    /* The horizontal and vertical resolution fields, in pixels per metre. */
    put32(header + 38, 3780);
    put32(header + 42, 3780);
    FILE *out = fopen(path, "wb");
    if (!out)
        return 1;
    /* calloc leaves the padding bytes at the end of each row zero. */
    unsigned char *row = calloc(1, (size_t)row_bytes);
    fwrite(header, 1, sizeof header, out);
    for (int y = height - 1; y >= 0; --y) {
        /* An RGB24 pixel is a native 32-bit word with blue in the low byte, so the bytes come out
           in the B, G, R order a bitmap expects. */
        const uint32_t *pixels = (const uint32_t *)(data + (long)y * stride);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = pixels[x] & 0xFF;
            row[3 * x + 1] = (pixels[x] >> 8) & 0xFF;
            row[3 * x + 2] = (pixels[x] >> 16) & 0xFF;
        }
        fwrite(row, 1, (size_t)row_bytes, out);
    }
    free(row);
    /* Write errors that only appear when the file is flushed at close are still reported. */
    return fclose(out) != 0;
}

int main(int argc, char **argv)
{
    int width, height;
    /* The size is read from the form "1600x1200". */
    if (argc != 5 || sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        fprintf(stderr, "usage: %s RESOURCES TASKS WIDTHxHEIGHT OUT.png|OUT.bmp\n", argv[0]);
        return 2;
    }
    const int resources = atoi(argv[1]);
    const int tasks = atoi(argv[2]);
    const unsigned categories[4] = { 0x3060C0, 0x40A040, 0xC08030, 0x9050B0 };

    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    /* Antialiasing is off, so the half-pixel offsets below land 1-pixel lines on whole pixels. */
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);

    /* The plot area spans x = 90 to width − 20 and y = 30 to height − 40. At 1600 × 1200 with 50
       rows of 30 tasks, band = 1130 / 50 = 22.6 and step = 1490 / 30 ≈ 49.7. */
    const double legend = 90, top = 30, bottom = height - 40, right = width - 20;
    const double band = (bottom - top) / resources;
    const double step = (right - legend) / tasks;
    set_rgb(cr, 0);
    cairo_move_to(cr, width / 2.0 - 40, 18);
    cairo_show_text(cr, "Graph Title");
    cairo_rectangle(cr, legend + 0.5, top + 0.5, right - legend, bottom - top);
    cairo_stroke(cr);
    set_rgb(cr, 0x808080);
    /* A gridline every tenth of the tasks, at least one apart: 30 tasks give 3, so lines fall at
       0, 3, …, 30. */
    const int increment = tasks / 10 > 0 ? tasks / 10 : 1;
    char text[32];
    for (int t = 0; t <= tasks; t += increment) {
        const double x = legend + t * step + 0.5;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        snprintf(text, sizeof text, "%d", t);
        cairo_move_to(cr, x - 4, bottom + 14);
        cairo_show_text(cr, text);
    }
    cairo_move_to(cr, width / 2.0 - 20, bottom + 32);
    cairo_show_text(cr, "X-Axis");
    for (int r = 0; r < resources; ++r) {
        const double y = top + r * band;
        set_rgb(cr, 0);
        snprintf(text, sizeof text, "Resource %d", r + 1);
        cairo_move_to(cr, 8, y + band / 2 + 4);
        cairo_show_text(cr, text);
        /* The colour is masked to 24 bits. r = 1 gives 0x0102FC, which set_rgb reads as red 0xFC. */
        const unsigned color = 0x0000FF ^ ((unsigned)(r * 0x010203) & 0xFFFFFF);
        for (int t = 0; t < tasks; ++t) {
            /* Each bar takes 0.1 to 0.9 of its slot across and 30% to 70% of its band down. It is
               raised by 15% of the band, up and to the right. */
            const double x0 = legend + (t + 0.1) * step, x1 = legend + (t + 0.9) * step;
            const double y0 = y + band * 0.3, y1 = y + band * 0.7, depth = band * 0.15;
            /* The raised bar: its top and side in black, its face in its colour, outlined. */
            set_rgb(cr, 0);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + depth, y0 - depth);
            cairo_line_to(cr, x1 + depth, y0 - depth);
            cairo_line_to(cr, x1 + depth, y1 - depth);
            cairo_line_to(cr, x1, y1);
            cairo_close_path(cr);
            cairo_fill(cr);
            /* Every third task takes category (r + t) % 4, as in the engine benchmark's chart. */
            set_rgb(cr, t % 3 == 0 ? categories[(r + t) % 4] : color);
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            /* The path is kept, so the stroke below outlines the same face. */
            cairo_fill_preserve(cr);
            set_rgb(cr, 0);
            cairo_stroke(cr);
        }
    }
    cairo_destroy(cr);
    /* The surface is flushed before write_bmp reads its pixel data directly. */
    cairo_surface_flush(surface);
    const char *out = argv[4];
    const size_t n = strlen(out);
    int failed;
    /* Only a name longer than four characters that ends in ".bmp" is written as a bitmap. Anything
       else goes to the PNG writer. */
    if (n > 4 && strcmp(out + n - 4, ".bmp") == 0)
        failed = write_bmp(surface, out);
    else
        failed = cairo_surface_write_to_png(surface, out) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    /* 0 on success, 1 on any write failure. */
    return failed;
}
