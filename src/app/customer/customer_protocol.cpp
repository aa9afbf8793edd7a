#include "customer_protocol.h"

#include "HvbMain.h"
#include "day_clock.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

using DayClock::floorDiv;
using DayClock::fromMs;
using DayClock::kMsPerDay;
using DayClock::toMs;

QString keineAuswahl()
{
    return TranslateText("Keine Auswahl (alle Daten)");
}

QString nameText(const QString &nachname, const QString &vorname)
{
    return vorname.isEmpty() ? nachname : nachname + QStringLiteral(", ") + vorname;
}

const TRecFahrerHerkunft *herkunft(const char *text)
{
    for (const TRecFahrerHerkunft &h : FahrerHerkunftTabelle()) {
        if (qstrcmp(h.Text, text) == 0)
            return &h;
    }
    return nullptr;
}

} // namespace

std::vector<const TRecFahrerHerkunft *> CustomerHerkuenfte(CustomerWindow window)
{
    if (window == CustomerWindow::Brackwell)
        return TagesprotokollHerkuenfte();
    std::vector<const TRecFahrerHerkunft *> out;
    for (const char *text :
         {"Fahrerkartendaten von der Fahrzeugeinheit", "Fahrerkartendaten vom Kartenleser",
          "Alle Fahrerkartendaten von FE und Kartenleser", "Fahrerdaten von FE-Download",
          "Fahrerschaublattdaten", "Fahrerdaten sonstige Zeiten (manuell)", "Alle Fahrerdaten"}) {
        if (const TRecFahrerHerkunft *h = herkunft(text))
            out.push_back(h);
    }
    return out;
}

bool SplitEreignisNachTagen(const TRecUniEreignis &event, bool lokal,
                            const std::function<bool(const TRecUniEreignis &piece)> &piece)
{
    const bool umrechnen = lokal && event.Herkunft != 9;
    const std::int64_t ende = toMs(UTCToLocalWenn(umrechnen, event.Ende));
    std::int64_t beginn = toMs(UTCToLocalWenn(umrechnen, event.Beginn));
    TRecUniEreignis stueck = event;
    while (true) {
        const std::int64_t tag = floorDiv(beginn, kMsPerDay) * kMsPerDay;
        const std::int64_t stueckEnde = std::min(ende, tag + kMsPerDay);
        if (stueckEnde > beginn) {
            stueck.Datum = fromMs(tag);
            stueck.Beginn = fromMs(beginn);
            stueck.Ende = fromMs(stueckEnde);
            stueck.Dauer = TruncToMinute(false, stueck.Ende - stueck.Beginn);
            if (!piece(stueck))
                return false;
        }
        if (stueckEnde >= ende)
            return true;
        beginn = stueckEnde;
    }
}

bool WalkDayPieces(DriverDayProtocol &leser, bool lokal,
                   const std::function<void(const TRecUniEreignis &piece)> &piece,
                   const std::function<void(const TRecUniEreignis &event)> &event)
{
    const int maximum = int(leser.EreignisAnzahl());
    int position = 0;
    leser.DurchlaufeEreignisse([&](const TRecUniEreignis &current) {
        if (leser.Cancelled())
            return false;
        if (event)
            event(current);
        SplitEreignisNachTagen(current, lokal, [&](const TRecUniEreignis &stueck) {
            piece(stueck);
            return true;
        });
        ++position;
        if (leser.Progress)
            leser.Progress(position, maximum);
        leser.Pump();
        return true;
    });
    return !leser.Cancelled();
}

TRecAuswahl BuildAuswahl(const DriverProtocolSelection &a, const CustomerCaptions &c)
{
    auto caption = [](const QString &text, const char *standard) {
        return text.isEmpty() ? TranslateText(standard) : text;
    };
    auto bereich = [](bool an, const QString &von, const QString &bis) {
        return an ? von + QStringLiteral(" - ") + bis : keineAuswahl();
    };
    TRecAuswahl r;
    r.Kriterium(0) = {caption(c.Herkunft, "Herkunft"), TranslateText(GewaehlteHerkunft(a).Text)};
    r.Kriterium(1) = {caption(c.Sortierung, "Sortierung"), a.SortierungText};
    r.Kriterium(2) = {TranslateText("Name"),
                      bereich(a.Name, nameText(a.NameVonNachname, a.NameVonVorname),
                              nameText(a.NameBisNachname, a.NameBisVorname))};
    r.Kriterium(3) = {TranslateText("Kartennummer"),
                      bereich(a.KartenNr, a.KartenNrVon, a.KartenNrBis)};
    static const char *const gruppen[] = {"Gruppe 1", "Gruppe 2", "Gruppe 3"};
    for (std::size_t i = 0; i < 3; ++i)
        r.Kriterium(int(7 + i)) = {TranslateText(gruppen[i]),
                                   bereich(a.Gruppe[i], a.GruppeVon[i], a.GruppeBis[i])};
    r.Kriterium(14) = {TranslateText("Datum"),
                       bereich(a.Datum, DatumToStr(a.DatumVon), DatumToStr(a.DatumBis))};
    r.Kriterium(17) = {caption(c.KartenAuswahl, "Auswahl"),
                       a.KartenAuswahl ? c.KartenAuswahlText : keineAuswahl()};
    return r;
}

std::vector<HolidayRegion> LoadFeiertagRegionen(THvbConnection *connection, int sprache)
{
    std::vector<HolidayRegion> out;
    if (!connection)
        return out;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Region, RegionBez from REGION Where Aktiv = 1 and "
                            "Sprachcode = :Sprachcode Order by Region "));
    q.ParamByName(QStringLiteral("Sprachcode")).SetValue(sprache);
    if (!q.Open())
        return out;
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                       q.FieldByName(QStringLiteral("Region")).AsString(),
                       q.FieldByName(QStringLiteral("RegionBez")).AsString()});
    q.Close();
    return out;
}

bool HolidayCalendar::IsFeiertag(int region, TDateTime tag)
{
    if (region <= 0 || !m_connection)
        return false;
    const QDate datum = DateTimeToQDateTime(DateOnly(tag)).date();
    const auto schluessel = std::make_tuple(region, datum.year(), datum.month());
    auto it = m_monate.find(schluessel);
    if (it == m_monate.end()) {
        std::set<int> tage;
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral(
            "Select Jahr, Tag from REGIONFEIERTAGE where Aktiv = 1 and (id_Region = :id_Region) "
            "and ((Jahr = :Jahr) or (Jahr = 0)) and (Monat = :Monat) order by Jahr, Tag "));
        q.ParamByName(QStringLiteral("id_Region")).SetValue(region);
        q.ParamByName(QStringLiteral("Jahr")).SetValue(datum.year());
        q.ParamByName(QStringLiteral("Monat")).SetValue(datum.month());
        if (q.Open()) {
            for (; !q.Eof(); q.Next())
                tage.insert(q.FieldByName(QStringLiteral("Tag")).AsInteger());
            q.Close();
        }
        it = m_monate.emplace(schluessel, std::move(tage)).first;
    }
    return it->second.count(datum.day()) > 0;
}
