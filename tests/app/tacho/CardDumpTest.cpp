// Everything a load decodes of the real driver card in tests/data/card-efs, against a dump recorded
// before the card load was made faster: every change of speed must leave each value the same,
// to the last bit of every date-time. The dump holds each section's size and SHA-256, and the
// activities in chunks, so that a difference names the chunk it lies in.
#include "CardSampleFiles.h"
#include "WorkshopCardFile.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_p.h"
#include "un_UniEreignis.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace CardSampleFiles;
using WorkshopCardFile::Be16;
using WorkshopCardFile::Be32;

namespace {

// The chunk size is part of the recorded section names and hashes. After a change here the dump
// has to be recorded again, even if no decoded value changed.
constexpr int ChunkSize = 250;

// Seventeen significant digits are enough to tell any two different doubles apart, so a change in
// the last bit of a date-time changes the text and with it the hash.
QString Num(double v)
{
    return QString::number(v, 'g', 17);
}

bool Load(TObjDTGKarte &karte, const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return karte.LoadFromStream(buffer, false);
}

/** Every member of an activity entry and the texts it forms. */
QString ActivityLine(const TFahrerEventsObj &e)
{
    // The order of the values is part of the hashed text. Adding, removing or moving one changes
    // the hash of every activity section that has entries.
    return QStringList{e.Schluessel(),
                       QString::number(e.SchluesselWert),
                       Num(e.Tag),
                       Num(e.Zeit),
                       Num(e.Ende),
                       Num(e.Dauer),
                       QString::number(e.Aktivitaet),
                       QString::number(e.KMBeginn),
                       QString::number(e.KMEnde),
                       QString::number(e.Distanz),
                       QString::number(e.Kartenstatus),
                       QString::number(e.Fahrstatus),
                       QString::number(e.Slot),
                       e.Fahrzeug,
                       QString::number(e.Nation),
                       e.Kennzeichen,
                       e.Bemerkung,
                       QString::number(e.Bedingung),
                       Num(e.BedingungZeit),
                       e.TagText(),
                       e.DatumText(),
                       e.ZeitText(),
                       e.AktivitaetName()}
        .join(QLatin1Char('|'));
}

QString UniLine(const TFahrerEventsObj &e)
{
    // Converts the entry first and then adds its visibility with neither flag set, with the first
    // alone and with the second alone.
    TRecUniEreignis u;
    TObjDTGKarte::TaetigkeitAlsUniEreignis(e, u);
    return QStringList{Num(u.Datum),
                       Num(u.Beginn),
                       Num(u.Ende),
                       Num(u.Dauer),
                       QString::number(u.Typ),
                       QString::number(u.KarteGesteckt),
                       QString::number(u.Team),
                       QString::number(u.Beifahrer),
                       QString::number(u.RegLand),
                       u.RegNr,
                       QString::number(u.KMBeginn),
                       QString::number(u.KMEnde),
                       QString::number(u.KM),
                       QString::number(TObjDTGKarte::IsEreignisSichtbar(e, false, false)),
                       QString::number(TObjDTGKarte::IsEreignisSichtbar(e, true, false)),
                       QString::number(TObjDTGKarte::IsEreignisSichtbar(e, false, true))}
        .join(QLatin1Char('|'));
}

/** Collects the dump: "name count sha256" for each section, chunked ones by chunk. */
class TDump
{
public:
    // A list longer than the chunk is split into sections named by their first index: 600 lines in
    // chunks of 250 become name[0], name[250] and name[500], the last with 100 lines. A list that
    // fits keeps the bare name, so growing past the limit also changes the names.
    void Section(const QString &name, const QStringList &lines, int chunk = 0)
    {
        if (chunk <= 0 || lines.size() <= chunk) {
            Add(name, lines);
            return;
        }
        for (qsizetype von = 0; von < lines.size(); von += chunk)
            Add(QStringLiteral("%1[%2]").arg(name).arg(von), lines.mid(von, chunk));
    }
    void Activities(const QString &name, const TObjDTGKarte &karte)
    {
        QStringList lines;
        for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
            lines << ActivityLine(*karte.GetTaetigkeit(i));
        Section(name, lines, ChunkSize);
    }
    void UniEvents(const QString &name, const TObjDTGKarte &karte)
    {
        QStringList lines;
        for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
            lines << UniLine(*karte.GetTaetigkeit(i));
        Section(name, lines, ChunkSize);
    }
    // The closing newline gives the text an empty last element when it is split. Recorded and
    // current dump both have it, so the line counts still agree.
    QString Text() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }
    /** The lines of the section `name` as dumped (for the message of a difference). */
    QStringList Lines(const QString &name) const { return m_inhalt.value(name); }

private:
    // The name must contain no space, because the test recovers it as the part of the line before
    // the first one. It must also be unique, since a second insert under the same name would
    // replace the lines kept for the failure message.
    void Add(const QString &name, const QStringList &lines)
    {
        const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
        m_lines << QStringLiteral("%1 %2 %3")
                       .arg(name)
                       .arg(lines.size())
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
        m_inhalt.insert(name, lines);
    }
    QStringList m_lines;
    // Serves the failure message alone. What is compared with the recording comes from m_lines,
    // which keeps the order in which the sections were added.
    QMap<QString, QStringList> m_inhalt;
};

void DumpHeader(TDump &dump, const QString &name, const TObjDTGKarte &karte)
{
    // Puts 17 single values on a line each. It is called at several stages of a card's life, so a
    // later step that changes a count or a time shows up under that stage's own name.
    dump.Section(name, {QString::number(karte.Kartentyp()), QString::number(karte.LadeStatus()),
                        QString::number(karte.RecordAnzahl()), karte.Aktivitaetsfehler(),
                        Num(karte.ErsteZeit()), Num(karte.LetzteZeit()),
                        Num(karte.GetLetzterDownload()), QString::number(karte.GetTageAnzahl()),
                        QString::number(karte.GetTaetigkeitsAnzahl()),
                        QString::number(karte.GetDistanzAnzahl()), karte.GetKartennummer(),
                        QString::number(karte.GetAusgabeland()), Num(karte.GetAblaufdatum()),
                        karte.GetNachname(), karte.GetVorname(), Num(karte.GetGeburtsdatum()),
                        karte.GetName()});
}

void DumpDistances(TDump &dump, const QString &name, const TObjDTGKarte &karte)
{
    QStringList lines;
    for (int i = 0; i < karte.GetDistanzAnzahl(); ++i) {
        const TFahrerDistanceObj *d = karte.GetDistanzObj(i);
        // Takes the distance twice, from the list entry and through the look-up by day, so an
        // error in the look-up is noticed even when the list is right.
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(Num(d->Tag))
                     .arg(d->Distanz)
                     .arg(d->Anwesenheit)
                     .arg(karte.GetDistanz(d->Tag));
    }
    dump.Section(name, lines);
}

/** The vehicle lists and look-ups, for every day that has activities. */
void DumpVehicles(TDump &dump, const QString &name, const TObjDTGKarte &karte)
{
    QStringList lines;
    QStringList liste;
    karte.BuildFahrzeugListe(liste, false);
    lines << liste;
    std::vector<std::unique_ptr<TObjVehicle>> objekte;
    karte.BuildFahrzeugListe(liste, true, &objekte);
    lines << liste;
    // The arg() call with three strings replaces its placeholders in one pass, so a percent sign
    // and digit inside a registration text are not taken for a further placeholder.
    for (const auto &v : objekte)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(v->Nation)
                     .arg(v->Kennzeichen, Num(v->ErsteNutzung), Num(v->LetzteNutzung));
    for (int i = 0; i < karte.GetDistanzAnzahl(); ++i) {
        const TDTCODateTime tag = karte.GetDistanzObj(i)->Tag;
        karte.GetFahrzeugeDesTages(liste, tag);
        lines << liste;
        // The four times are 00:00, 06:30, 12:00 and 23:59, which take in both edges of the day.
        // With three modes each, a day adds twelve texts besides its list of vehicles.
        for (const int minute : {0, 6 * 60 + 30, 12 * 60, 23 * 60 + 59}) {
            for (const int mode : {1, 2, 4}) {
                // The text is new for each look-up, so a call that leaves it alone adds an empty
                // line and not the previous answer.
                QString text;
                // Dividing by 1440.0 keeps the fraction of the day; an integer division would turn
                // all four times into midnight.
                karte.GetKennzeichenZurZeit(mode, tag + minute / 1440.0, text);
                lines << text;
            }
        }
    }
    dump.Section(name, lines, ChunkSize);
}

void DumpPlaces(TDump &dump, const QString &name, TObjDTGKarte &karte)
{
    // Runs before the count is read, so the places listed below are those of this call.
    karte.BuildOrtsdaten();
    QStringList lines;
    for (int i = 0; i < karte.GetOrtsdatenAnzahl(); ++i) {
        const DTGKarte::TFahrerOrtsdatenObj *o = karte.GetOrtsdaten(i);
        lines << QStringList{Num(o->BeginnZeit), QString::number(o->BeginnTyp),
                             o->BeginnOrt,       QString::number(o->BeginnKM),
                             Num(o->EndeZeit),   QString::number(o->EndeTyp),
                             o->EndeOrt,         QString::number(o->EndeKM)}
                     .join(QLatin1Char('|'));
    }
    for (int i = 0; i < karte.GetDistanzAnzahl(); ++i) {
        QString beginn;
        QString ende;
        // The first argument selects the side of the day: 1 fills the beginning and 2 the end.
        karte.GetLandRegionText(1, karte.GetDistanzObj(i)->Tag, beginn);
        karte.GetLandRegionText(2, karte.GetDistanzObj(i)->Tag, ende);
        lines << beginn + QLatin1Char('|') + ende;
    }
    dump.Section(name, lines);
}

/**
 * EF Vehicles_Used for the sample's activity days (15.04. to 12.09.2025): one vehicle from
 * 05:00 to 17:00 on every second day, a second one from 14:00 to 20:00 on every sixth, so that
 * vehicles, their texts and odometer readings land on the activities.
 */
QByteArray VehiclesOfTheActivityDays()
{
    // Drops the top byte of the 32-bit form, which suits odometer values below 2^24: 100000
    // becomes 01 86 A0.
    const auto be24 = [](int v) { return Be32(std::uint32_t(v)).right(3); };
    const std::uint32_t ersterTag = std::uint32_t(QDate(1970, 1, 1).daysTo(QDate(2025, 4, 15)));
    QByteArray records;
    int n = 0;
    int km = 100000;
    // Up to two records are added in one pass, so stopping at 198 keeps n within the 200 places of
    // the structure. As it stands the day limit ends the loop first: 75 passes give 75 records,
    // and 25 of them add a second one, 100 in all.
    for (int tag = 0; tag < 150 && n < 198; tag += 2) {
        const std::uint32_t t = (ersterTag + std::uint32_t(tag)) * 86400;
        // The registration runs through seven values and the nation through 18, 19 and 20, so a
        // pair of the two returns only after 21 passes.
        const QByteArray reg = QStringLiteral("TV-%1").arg(tag % 7).toLatin1();
        records += be24(km) + be24(km + 250 + tag) + Be32(t + 5 * 3600) + Be32(t + 17 * 3600) +
                   QByteArray(1, char(18 + tag % 3)) + QByteArray(1, '\x01') +
                   reg.leftJustified(13, ' ') + Be16(1 + n);
        // The next record starts 50 km above the end of this one: the first runs from 100000 to
        // 100250 and the following one starts at 100300. The gaps leave kilometres that no vehicle
        // record covers.
        km += 300 + tag;
        ++n;
        // The second vehicle is in use from 14:00 while the first one runs until 17:00, so on
        // these days the look-ups meet three hours covered by two records.
        if (tag % 6 == 0) {
            records += be24(km) + be24(km + 120) + Be32(t + 14 * 3600) + Be32(t + 20 * 3600) +
                       QByteArray(1, '\x12') + QByteArray(1, '\x01') +
                       QByteArray("ZWEI ").leftJustified(13, ' ') + Be16(1 + n);
            km += 150;
            ++n;
        }
    }
    // The leading pointer is the zero-based index of the last record, 99 for 100 records. Zeros
    // fill the unused places up to 200 records of 31 bytes, so the EF keeps its full size of 6202
    // bytes.
    return Be16(std::uint16_t(n - 1)) + records + QByteArray((200 - n) * 31, '\0');
}

/** The sample card with its own EF Vehicles_Used replaced. */
QByteArray SampleWithVehicles(const QByteArray &vehicles)
{
    QByteArray file;
    for (const SampleEFEntry &ef : SampleEFs) {
        const QByteArray data =
            ef.Fid == 0x0505 ? vehicles : SampleEF(QString::fromLatin1(ef.Name));
        // A sample that yields no data empties the whole result, so the test stops at its own
        // check and does not go on with an incomplete card.
        if (data.isEmpty())
            return {};
        file += Record(ef.Fid, 0, data);
    }
    return file;
}

/** A whole life of the card object on one file: load, look, complete, place the odometers. */
void DumpCard(TDump &dump, const QString &name, const QByteArray &file)
{
    {
        // Looked at straight after the load, then completed.
        TObjDTGKarte karte;
        if (!Load(karte, file)) {
            ADD_FAILURE() << "load failed";
            return;
        }
        DumpHeader(dump, name + QStringLiteral(".loaded"), karte);
        DumpDistances(dump, name + QStringLiteral(".distances"), karte);
        dump.Activities(name + QStringLiteral(".activities"), karte);
        // The steps from here on work on the same object, and the recording holds the state after
        // each of them. Moving a step, for example the odometers before the places, could change
        // what later sections contain.
        karte.VervollstaendigeTaetigkeiten(false);
        dump.Activities(name + QStringLiteral(".completed"), karte);
        dump.UniEvents(name + QStringLiteral(".events"), karte);
        DumpVehicles(dump, name + QStringLiteral(".vehicles"), karte);
        DumpPlaces(dump, name + QStringLiteral(".places"), karte);
        karte.OrdneKilometerstaendeZu();
        dump.Activities(name + QStringLiteral(".odometers"), karte);
        karte.VervollstaendigeTaetigkeiten(false); // a second completion on the changed entries
        dump.Activities(name + QStringLiteral(".completedAgain"), karte);
        DumpHeader(dump, name + QStringLiteral(".end"), karte);
    }
    {
        // Completed before anything else is asked, as a batch run lists a card.
        TObjDTGKarte karte;
        // A new object is used so that nothing asked of the first one can influence the
        // completion. This catches values that would depend on an earlier look at the card.
        if (!Load(karte, file)) {
            ADD_FAILURE() << "load failed";
            return;
        }
        karte.VervollstaendigeTaetigkeiten(false);
        DumpHeader(dump, name + QStringLiteral(".completedFirst.header"), karte);
        dump.Activities(name + QStringLiteral(".completedFirst"), karte);
    }
    {
        // Loaded twice into one object without emptying its lists: the second load's entries
        // are merged into the first's.
        TObjDTGKarte karte;
        // The second load runs only if the first succeeded, because the || operator stops at the
        // first failure.
        if (!Load(karte, file) || !Load(karte, file)) {
            ADD_FAILURE() << "load failed";
            return;
        }
        DumpHeader(dump, name + QStringLiteral(".twice.header"), karte);
        dump.Activities(name + QStringLiteral(".twice"), karte);
        DumpDistances(dump, name + QStringLiteral(".twice.distances"), karte);
        // emptied and loaded again: as one load
        karte.ClearTaetigkeiten();
        karte.ClearDistanzen();
        if (!Load(karte, file)) {
            ADD_FAILURE() << "load failed";
            return;
        }
        karte.VervollstaendigeTaetigkeiten(false);
        dump.Activities(name + QStringLiteral(".reloaded"), karte);
    }
}

QString Recorded()
{
    QFile f(QStringLiteral(TACHO_EXPECTED_DIR "/sample_card_dump.txt"));
    // A file that cannot be opened gives an empty text, which the test refuses before it compares
    // anything.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(CardDump, EveryDecodedValueIsTheOneRecorded)
{
    TDump dump;
    const QByteArray sample = SampleCardFile();
    const QByteArray mitFahrzeugen = SampleWithVehicles(VehiclesOfTheActivityDays());
    ASSERT_FALSE(sample.isEmpty());
    ASSERT_FALSE(mitFahrzeugen.isEmpty());
    DumpCard(dump, QStringLiteral("sample"), sample);
    DumpCard(dump, QStringLiteral("vehicles"), mitFahrzeugen);
    const QString text = dump.Text();
    // It is enough that the variable is set, whatever its value. The current results then replace
    // the recorded file and the test reports itself as skipped, so a recording run does not count
    // as a passed comparison.
    if (qEnvironmentVariableIsSet("DROVANA_RECORD_CARD_DUMP")) {
        QFile f(QStringLiteral(TACHO_EXPECTED_DIR "/sample_card_dump.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        GTEST_SKIP() << "dump recorded";
    }
    const QString erwartet = Recorded();
    ASSERT_FALSE(erwartet.isEmpty());
    const QStringList ist = text.split(QLatin1Char('\n'));
    const QStringList soll = erwartet.split(QLatin1Char('\n'));
    // Runs over the lines that both dumps have; sections missing or added at the end are caught by
    // the size check after the loop.
    for (qsizetype i = 0; i < qMin(ist.size(), soll.size()); ++i) {
        if (ist[i] == soll[i])
            continue;
        // The section's own lines as decoded now, to see what differs.
        const QStringList zeilen = dump.Lines(ist[i].section(QLatin1Char(' '), 0, 0));
        ADD_FAILURE() << "line " << i + 1 << ": " << ist[i].toStdString() << "\n recorded "
                      << soll[i].toStdString() << "\n first lines now:\n"
                      << zeilen.mid(0, 5).join(QLatin1Char('\n')).toStdString();
        // Stops at the first difference, because an added or missing section shifts the lines
        // after it and each of those would be reported as well.
        return;
    }
    EXPECT_EQ(ist.size(), soll.size());
}
