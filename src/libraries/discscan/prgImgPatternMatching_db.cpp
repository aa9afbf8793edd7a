// The disc-type database: samples with meanings, their folder on disk and the best match.
#include "prgImgPatternMatching.h"

#include "discimage.h"
#include "prgImageProcessing.h"
#include "realfft.h"
#include "upCodepage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace {

// Lets callers pass nullptr when they don't want the reason of a failure.
void SetError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

// Keeps each magnitude in whole thousandths: 0.1234 becomes 123.4 and is stored as 123.
// SpectrumDistance divides by 1000 again, so both sides of a comparison carry the same rounding.
std::vector<std::int32_t> ScaledMagnitudes(const std::vector<double> &profileDifferences, int size)
{
    const std::vector<double> magnitudes = FftMagnitudes(profileDifferences, size);
    std::vector<std::int32_t> out(magnitudes.size());
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        out[k] = static_cast<std::int32_t>(std::nearbyint(magnitudes[k] * 1000.0));
    return out;
}

// Euclidean distance in the unscaled unit: {3000, 4000} against {0, 0} gives sqrt(9 + 16) = 5. The
// loop runs over the length of `a`, so `b` must be at least as long; FindBestMatch compares the
// lengths first.
double SpectrumDistance(const std::vector<std::int32_t> &a, const std::vector<std::int32_t> &b)
{
    double sum = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double d = a[k] / 1000.0 - b[k] / 1000.0;
        sum += d * d;
    }
    return std::sqrt(sum);
}

bool FitsSample(const QImage &image)
{
    return !image.isNull() && image.width() <= TprgImgPatternDb::MaxSampleSide &&
           image.height() <= TprgImgPatternDb::MaxSampleSide;
}

} // namespace

TprgImgPatternDb::TprgImgPatternDb() = default;

// Dropping the storage link here clears the storage's pointer back to this object, so a storage
// that outlives the database doesn't call into it from its own destructor.
TprgImgPatternDb::~TprgImgPatternDb()
{
    Finalize();
    SetStorage(nullptr);
}

// Keeps the two pointers mirrored: the storage's m_db names the database whose m_storage names it.
// Nothing is deleted here; both objects belong to the caller.
void TprgImgPatternDb::SetStorage(TprgImgPatternStorage *storage)
{
    if (m_storage)
        m_storage->m_db = nullptr;
    m_storage = storage;
    if (storage) {
        // A storage serves one database at a time, so its former database loses it and from then
        // on behaves as one without storage.
        if (storage->m_db && storage->m_db != this)
            storage->m_db->m_storage = nullptr;
        storage->m_db = this;
    }
}

// Without a storage this succeeds and changes nothing, so true doesn't prove that samples were
// read.
bool TprgImgPatternDb::Load(QString *errorText)
{
    return !m_storage || m_storage->Load(errorText);
}

bool TprgImgPatternDb::Save(QString *errorText)
{
    return !m_storage || m_storage->Save(errorText);
}

QImage TprgImgPatternDb::GetPattern(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_samples[index].copy();
}

// The deep copy keeps the sample independent of the caller's pixels. No spectrum is added, so on
// an initialised database Finalize and Init must follow, or SpectrumOf has no entry for the new
// index.
void TprgImgPatternDb::AddBitmap(const QImage &bitmap)
{
    m_samples.push_back(DiscImage::ToGrey8(bitmap).copy());
}

void TprgImgPatternDb::DeletePattern(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_samples.erase(m_samples.begin() + index);
    // Samples and spectra are parallel by index, so both entries go together. Before Init there
    // are no spectra, hence the check. The meanings stay as they are; the storage's Delete removes
    // those.
    if (index < static_cast<int>(m_spectra.size()))
        m_spectra.erase(m_spectra.begin() + index);
}

bool TprgImgPatternDb::AddPattern(const QImage &bitmap, const QString &meaning)
{
    if (!m_storage || !FitsSample(bitmap))
        return false;
    // Init returns at once on an initialised database, so the spectra are dropped first and
    // rebuilt for all samples afterwards. A database that wasn't initialised stays so.
    const bool was = m_initialised;
    if (was)
        Finalize();
    m_storage->Add(bitmap, meaning);
    if (was)
        Init();
    return true;
}

void TprgImgPatternDb::Init()
{
    if (m_initialised)
        return;
    m_spectra.clear();
    m_spectra.reserve(m_samples.size());
    for (const QImage &sample : m_samples)
        m_spectra.push_back(SpectraOf(sample));
    m_initialised = true;
}

void TprgImgPatternDb::Finalize()
{
    if (!m_initialised)
        return;
    m_spectra.clear();
    m_initialised = false;
}

// Reduces a picture to two projections of its darkness, by row and by column, and takes the
// Fourier magnitudes of their steps. Magnitudes ignore phase, so a pattern shifted a little within
// the sample still gives a similar result, and the differences remove a constant background.
TprgImgPatternDb::Spectrum TprgImgPatternDb::SpectraOf(const QImage &sample)
{
    // BoxBlur works in place, so it gets its own copy and the stored sample stays sharp.
    QImage grey = DiscImage::ToGrey8(sample).copy();
    BoxBlur(grey, 1);
    const int w = grey.width();
    const int h = grey.height();
    std::vector<double> rows(static_cast<std::size_t>(h), 0.0);
    std::vector<double> columns(static_cast<std::size_t>(w), 0.0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *line = grey.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Dark pixels weigh most: black (0) adds 255 and white (255) adds nothing.
            rows[y] += 255 - line[x];
            columns[x] += 255 - line[x];
        }
    }
    // An image without rows would give a length of -1, which as size_t is huge; the clamp makes it
    // an empty vector.
    std::vector<double> rowDiff(static_cast<std::size_t>(std::max(h - 1, 0)));
    for (int k = 0; k + 1 < h; ++k)
        rowDiff[k] = rows[k + 1] - rows[k];
    std::vector<double> columnDiff(static_cast<std::size_t>(std::max(w - 1, 0)));
    for (int k = 0; k + 1 < w; ++k)
        columnDiff[k] = columns[k + 1] - columns[k];
    Spectrum spectrum;
    // The shift yields the power of two that ForwardFft demands. The vector then holds half that
    // length plus one entries, and this is the size FindBestMatch compares.
    spectrum.Rows = ScaledMagnitudes(rowDiff, 1 << (FFTOrderForSize(h) + 1));
    spectrum.Columns = ScaledMagnitudes(columnDiff, 1 << (FFTOrderForSize(w) + 1));
    return spectrum;
}

// SetStorage also clears m_db of this object, so neither side keeps a pointer to the other.
TprgImgPatternStorage::~TprgImgPatternStorage()
{
    if (m_db)
        m_db->SetStorage(nullptr);
}

bool TPrgImgFilePatternStorage::Save(QString *errorText)
{
    TprgImgPatternDb *const base = db();
    if (!base)
        return true;
    QDir dir(patternDbDir);
    if (!dir.mkpath(QStringLiteral("."))) {
        SetError(errorText, QStringLiteral("%1: folder cannot be made").arg(patternDbDir));
        return false;
    }
    // The bitmap number is the sample's index and must equal the line of its meaning in db.txt,
    // counted from 0; Load pairs them that way.
    for (int i = 0; i < base->Count(); ++i) {
        if (!DiscImage::SaveGreyBmp(base->GetPattern(i),
                                    dir.filePath(QStringLiteral("%1.bmp").arg(i)), errorText))
            return false;
    }
    QByteArray text;
    for (const QString &meaning : base->meanings) {
        text += StrToWindows1252(meaning);
        text += "\r\n";
    }
    // QSaveFile replaces the old list at commit, so a failed write keeps the former db.txt. It is
    // written after the bitmaps, so a new list never names one that failed to save.
    QSaveFile file(dir.filePath(QStringLiteral("db.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        SetError(errorText, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    return true;
}

// Reads everything into local lists and touches the database after the last check, so a failure
// leaves the samples and meanings in memory as they were.
bool TPrgImgFilePatternStorage::Load(QString *errorText)
{
    TprgImgPatternDb *const base = db();
    if (!base)
        return true;
    const QDir dir(patternDbDir);
    QFile file(dir.filePath(QStringLiteral("db.txt")));
    if (!file.exists())
        return true; // a new database
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(errorText, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    // Two bytes a line allow for CR and LF. Reading one byte past the limit tells a file that is
    // exactly full from one that is too long.
    const qint64 limit = static_cast<qint64>(MaxSamples) * (MaxMeaningLength + 2);
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        SetError(errorText,
                 QStringLiteral("%1: more than %2 bytes").arg(file.fileName()).arg(limit));
        return false;
    }
    QList<QByteArray> lines = bytes.split('\n');
    // "a\r\nb\r\n" splits into three parts, the last one empty. An empty file gives one empty
    // part, so it loads as a database without samples.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end after the last line
    QStringList meanings;
    std::vector<QImage> samples;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // The cast matters where char is signed: letters from 0x80 up would be negative and count
        // as control characters.
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
        });
        if (line.isEmpty() || line.size() > MaxMeaningLength || control) {
            SetError(errorText, QStringLiteral("%1 line %2: not a meaning of 1 to %3 printable "
                                               "characters")
                                    .arg(file.fileName())
                                    .arg(i + 1)
                                    .arg(MaxMeaningLength));
            return false;
        }
        QString problem;
        const QString path = dir.filePath(QStringLiteral("%1.bmp").arg(i));
        const QImage sample = DiscImage::LoadGreyImage(path, &problem);
        if (sample.isNull() || !FitsSample(sample)) {
            SetError(errorText, sample.isNull() ? problem
                                                : QStringLiteral("%1: larger than %2 x %2 pixels")
                                                      .arg(path)
                                                      .arg(TprgImgPatternDb::MaxSampleSide));
            return false;
        }
        meanings.append(Windows1252ToStr(line));
        samples.push_back(sample);
    }
    // The spectra belong to the old samples and go first. The database is left uninitialised, and
    // the next Init computes the new ones.
    base->Finalize();
    while (base->Count() > 0)
        base->DeletePattern(base->Count() - 1);
    base->meanings = meanings;
    for (const QImage &sample : samples)
        base->AddBitmap(sample);
    return true;
}

// Meaning and sample are appended together so that their indexes stay equal. Spectra are not
// handled here; AddPattern does that around this call.
void TPrgImgFilePatternStorage::Add(const QImage &sample, const QString &meaning)
{
    if (TprgImgPatternDb *const base = db()) {
        base->meanings.append(meaning);
        base->AddBitmap(sample);
    }
}

void TPrgImgFilePatternStorage::Delete(int index)
{
    TprgImgPatternDb *const base = db();
    if (!base || index < 0 || index >= base->Count())
        return;
    // The list of meanings may be shorter than the samples, so it gets its own bound.
    if (index < base->meanings.size())
        base->meanings.removeAt(index);
    base->DeletePattern(index);
}

void TprgImgPatternMatch::Prepare()
{
    // Costs nothing when the database is already initialised. The spectrum of `bitmap` is kept
    // until `prepared` is reset, so a changed bitmap needs that flag cleared.
    if (patterns)
        patterns->Init();
    if (!prepared) {
        m_spectrum = TprgImgPatternDb::SpectraOf(bitmap);
        prepared = true;
    }
}

// Returns the index of the nearest sample, or -1 when none is comparable or the nearest lies
// beyond maxDistance. m_best and m_worst keep the measured distances even then.
int TprgImgPatternMatch::FindBestMatch()
{
    m_best = 4000000000.0;
    m_worst = 0.0;
    int result = -1;
    if (!prepared)
        Prepare();
    if (!patterns)
        return -1;
    // `prepared` covers this object's own spectrum; the shared database may have been finalised
    // since.
    if (!patterns->Initialised())
        patterns->Init();
    for (int i = 0; i < patterns->Count(); ++i) {
        const TprgImgPatternDb::Spectrum &stored = patterns->SpectrumOf(i);
        // A sample cut with another rectangle has spectra of other sizes: never comparable.
        if (stored.Rows.size() != m_spectrum.Rows.size() ||
            stored.Columns.size() != m_spectrum.Columns.size())
            continue;
        const double d = SpectrumDistance(stored.Rows, m_spectrum.Rows) +
                         SpectrumDistance(stored.Columns, m_spectrum.Columns);
        // The strict comparison lets the lowest index win among equal distances.
        if (m_best > d) {
            m_best = d;
            result = i;
        }
        m_worst = std::max(m_worst, d);
    }
    // A distance equal to maxDistance still counts as a match.
    if (result >= 0 && m_best > maxDistance)
        return -1;
    return result;
}

// Changes the database in memory; SaveDb must follow to put the sample on disk.
bool TprgImgPatternMatch::AddSample(const QString &meaning)
{
    return patterns && patterns->AddPattern(bitmap, meaning);
}

bool TprgImgPatternMatch::SaveDb(QString *errorText)
{
    return !patterns || patterns->Save(errorText);
}
