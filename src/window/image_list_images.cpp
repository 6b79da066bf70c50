#include "window/glyphs.h"

#include <QPainter>
#include <QPolygon>

namespace flugweg {
namespace {

const QColor outline(64, 64, 64);
const QColor folderYellow(255, 214, 64);
const QColor folderLight(255, 236, 150);
const QColor folderDark(160, 120, 0);
const QColor caseGrey(192, 192, 192);
const QColor caseDark(128, 128, 128);

QImage blank() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawFolderBack(QPainter& painter) {
    painter.setPen(folderDark);
    painter.setBrush(folderYellow);
    painter.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 4}, {14, 4}, {14, 13}, {1, 13}}));
}

// A drive's case seen from the front: a grey box with a light on it.
void drawDriveCase(QPainter& painter, const QRect& box, const QColor& light) {
    painter.setPen(outline);
    painter.setBrush(caseGrey);
    painter.drawRect(box);
    painter.setPen(Qt::white);
    painter.drawLine(box.left() + 1, box.top() + 1, box.right() - 1, box.top() + 1);
    painter.setPen(caseDark);
    painter.drawLine(box.left() + 2, box.bottom() - 2, box.left() + 7, box.bottom() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawRect(box.right() - 3, box.bottom() - 3, 1, 1);
}

QImage closedFolder() {
    QImage image = blank();
    QPainter painter(&image);
    drawFolderBack(painter);
    painter.setPen(folderLight);
    painter.drawLine(2, 5, 13, 5);
    return image;
}

QImage openFolder() {
    QImage image = blank();
    QPainter painter(&image);
    drawFolderBack(painter);
    // The front flap tilted open.
    painter.setPen(folderDark);
    painter.setBrush(folderLight);
    painter.drawPolygon(QPolygon({{4, 7}, {15, 7}, {12, 13}, {1, 13}}));
    return image;
}

QImage hardDisk() {
    QImage image = blank();
    QPainter painter(&image);
    drawDriveCase(painter, QRect(1, 5, 14, 7), QColor(0, 192, 0));
    return image;
}

QImage cdRomDrive() {
    QImage image = blank();
    QPainter painter(&image);
    // The disc half out of its drive.
    painter.setPen(caseDark);
    painter.setBrush(QColor(224, 224, 240));
    painter.drawEllipse(QRect(3, 0, 10, 10));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(7, 4, 2, 2));
    drawDriveCase(painter, QRect(1, 8, 14, 6), QColor(255, 160, 0));
    return image;
}

QImage networkDrive() {
    QImage image = blank();
    QPainter painter(&image);
    drawDriveCase(painter, QRect(1, 2, 14, 7), QColor(0, 192, 0));
    // The cable to the network below it.
    painter.setPen(QColor(0, 96, 0));
    painter.drawLine(8, 10, 8, 13);
    painter.drawLine(1, 14, 14, 14);
    painter.drawLine(1, 13, 14, 13);
    return image;
}

QImage floppyDrive() {
    QImage image = blank();
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(32, 32, 96));
    painter.drawPolygon(QPolygon({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}));
    // The metal shutter and the label.
    painter.setPen(caseDark);
    painter.setBrush(caseGrey);
    painter.drawRect(4, 1, 7, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(32, 32, 96));
    painter.drawRect(8, 2, 2, 2);
    painter.setPen(caseDark);
    painter.setBrush(Qt::white);
    painter.drawRect(3, 8, 9, 6);
    return image;
}

} // namespace

std::array<QImage, 6> imageList1Images() {
    return {closedFolder(), hardDisk(), cdRomDrive(), networkDrive(), floppyDrive(), openFolder()};
}

} // namespace flugweg
