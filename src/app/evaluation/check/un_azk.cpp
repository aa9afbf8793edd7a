/*
 * Runs a working-time check over a list of events, either with the built-in engine or with a
 * library loaded at run time. runAzkCheck chooses by whether a library path is set: RunBuiltIn
 * lets a TAZKDaten object check, while the other path uses TAZKDaten just as a source of time-line
 * blocks and passes them to TObjAZK. There the order is Bind, the setters, then SetFahrer and
 * Check for each driver, and one Unbind at the end. Both paths add to the caller's result list and
 * report through the caller's progress handler.
 */
#include "un_azk.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upCodepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <sys/stat.h>

#include <cmath>

// State behind TObjAZK. The parameter, event and result lists are borrowed pointers, so they must
// stay alive until the last Check; the function pointers may be called only while bound() is true.
struct TObjAZK::Impl
{
    QString pfad;
    std::unique_ptr<QLibrary> library;
    QString fehler;

    QString nachname, vorname, kartennummer, fahrzeug, uaNrTag;
    TDateTime gebDatum = 0;
    int sortierung = 0;
    std::uint8_t ohneToleranz = 1;
    // Has no setter, so CheckWorkTime receives 0 for it.
    std::uint8_t zweiteOption = 0;
    QStringList prueftypen;
    const std::vector<TObjUW> *parameter = nullptr;
    const std::vector<TRecUniEreignis> *ereignisse = nullptr;
    TErgebnisListe *ergebnisse = nullptr;
    TProgressDaten progress;
    std::function<void(TProgressDaten &)> handler;

    TDLLClearEvents ClearEvents = nullptr;
    TDLLAddEvent AddEvent = nullptr;
    TDLLClearCheckTypes ClearCheckTypes = nullptr;
    TDLLAddCheckType AddCheckType = nullptr;
    TDLLClearCheckValues ClearCheckValues = nullptr;
    TDLLAddCheckValue AddCheckValue = nullptr;
    TDLLCheckWorkTime CheckWorkTime = nullptr;
    TDLLFirstWorkTimeViolation FirstWorkTimeViolation = nullptr;
    TDLLNextWorkTimeViolation NextWorkTimeViolation = nullptr;
    TDLLFreeDLLObjects FreeDLLObjects = nullptr;

    // FreeDLLObjects doubles as the marker of a complete binding: Bind sets it back to null when
    // one of the ten names is missing, so a library that is merely loaded does not count as bound.
    bool bound() const { return library && library->isLoaded() && FreeDLLObjects; }
    void callProgress()
    {
        if (handler)
            handler(progress);
    }
};

TObjAZK::TObjAZK() : d(std::make_unique<Impl>()) {}

TObjAZK::~TObjAZK() = default;

void TObjAZK::SetBibliothekPfad(const QString &pfad)
{
    d->pfad = pfad;
}

QString TObjAZK::BibliothekPfad() const
{
    return d->pfad;
}

bool TObjAZK::IstVertrauenswuerdig(const QString &pfad, QString *grund)
{
    const auto fail = [grund](const QString &text) {
        if (grund)
            *grund = text;
        return false;
    };
    if (pfad.isEmpty() || !QDir::isAbsolutePath(pfad))
        return fail(QStringLiteral("kein absoluter Pfad: %1").arg(pfad));
    // Links are resolved first, so the owner and mode tests below look at the real file and its
    // real folders. The result is empty when the file does not exist.
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    if (datei.isEmpty())
        return fail(QStringLiteral("Datei nicht vorhanden: %1").arg(pfad));
    struct stat st
    {
    };
    const QByteArray name = QFile::encodeName(datei);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(QStringLiteral("keine Datei: %1").arg(datei));
    // Owner and mode must both fit: a root-owned file with mode 0755 passes, while 0775 fails on
    // the group write bit and 0757 on the bit for others.
    if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return fail(
            QStringLiteral("Datei nicht allein vom Administrator beschreibbar: %1").arg(datei));
    // Every folder above: owned by root and writable by nobody else (a folder with the sticky
    // bit, such as /tmp, keeps others from replacing what root put there).
    QDir dir = QFileInfo(datei).absoluteDir();
    for (;;) {
        const QByteArray d = QFile::encodeName(dir.absolutePath());
        if (::stat(d.constData(), &st) != 0)
            return fail(QStringLiteral("Ordner nicht lesbar: %1").arg(dir.absolutePath()));
        const bool sticky = (st.st_mode & S_ISVTX) != 0;
        // The sticky bit excuses the write bits but not the owner: a root-owned folder with mode
        // 1777 passes, 0777 fails, and a folder of another user fails with either mode.
        if (st.st_uid != 0 || ((st.st_mode & (S_IWGRP | S_IWOTH)) && !sticky))
            return fail(QStringLiteral("Ordner nicht allein vom Administrator beschreibbar: %1")
                            .arg(dir.absolutePath()));
        // The test for the root folder comes after its own check, so for /usr/lib/x.so the loop
        // examines /usr/lib, /usr and / before it ends.
        if (dir.isRoot())
            break;
        if (!dir.cdUp())
            break;
    }
    return true;
}

bool TObjAZK::Bind()
{
    d->fehler.clear();
    // A call while bound keeps the current library, even if SetBibliothekPfad has named another
    // one since; Unbind has to come first for a change to take effect.
    if (d->bound())
        return true;
    QString grund;
    if (!IstVertrauenswuerdig(d->pfad, &grund)) {
        d->fehler = grund;
        return false;
    }
    d->library = std::make_unique<QLibrary>(QFileInfo(d->pfad).canonicalFilePath());
    if (!d->library->load()) {
        d->fehler = d->library->errorString();
        d->library.reset();
        return false;
    }
    const auto resolve = [this](const char *name) {
        QFunctionPointer f = d->library->resolve(name);
        // The first missing name is kept for the message; later misses do not overwrite it.
        if (!f && d->fehler.isEmpty())
            d->fehler = QStringLiteral("Funktion fehlt: %1").arg(QString::fromLatin1(name));
        return f;
    };
    d->ClearEvents = reinterpret_cast<TDLLClearEvents>(resolve("ClearEvents"));
    d->AddEvent = reinterpret_cast<TDLLAddEvent>(resolve("AddEvent"));
    d->ClearCheckTypes = reinterpret_cast<TDLLClearCheckTypes>(resolve("ClearCheckTypes"));
    d->AddCheckType = reinterpret_cast<TDLLAddCheckType>(resolve("AddCheckType"));
    d->ClearCheckValues = reinterpret_cast<TDLLClearCheckValues>(resolve("ClearCheckValues"));
    d->AddCheckValue = reinterpret_cast<TDLLAddCheckValue>(resolve("AddCheckValue"));
    d->CheckWorkTime = reinterpret_cast<TDLLCheckWorkTime>(resolve("CheckWorkTime"));
    d->FirstWorkTimeViolation =
        reinterpret_cast<TDLLFirstWorkTimeViolation>(resolve("FirstWorkTimeViolation"));
    d->NextWorkTimeViolation =
        reinterpret_cast<TDLLNextWorkTimeViolation>(resolve("NextWorkTimeViolation"));
    d->FreeDLLObjects = reinterpret_cast<TDLLFreeDLLObjects>(resolve("FreeDLLObjects"));
    const bool all = d->ClearEvents && d->AddEvent && d->ClearCheckTypes && d->AddCheckType &&
                     d->ClearCheckValues && d->AddCheckValue && d->CheckWorkTime &&
                     d->FirstWorkTimeViolation && d->NextWorkTimeViolation && d->FreeDLLObjects;
    if (!all) {
        // A library that lacks a function stays loaded but is not bound.
        d->FreeDLLObjects = nullptr;
        return false;
    }
    return true;
}

bool TObjAZK::IstGebunden() const
{
    return d->bound();
}

QString TObjAZK::Fehlertext() const
{
    return d->fehler;
}

void TObjAZK::Unbind()
{
    // The library's own clean-up runs only with a complete binding, because after a failed Bind
    // some of these pointers may be null. A library that loaded but lacks a function is just
    // unloaded.
    if (d->bound()) {
        d->ClearEvents();
        d->ClearCheckTypes();
        d->ClearCheckValues();
        d->FreeDLLObjects();
    }
    if (d->library)
        d->library->unload();
    d->library.reset();
    // The other nine pointers still hold addresses from the unloaded library. Clearing this one,
    // together with the library object, keeps bound() false, and Check and Unbind then do not call
    // them.
    d->FreeDLLObjects = nullptr;
}

void TObjAZK::SetFahrer(const QString &nachname, const QString &vorname, TDateTime gebDatum,
                        const QString &kartennummer, const QString &fahrzeug)
{
    d->nachname = nachname;
    d->vorname = vorname;
    d->gebDatum = gebDatum;
    d->kartennummer = kartennummer;
    d->fahrzeug = fahrzeug;
    // Name and birth date are copied into the progress record too, so the handler can tell which
    // driver is being checked.
    d->progress.Nachname = nachname;
    d->progress.Vorname = vorname;
    d->progress.GebDatum = gebDatum;
}

void TObjAZK::SetUANrTag(const QString &uaNr)
{
    d->uaNrTag = uaNr;
}

void TObjAZK::SetSortierung(int modus)
{
    d->sortierung = modus;
}

void TObjAZK::SetOhneToleranz(std::uint8_t ohne)
{
    d->ohneToleranz = ohne;
}

void TObjAZK::SetPrueftypen(const QStringList &zeilen)
{
    d->prueftypen = zeilen;
}

void TObjAZK::SetParameterListe(const std::vector<TObjUW> *liste)
{
    d->parameter = liste;
}

void TObjAZK::SetErgebnisListe(TErgebnisListe *liste)
{
    d->ergebnisse = liste;
}

void TObjAZK::SetProgressHandler(std::function<void(TProgressDaten &)> handler)
{
    d->handler = std::move(handler);
}

void TObjAZK::SetEreignisse(const std::vector<TRecUniEreignis> *ereignisse)
{
    d->ereignisse = ereignisse;
}

const TProgressDaten &TObjAZK::Progress() const
{
    return d->progress;
}

TRecDLLDatum TObjAZK::DateTimeToDLLDate(TDateTime zeit)
{
    TRecDLLDatum r{};
    int y = 1899, m = 12, t = 31, h = 0, n = 0, s = 0, z = 0;
    // A value that cannot be decoded goes out as 31.12.1899 00:00:00. Milliseconds are decoded but
    // dropped, since the record ends at seconds; a time converted there and back can therefore
    // lose its fraction of a second.
    if (!DecodeDateTime(zeit, y, m, t, h, n, s, z)) {
        y = 1899;
        m = 12;
        t = 31;
        h = n = s = 0;
    }
    r.Jahr = std::uint16_t(y);
    r.Monat = std::uint8_t(m);
    r.Tag = std::uint8_t(t);
    r.Stunde = std::uint8_t(h);
    r.Minute = std::uint8_t(n);
    r.Sekunde = std::uint8_t(s);
    return r;
}

TDateTime TObjAZK::DLLDateToDateTime(const TRecDLLDatum &datum)
{
    bool ok = false;
    const TDateTime t = EncodeDateTime(datum.Jahr, datum.Monat, datum.Tag, datum.Stunde,
                                       datum.Minute, datum.Sekunde, 0, &ok);
    // Fields that form no valid date, such as month 13 or an all-zero record, give 0 instead of an
    // error.
    return ok ? t : 0;
}

void TObjAZK::Check()
{
    if (!d->bound())
        return;
    // Check runs once per driver on the same binding, so the lists are emptied before they are
    // refilled; events of the previous driver must not count for the next one.
    d->ClearEvents();
    d->ClearCheckTypes();
    for (const QString &zeile : d->prueftypen) {
        const QStringList f = zeile.split(QLatin1Char(';'));
        // A line "7;Text;1;0;1" gives number "7", designation "Text" and the values 1, 0 and 1. A
        // short line is accepted: value() returns an empty string for a missing field, which
        // toInt() turns into 0. The byte arrays are named variables so that their pointers stay
        // valid during the call.
        const QByteArray nr = StrToWindows1252(f.value(0));
        const QByteArray bez = StrToWindows1252(f.value(1));
        d->AddCheckType(nr.constData(), bez.constData(), std::uint16_t(f.value(2).toInt()),
                        std::uint16_t(f.value(3).toInt()), std::uint16_t(f.value(4).toInt()));
    }
    d->ClearCheckValues();
    if (d->parameter) {
        // Inactive parameters are handed over as well, with KZAktiv as their flag; nothing is
        // filtered here.
        for (const TObjUW &r : *d->parameter) {
            const QByteArray nr = StrToWindows1252(r.UANr);
            d->AddCheckValue(nr.constData(), r.ParameterNr, r.Sollwert, r.Toleranz,
                             std::uint16_t(r.TypPruefung), std::uint16_t(r.TypToleranz),
                             std::uint16_t(r.KZAktiv));
        }
    }
    // The counters start again for each driver, so they are not totals of the whole run.
    d->progress.AnzEreignisse = 0;
    d->progress.AnzVerstoesse = 0;
    d->progress.Gestartet = 1;
    if (d->ereignisse) {
        for (const TRecUniEreignis &e : *d->ereignisse) {
            d->AddEvent(std::uint16_t(e.Typ), DateTimeToDLLDate(e.Beginn),
                        DateTimeToDLLDate(e.Ende), 0, e.Team, std::uint16_t(e.Bedingung),
                        DateTimeToDLLDate(e.BedingungZeit), e.Bearbeitet, std::uint16_t(e.TypEdit));
            ++d->progress.AnzEreignisse;
            d->progress.Zeit = e.Beginn;
            d->callProgress();
        }
    }
    const QByteArray tag = StrToWindows1252(d->uaNrTag);
    // Has to follow the three filled lists, and the violations can be fetched only after it.
    // Without a result list the check still runs, but its violations are not collected.
    d->CheckWorkTime(tag.constData(), d->ohneToleranz, d->zweiteOption);
    if (!d->ergebnisse)
        return;
    TRecDLLVerstoss v{};
    for (std::int32_t more = d->FirstWorkTimeViolation(&v); more != 0;
         more = d->NextWorkTimeViolation(&v)) {
        // With any other sort mode the loop still walks through the violations, but adds no result
        // and counts none.
        if (d->sortierung != 0 && d->sortierung != 1)
            continue;
        TRecUniEreignis rec;
        rec.Nachname = d->nachname;
        rec.Vorname = d->vorname;
        rec.GebDatum = d->gebDatum;
        rec.Kartennummer = d->kartennummer;
        rec.RegNr = d->fahrzeug;
        rec.Beginn = DLLDateToDateTime(v.Beginn);
        rec.Ende = DLLDateToDateTime(v.Ende);
        // Days are the whole part of a TDateTime, so a start of 45000.75 (18:00) gives the date
        // 45000.
        rec.Datum = std::floor(rec.Beginn);
        rec.Team = v.Mehrfahrer == 1 ? 1 : 0;
        TAZKErgebnisWerte w;
        // An infinite or NaN value from the library is stored as 0, so that it does not get into
        // the results.
        w.Grenzwert = std::isfinite(v.Grenzwert) ? v.Grenzwert : 0;
        w.Istwert = std::isfinite(v.Istwert) ? v.Istwert : 0;
        w.Art = v.Art;
        w.Code = v.Code;
        w.Qualifier = v.Qualifier;
        w.UANr = d->uaNrTag;
        SetAZKErgebnisWerte(rec, w);
        auto obj = std::make_unique<TObjUniEreignis>();
        obj->AssignRec(rec);
        // Mode 0 gives a key like "Name;Vorname;3", mode 1 one like "Kartennummer;3". The
        // arguments are passed in one arg() call, which replaces all places at once; chained calls
        // would also replace a "%2" that happens to stand inside a name.
        const QString key =
            d->sortierung == 0
                ? QStringLiteral("%1;%2;%3").arg(d->nachname, d->vorname, QString::number(v.Nummer))
                : QStringLiteral("%1;%2").arg(d->kartennummer, QString::number(v.Nummer));
        d->ergebnisse->Add(key, std::move(obj));
        // Each violation becomes a result, but only infringements (Art 1) raise the counter.
        if (v.Art == 1)
            ++d->progress.AnzVerstoesse;
        d->progress.Zeit = rec.Beginn;
        d->callProgress();
        // Cleared before the next fetch, so a field the library leaves unwritten reads as 0 and
        // not as the previous violation's value.
        v = TRecDLLVerstoss{};
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Checks the drivers one after another with a single engine object. LoadDriver prepares the driver
// found at index, FirstEvent supplies the first block, and each block is checked before NextEvent
// replaces it. lauf.Fahrer counts the drivers that were loaded.
void RunBuiltIn(const TEreignisListe &ereignisse, const TAZKLaufEinstellungen &e,
                TErgebnisListe &ergebnisse, TAZKLaufErgebnis &lauf)
{
    TAZKDaten engine;
    engine.SetUANrTag(e.UANrTag);
    engine.SetUANrWoche(e.UANrWoche);
    engine.SetOhneToleranz(e.OhneToleranz);
    engine.SetParameterListe(e.Parameter);
    engine.SetErgebnisListe(&ergebnisse);
    engine.SetProgressHandler(e.Progress);
    engine.SetOptions(QStringLiteral("0101101000"));
    engine.SetMinBlocklaenge(1);
    int index = 0;
    while (index < int(ereignisse.size())) {
        if (engine.LoadDriver(ereignisse, index)) {
            ++lauf.Fahrer;
            TEreignis b;
            engine.FirstEvent(b);
            while (!engine.Ende()) {
                engine.CheckEvent(b);
                engine.NextEvent(b, true);
            }
        }
        // The handler can set Abbruch; it is looked at between drivers, and results already added
        // stay in the list.
        if (engine.Progress().Abbruch)
            break;
        ++index;
    }
}

} // namespace

QString AZKBibliothekFuerLauf(const QString &konfiguriert)
{
    // Only the existence of the file is tested here. A missing file leads to the built-in engine,
    // whereas an existing one that Bind rejects makes the run fail in runAzkCheck.
    const QString pfad = konfiguriert.isEmpty() ? QDir(QCoreApplication::applicationDirPath())
                                                      .filePath(QStringLiteral("librestcheck.so"))
                                                : konfiguriert;
    return QFileInfo::exists(pfad) ? pfad : QString();
}

QString AZKModulAnzeige(const TAZKLaufErgebnis &lauf)
{
    // Fehler already carries its own prefix, so a relative path "x.so" reads, untranslated, "Keine
    // Prüfung: Prüfbibliothek nicht ladbar: kein absoluter Pfad: x.so".
    return lauf.Ok ? TranslateText(QStringLiteral("Prüfmodul: %1")).arg(lauf.ModulText)
                   : TranslateText(QStringLiteral("Keine Prüfung: %1")).arg(lauf.Fehler);
}

TAZKLaufErgebnis runAzkCheck(const TEreignisListe &ereignisse, const TAZKLaufEinstellungen &e,
                             TErgebnisListe &ergebnisse)
{
    TAZKLaufErgebnis lauf;
    if (e.BibliothekPfad.isEmpty()) {
        lauf.Modul = TAZKModul::Eingebaut;
        lauf.ModulText = TranslateText(QStringLiteral("eingebaute Prüfung"));
        RunBuiltIn(ereignisse, e, ergebnisse, lauf);
        lauf.Ok = true;
        return lauf;
    }

    lauf.Modul = TAZKModul::Bibliothek;
    lauf.ModulText = QFileInfo(e.BibliothekPfad).fileName();
    TObjAZK azk;
    azk.SetBibliothekPfad(e.BibliothekPfad);
    if (!azk.Bind()) {
        lauf.Fehler =
            TranslateText(QStringLiteral("Prüfbibliothek nicht ladbar: %1")).arg(azk.Fehlertext());
        // Needed after a failed Bind too, since a library that lacks a function is still loaded.
        // Ok keeps its default false, which tells the caller that nothing was checked.
        azk.Unbind();
        return lauf;
    }
    azk.SetErgebnisListe(&ergebnisse);
    azk.SetUANrTag(e.UANrTag);
    azk.SetPrueftypen(e.Prueftypen);
    azk.SetParameterListe(e.Parameter);
    azk.SetSortierung(e.Sortierung);
    azk.SetOhneToleranz(e.OhneToleranz ? 1 : 0);
    azk.SetProgressHandler(e.Progress);

    TAZKDaten quelle;
    quelle.SetEreignisquelle(true);
    // Options and minimum block length are the same as in RunBuiltIn. Change them in both places,
    // or the two paths work with differently configured engines.
    quelle.SetOptions(QStringLiteral("0101101000"));
    quelle.SetMinBlocklaenge(1);
    std::vector<TRecUniEreignis> bloecke;
    // The address is set once; the vector is cleared and refilled for each driver, so Check finds
    // the current driver's blocks through the same pointer.
    azk.SetEreignisse(&bloecke);
    int index = 0;
    while (index < int(ereignisse.size())) {
        if (quelle.LoadDriver(ereignisse, index)) {
            const TObjUniEreignis &erstes = *ereignisse[std::size_t(index)];
            bloecke.clear();
            TEreignis b;
            quelle.FirstEvent(b);
            // Same walk as in RunBuiltIn but without CheckEvent: the blocks are only copied, and
            // the library does the checking.
            while (!quelle.Ende()) {
                TRecUniEreignis r;
                r.Beginn = b.Beginn;
                r.Ende = b.Ende;
                r.Typ = b.Typ;
                r.Team = b.Team;
                r.Bedingung = b.Bedingung;
                r.BedingungZeit = b.BedingungZeit;
                bloecke.push_back(r);
                quelle.NextEvent(b, false);
            }
            azk.SetFahrer(erstes.Nachname, erstes.Vorname, erstes.GebDatum, erstes.Kartennummer,
                          erstes.RegNr);
            // A driver without blocks is neither checked nor counted, so Fahrer can be lower here
            // than with the built-in engine, which counts each loaded driver.
            if (!bloecke.empty()) {
                ++lauf.Fahrer;
                azk.Check();
            }
        }
        if (quelle.Progress().Abbruch)
            break;
        ++index;
    }
    azk.Unbind();
    lauf.Ok = true;
    return lauf;
}
