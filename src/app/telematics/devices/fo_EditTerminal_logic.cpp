#include "fo_EditTerminal_logic.h"

#include "settings_file.h"
#include "tu_Terminal.h"
#include "tu_hcomplib_text.h"
#include "tu_localty.h"
#include "un_Fehlertexte.h"
#include "un_LangIdentifiers.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Zwei(std::uint16_t code)
{
    if (code == 0)
        return {};
    return QString(QChar(char16_t(code >> 8))) + QChar(char16_t(code & 0xFF));
}

template <typename T> void NachNamen(std::vector<T> &liste)
{
    QCollator c{QLocale(QLocale::German)};
    std::stable_sort(liste.begin(), liste.end(),
                     [&c](const T &a, const T &b) { return c.compare(a.Name, b.Name) < 0; });
}

} // namespace

TerminalSeiten SeitenDesTyps(int typ)
{
    switch (typ) {
    case TerminalTypen::DataSpeed:
        return {true, true, false, false};
    case TerminalTypen::Indoor:
        return {false, false, true, false};
    case TerminalTypen::FTPServer:
        return {true, false, false, true};
    default:
        return {};
    }
}

const std::array<TerminalTypZeile, 3> &TerminalTypListe()
{
    static const std::array<TerminalTypZeile, 3> liste{
        {{TerminalTypen::DataSpeed, "DataSpeed"},
         {TerminalTypen::FTPServer, "FTP-Server"},
         {TerminalTypen::Indoor, "Indoor-Terminal"}}};
    return liste;
}

int MitBit(int flags, int bit, bool an)
{
    return an ? (flags | bit) : (flags & ~bit);
}

QString IpText(const std::array<int, 4> &t)
{
    return QString::asprintf("%d.%d.%d.%d", t[0], t[1], t[2], t[3]);
}

std::array<int, 4> IpTeile(const QString &text)
{
    std::array<int, 4> teile{};
    const QStringList s = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < s.size(); ++i) {
        bool ok = false;
        const int v = s[i].trimmed().toInt(&ok);
        teile[std::size_t(i)] = ok && v >= 0 && v <= 255 ? v : 0;
    }
    return teile;
}

QString MacText(const std::array<int, 6> &b)
{
    QStringList teile;
    for (const int v : b)
        teile << QString::asprintf("%2.2X", unsigned(v) & 0xFF);
    return teile.join(QLatin1Char('-'));
}

std::array<int, 6> MacTeile(const QString &text, QChar trenner)
{
    std::array<int, 6> b{};
    const QStringList s = text.split(trenner);
    for (int i = 0; i < 6 && i < s.size(); ++i) {
        bool ok = false;
        const int v = s[i].trimmed().toInt(&ok, 16);
        b[std::size_t(i)] = ok && v >= 0 && v <= 255 ? v : 0;
    }
    return b;
}

QStringList ZeitzonenTexte()
{
    QStringList t;
    for (int h = -12; h <= 12; ++h) {
        if (h == -12)
            t << QStringLiteral("GMT-12 (-> Westen)");
        else if (h == 12)
            t << QStringLiteral("GMT+12 (-> Osten)");
        else if (h == 0)
            t << QStringLiteral("GMT");
        else
            t << QStringLiteral("GMT%1%2").arg(h > 0 ? QStringLiteral("+") : QString()).arg(h);
    }
    return t;
}

int ZeitzonenIndex(int bias)
{
    // div truncates towards zero, as the stored minutes were always written that way.
    const int index = bias / 60 + 12;
    return index >= 0 && index <= 24 ? index : 12;
}

int ZeitzonenBias(int index)
{
    return index < 0 ? 0 : index * 60 - 720;
}

QString WillkommensZeile(const QString &text, int ausrichtung)
{
    const QString t = text.trimmed().left(32);
    const int frei = 32 - int(t.size());
    if (ausrichtung == Ausrichtung::Links)
        return t;
    if (ausrichtung == Ausrichtung::Rechts)
        return QString(frei, QLatin1Char(' ')) + t;
    return QString(frei / 2, QLatin1Char(' ')) + t;
}

int SprachIsoId(const QString &z)
{
    if (z.size() < 2)
        return 0;
    return z.at(0).unicode() * 256 + z.at(1).unicode();
}

QString SprachIsoText(int isoId)
{
    return Zwei(std::uint16_t(isoId));
}

std::vector<TerminalLand> TerminalLaender()
{
    std::vector<TerminalLand> liste;
    for (const THLocalCountry &c : THLocalCountryTable()) {
        TerminalLand l;
        l.Code = c.Code;
        l.Name = QString::fromUtf8(c.Name);
        for (const TLandName &n : LandNamen())
            if (n.Code == c.Code)
                l.Name = QString::fromUtf8(n.Name);
        l.Name = TranslateText(l.Name);
        l.Sprache = Zwei(c.Language);
        l.Waehrung = QString::fromLatin1(c.Currency);
        l.Dezimal = QString(c.DecimalSeparator);
        l.Tausender = QString(c.ThousandSeparator);
        liste.push_back(l);
    }
    NachNamen(liste);
    return liste;
}

std::vector<TerminalSprache> TerminalSprachen()
{
    std::vector<TerminalSprache> liste;
    for (const TSpracheName &s : SpracheNamen()) {
        if (s.Id <= 0)
            continue;
        liste.push_back({s.Id, Zwei(s.Code), TranslateText(QString::fromUtf8(s.Name))});
    }
    NachNamen(liste);
    return liste;
}

int SpracheDesCodes(const std::vector<TerminalSprache> &liste, const QString &code)
{
    for (int i = 0; i < int(liste.size()); ++i)
        if (liste[std::size_t(i)].Code.compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::vector<IndoorSprache> IndoorSprachen(const QString &ordner)
{
    std::vector<IndoorSprache> liste;
    const QFileInfoList dateien =
        QDir(ordner).entryInfoList({QStringLiteral("Language.*")}, QDir::Files, QDir::Name);
    const QString unbekannt =
        QStringLiteral("<%1>").arg(TranslateText(QStringLiteral("unbekannt")));
    for (const QFileInfo &f : dateien) {
        const QString nr = f.fileName().mid(int(qstrlen("Language.")));
        if (nr.isEmpty())
            continue;
        // The extension names the language by its Windows three-letter name or its culture.
        int kultur = CultureIndexByWinLang(nr);
        if (kultur < 0)
            kultur = CultureIndexByName(nr);
        liste.push_back({nr, kultur >= 0 ? CultureDisplayName(kultur) : unbekannt});
    }
    return liste;
}

TerminalVorgaben readTerminalDefaults()
{
    const QString s = QStringLiteral("Terminal");
    TerminalVorgaben v;
    v.FTPBenutzer =
        ReadIniString(s, QStringLiteral("DataSpeedFTPBenutzer"), QStringLiteral("hectronic"));
    v.FTPPasswort = ReadIniString(s, QStringLiteral("DataSpeedFTPPasswort"), QString());
    v.IPAdresse =
        ReadIniString(s, QStringLiteral("StandardIPAdresse"), QStringLiteral("192.168.1.100"));
    return v;
}

std::vector<TerminalPruefung> checkTerminal(const TRecTerminal &rec, const TerminalPruefEingaben &e)
{
    std::vector<TerminalPruefung> f;
    if (e.NameGeprueft) {
        if (rec.Terminal.trimmed().isEmpty())
            f.push_back({MessageText(248), QStringLiteral("edTerminal")});
        else if (rec.Terminal.contains(QLatin1Char('.')))
            f.push_back({MessageText(333), QStringLiteral("edTerminal")});
        else if (e.NameVorhanden)
            f.push_back({MessageText(249), QStringLiteral("edTerminal")});
    }
    if (rec.TerminalBez.trimmed().isEmpty())
        f.push_back({MessageText(250), QStringLiteral("edTerminalBez")});
    if (IpTeile(rec.IPAdresse) == std::array<int, 4>{})
        f.push_back({MessageText(251), QStringLiteral("edIPAdresse1")});
    if (e.DataSpeedSeite && (rec.TATerminalID < 1 || rec.TATerminalID > 9999))
        f.push_back({MessageText(253), QStringLiteral("edMachineID")});
    return f;
}

void ExporteZuruecksetzen(TRecTerminal &r)
{
    for (int *e : {&r.Export1, &r.Export2, &r.Export3, &r.Export4, &r.Export5, &r.Export6,
                   &r.Export7, &r.Export8, &r.Export9, &r.Export10, &r.Export11, &r.Export12,
                   &r.Export13, &r.Export14, &r.Export15})
        *e = 0;
}

QString TerminalUebersichtSQL(const QString &suchbedingung, int sortSpalte, bool absteigend)
{
    QString sql = QStringLiteral("Select ID, Terminal, TerminalBez from Terminal Where Mandant = "
                                 ":Mandant  and ((TerminalTyp = :TypDataSpeed)  or (TerminalTyp "
                                 "= :TypFTPServer)  or (TerminalTyp = :TypIndoor) ) ");
    sql += suchbedingung;
    sql += sortSpalte == 1 ? QStringLiteral(" order by TerminalBez ")
                           : QStringLiteral(" order by Terminal ");
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}
