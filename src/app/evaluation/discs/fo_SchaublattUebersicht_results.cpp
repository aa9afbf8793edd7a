#include "fo_SchaublattUebersicht_results.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

#include <cmath>
#include <functional>

namespace {

QDate ToDate(TDateTime value)
{
    return QDate::fromJulianDay(std::int64_t(std::floor(value)) + 2415019);
}

QString Zeit(TDateTime value)
{
    const int minutes = int(std::floor((value - std::floor(value)) * 1440.0 + 1e-6)) % 1440;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Zeitpunkt(TDateTime value)
{
    return ToDate(value).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + Zeit(value);
}

/** "%4d:%2.2d" of whole hours and minutes, trimmed; empty for 0. */
QString Dauer(double value)
{
    const int minutes = DateTimeToMinutes(std::fabs(value));
    if (minutes == 0)
        return QString();
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

/**
 * Opens `sql` with `params` bound and hands each row to `row`; false with the error text when
 * there is no connection or the select fails.
 */
bool readRows(THvbConnection *connection, const QString &sql, const QVariantMap &params,
              const std::function<void(const THvbQuery &)> &row, QString *error)
{
    if (!connection) {
        if (error)
            *error = QStringLiteral("no database connection");
        return false;
    }
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    if (!q.Open()) {
        if (error)
            *error = q.LastErrorText();
        return false;
    }
    for (; !q.Eof(); q.Next())
        row(q);
    return true;
}

} // namespace

bool LeseUAParameter(THvbConnection *connection, const QString &uanrTag, const QString &uanrWoche,
                     std::vector<TObjUW> &liste, QString *error)
{
    liste.clear();
    const QString sql =
        QStringLiteral("select UAPOSITION.UANr, UAPOSITION.ParameterNr, UAPOSITION.Sollwert, "
                       "UAPOSITION.Toleranz, UAPOSITION.TypPruefung, UAPOSITION.TypToleranz, "
                       "UAPOSITION.KZAktiv, UAKOPF.UATyp, UAKOPF.KZAZG from UAPOSITION, UAKOPF "
                       "where UAPOSITION.UANr = UAKOPF.UANr and UAPOSITION.UANr in (:Tag, :Woche) "
                       "order by UAPOSITION.UANr, UAPOSITION.ParameterNr");
    const QVariantMap params{{QStringLiteral("Tag"), uanrTag},
                             {QStringLiteral("Woche"), uanrWoche}};
    return readRows(
        connection, sql, params,
        [&liste](const THvbQuery &q) {
            TObjUW r;
            r.UANr = q.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
            r.ParameterNr = q.FieldByName(QStringLiteral("ParameterNr")).AsInteger();
            r.Sollwert = q.FieldByName(QStringLiteral("Sollwert")).AsFloat();
            r.Toleranz = q.FieldByName(QStringLiteral("Toleranz")).AsFloat();
            r.TypPruefung = q.FieldByName(QStringLiteral("TypPruefung")).AsInteger();
            r.TypToleranz = q.FieldByName(QStringLiteral("TypToleranz")).AsInteger();
            r.KZAktiv = q.FieldByName(QStringLiteral("KZAktiv")).AsInteger();
            r.UATyp = q.FieldByName(QStringLiteral("UATyp")).AsInteger();
            r.KZAZG = q.FieldByName(QStringLiteral("KZAZG")).AsInteger();
            liste.push_back(r);
        },
        error);
}

bool readRuleSets(THvbConnection *connection, std::vector<Regelwerk> &liste, QString *error)
{
    liste.clear();
    const QString sql = QStringLiteral("Select * from UAKOPF Where KZAktiv = 1 order by uanr");
    return readRows(
        connection, sql, {},
        [&liste](const THvbQuery &q) {
            Regelwerk r;
            r.UANr = q.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
            r.Bez = q.FieldByName(QStringLiteral("Bez")).AsString().trimmed();
            r.UATyp = q.FieldByName(QStringLiteral("UATyp")).AsInteger();
            r.KZAZG = q.FieldByName(QStringLiteral("KZAZG")).AsInteger();
            liste.push_back(r);
        },
        error);
}

bool LeseTexte(THvbConnection *connection, int sprachcode, std::vector<VerstossText> &texte,
               QString *error)
{
    texte.clear();
    const QString sql = QStringLiteral("Select * from TEXTE Where Satzart = 10 and Sprachcode = "
                                       ":Sprachcode Order by Satzart, TextNr, UATyp ");
    const QVariantMap params{{QStringLiteral("Sprachcode"), sprachcode}};
    return readRows(
        connection, sql, params,
        [&texte](const THvbQuery &q) {
            const auto text = [&q](const char *name) {
                return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
            };
            VerstossText t;
            t.Satzart = q.FieldByName(QStringLiteral("Satzart")).AsInteger();
            t.TextNr = q.FieldByName(QStringLiteral("TextNr")).AsInteger();
            t.UATyp = q.FieldByName(QStringLiteral("UATyp")).AsInteger();
            t.Text = text("Text");
            t.Text2 = text("Text2");
            t.Rechtsnorm = text("Rechtsnorm");
            t.EUCode = text("EUCode");
            t.LaenderCode = text("LaenderCode");
            t.Artikel = text("Artikel");
            texte.push_back(t);
        },
        error);
}

QString VerbindeTexte(const QString &erster, const QString &zweiter)
{
    if (zweiter.isEmpty() || zweiter == erster)
        return erster;
    return erster + QLatin1Char('~') + zweiter;
}

std::optional<QStringList> VerstossZeile(const TObjUniEreignis &ergebnis,
                                         const std::vector<VerstossText> &texte,
                                         const UATypLookup &uaTyp)
{
    const TAZKErgebnisWerte w = GetAZKErgebnisWerte(ergebnis);
    if (w.Art != 1)
        return std::nullopt;
    QStringList z;
    z << VerbindeTexte(ergebnis.Nachname, ergebnis.Vorname);
    const QDate beginn = ToDate(ergebnis.Beginn);
    z << QString::number(beginn.weekNumber());
    z << QLocale().dayName(beginn.dayOfWeek(), QLocale::ShortFormat);
    z << Zeitpunkt(ergebnis.Beginn);
    if (ergebnis.Ende > 0) {
        z << QLocale().dayName(ToDate(ergebnis.Ende).dayOfWeek(), QLocale::ShortFormat);
        z << Zeitpunkt(ergebnis.Ende);
    } else {
        z << QString() << QString();
    }
    z << Dauer(w.Grenzwert);
    if (w.Code == 1 || w.Code == 2)
        z << QString();
    else if (w.Code > 8999)
        z << QString::number(std::trunc(w.Istwert), 'f', 0);
    else
        z << Dauer(w.Istwert);
    if (w.Code <= 8999 && (w.Grenzwert != 0 || w.Istwert != 0))
        z << Dauer(w.Grenzwert - w.Istwert);
    else
        z << QString();
    z << (ergebnis.Team ? QStringLiteral("x") : QString());
    z << QStringLiteral("x");
    QString hinweis, rechtsnorm, euCode;
    if (w.Code <= 8999) {
        if (w.Code == 9)
            for (int c = 1; c <= 5; ++c)
                z[c].clear();
        const int typ = w.UANr.isEmpty() || !uaTyp ? 2 : uaTyp(w.UANr);
        for (const VerstossText &t : texte) {
            if (t.Satzart == 10 && t.TextNr == w.Code && t.UATyp == typ) {
                hinweis = VerbindeTexte(TranslateText(t.Text), TranslateText(t.Text2));
                rechtsnorm = TranslateText(t.Rechtsnorm);
                euCode = VerbindeTexte(TranslateText(t.EUCode), TranslateText(t.Artikel));
                break;
            }
        }
    }
    z << hinweis << rechtsnorm << euCode << w.UANr << ergebnis.RegNr;
    return z;
}

int findActivity(const std::vector<AktivitaetsZeile> &zeilen, bool absteigend,
                 const QString &nachname, const QString &vorname, TDateTime beginn)
{
    const QString datum = ToDate(beginn).toString(QStringLiteral("dd.MM.yy"));
    const QString zeit = Zeit(beginn);
    int gefunden = -1;
    const int n = int(zeilen.size());
    for (int k = 0; k < n; ++k) {
        const int i = absteigend ? n - 1 - k : k;
        const AktivitaetsZeile &z = zeilen[std::size_t(i)];
        if (z.Nachname != nachname || z.Vorname != vorname || z.Datum != datum)
            continue;
        // The activity that begins after the result is the next one: the one before it holds
        // the result's begin.
        if (gefunden >= 0 && z.Von > zeit)
            break;
        gefunden = i;
        if (z.Von >= zeit)
            break;
    }
    return gefunden;
}
