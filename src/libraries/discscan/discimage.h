#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

/**
 * The picture edge of the scan library: reading disc pictures (BMP, JPEG) as 8-bit grey
 * images, writing them as 8-bit BMP files with the grey palette, grey conversion, bilinear
 * sampling and turning by inverse mapping.
 */
namespace DiscImage {

/** Most pixels a picture read from a file may have in each direction. */
constexpr int MaxSide = 7168;

/**
 * Returns the picture as Grayscale8: an indexed picture through its palette (a grey palette
 * gives the index itself), a colour picture as (blue + green + red) div 3.
 */
QImage ToGrey8(const QImage &image);

/** Returns an Indexed8 picture with the index taken as the grey level (Grayscale8). */
QImage IndexAsGrey(const QImage &image);

/**
 * Reads a BMP or JPEG file as an 8-bit grey picture. A file that is missing, truncated, larger
 * than MaxSide or no picture gives a null image and the reason in *errorText.
 */
QImage LoadGreyImage(const QString &path, QString *errorText = nullptr);

/** The same for the bytes of a file. */
QImage DecodeGreyImage(const QByteArray &bytes, QString *errorText = nullptr);

/** Writes an 8-bit grey picture as a BMP file with the 256-entry grey palette. */
bool SaveGreyBmp(const QImage &grey, const QString &path, QString *errorText = nullptr);

/**
 * Returns the grey value at (x, y) by bilinear interpolation, pixel centres on integer
 * coordinates; samples outside the picture read `outside`.
 */
double SampleBilinear(const QImage &grey, double x, double y, double outside = 255.0);

/**
 * Returns the picture turned by `degrees` (counter-clockwise on the screen) about `centre`,
 * same size, sampled bilinearly; what comes from outside the picture gets `fill`.
 */
QImage RotateAbout(const QImage &grey, QPointF centre, double degrees, int fill);

} // namespace DiscImage
