/*
 * Works in two passes, because the canvas needs its size from the start. drawSheet first gives
 * each frame a cell, going from left to right and opening a row where startsRow asks for it or the
 * width runs out; then it draws the ground, the frames and their labels. Cells and frames share
 * their index. The sheet grows with each cell, and its height is also where the next row begins.
 */
#include "Sheet.h"

#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace bake {
namespace {

constexpr int ROW_WIDTH = 2000;
constexpr int GAP = 8;
constexpr int LABEL_HEIGHT = 18;

using Label = Owned<PangoLayout, g_object_unref>;

struct Cell {
    Label label;
    int x, y;
};

Label labelFor(const std::string& text) {
    // The default font map belongs to Pango and is not released. The context and the font may go,
    // as the layout keeps what it needs.
    const Owned<PangoContext, g_object_unref> context(
        pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const Owned<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_from_string("Noto Sans 12px"));
    Label label(pango_layout_new(context.get()));
    pango_layout_set_font_description(label.get(), font.get());
    pango_layout_set_text(label.get(), text.c_str(), -1);
    return label;
}

// For the numbers 0 0 0 1 2 0, rows start at the third 0 and at the last: single frames stay
// together, a longer motion stands apart.
bool startsRow(const Frames& frames, std::size_t index) {
    const bool opensMotion = index + 1 < frames.size() && frames[index + 1].number == 1;
    const bool followsMotion = index > 0 && frames[index - 1].number > 0;
    return frames[index].number <= 0 && (opensMotion || followsMotion);
}

void drawCell(Canvas& canvas, const Cell& cell, const Frame& frame) {
    cairo_t* cairo = canvas.cairo();
    cairo_set_source_rgb(cairo, 0.12, 0.58, 0.75);
    cairo_rectangle(cairo, cell.x, cell.y, frame.full.width, frame.full.height);
    cairo_fill(cairo);
    canvas.draw(frame.image, cell.x + frame.left, cell.y + frame.top);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_move_to(cairo, cell.x, cell.y + frame.full.height);
    pango_cairo_show_layout(cairo, cell.label.get());
}

} // namespace

Image drawSheet(const Frames& frames) {
    std::vector<Cell> cells;
    Size sheet{GAP, GAP};
    int x = GAP, y = GAP;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const Frame& frame = frames[index];
        // Within a motion the number is enough, and keeps small frames close together.
        Label label = labelFor(frame.number > 0 ? std::to_string(frame.number) : frame.name);
        int width = 0;
        pango_layout_get_pixel_size(label.get(), &width, nullptr);
        width = std::max(width, frame.full.width) + GAP;
        // A cell wider than a row gets one to itself and widens the sheet.
        if (startsRow(frames, index) || x + width > ROW_WIDTH) {
            x = GAP;
            y = sheet.height;
        }
        cells.push_back({std::move(label), x, y});
        x += width;
        sheet.width = std::max(sheet.width, x);
        // A 100 x 80 frame at (8, 8) with a narrow label brings the sheet to 116 x 114.
        sheet.height = std::max(sheet.height, y + frame.full.height + LABEL_HEIGHT + GAP);
    }

    Canvas canvas(sheet.width, sheet.height);
    cairo_set_source_rgb(canvas.cairo(), 0.09, 0.49, 0.68);
    cairo_paint(canvas.cairo());
    for (std::size_t index = 0; index < frames.size(); ++index)
        drawCell(canvas, cells[index], frames[index]);
    return canvas.image();
}

} // namespace bake
