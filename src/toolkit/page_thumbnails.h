#pragma once
// The grid of page thumbnails that the print dialogs of nets and time bars show: each page of a split over
// pages across and down in the paper's shape, with a shadow; a page with something to print shows its
// rendered picture, made at first paint, and a click leaves it out (a red cross) or takes it in again; a page
// without content is grey, crossed, and takes no clicks.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;

// Where the thumbnails of `across` x `down` pages of proportion width / length go in `area`: cells as large
// as the area allows, each the paper's shape less a shadow, separated by gaps, the grid centred. Row by row.
std::vector<QRect> LayoutThumbnails(const QRect& area, int across, int down, double proportion, int shadow, int gap);

// A drop-down list of the page counts 1 to 25 of a split.
QComboBox* PageCountList(QWidget* parent);

struct PageThumbnail {
    int row = 1, column = 1;  // from 1
    bool hasContent = false;
    bool selected = false;
    QRect rect;
    QImage bitmap;  // the rendered page, made at first paint
};

class PageThumbnailArea : public QWidget {
    Q_OBJECT
public:
    // The picture of a page with content for a thumbnail of `size` device pixels; it is centred in the
    // thumbnail.
    using Render = std::function<QImage(const PageThumbnail& page, QSize size)>;
    explicit PageThumbnailArea(Render render, QWidget* parent = nullptr);

    // A new split: every page with content is chosen again.
    void SetPages(int across, int down, double proportion, const std::function<bool(int row, int column)>& hasContent);
    // No pages, as when there is no paper to show.
    void Clear();
    const std::vector<PageThumbnail>& Thumbnails() const { return m_thumbnails; }
    // The click on the thumbnail at a point of the area.
    void ClickAt(const QPoint& point);
    int UsedPages() const;
    // The chosen pages with content as (row, column), row by row.
    std::vector<std::pair<int, int>> ChosenPages() const;

signals:
    void choiceChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    Render m_render;
    int m_across = 0, m_down = 0;
    double m_proportion = 1;
    std::vector<PageThumbnail> m_thumbnails;
};
