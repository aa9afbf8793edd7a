#pragma once

#include <QImage>
#include <QList>
#include <QString>

/**
 * Returns the grey palette of the scan library's 8-bit pictures: 256 entries, entry i is the
 * grey i (red, green and blue i).
 */
QList<QRgb> CreateGrayPalette();

/**
 * Blurs an 8-bit grey picture in place with n passes of a running three-tap mean, first along
 * each row, then along each column; the outermost rows and columns keep their values. n = 0
 * leaves the picture untouched; a picture of another depth is left as it is.
 */
void BoxBlur(QImage &bitmap, int passes);

/** Returns the order k of the transform used for a profile of length n: size 2^(k+1). */
int FFTOrderForSize(int n);

/**
 * Image processor of the scanned chart discs: size doubling and halving, grey conversion,
 * automatic levels, smoothing, sharpening, a noise filter for small spikes and a contrast
 * amplifier. Every operation works in place on Bitmap(); an 8-bit picture is a Grayscale8 or
 * Indexed8 image whose index is the grey level, a 24-bit picture an RGB888 image. An operation
 * that cannot run returns false, keeps Bitmap() unchanged and leaves the reason in LastError().
 */
class TPrgImageProcessor final
{
public:
    /** Most rows a picture may have (also after doubling). */
    static constexpr int MaxRows = 4097;
    /** Most columns a picture may have. */
    static constexpr int MaxColumns = 65535;

    const QImage &Bitmap() const { return m_bitmap; }
    void SetBitmap(const QImage &bitmap) { m_bitmap = bitmap; }
    QString LastError() const { return m_error; }

    /** Reads the size, forces 8 or 24 bit and checks the limits. */
    bool Prepare();
    /** Converts a 24-bit picture to 8-bit grey ((blue + green + red) div 3); 8 bit stays. */
    bool ToGray();
    /** Doubles width and height with linear interpolation. */
    bool DoubleSize();
    /** Halves width and height by averaging. */
    bool HalveSize();
    /** Stretches the used grey range (bins holding at least 0.1 % of the pixels) to 0..255. */
    bool AutoLevels();
    /** Running three-tap mean along the rows, then along the columns. */
    bool Smooth();
    /** Picture plus (picture minus smoothed picture), clamped to 0..255. */
    bool Sharpen();
    /** Removes one- and two-pixel spikes lower than the threshold, rows first, then columns. */
    bool NoiseFilter(int threshold);
    /** Amplifies by 1 % the slopes of each row that start and end on the same level. */
    bool IncContrast();

private:
    bool PrepareGrey();
    bool Fail(const QString &text);

    QImage m_bitmap;
    QString m_error;
    int m_width = 0;
    int m_height = 0;
};

/** The filter actions of the evaluation window. */
enum class FilterAction { AutoLevels, Sharpen, Smooth, NoiseFilter, IncContrast };

/**
 * Runs one filter action on a disc picture as the evaluation window does: grey conversion,
 * doubling, the operation (sharpening twice, the noise filter with threshold 20), halving.
 * Returns the 8-bit grey result, or a null image with the reason in *errorText.
 */
QImage ApplyFilterAction(const QImage &disc, FilterAction action, QString *errorText = nullptr);
