// The control activities of a control card and the activities of a company card (Annex IB
// 2.15 ControllerActivityData and 2.12 CompanyActivityData, generation 1): a newest-record
// pointer (2 bytes), then records of 46 bytes: type (1), time (4, TimeReal), FullCardNumber
// (card type 1, issuing state 1, number and indices 16), VehicleRegistrationIdentification
// (nation 1, code page 1, number 13), download period begin (4) and end (4).

#include "un_DTGKarte.h"

#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGKarte_p.h"
#include "un_NationTexte.h"
#include "upByteReader.h"
#include "upCodepage.h"

#include <iterator>
#include <utility>

using namespace DTGKarte;

namespace {

constexpr int ControlCard = 3;
constexpr int CompanyCard = 4;
constexpr qsizetype RecordSize = 46;

/** A period limit; 0 when the card stored none (0 or all bits set). */
TDTCODateTime Periode(std::uint32_t roh)
{
    return roh == 0 || roh == 0xFFFFFFFFu ? 0 : TimeRealToDateTime(roh);
}

bool NurZiffern(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

/** The text of the set control-type bit that comes last in the order of the control view. */
QString KontrollText(int typ)
{
    static const std::pair<int, const char *> bits[] = {
        {0x40, "FE bei dieser Kontrollaktivität heruntergeladen"},
        {0x80, "Karte bei dieser Kontrollaktivität heruntergeladen"},
        {0x20, "Drucken bei dieser Kontrollaktivität"},
        {0x10, "Anzeige bei dieser Kontrollaktivität verwendet"}};
    const char *text = nullptr;
    for (const auto &[bit, t] : bits)
        if (typ & bit)
            text = t;
    return text ? Tr(text) : QString();
}

/** The text of a company activity type (1 to 4); empty for others. */
QString UnternehmensText(int typ)
{
    static const char *const arten[] = {"Karte bei dieser Kontrollaktivität heruntergeladen",
                                        "FE bei dieser Kontrollaktivität heruntergeladen",
                                        "Sperren", "Entsperren"};
    return typ >= 1 && typ <= int(std::size(arten)) ? Tr(arten[typ - 1]) : QString();
}

} // namespace

std::vector<TKontrollaktivitaet> TObjDTGKarte::GetKontrollaktivitaeten() const
{
    std::vector<TKontrollaktivitaet> liste;
    if (!m_Card || (m_Kartentyp != ControlCard && m_Kartentyp != CompanyCard))
        return liste;
    const bool kontrolle = m_Kartentyp == ControlCard;
    // noOfControlActivityRecords / noOfCompanyActivityRecords follow type and structure version.
    TByteReader app = m_Card->ImageReader(efApplicationIdentification, 3);
    const int saetze = app.ReadU16BE();
    TByteReader r =
        m_Card->ImageReader(kontrolle ? efControllerActivityData : efCompanyActivityData, 2);
    for (int i = 0; i < saetze && r.Remaining() >= RecordSize; ++i) {
        TKontrollaktivitaet a;
        a.Typ = r.ReadU8();
        const std::uint32_t zeit = r.ReadU32BE();
        const int kartentyp = r.ReadU8();
        const int kartennation = r.ReadU8();
        const QString nummer = QString::fromLatin1(r.ReadBytes(16));
        const int land = r.ReadU8();
        const int codepage = r.ReadU8();
        const QString kennzeichen = CodepageTextToStr(codepage, r.ReadBytes(13)).trimmed();
        const std::uint32_t von = r.ReadU32BE();
        const std::uint32_t bis = r.ReadU32BE();
        if (zeit == 0)
            continue;
        a.Zeit = TimeRealToDateTime(zeit);
        a.Kartennummer = nummer;
        if (kartentyp >= 1 && kartentyp <= 254 && kartennation >= 1 && kartennation <= 254)
            a.Kartennummer = QString::asprintf("%d%3.3d", kartentyp, kartennation) + nummer;
        a.Kartennummer = TrimText(a.Kartennummer);
        const QString landText = GetNationText(land);
        a.Kennzeichen =
            GetNationMitNummer(land).isEmpty() || landText.isEmpty() || NurZiffern(landText)
                ? kennzeichen
                : QString::asprintf("%-3s/", qPrintable(landText)) + kennzeichen;
        a.Aktivitaet = kontrolle ? KontrollText(a.Typ) : UnternehmensText(a.Typ);
        a.ZeitraumVon = Periode(von);
        a.ZeitraumBis = Periode(bis);
        liste.push_back(std::move(a));
    }
    return liste;
}
