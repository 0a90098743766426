// Test support: a drawing surface that records every operation, with fixed text metrics.
#pragma once

#include <Vanechart/DrawingSurface>

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

namespace Vanechart {

// Every character is 7 pixels wide and every line 13 high, so layouts come out as exact numbers;
// single texts can be given other widths. Rectangles and lines are also rasterised into a map of
// colour values (unresolved) so tests can look at pixels; text is recorded only.
class RecordingSurface : public DrawingSurface
{
public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 13;

    struct TextCall
    {
        QString text;
        int left, top, right, bottom, flags;
        ColorValue pen;
    };
    struct RectCall
    {
        int left, top, right, bottom;
        ColorValue pen;
        std::optional<ColorValue> fill;
    };
    struct LineCall
    {
        int x1, y1, x2, y2;
        ColorValue pen;
    };

    explicit RecordingSurface(int width = 400, int height = 300);

    // The operations in order, one line each: "Clear", "Present", "Rectangle l t r b",
    // "Line x1 y1 x2 y2", "Text 'text' l t r b flags".
    QStringList ops;
    QList<TextCall> texts;
    QList<RectCall> rects;
    QList<LineCall> lines;
    QStringList penChanges; // every setPenColor as hex

    void forgetOps();
    // Overrides the width of one text (as measured, before rounding).
    void setTextWidth(const QString &text, float width) { m_widths.insert(text, width); }
    // The colour value last drawn at a pixel, BackColor after Clear.
    ColorValue pixel(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }
    // The row y as characters: '.' for `background`, '#' for `ink`, '?' for anything else.
    QString row(int y, int x0, int x1, ColorValue background, ColorValue ink) const;
    QStringList textsOnly() const;

    void Clear() override;
    void Present() override;
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    ColorValue BackColor() const override { return m_backColor; }
    void setBackColor(ColorValue color) override { m_backColor = color; }
    ColorValue PenColor() const override { return m_pen; }
    void setPenColor(ColorValue color) override;
    ColorValue FillColor() const override { return m_fill; }
    void setFillColor(ColorValue color) override { m_fill = color; }
    FillStyle fillStyle() const override { return m_fillStyle; }
    void setFillStyle(FillStyle style) override { m_fillStyle = style; }
    std::shared_ptr<ChartFont> Font() const override { return m_font; }
    void setFont(const std::shared_ptr<ChartFont> &font) override { m_font = font; }
    float TextWidth(const QString &text) const override;
    float TextHeight(const QString &text) const override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveToEx(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawTextA(const QString &text, int length, int left, int top, int right, int bottom,
        int flags) override;
    QString ToolTipText() const override { return m_toolTip; }
    void setToolTipText(const QString &text) override { m_toolTip = text; }
    void Move(int left, int top, int width, int height) override;

private:
    int m_width;
    int m_height;
    std::vector<ColorValue> m_pixels;
    ColorValue m_backColor = 0x80000005;
    ColorValue m_pen = 0;
    ColorValue m_fill = 0;
    FillStyle m_fillStyle = FillStyle::Transparent;
    std::shared_ptr<ChartFont> m_font;
    QString m_toolTip;
    int m_x = 0;
    int m_y = 0;
    QHash<QString, float> m_widths;
};

} // namespace Vanechart
