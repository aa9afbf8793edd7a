/*
 * Runs an external disc reader library on scanned or imported chart discs and takes its results
 * over into the program's disc objects. StartSchaublattauswertung leads the whole run: it checks
 * folders, library and version, fills the option and calibration records, calls the module, stores
 * the settings that come back and then hands over the result buffers. The buffers are checked
 * first and copied into discs afterwards, because the module's numbers are used as array bounds
 * and dates. Failures end up as message texts in the returned result, and the module stays loaded
 * until the records are gone.
 */
#include "fo_Schaublattauswertung_logic.h"

#include "DebugOutput.h"
#include "DiscReader.h"
#include "private_files.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DiscReaderTy.h"
#include "un_Fehlertexte.h"
#include "upDllVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cmath>
#include <stdexcept>

namespace SBAuswertung {

namespace {

/** One millisecond short of a whole day. */
constexpr double kTagesende = 1.0 - 1.0 / 86400000.0;

// The kinds used in this code are 0 on entering the run, 2 on leaving it, 3 for errors and 1 for
// ordinary progress.
void trace(const QString &text, int kind = 1)
{
    DebugLog(text, std::uint8_t(kind));
}

/** Unloads the module when the run ends, whichever way. */
class ModuleUnload
{
public:
    // Holds just a reference, so the library object has to outlive this guard; declaring the guard
    // after the library ensures that, since locals are destroyed in reverse order.
    explicit ModuleUnload(QLibrary &library) : m_library(library) {}
    ~ModuleUnload()
    {
        trace(QStringLiteral("DiscReader: FreeLibrary"));
        m_library.unload();
    }
    // A copy would call unload a second time for the same library.
    ModuleUnload(const ModuleUnload &) = delete;
    ModuleUnload &operator=(const ModuleUnload &) = delete;

private:
    QLibrary &m_library;
};

void saveSettings(THvbConnection *connection, TAuswertungsEingaben &in,
                  const TRecDiscOptions &options, const TRecCalibrateInfo &info)
{
    if (!connection)
        return;
    ParamAusOptionen(options, in.Param);
    tuEinstellungen settings(connection);
    settings.SetParamDiscReader(in.Mandant, in.Param);
    TRecSBEinstellungen sb;
    sb.BildSpeichern = in.BildSpeichern;
    sb.OffsetSichtbar = info.OffsetPanelVisible != 0;
    sb.OffsetAktiv = info.OffsetActive != 0;
    sb.Offset = info.OffsetTime;
    sb.OffsetVon = info.OffsetFrom;
    sb.OffsetBis = info.OffsetTo;
    sb.OffsetDialog = info.AskOffset != 0;
    settings.SetSBEinstellungen(in.Mandant, sb);
}

// Translates the inputs and stored offset settings into the module's calibration record. The
// offset fields are two-way: saveSettings reads them back from the same record after the call.
void fillCalibrateInfo(TRecCalibrateInfo &info, const TAuswertungsEingaben &in,
                       const QString &arbeitsordner, const QString &scanordner,
                       const TRecSBEinstellungen &sb)
{
    info.DiscCount = 3;
    info.Mode = 0;
    info.Reserved300 = 300;
    // An import has already put its picture into the scan folder, which is passed as WorkDir
    // below, so the module is told to read a file.
    info.ReadFromFile = (in.Import || in.LetzteGescannte) ? 1 : 0;
    info.MaxSpeedAvailable = 0;
    SetWideBufferText(info.LibraryDir, arbeitsordner);
    SetWideBufferText(info.WorkDir, scanordner);
    // The colour array is not in the order of these fields: its indexes 3, 1, 2, 0 are the
    // activity types that TaetigkeitAusErgebnis returns.
    info.ColourLZ = in.Farben.Farbe[3];
    info.ColourBZ = in.Farben.Farbe[1];
    info.ColourSO = in.Farben.Farbe[2];
    info.ColourPA = in.Farben.Farbe[0];
    info.ColourFurther = in.Farben.Farbe[4];
    info.Reserved0 = 0;
    for (int n = 0; n < 3; ++n) {
        TRecCalibrateDisc &d = info.Discs[n];
        // An import evaluates one disc whatever Anzahl says. Otherwise the first Anzahl entries
        // are in use: with Anzahl 2, entries 0 and 1 are on and entry 2 is off with date 0.
        // Scanned discs lose their time of day, so 45000.75 becomes 45000.
        const bool inUse = in.Import ? n == 0 : n < in.Anzahl;
        d.InUse = inUse ? 1 : 0;
        // The import window gives all three entries its one date field, time of day included.
        d.Date = in.Import ? in.Datum[0] : (inUse ? std::floor(in.Datum[std::size_t(n)]) : 0.0);
        d.LimitBegin = 0;
        d.LimitEnd = kTagesende;
        d.PlotAreaRow = 105;
    }
    const QString sprache = GetLanguageCode();
    SetWideBufferText(info.Language, sprache);
    SetWideBufferText(info.LanguageDir,
                      AddBackslash(in.Programmordner) + QStringLiteral("lng/") + sprache);
    SetWideBufferText(info.Label, QStringLiteral("DRO|VANA"));
    info.Skin = std::uint8_t(in.Skin & 0xFF);
    info.SkinSaturation = std::uint8_t(in.Saettigung & 0xFF);
    info.SkinHue = std::uint8_t(in.Farbton & 0xFF);
    info.OffsetPanelVisible = 1;
    info.OffsetActive = sb.OffsetAktiv ? 1 : 0;
    info.OffsetTime = sb.Offset;
    info.OffsetFrom = sb.OffsetVon;
    info.OffsetTo = sb.OffsetBis;
    info.AskOffset = sb.OffsetDialog ? 1 : 0;
    SetWideBufferText(info.Caller, QStringLiteral("DRO|VANA: ") + in.Versionstext);
    SetWideBufferText(info.CaptionSuffix, in.Param.Scannername);
}

/** Copies the import picture as "scan.jpg"; the message number when that failed, else 0. */
int copyImportPicture(const TAuswertungsEingaben &in, const QString &scanordner)
{
    // The result is judged by whether scan.jpg exists at the end, so the picture of an earlier run
    // has to go first.
    QFile::remove(scanordner + QStringLiteral("scan.bmp"));
    const QString ziel = scanordner + QStringLiteral("scan.jpg");
    QFile::remove(ziel);
    bool kopiert = false;
    if (!in.ImportBild.isEmpty()) {
        QFile f(ziel);
        // A short write counts as a failure, and the partial file is removed so that the module
        // cannot read half a picture. A missing or unwritable picture then gives message 411.
        kopiert = f.open(QIODevice::WriteOnly) && f.write(in.ImportBild) == in.ImportBild.size();
        f.close();
        if (!kopiert)
            QFile::remove(ziel);
    }
    if (QFileInfo::exists(ziel))
        return 0;
    return kopiert ? 292 : 411;
}

} // namespace

QString DiscReaderDatei(const QString &programmordner)
{
    return AddBackslash(programmordner) + QStringLiteral("discreader/libDiscReader.so");
}

// Gives an empty string when the library does not load, when it lacks the function, or when the
// function returns null.
QString WaehleScannerquelle(const QString &programmordner)
{
    QLibrary library(DiscReaderDatei(programmordner));
    if (!library.load())
        return {};
    using TwainFn = const char *(*)();
    QString gewaehlt;
    // The name is copied into a QString before unload, because the returned pointer may lie in the
    // module's own memory and be invalid afterwards.
    if (const auto waehle = reinterpret_cast<TwainFn>(library.resolve("ShowTwainDialog")))
        if (const char *name = waehle())
            gewaehlt = QString::fromLocal8Bit(name);
    library.unload();
    return gewaehlt;
}

// Counterpart of ParamAusOptionen: both must map the same indexes, or a setting would move to
// another option with each run.
void OptionenAusParam(const TRecParamDiscReader &p, TRecDiscOptions &o)
{
    o.Contrast = p.Parameter[0];
    o.Brightness = p.Parameter[1];
    // Keeps the low eight bits, so 300 would arrive as 44.
    o.MinRecognitionDifference = std::uint8_t(p.Parameter[2] & 0xFF);
    // A stored value outside 0 to 6 is ignored and the record keeps the resampler it already has.
    if (p.Parameter[3] >= 0 && p.Parameter[3] <= 6)
        o.Resampler = std::uint8_t(p.Parameter[3]);
    o.ShowPlotArea = p.Schalter[0] ? 1 : 0;
    o.HighQuality = p.Schalter[1] ? 1 : 0;
    o.AutoContrast = p.Schalter[2] ? 1 : 0;
    o.NoiseFilter = p.Schalter[3] ? 1 : 0;
    o.MoreContrast = p.Schalter[4] ? 1 : 0;
    o.Sharpen = p.Schalter[5] ? 1 : 0;
    o.ShowProgress = p.Schalter[6] ? 1 : 0;
    o.MinActionDuration = p.WeitererParameter;
    o.Scan24Bit = p.WeitererSchalter ? 1 : 0;
}

void ParamAusOptionen(const TRecDiscOptions &o, TRecParamDiscReader &p)
{
    p.Parameter[0] = o.Contrast;
    p.Parameter[1] = o.Brightness;
    p.Parameter[2] = o.MinRecognitionDifference;
    p.Parameter[3] = o.Resampler;
    p.Schalter[0] = o.ShowPlotArea ? 1 : 0;
    p.Schalter[1] = o.HighQuality ? 1 : 0;
    p.Schalter[2] = o.AutoContrast ? 1 : 0;
    p.Schalter[3] = o.NoiseFilter ? 1 : 0;
    p.Schalter[4] = o.MoreContrast ? 1 : 0;
    p.Schalter[5] = o.Sharpen ? 1 : 0;
    p.Schalter[6] = o.ShowProgress ? 1 : 0;
    p.WeitererParameter = o.MinActionDuration;
    p.WeitererSchalter = o.Scan24Bit ? 1 : 0;
}

// The module numbers activities differently from the disc objects: 1 becomes 3, 2 becomes 1, 3
// becomes 2, and any other code becomes 0.
int TaetigkeitAusErgebnis(int code)
{
    switch (code) {
    case 1:
        return 3;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

// Returns an empty string when the buffer can be used, else the reason in words. An unevaluated
// buffer passes unread, since AddSBDaten takes nothing from it either.
QString checkResultBuffer(const TRecDiscResultBuffer &b)
{
    if (!b.Evaluated)
        return QString();
    // The counts are tested before the loop below, which uses ActivityCount as its bound on an
    // array of 1024.
    if (b.ActivityCount > 1024)
        return QStringLiteral("%1 activities in a buffer of 1024").arg(b.ActivityCount);
    if (b.MaxSpeedCount > 1024)
        return QStringLiteral("%1 speed peaks in a buffer of 1024").arg(b.MaxSpeedCount);
    if (!std::isfinite(b.HandBack))
        return QStringLiteral("hand-back time is no number");
    for (int i = 0; i < b.ActivityCount; ++i) {
        const TRecDiscActivity &a = b.Activities[i];
        // A day number beyond the calendar's range is as unusable as an infinity.
        if (!std::isfinite(a.Begin) || !std::isfinite(a.End) || std::fabs(a.Begin) > 3e6 ||
            std::fabs(a.End) > 3e6)
            return QStringLiteral("activity %1 has a time that is no date").arg(i + 1);
    }
    return QString();
}

// Copies result buffer n, counted from 1, into the disc. The disc is left untouched unless the
// buffer exists and was evaluated. Its header must already carry Kennzeichen and Team, because
// each activity gets a copy of them.
THandBack AddSBDaten(int n, const TRecDiscResults &results, const TRecCalibrateInfo &info,
                     double datum, const QString &benutzer, TObjSchaublatt &disc)
{
    if (n < 1 || n > 6 || results.DiscCount < n || !results.Buffers[n - 1])
        return THandBack::NichtGeliefert;
    const TRecDiscResultBuffer &b = *results.Buffers[n - 1];
    // A buffer the module left unevaluated holds nothing to take over: the disc stays new.
    if (!b.Evaluated)
        return THandBack::NichtAusgewertet;
    TRecSBHeader &h = disc.Header;
    // Without a date from the caller, the hand-back time read from the disc serves as its date.
    h.Datum = datum > 0 ? datum : b.HandBack;
    h.AusgewKM = 0;
    h.Beginn = h.Ende = h.Dauer = 0;
    const double d1 = datum;
    double d2 = datum;
    const bool offsetAktiv = info.OffsetActive != 0;
    // An offset period whose start is later than its end runs past midnight, so its end belongs to
    // the next day. From 0.75 (18:00) to 0.25 (06:00) on day 45000 gives 45000.75 to 45001.25;
    // without the extra day the period would be empty.
    if (offsetAktiv && info.OffsetFrom > info.OffsetTo)
        d2 = d1 + 1;
    const double von = d1 + info.OffsetFrom;
    const double bis = d2 + info.OffsetTo;
    // Bounds the loop here as well, so this function does not depend on checkResultBuffer having
    // been called.
    const int anzahl = std::min<int>(b.ActivityCount, 1024);
    for (int i = 0; i < anzahl; ++i) {
        const TRecDiscActivity &a = b.Activities[i];
        TRecSBTaetigkeit t;
        t.Typ = TaetigkeitAusErgebnis(a.Code);
        t.Beginn = a.Begin;
        t.Ende = a.End;
        if (offsetAktiv && info.OffsetTime > 0) {
            // One end inside the period, borders included, is enough to move the whole activity.
            // Both ends shift by the same amount, so the duration stays: with an offset of 0.25,
            // 0.25 to 0.375 becomes 0.5 to 0.625.
            const bool imZeitraum =
                (a.Begin >= von && a.Begin <= bis) || (a.End >= von && a.End <= bis);
            if (imZeitraum) {
                t.Beginn += info.OffsetTime;
                t.Ende += info.OffsetTime;
            }
        }
        t.Dauer = t.Ende - t.Beginn;
        t.GefKM = a.Km;
        t.Kennzeichen = h.Kennzeichen;
        t.Team = h.Team;
        // Activities without a positive duration are not added, but their kilometres still count
        // towards AusgewKM.
        if (t.Dauer > 0)
            disc.AddTaetigkeit(t);
        h.AusgewKM += a.Km;
    }
    disc.LoadBild(GetPartBildDatei(n, benutzer));
    // Has to follow the loop, as the header's begin and end were reset above and the activities
    // are complete only now.
    disc.CalcBeginnEnde();
    // Set last; the error path of StartSchaublattauswertung recognises filled discs by this value.
    disc.Status = 1;
    return THandBack::Ausgewertet;
}

// Entries of discs may be null and are skipped. The input is changed too: in.Param takes over the
// options the module returns, provided there is a connection.
TAuswertungsErgebnis StartSchaublattauswertung(TAuswertungsEingaben &in, THvbConnection *connection,
                                               QWidget *window,
                                               const std::array<TObjSchaublatt *, 3> &discs)
{
    TAuswertungsErgebnis r;
    trace(QStringLiteral("StartSchaublattauswertung"), 0);
    // Every return after this point goes through here, so the entry trace gets its closing line on
    // early exits too.
    const auto leave = [&]() -> TAuswertungsErgebnis & {
        trace(QStringLiteral("StartSchaublattauswertung"), 2);
        return r;
    };
    const QString arbeitsordner = in.Param.Bibliotheksordner;
    if (IsEmptyStr(arbeitsordner)) {
        r.Fehler << MessageText(193, {arbeitsordner});
        return leave();
    }
    if (!QFileInfo(arbeitsordner).isDir())
        QDir().mkpath(arbeitsordner);
    // Tests the folder itself instead of the result of mkpath, which covers both a failed creation
    // and a plain file of that name.
    if (!QFileInfo(arbeitsordner).isDir()) {
        r.Fehler << MessageText(192, {arbeitsordner});
        return leave();
    }
    // The scan pictures of each user lie in the user's own cache folder. They show the
    // drivers' discs: the folder is the user's alone, whatever rights the pictures get.
    const QString scanordner = GetScanVerzeichnis(in.Benutzer);
    if (!scanordner.isEmpty())
        MakePrivateWorkFolder(scanordner);
    const QString datei = DiscReaderDatei(in.Programmordner);
    if (!QFileInfo::exists(datei)) {
        r.Fehler << MessageText(191, {datei});
        return leave();
    }
    QLibrary library(datei);
    if (!library.load()) {
        trace(library.errorString(), 3);
        r.Fehler << MessageText(190);
        return leave();
    }
    // Placed after the successful load and outside the try block, so the records and any caught
    // exception are destroyed before the module's code is unloaded.
    ModuleUnload unload(library);
    if (!CheckDllVersion(library, kMinMajor, kMinMinor, kMinBuild, kMinRelease)) {
        const QString format = in.Import ? QStringLiteral("%s (%s %d.%d.%d.%d %s)")
                                         : QStringLiteral("%s (%s >= %d.%d.%d.%d %s)");
        r.Fehler << FillMessage(format, {MessageText(439), TranslateText("Version"),
                                         QString::number(kMinMajor), QString::number(kMinMinor),
                                         QString::number(kMinRelease), QString::number(kMinBuild),
                                         TranslateText("wird benötigt")});
        return leave();
    }
    if (in.Import) {
        // An import cannot do without the scan folder, since its picture must be copied there; a
        // scan run goes on even when the folder name is empty.
        const int fehler = scanordner.isEmpty() ? 292 : copyImportPicture(in, scanordner);
        if (fehler != 0) {
            r.Fehler << (fehler == 292 ? MessageText(292, {arbeitsordner}) : MessageText(411));
            return leave();
        }
    }
    for (const QString &alt :
         QDir(arbeitsordner).entryList({QStringLiteral("Snapshot*.bmp")}, QDir::Files))
        QFile::remove(QDir(arbeitsordner).filePath(alt));

    // Two levels of handling: the outer one covers the preparation, when no disc has been filled
    // yet, while the inner one also has to clear discs.
    try {
        DiscReaderRecords records;
        OptionenAusParam(in.Param, *records.Options);
        using ExecuteFn = decltype(&execute);
        using ErrorFn = decltype(&LastErrorText);
        // A missing "execute" ends the run with an error further down, whereas a missing
        // "LastErrorText" merely means that no reason can be given.
        const auto call = reinterpret_cast<ExecuteFn>(library.resolve("execute"));
        const auto lastError = reinterpret_cast<ErrorFn>(library.resolve("LastErrorText"));
        TRecSBEinstellungen sb;
        if (connection) {
            tuEinstellungen settings(connection);
            settings.GetSBEinstellungen(in.Mandant, sb);
        }
        fillCalibrateInfo(*records.Info, in, arbeitsordner, scanordner, sb);
        trace(QStringLiteral("Start DiscReader"));
        try {
            if (!call)
                throw std::runtime_error(QStringLiteral("External function \"execute\" not found "
                                                        "in \"%1\"")
                                             .arg(datei)
                                             .toStdString());
            r.Rueckgabe = call(window, records.Info, records.Results, records.Options);
            // Comes before the return value is looked at, so settings are kept even when the run
            // delivers no discs. An exception from the call skips it.
            saveSettings(connection, in, *records.Options, *records.Info);
            // A return of 0 with an empty error text adds no message, so the caller sees neither
            // discs nor errors.
            if (r.Rueckgabe == 0 && lastError) {
                // The module failed before it showed anything: say why instead of nothing.
                const QString warum = QString::fromUtf16(lastError());
                if (!warum.isEmpty())
                    throw std::runtime_error(warum.toStdString());
            }
            if (r.Rueckgabe == 1) {
                trace(QStringLiteral("DiscReader: OK"));
                const int anzahl = in.Import ? 1 : std::clamp(in.Anzahl, 1, 3);
                // Every buffer is checked before any disc takes something of it.
                for (int n = 1; n <= anzahl && n <= records.Results->DiscCount && n <= 6; ++n) {
                    // A separate pass ahead of the take-over: if disc 3 has a bad buffer, discs 1
                    // and 2 have not been filled yet when the exception is thrown.
                    const QString warum = checkResultBuffer(*records.Results->Buffers[n - 1]);
                    if (!warum.isEmpty())
                        throw std::runtime_error(
                            QStringLiteral("Schaublatt %1: %2").arg(n).arg(warum).toStdString());
                }
                for (int n = 1; n <= anzahl; ++n) {
                    TObjSchaublatt *disc = discs[std::size_t(n - 1)];
                    if (!disc)
                        continue;
                    const THandBack h =
                        AddSBDaten(n, *records.Results, *records.Info, in.Datum[std::size_t(n - 1)],
                                   in.Benutzer, *disc);
                    trace(QStringLiteral("DiscReader: AddSBDaten: %1").arg(n));
                    // A buffer that was not delivered changes neither result. With one disc
                    // evaluated, one unevaluated and one not delivered, Empfangen is 1 and one
                    // flag is set.
                    if (h == THandBack::Ausgewertet)
                        ++r.Empfangen;
                    else if (h == THandBack::NichtAusgewertet)
                        r.NichtAusgewertet[std::size_t(n - 1)] = true;
                }
            }
        } catch (const std::exception &e) {
            // Discs filled before the failure are emptied and the count returns to 0, so the
            // caller does not go on with part of a run.
            r.Empfangen = 0;
            for (TObjSchaublatt *disc : discs)
                if (disc && disc->Status == 1)
                    disc->Clear();
            const QString text = MessageText(189, {QString::fromUtf8(e.what())});
            trace(text, 3);
            r.Fehler << text;
        }
    } catch (const std::exception &e) {
        r.Fehler << MessageText(189, {QString::fromUtf8(e.what())});
    }
    trace(QStringLiteral("DiscReader: alles ok"));
    return leave();
}

} // namespace SBAuswertung
