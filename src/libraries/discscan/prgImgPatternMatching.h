#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** Common base of the pattern search and the pattern match. */
class TPrgBasePatternMatch
{
public:
    virtual ~TPrgBasePatternMatch() = default;
};

/**
 * Pattern search: finds where a small template occurs in a larger 8-bit grey picture by
 * comparing the row and column sums of the template with those of every window of the same
 * size on a coarse grid; the best window is accepted when its distance is at most `matchLimit`
 * percent of the worst one, blanked out, and the search goes on for the next occurrence.
 * Rectangles are QRect(left, top, width, height); a region reported to the events is the window
 * in `bitmap` coordinates, partly outside it where the window overlaps the border.
 */
class TPrgImgPatternSearch final : public TPrgBasePatternMatch
{
public:
    /** Most rows of the template and of the bordered picture. */
    static constexpr int MaxPatternRows = 301;
    static constexpr int MaxWorkRows = 4097;
    static constexpr int MaxMatches = 129;

    const QImage &bitmap() const { return m_bitmap; }
    /** Sets the picture searched and the search rectangle to all of it. */
    void SetBitmap(const QImage &bitmap);

    const QImage &pattern() const { return m_pattern; }
    /** Sets the template; each search blurs a copy of it (`blur` passes) once. */
    void SetPattern(const QImage &pattern);
    unsigned matchLimit = 0;     ///< acceptance limit in percent
    int maxNofMatches = -1;      ///< stop after this many matches; -1 no limit of its own
    int verticalSteps = 4;       ///< step of the window's top edge
    int horizontalSteps = 4;     ///< step of the window's left edge
    int margin = 20;             ///< border of background grey laid around the picture
    int blur = 2;                ///< BoxBlur passes of the bordered picture and template
    bool fft = false;            ///< compare the profiles' magnitude spectra
    bool Differantition = false; ///< compare differences of neighbouring profile values
    QRect SearchRect;            ///< limits the window positions (bitmap coordinates)
    std::function<void(const QRect &matchedRegion, int MatchNo)> onMatch;
    std::function<void(const QRect &closingRegion)> onClosing;

    /** Accepted regions of the last search, in work-picture coordinates. */
    const std::vector<QRect> &Matches() const { return m_matches; }
    /** Why the last search could not run; empty when it ran. */
    QString LastError() const { return m_error; }

    /** Runs the whole search; returns the number of accepted matches. */
    int Search();
    /** First stage of Search: background, bordered picture, template and its profiles. */
    bool PrepareSearch();
    /** Index of the best window of the last pass on the search grid, row by row. */
    int BestWindowIndex() const { return m_bestIndex; }
    /** The window at work position (x, y) in bitmap coordinates. */
    QRect RegionOfWindow(int x, int y) const;

private:
    void WindowProfiles(int x, int y);
    std::int64_t Score() const;

    QImage m_bitmap;
    QImage m_work;
    QImage m_pattern;
    QImage m_template; // the blurred template of the current search
    QString m_error;
    int m_background = 0;
    int m_bestIndex = -1;
    std::vector<std::int64_t> m_rowSums;    // template
    std::vector<std::int64_t> m_columnSums; // template
    std::vector<double> m_rowSpectrum;
    std::vector<double> m_columnSpectrum;
    std::vector<std::int64_t> m_windowRows;
    std::vector<std::int64_t> m_windowColumns;
    std::vector<std::int64_t> m_down;   // column prefix sums of the work picture
    std::vector<std::int64_t> m_across; // row prefix sums of the work picture
    std::vector<QRect> m_matches;
};

class TprgImgPatternStorage;

/**
 * Pattern database: sample pictures with their meanings (here disc types) and the spectra
 * derived from them.
 */
class TprgImgPatternDb final
{
public:
    /** Most rows and columns of a sample. */
    static constexpr int MaxSampleSide = 1024;

    /** Magnitude spectra of one sample (values x 1000, rounded). */
    struct Spectrum
    {
        std::vector<std::int32_t> Rows;
        std::vector<std::int32_t> Columns;
    };

    TprgImgPatternDb();
    ~TprgImgPatternDb();
    TprgImgPatternDb(const TprgImgPatternDb &) = delete;
    TprgImgPatternDb &operator=(const TprgImgPatternDb &) = delete;

    QStringList meanings;

    TprgImgPatternStorage *storage() const { return m_storage; }
    /** Links the storage both ways (the previous one is unlinked); not owned. */
    void SetStorage(TprgImgPatternStorage *storage);

    bool Load(QString *errorText = nullptr);
    bool Save(QString *errorText = nullptr);
    QImage GetPattern(int index) const;
    void AddBitmap(const QImage &bitmap);
    void DeletePattern(int index);
    int Count() const { return static_cast<int>(m_samples.size()); }
    bool AddPattern(const QImage &bitmap, const QString &meaning);
    void Init();
    void Finalize();
    bool Initialised() const { return m_initialised; }
    const Spectrum &SpectrumOf(int index) const { return m_spectra[index]; }

    /** Spectra of a sample picture: the profiles of the inverted, once blurred picture. */
    static Spectrum SpectraOf(const QImage &sample);

private:
    TprgImgPatternStorage *m_storage = nullptr;
    bool m_initialised = false;
    std::vector<QImage> m_samples;
    std::vector<Spectrum> m_spectra;
};

/** Loading and saving of a pattern database. */
class TprgImgPatternStorage
{
public:
    virtual ~TprgImgPatternStorage();
    TprgImgPatternDb *db() const { return m_db; }
    virtual bool Save(QString *errorText) = 0;
    virtual bool Load(QString *errorText) = 0;
    virtual void Add(const QImage &sample, const QString &meaning) = 0;
    virtual void Delete(int index) = 0;

private:
    friend class TprgImgPatternDb;
    TprgImgPatternDb *m_db = nullptr;
};

/**
 * Pattern database in a folder: "db.txt" (one meaning per line, Windows-1252, CR LF) and the
 * sample i as "<i>.bmp". Loading checks the whole folder first: a bad line or a missing or
 * damaged bitmap gives an error and leaves the database as it was.
 */
class TPrgImgFilePatternStorage final : public TprgImgPatternStorage
{
public:
    /** Most lines of "db.txt" and characters of one meaning. */
    static constexpr int MaxSamples = 10000;
    static constexpr int MaxMeaningLength = 64;

    QString patternDbDir;

    bool Save(QString *errorText) override;
    bool Load(QString *errorText) override;
    void Add(const QImage &sample, const QString &meaning) override;
    void Delete(int index) override;
};

/**
 * Pattern match: finds the stored sample most similar to one sample picture by the distance of
 * their magnitude spectra (the sum of the Euclidean distances of the row and column spectra,
 * bins scaled by 1 / N). A best distance above maxDistance counts as no match: two cuts of the
 * same 110 x 45 label differ by about 10, labels of different types by 350 and more.
 */
class TprgImgPatternMatch final : public TPrgBasePatternMatch
{
public:
    /** Distance beyond which the most similar sample is no match (see FindBestMatch). */
    static constexpr double DefaultMaxDistance = 100.0;

    TprgImgPatternDb *patterns = nullptr;
    QImage bitmap; ///< the sample (8-bit grey); clear `prepared` after changing it
    bool prepared = false;
    double maxDistance = DefaultMaxDistance;

    void Prepare();
    /** Index of the most similar sample, -1 when there is none within maxDistance. */
    int FindBestMatch();
    bool AddSample(const QString &meaning);
    bool SaveDb(QString *errorText = nullptr);

    double BestDistance() const { return m_best; }
    double WorstDistance() const { return m_worst; }

private:
    TprgImgPatternDb::Spectrum m_spectrum;
    double m_best = 0.0;
    double m_worst = 0.0;
};
