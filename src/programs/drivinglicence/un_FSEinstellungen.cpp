#include "un_FSEinstellungen.h"

#include "tu_Einstellungen.h"

#include <QLocale>

#include <cmath>

QString VorgangText(int code)
{
    switch (code) {
    case VorgangAkzeptiert:
        return QStringLiteral("akzeptiert");
    case VorgangRFIDFehlt:
        return QStringLiteral("RFID-Zuordnung fehlt");
    case VorgangManuellAbgelehnt:
        return QStringLiteral("Manuell abgelehnt");
    case VorgangTimeOutAbgelehnt:
        return QStringLiteral("Autom. (nach TimeOut) abgelehnt");
    case VorgangNachtraeglich:
        return QStringLiteral("nachträglich akzeptiert");
    default:
        return QString();
    }
}

TEinstellRec StandardEinstellungen(const QString &benutzer, TDateTime jetzt)
{
    TEinstellRec r;
    r.FilterBenutzerName = benutzer;
    r.DatumVon = std::floor(jetzt) - 1;
    r.DatumBis = jetzt;
    return r;
}

namespace {

int Zahl(QString &rest, int def, int min, int max)
{
    const int v = StrToIntDefTrim(ExtractToken(rest, QStringLiteral(";")), def);
    return v < min || v > max ? def : v;
}

TDateTime Datum(QString &rest, TDateTime def)
{
    const QString t = ExtractToken(rest, QStringLiteral(";")).trimmed();
    if (t.size() != 14)
        return def;
    for (const QChar c : t)
        if (!c.isDigit())
            return def;
    return StampStrToDateTime(t, def);
}

} // namespace

TEinstellRec EinstellungenAusText(const QString &text, const QString &benutzer, TDateTime jetzt)
{
    const TEinstellRec d = StandardEinstellungen(benutzer, jetzt);
    TEinstellRec r = d;
    QString rest = text;
    constexpr int Max = std::numeric_limits<int>::max();
    r.Sekunden = Zahl(rest, d.Sekunden, 0, Max);
    r.Zusatzdaten = std::uint8_t(Zahl(rest, d.Zusatzdaten, 0, 1));
    r.FilterBenutzer = std::uint8_t(Zahl(rest, d.FilterBenutzer, 0, 1));
    r.FilterBenutzerName = ExtractToken(rest, QStringLiteral(";")).trimmed();
    if (r.FilterBenutzerName.isEmpty())
        r.FilterBenutzerName = benutzer;
    r.FilterDatum = Zahl(rest, d.FilterDatum, 0, 1);
    r.DatumVon = Datum(rest, d.DatumVon);
    r.DatumBis = Datum(rest, d.DatumBis);
    r.VorgangIndex = Zahl(rest, d.VorgangIndex, 0, AnzahlVorgaenge - 1);
    r.RFIDZuordnung = std::uint8_t(Zahl(rest, d.RFIDZuordnung, 0, 2));
    return r;
}

QString EinstellungenAlsText(const TEinstellRec &r)
{
    const QStringList teile{QString::number(r.Sekunden),       QString::number(r.Zusatzdaten),
                            QString::number(r.FilterBenutzer), r.FilterBenutzerName,
                            QString::number(r.FilterDatum),    DateTimeToStampStr(r.DatumVon),
                            DateTimeToStampStr(r.DatumBis),    QString::number(r.VorgangIndex),
                            QString::number(r.RFIDZuordnung)};
    QString text;
    for (const QString &t : teile)
        text += t + QLatin1Char(';');
    return text;
}

// ---------------------------------------------------------------------------------------------

TObjEinstellungen::TObjEinstellungen(THvbConnection *connection)
    : m_tabelle(std::make_unique<tuEinstellungen>(connection))
{
}

TObjEinstellungen::~TObjEinstellungen() = default;

void TObjEinstellungen::Vor() const
{
    if (OnVorZugriff)
        OnVorZugriff();
}

void TObjEinstellungen::Nach() const
{
    if (OnNachZugriff)
        OnNachZugriff();
}

bool TObjEinstellungen::Lade(int mandant, const QString &schluessel)
{
    Vor();
    m_felder.clear();
    m_fehlertext.clear();
    tuEinstellungen &t = *m_tabelle;
    const bool vorhanden = t.LeseSchluessel(mandant, schluessel);
    if (!vorhanden && t.GetFehlercode() != TuFehler::NichtVorhanden) {
        m_fehlertext = t.GetFehlertext();
        m_id = -1;
        Nach();
        return false;
    }
    const TDateTime jetzt = Now();
    m_id = vorhanden ? t.ID : -1;
    const TRecEinstellungen &r = t.Rec;
    const auto zahl = [](double v) { return QLocale::system().toString(v); };
    m_felder = {
        {QStringLiteral("ID"), FeldTyp::Integer, QString::number(vorhanden ? t.ID : 0)},
        {QStringLiteral("MANDANT"), FeldTyp::Integer, QString::number(mandant)},
        {QStringLiteral("SCHLUESSEL"), FeldTyp::String,
         vorhanden ? r.Schluessel : tuEinstellungen::Schluesseltext(schluessel)},
        {QStringLiteral("WERT_CHAR"), FeldTyp::String, vorhanden ? r.Wert_Char : QString()},
        {QStringLiteral("WERT_INT"), FeldTyp::Integer, QString::number(vorhanden ? r.Wert_Int : 0)},
        {QStringLiteral("WERT_BOOL"), FeldTyp::Integer,
         QString::number(vorhanden ? r.Wert_Bool : 0)},
        {QStringLiteral("WERT_DATUM"), FeldTyp::DateTime,
         DateTimeToStampStr(vorhanden && r.Wert_Datum != 0 ? r.Wert_Datum : jetzt)},
        {QStringLiteral("WERT_ZAHL"), FeldTyp::Float, zahl(vorhanden ? r.Wert_Zahl : 0)},
    };
    Nach();
    return !m_felder.empty();
}

bool TObjEinstellungen::GetWert(const QString &spalte, QString &wert) const
{
    for (const TFeldRec &f : m_felder)
        if (f.Name.compare(spalte, Qt::CaseInsensitive) == 0) {
            wert = f.Wert;
            return true;
        }
    return false;
}

QString TObjEinstellungen::GetWert(const QString &spalte) const
{
    QString w;
    GetWert(spalte, w);
    return w;
}

bool TObjEinstellungen::Speichere(const TArOpenString &werte)
{
    Vor();
    m_fehlertext.clear();
    for (TFeldRec &f : m_felder)
        for (const TNameValueRec &p : werte)
            if (p.Name.compare(f.Name, Qt::CaseInsensitive) == 0)
                f.Wert = p.Wert;
    tuEinstellungen &t = *m_tabelle;
    t.InitSatz();
    TRecEinstellungen &r = t.Rec;
    r.Mandant = StrToIntDefTrim(GetWert(QStringLiteral("MANDANT")), 0);
    r.Schluessel = GetWert(QStringLiteral("SCHLUESSEL"));
    r.Wert_Char = GetWert(QStringLiteral("WERT_CHAR"));
    r.Wert_Int = StrToIntDefTrim(GetWert(QStringLiteral("WERT_INT")), 0);
    r.Wert_Bool = StrToIntDefTrim(GetWert(QStringLiteral("WERT_BOOL")), 0);
    r.Wert_Datum = StampStrToDateTime(GetWert(QStringLiteral("WERT_DATUM")), Now());
    bool ok = false;
    r.Wert_Zahl = QLocale::system().toDouble(GetWert(QStringLiteral("WERT_ZAHL")), &ok);
    if (!ok)
        r.Wert_Zahl = 0;
    if (m_id >= 0) {
        t.ID = m_id;
        t.UpdateSatz();
    } else {
        t.InsertSatz();
    }
    const bool gespeichert = t.GetFehlercode() == 0;
    if (gespeichert) {
        m_id = t.ID;
        for (TFeldRec &f : m_felder)
            if (f.Name == QLatin1String("ID"))
                f.Wert = QString::number(m_id);
    } else {
        m_fehlertext = t.GetFehlertext();
    }
    Nach();
    return gespeichert;
}
