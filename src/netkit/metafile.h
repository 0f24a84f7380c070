#pragma once
// Windows metafiles for net images: Qt writes neither WMF nor EMF, so a small paint device records what the
// renderer draws as pen, brush, font, polygon, polyline and text records. WMF is the placeable kind with 16-bit
// coordinates; EMF uses 16-bit point records too, which 6000 pixels leave room for. Pixmaps are not recorded.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace netkit {

enum class MetafileFormat { Wmf, Emf };

class MetafileEngine;

class MetafileDevice : public QPaintDevice {
public:
    MetafileDevice(const QSize& size, MetafileFormat format);
    ~MetafileDevice() override;

    QPaintEngine* paintEngine() const override;
    // The finished file; valid once the painter has ended.
    QByteArray bytes() const;
    // Writes the file through a safe replace; false with the reason in *error.
    bool save(const QString& path, QString* error = nullptr) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    MetafileFormat format_;
    std::unique_ptr<MetafileEngine> engine_;
};

}  // namespace netkit
