#include "menu_rights.h"

#include "tu_hcomplib_text.h"

#include <map>

namespace {

// A rule of the rights mode: one pair, or either of two pairs.
struct TPaar
{
    int Objekt;
    int Recht;
};

class TListe
{
public:
    explicit TListe(std::vector<TMenuZustand> &liste) : m_liste(liste) {}

    void Sichtbar(const char *name, bool wert) { Setze(name).Visible = wert; }
    void Aktiv(const char *name, bool wert)
    {
        Setze(name).Enabled = wert;
        m_aktiv[QLatin1String(name)] = wert;
    }
    bool WarAktiv(const char *name) const
    {
        const auto it = m_aktiv.find(QLatin1String(name));
        return it != m_aktiv.end() && it->second;
    }
    TMenuZustand &Setze(const char *name)
    {
        m_liste.push_back(TMenuZustand{QLatin1String(name), {}, {}, {}, {}});
        return m_liste.back();
    }

private:
    std::vector<TMenuZustand> &m_liste;
    std::map<QString, bool> m_aktiv;
};

void Rechtemodus(const TMenuRechteKontext &k, TListe &l)
{
    const auto recht = [&](int objekt, int r) { return k.HatRecht && k.HatRecht(objekt, r); };
    l.Sichtbar("mmBenutzerWechsel", recht(10, 9010));
    if (k.MandantMenuHatEintraege)
        l.Sichtbar("mmMandantWechsel", recht(30, 9010));
    l.Sichtbar("mmDateiDatenbank", k.IstAdministrator() && k.HatVollzugriff);
    l.Aktiv("acDateiDatensicherung", recht(9010, 9910));
    l.Aktiv("acDateiRuecksicherung", recht(9010, 9920));
    l.Aktiv("acDateiDBReorg", recht(9010, 9930) && k.EingebetteteDatenbank);
    l.Aktiv("mmDateiDatensicherung", l.WarAktiv("acDateiDatensicherung") ||
                                         l.WarAktiv("acDateiRuecksicherung") ||
                                         l.WarAktiv("acDateiDBReorg"));
    l.Aktiv("acSendenAnEMailEmpfaenger", recht(1010, 9110));
    l.Aktiv("acSendenAnDatenarchivierung", recht(1010, 9120));
    l.Aktiv("mmSendenAn",
            l.WarAktiv("acSendenAnEMailEmpfaenger") || l.WarAktiv("acSendenAnDatenarchivierung"));
    l.Aktiv("acDateiLogbuch", true);
    l.Aktiv("acDatenFKKartenleser", recht(120, 50));
    l.Aktiv("acDatenPDAImport", recht(120, 50));
    l.Aktiv("acDatenFESerienimport", recht(120, 50));
    const bool schaublatt = recht(120, 60) || recht(110, 60);
    l.Aktiv("acDatenSchaublatt", schaublatt);
    l.Aktiv("acDatenEditSchaublattdaten", schaublatt);
    l.Aktiv("acDatenFKDatei", recht(120, 50));
    l.Aktiv("acDatenFKvonFE", recht(120, 50));
    l.Aktiv("acDatenFEDatei", recht(110, 50));
    l.Aktiv("acDatenFE", recht(110, 50));
    l.Aktiv("acDatenSerienimport", recht(120, 50) || recht(110, 50));
    l.Aktiv("mmDatenReorganisationDTCO", recht(9010, 9210));
    l.Aktiv("mmDatenReorganisationSchaublatt", recht(9010, 9210));
    l.Aktiv("mmDatenReorganisationNeuaufbauArchiv", recht(9010, 9220));
    l.Aktiv("mmDatenReorganisationSonstigeZeiten", recht(9010, 9210));
    l.Aktiv("mmDatenReorganisationFSSichtkontrolle", recht(9010, 9210));
    l.Aktiv("mmDatenReorganisation", l.WarAktiv("mmDatenReorganisationDTCO") ||
                                         l.WarAktiv("mmDatenReorganisationSchaublatt") ||
                                         l.WarAktiv("mmDatenReorganisationNeuaufbauArchiv") ||
                                         l.WarAktiv("mmDatenReorganisationSonstigeZeiten") ||
                                         l.WarAktiv("mmDatenReorganisationFSSichtkontrolle"));
    l.Aktiv("acAnzeigeFKArchivUebersicht", recht(120, 200));
    l.Aktiv("acAnzeigeFKTaetigkeitsProtokoll", recht(120, 210));
    l.Aktiv("acAnzeigeFKTagesprotokoll", recht(120, 220));
    l.Aktiv("acAnzeigeFKNachtstunden", recht(120, 220));
    l.Aktiv("acAnzeigeFKWochenprotokoll", recht(120, 210));
    l.Aktiv("acAnzeigeFKSchaublattUebersicht", recht(120, 210));
    l.Aktiv("acAnzeigeFKSchichtprotokoll", recht(120, 220));
    l.Aktiv("acAnzeigeFKAZUPruefung", recht(120, 310));
    l.Sichtbar("acAnzeigeFKWochenprotokoll", k.ErweitertesSystem);
    l.Sichtbar("acAnzeigeFKSchaublattUebersicht", k.ErweitertesSystem);
    l.Sichtbar("acAnzeigeFKNachtstunden", k.ErweitertesSystem);
    l.Aktiv("acAnzeigeFEArchivUebersicht", recht(110, 200));
    l.Aktiv("acAnzeigeFETaetigkeitsProtokoll", recht(110, 210));
    l.Aktiv("acAnzeigeFETagesprotokoll", recht(110, 220));
    l.Aktiv("acAnzeigeFEGeschwindigkeitsdaten", recht(110, 240));
    l.Aktiv("acSucheKalibrierungsdaten", recht(110, 230));
    l.Aktiv("acErwSucheKalibrierungsdaten", recht(110, 230) && k.ErweitertesSystem);
    l.Sichtbar("acAuswertungSDateien", recht(110, 230));
    l.Sichtbar("mmEinstellungenStatusKfz", recht(110, 230));
    l.Aktiv("mmAnzeigeTermine", recht(1010, 410));
    l.Aktiv("mmDatenuebernahmeSmarTach", recht(120, 50));
    l.Aktiv("mmDatenAutoDateiimport", recht(120, 50));
    l.Aktiv("mmEinstellungenAllgemein", recht(610, 10));
    l.Aktiv("mmEinstellungenSozVorschriften", recht(620, 10));
    l.Aktiv("mmExtrasEinstellungen",
            l.WarAktiv("mmEinstellungenAllgemein") || l.WarAktiv("mmEinstellungenSozVorschriften"));
    l.Aktiv("mmExtrasBenutzer", recht(10, 0));
    l.Aktiv("mmExtrasMandanten", recht(30, 0));
    l.Aktiv("mmTerminal", recht(130, 10));
    l.Aktiv("mmTerminalDatentransfer", recht(130, 90));
    l.Sichtbar("paGrafik0", recht(130, 90));
}

void Stufenmodus(const TMenuRechteKontext &k, TListe &l)
{
    const bool admin = k.IstAdministrator();
    l.Sichtbar("mmDateiDatenbank", admin);
    l.Aktiv("acDateiRuecksicherung", admin);
    l.Aktiv("acDateiDBReorg", admin && k.EingebetteteDatenbank);
    l.Sichtbar("acDateiLogbuch", k.LogbuchAnzeige || k.LogbuchManuelleReorganisation);
    l.Aktiv("acDatenReorganisation", admin);
    l.Sichtbar("mmDatenReorganisationTrenner", admin);
    l.Sichtbar("mmDatenReorganisation", admin);
    l.Aktiv("acDatenPDAImport", true);
    l.Sichtbar("acAnzeigeFKWochenprotokoll", k.ErweitertesSystem);
    l.Sichtbar("acAnzeigeFKSchaublattUebersicht", k.ErweitertesSystem);
    l.Sichtbar("acAnzeigeFKNachtstunden", k.ErweitertesSystem);
    l.Sichtbar("acAuswertungSDateien", true);
    l.Sichtbar("mmEinstellungenStatusKfz", true);
    l.Aktiv("mmExtrasMandanten", admin);
    l.Sichtbar("mmDateiDatensicherung", admin);
    l.Sichtbar("mmDatenuebernahmeSmarTach", true);
    l.Sichtbar("mmDatenReorganisationSonstigeZeiten", admin);
    l.Sichtbar("mmDatenReorganisationFSSichtkontrolle", admin);
    l.Sichtbar("acErwSucheKalibrierungsdaten", k.ErweitertesSystem);
    l.Sichtbar("mmTerminalTrenner", true);
    l.Sichtbar("mmTerminal", true);
    l.Sichtbar("mmTerminalDatentransfer", true);
    l.Sichtbar("paGrafik0", true);
}

void BeideModi(const TMenuRechteKontext &k, TListe &l)
{
    const bool adminOderSys = k.IstAdministrator() || k.IstSystembenutzer();
    // 1
    const QString bescheinigung = TranslateText(
        k.DeutscheOberflaeche ? QStringLiteral("Bescheinigung Sonstige Zeiten")
                              : QStringLiteral("Bescheinigung über arbeitsfreie Tage"));
    l.Setze("mmBescheinigungFahrer").Caption = bescheinigung;
    l.Setze("tbBescheinigungFahrer").Hint = bescheinigung;
    // 2
    QString terminal = k.TerminalDatentransferCaption;
    const int amp = terminal.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        terminal.remove(amp, 1);
    l.Setze("imGrafik0").Hint = terminal;
    // 3
    l.Sichtbar("mmDateiLogbuch", k.ErweitertesSystem);
    l.Sichtbar("acOptionenDBReset", k.IstSystembenutzer());
    // 4
    if (k.EingebetteteDatenbank) {
        const bool werkzeuge = adminOderSys && k.ErweitertesSystem;
        l.Sichtbar("mmExtrasDatenbankKomprimieren", werkzeuge);
        l.Sichtbar("mmExtrasDatenbankReparieren", werkzeuge);
        l.Sichtbar("mmExtrasReorgTabellen", werkzeuge);
        l.Sichtbar("mmExtrasDatenbankErstellen", werkzeuge);
        l.Sichtbar("mmDatenReorganisationArchiv", false);
        l.Sichtbar("mmExtrasSchaublattUpdate", k.IstSystembenutzer());
    } else {
        l.Sichtbar("mmExtrasDatenbankKomprimieren", false);
        l.Sichtbar("mmExtrasDatenbankReparieren", false);
        l.Sichtbar("mmExtrasDatenbankErstellen", false);
        l.Sichtbar("mmExtrasSchaublattUpdate", false);
        l.Sichtbar("mmExtrasReorgTabellen", adminOderSys && k.ErweitertesSystem);
        l.Sichtbar("mmDatenReorganisationArchiv",
                   adminOderSys && (k.Archivmodus == 1 || k.Archivmodus == 2));
    }
    // 5
    l.Sichtbar("mmExtrasDatenquellen", true);
    // 6
    l.Sichtbar("mmDatenReorganisationNeuaufbauArchiv",
               adminOderSys && (k.Archivmodus == 0 || k.Archivmodus == 2));
    l.Sichtbar("mmExtrasStandardtexte", adminOderSys && k.ErweitertesSystem);
    // 7
    l.Sichtbar("pmInfoUpdates", k.IstSystembenutzer() && k.DeutscheOberflaeche);
    // 8 (the mirrors) are applied by the window from the actions' states.
    // 9
    TMenuZustand &label = l.Setze("laTelematikUebernahme");
    label.Enabled = k.Fleetboard;
    label.Caption = TranslateText(QStringLiteral("Datenübernahme Web-Server"));
    TMenuZustand &button = l.Setze("sbTelematikUebernahme");
    button.Enabled = k.Fleetboard;
    button.Hint = k.DeutscheOberflaeche
                      ? QStringLiteral("Datenübernahme aus Telematik-Systemen")
                      : TranslateText(QStringLiteral("Datenübernahme von einem Web-Server"));
    // 10
    l.Sichtbar("mmAutoDruck", true);
    l.Sichtbar("mmKartenUnternehmen", adminOderSys && k.ErweitertesSystem);
    // 11
    for (const char *name :
         {"tbMarvenna", "mmMonatsprotokollFahrerMarvenna", "mmExtrasFeiertage", "tbSpesenBrackwell",
          "mmSpesenauswertungBrackwell", "tbFahrerexportKolmar", "mmFahrerexportKolmar",
          "mmTagesprotokollFahrerTennfeld", "tbTagesprotokollFahrerTennfeld"})
        l.Sichtbar(name, true);
    // 12
    for (const char *name : {"mmGPSImport", "mmGeraete", "mmZuweisungen"}) {
        l.Sichtbar(name, true);
        l.Aktiv(name, true);
    }
    l.Aktiv("sbTelematik", true);
    l.Aktiv("laTelematik", true);
}

} // namespace

std::vector<TMenuZustand> MenuRechte(const TMenuRechteKontext &kontext)
{
    std::vector<TMenuZustand> liste;
    TListe l(liste);
    if (kontext.Strukturverwaltung)
        Rechtemodus(kontext, l);
    else
        Stufenmodus(kontext, l);
    BeideModi(kontext, l);
    return liste;
}

const std::vector<TStartseitenSpiegel> &StartseitenSpiegel()
{
    static const std::vector<TStartseitenSpiegel> spiegel = {
        {"laFKArchiv", "sbFKArchiv", "acAnzeigeFKArchivUebersicht"},
        {"laFKTaetigkeitsprotokoll", "sbFKTaetigkeitsprotokoll", "acAnzeigeFKTaetigkeitsProtokoll"},
        {"laFKTagesprotokoll", "sbFKTagesprotokoll", "acAnzeigeFKTagesprotokoll"},
        {"laFEArchiv", "sbFEArchiv", "acAnzeigeFEArchivUebersicht"},
        {"laFETaetigkeitsprotokoll", "sbFETaetigkeitsprotokoll", "acAnzeigeFETaetigkeitsProtokoll"},
        {"laFETagesprotokoll", "sbFETagesprotokoll", "acAnzeigeFETagesprotokoll"},
        {"laFKLesen", "sbFKLesen", "acDatenFKKartenleser"},
        {"laFKDateiLesen", "sbFKDateiLesen", "acDatenFKDatei"},
        {"laFEFKLesen", "sbFEFKLesen", "acDatenFKvonFE"},
        {"laFEDateiLesen", "sbFEDateiLesen", "acDatenFEDatei"},
        {"laFELesen", "sbFELesen", "acDatenFE"},
        {"laSchaublattauswertung", "sbSchaublattauswertung", "acDatenSchaublatt"},
        {"laSerienimport", "sbSerienimport", "acDatenSerienimport"},
        {"laSendenEMail", "sbSendenEMail", "acSendenAnEMailEmpfaenger"},
        {"laFKAZUPruefung", "sbFKAZUPruefung", "acAnzeigeFKAZUPruefung"},
    };
    return spiegel;
}
