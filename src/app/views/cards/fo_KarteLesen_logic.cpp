#include "fo_KarteLesen_logic.h"

#include "card_images.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_Fehlertexte.h"

CardReading::CardReading() : m_karte(std::make_unique<TRecKarten>()) {}

CardReading::~CardReading() = default;

QString CardReading::GetKartennummer() const
{
    return m_karte->Kartennummer;
}

QString CardReading::GetNachname() const
{
    return m_karte->Nachname.trimmed();
}

QString CardReading::GetVorname() const
{
    return m_karte->Vorname.trimmed();
}

double CardReading::GetGeburtsdatum() const
{
    return m_karte->GebDatum;
}

bool CardReading::KarteLesen()
{
    Fehler.clear();
    UebernahmeAktiv = false;
    Markierung = Marke::Keine;
    *m_karte = TRecKarten();
    bool ergebnis = false;
    TCTCard card;
    const int index = card.GetReaderIndex(Leser);
    if (index < 1 || !card.OpenReader(index))
        return false; // a reader that cannot be opened ends the read silently
    if (!card.ActivateCard()) {
        Status = TranslateText(QStringLiteral("Fehler beim Power-On: %s"))
                     .replace(QStringLiteral("%s"), card.GetFehlerText());
    } else {
        if (!card.ReadICC())
            Status = QStringLiteral("Card_ICC: %1").arg(card.GetFehlerText());
        if (!card.ReadIC())
            Status = QStringLiteral("Card_IC: %1").arg(card.GetFehlerText());
        if (card.SelectTachographDF() && card.ReadApplicationIdentification()) {
            KartenbildArt = 0;
            Kartenbild = {};
            const int art = card.Kartentyp();
            if (art > 7)
                Fehler << MessageText(23);
            card.ReadIdentification();
            if (art == 1)
                card.ReadDrivingLicenceInfo();
            ergebnis = true;
            tuKarten::SetKartendaten(CardImages(card), *m_karte);
            KartenbildArt = art;
            Kartenbild = buildCardPictureTexts(*m_karte, art, true);
        }
        card.FinishCard();
    }
    card.CloseReader();
    return ergebnis;
}

void CardReading::Auslesen()
{
    Status = TranslateText(QStringLiteral("Karte wird gelesen! Bitte warten ..."));
    if (!KarteLesen())
        return;
    Status = TranslateText(QStringLiteral("Karte ausgelesen!"));
    if (KartenbildArt == 1 || KartenbildArt == 2)
        PruefeKarte();
}

void CardReading::PruefeKarte()
{
    tuKarten karten(Verbindung);
    const TRecKarten &k = *m_karte;
    UebernahmeAktiv = true;
    if (karten.FindKartennummer(Mandant, k.Kartentyp, k.Mitgliedsstaat, k.Kartennummer) == 0) {
        Status = MessageText(32);
        Markierung = Marke::Ergaenzen;
        return;
    }
    if (karten.FindIdentnummer(Mandant, k.Kartentyp, k.Mitgliedsstaat, k.Identnummer) != 0) {
        Status = MessageText(31);
        Markierung = Marke::Neu;
        return;
    }
    // Another issue of the card is stored.
    karten.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartentyp"),
                     QStringLiteral("Mitgliedsstaat"), QStringLiteral("IDENTNUMMER")},
                    {Mandant, k.Kartentyp, k.Mitgliedsstaat, k.Identnummer});
    if (karten.GetFehlercode() != 0) {
        Status = MessageText(31);
        Markierung = Marke::Neu;
        return;
    }
    Fehler << MessageText(30, {karten.Rec.ReplIndex, karten.Rec.RenewIndex});
    Markierung = Marke::Ergaenzen;
}

bool CardReading::Uebernahme()
{
    if (Uebernahmemodus) {
        Uebernommen = true;
        return true;
    }
    tuKarten karten(Verbindung);
    const double jetzt = Now();
    if (Markierung == Marke::Neu) {
        karten.InitSatz();
        karten.Rec = *m_karte;
        karten.Rec.Mandant = Mandant;
        karten.Rec.ErfDatum = jetzt;
        karten.Rec.ErfBenutzer = Benutzer;
        karten.Rec.ErfGrund = 3;
        karten.Rec.UpdDatum = jetzt;
        karten.Rec.UpdBenutzer = Benutzer;
        karten.InsertSatz();
        if (karten.GetFehlercode() == 0) {
            Status = MessageText(33);
            UebernahmeAktiv = false;
            Uebernommen = true;
        }
    } else if (Markierung == Marke::Ergaenzen) {
        TRecKarten suche = *m_karte;
        suche.Mandant = Mandant;
        karten.FindKarte(suche);
        if (karten.GetFehlercode() == 0) {
            karten.SetRecKarten(*m_karte);
            karten.Rec.Mandant = Mandant;
            karten.Rec.UpdDatum = jetzt;
            karten.Rec.UpdBenutzer = Benutzer;
            karten.Rec.UpdGrund = 3;
            karten.UpdateSatz();
            if (karten.GetFehlercode() == 0) {
                Status = MessageText(34);
                UebernahmeAktiv = false;
                Uebernommen = true;
            }
        }
    }
    return false;
}
