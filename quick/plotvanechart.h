// Plotvane for Qt Quick: the chart as a QML item, drawn by the library's engine.
#pragma once

#include "vanechartquick_export.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace Vanechart {

class ChartItemModel;

/**
 * The chart as a Qt Quick item; QML uses it as `Plotvane` from `import Vanechart`, which adds the
 * bar tooltip and the bars' accessible children to this type (`PlotvaneChart`).
 *
 * The item draws with the same engine as the `Plotvane` widget, at the item's size in the
 * window's device pixels, so it shows the pixels the widget and `plotvane render` show at that
 * size. Its properties are the widget's chart settings in QML style; colours are `color` values
 * (system colours are resolved when read). `source` loads a chart file; `model` shows and edits
 * the same chart in a view. Indices in signals and methods count from 1, as the widget's events do.
 *
 * \code
 * import Vanechart
 * Plotvane {
 *     source: "file:///charts/plan.pvd"
 *     onBarClicked: (resourceIndex, taskIndex) => console.log(resourceIndex, taskIndex)
 * }
 * \endcode
 */
class VANECHARTQUICK_EXPORT PlotvaneChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /** The chart file last loaded (setting it loads the file; an empty URL loads nothing). */
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString graphTitle READ graphTitle WRITE setGraphTitle NOTIFY graphTitleChanged)
    Q_PROPERTY(QString xAxisName READ xAxisName WRITE setXAxisName NOTIFY xAxisNameChanged)
    /** Axis range in axis units; a value that would not keep minX below maxX is refused. */
    Q_PROPERTY(double minX READ minX WRITE setMinX NOTIFY minXChanged)
    Q_PROPERTY(double maxX READ maxX WRITE setMaxX NOTIFY maxXChanged)
    /** Distance of the axis markers; 0 is refused. */
    Q_PROPERTY(
        double incrementHorz READ incrementHorz WRITE setIncrementHorz NOTIFY incrementHorzChanged)
    /** Decimal places of the axis numbers; negative values are refused. */
    Q_PROPERTY(
        int decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY decimalPlacesChanged)
    Q_PROPERTY(bool showLegend READ showLegend WRITE setShowLegend NOTIFY showLegendChanged)
    /** 0 flat, 1 raised bars. */
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    /** 0 no grid, 1 grid lines. */
    Q_PROPERTY(int gridMode READ gridMode WRITE setGridMode NOTIFY gridModeChanged)
    Q_PROPERTY(bool useAxisText READ useAxisText WRITE setUseAxisText NOTIFY useAxisTextChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    /** Whether the chart changed since it was loaded or saved. */
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    /** The chart's resources and tasks as an item model, for TreeView and ListView. */
    Q_PROPERTY(QAbstractItemModel *model READ itemModel CONSTANT)
    /** What the bar under the pointer says (its description, else its resource's name). */
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY toolTipTextChanged)
    /**
     * The bars as last drawn, one map each: resourceIndex, taskIndex, name (the tooltip text),
     * x, y, width, height (item coordinates), focused.
     */
    Q_PROPERTY(QVariantList bars READ bars NOTIFY barsChanged)

public:
    explicit PlotvaneChart(QQuickItem *parent = nullptr);
    ~PlotvaneChart() override;

    QUrl source() const;
    void setSource(const QUrl &source);
    QString graphTitle() const;
    void setGraphTitle(const QString &value);
    QString xAxisName() const;
    void setXAxisName(const QString &value);
    double minX() const;
    void setMinX(double value);
    double maxX() const;
    void setMaxX(double value);
    double incrementHorz() const;
    void setIncrementHorz(double value);
    int decimalPlaces() const;
    void setDecimalPlaces(int value);
    bool showLegend() const;
    void setShowLegend(bool value);
    int mode() const;
    void setMode(int value);
    int gridMode() const;
    void setGridMode(int value);
    bool useAxisText() const;
    void setUseAxisText(bool value);
    QColor backColor() const;
    void setBackColor(const QColor &value);
    QColor textColor() const;
    void setTextColor(const QColor &value);
    QColor gridColor() const;
    void setGridColor(const QColor &value);
    QColor shadowColor() const;
    void setShadowColor(const QColor &value);
    bool dirty() const;
    void setDirty(bool value);
    /** The model of the `model` property, typed (owned by the item). */
    ChartItemModel *model() const;
    QAbstractItemModel *itemModel() const;
    QString toolTipText() const;
    QVariantList bars() const;

    /** Loads a chart file (a local URL); true when the whole chart was read. */
    Q_INVOKABLE bool openFile(const QUrl &url);
    /** Saves the chart file; true on success, after which dirty is false. */
    Q_INVOKABLE bool save(const QUrl &url);
    /** Saves the picture as PNG, BMP, SVG or PDF by the file's ending; true on success. */
    Q_INVOKABLE bool savePicture(const QUrl &url);
    /** The bar's rectangle as last drawn, in item coordinates; empty when there is none. */
    Q_INVOKABLE QRectF barRectangle(int resourceIndex, int taskIndex) const;
    /** The chart as drawn now, in device pixels. */
    QImage image() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void graphTitleChanged();
    void xAxisNameChanged();
    void minXChanged();
    void maxXChanged();
    void incrementHorzChanged();
    void decimalPlacesChanged();
    void showLegendChanged();
    void modeChanged();
    void gridModeChanged();
    void useAxisTextChanged();
    void backColorChanged();
    void textColorChanged();
    void gridColorChanged();
    void shadowColorChanged();
    void dirtyChanged();
    void toolTipTextChanged();
    void barsChanged();
    /** A click (press and release) on a bar, or Enter on the focused bar. */
    void barClicked(int resourceIndex, int taskIndex);
    /** A click on a legend entry. */
    void legendClicked(int resourceIndex);
    /** A click in the plot area outside the bars, in item coordinates. */
    void clicked(qreal x, qreal y);
    /** The chart has been drawn anew. */
    void drawDone();
    /**
     * Drawing the chart, building its axis labels or saving its vector picture raised an error:
     * the procedure it arose in, the library's error number and its text. Reports of one pass
     * come in the order they arose; the item shows no message box.
     */
    void errorReported(const QString &procedure, int number, const QString &text);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
