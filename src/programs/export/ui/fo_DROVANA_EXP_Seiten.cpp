// The selection pages of the export program's main window: their controls, their lists, how a
// selection is applied from and stored into the settings, and the checks before a reading run.
#include "fo_DROVANA_EXP_Main.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "c1010c.h"
#include "c1070c.h"
#include "fo_AbsDMBasis.h"
#include "fo_FahrzeugUebersicht.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpAuswahlRegeln.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpProtokoll.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString Wert(const THValComboBox *box, const QString &feld)
{
    if (!box || box->currentIndex() < 0 || box->GetRecordCount() == 0 || box->FieldIndex(feld) < 0)
        return {};
    return const_cast<THValComboBox *>(box)->GetValueAt(feld, box->currentIndex()).GetAsString();
}

QToolButton *Knopf(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

/** A sort list: fields Wert and Text. */
void InitSortierung(THValComboBox *box)
{
    box->Clear();
    box->AddField(QStringLiteral("Wert"), ftInteger);
    box->AddField(QStringLiteral("Text"), ftString);
    box->SetVisibleFields(QStringLiteral("Text"));
    box->SetTextField(QStringLiteral("Text"));
}

void SortierungEintrag(THValComboBox *box, int wert, const char *text)
{
    box->Append();
    box->FieldByName(QStringLiteral("Wert")).SetAsInteger(wert);
    box->FieldByName(QStringLiteral("Text")).SetAsString(Tr(text));
}

/** Locates the entry; a value the list lacks leaves the entry that was selected. */
void Finde(THValComboBox *box, const QStringList &felder, const QVariantList &werte)
{
    const int vorher = box->currentIndex();
    if (!box->Locate(felder, werte))
        box->setCurrentIndex(vorher);
}

int Eintrag(int index, int anzahl)
{
    return index >= 0 && index < anzahl ? index : 0;
}

ExportTextRange Bereich(const QCheckBox *an, const THValComboBox *von, const THValComboBox *bis,
                        const QString &feld)
{
    return {an && an->isChecked(), Wert(von, feld), Wert(bis, feld)};
}

ExportNameRange Namen(const QCheckBox *an, const THValComboBox *von, const THValComboBox *bis)
{
    return {an && an->isChecked(), Wert(von, QStringLiteral("Nachname")),
            Wert(von, QStringLiteral("Vorname")), Wert(bis, QStringLiteral("Nachname")),
            Wert(bis, QStringLiteral("Vorname"))};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The pages' controls
// ---------------------------------------------------------------------------------------------

namespace {

/** One range row: check box, from box with search button, to box with search and copy. */
struct RangeRow
{
    QCheckBox *box = nullptr;
    THValComboBox *von = nullptr;
    THValComboBox *bis = nullptr;
    QToolButton *sbVon = nullptr;
    QToolButton *sbBis = nullptr;
    QToolButton *sbVonBis = nullptr;
};

RangeRow BaueBereich(QWidget *parent, QGridLayout *raster, int zeile, const QString &checkName,
                     const char *caption, const QString &name, const QString &knopfName)
{
    RangeRow r;
    r.box = new QCheckBox(Tr(caption), parent);
    r.box->setObjectName(checkName);
    r.von = new THValComboBox(parent);
    r.bis = new THValComboBox(parent);
    r.von->setObjectName(name + QStringLiteral("Von"));
    r.bis->setObjectName(name + QStringLiteral("Bis"));
    r.sbVon = Knopf(parent, knopfName + QStringLiteral("Von"), QStringLiteral("..."));
    r.sbBis = Knopf(parent, knopfName + QStringLiteral("Bis"), QStringLiteral("..."));
    r.sbVonBis = Knopf(parent, knopfName + QStringLiteral("VonBis"), QStringLiteral(">"));
    raster->addWidget(r.box, zeile, 0);
    raster->addWidget(r.von, zeile, 1);
    raster->addWidget(r.sbVon, zeile, 2);
    raster->addWidget(r.bis, zeile, 3);
    raster->addWidget(r.sbBis, zeile, 4);
    raster->addWidget(r.sbVonBis, zeile, 5);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    return r;
}

} // namespace

void TfoDROVANA_EXP_Main::BuildGeneralPage()
{
    auto *gb = new QGroupBox(Tr("Auswahl"), rsAuswahl);
    auto *seite = new QVBoxLayout(rsAuswahl);
    seite->addWidget(gb);
    auto *raster = new QGridLayout(gb);
    raster->addWidget(new QLabel(Tr("Sortierung"), gb), 0, 0);
    cbSortierung = new THValComboBox(gb);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->SetSaveProperty(true);
    raster->addWidget(cbSortierung, 0, 1);
    raster->addWidget(new QLabel(Tr("Mandant"), gb), 0, 3);
    cbMandant = new QComboBox(gb);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    raster->addWidget(cbMandant, 0, 4, 1, 2);
    raster->addWidget(new QLabel(Tr("von"), gb), 1, 1);
    raster->addWidget(new QLabel(Tr("bis"), gb), 1, 3);

    const RangeRow name = BaueBereich(gb, raster, 2, QStringLiteral("cbName"), "Name",
                                      QStringLiteral("cbName"), QStringLiteral("sbName"));
    cbName = name.box;
    cbNameVon = name.von;
    cbNameBis = name.bis;
    const RangeRow karte = BaueBereich(gb, raster, 3, QStringLiteral("cbKartenNr"), "Kartennummer",
                                       QStringLiteral("cbKartenNr"), QStringLiteral("sbKartenNr"));
    cbKartenNr = karte.box;
    cbKartenNrVon = karte.von;
    cbKartenNrBis = karte.bis;
    const RangeRow reg = BaueBereich(gb, raster, 4, QStringLiteral("cbRegNr"), "Kennzeichen",
                                     QStringLiteral("cbRegNr"), QStringLiteral("sbRegNr"));
    cbRegNr = reg.box;
    cbRegNrVon = reg.von;
    cbRegNrBis = reg.bis;
    cbDatum = new QCheckBox(Tr("Datum"), gb);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new TDatumEdit(gb);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new TDatumEdit(gb);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (TDatumEdit *e : {edDatumVon, edDatumBis}) {
        e->SetTrennerDatum(QLatin1Char('.'));
        e->SetZeroEmpty(true);
    }
    raster->addWidget(cbDatum, 5, 0);
    raster->addWidget(edDatumVon, 5, 1);
    raster->addWidget(edDatumBis, 5, 3);

    gbOptionen = new QGroupBox(Tr("Optionen"), rsAuswahl);
    gbOptionen->setObjectName(QStringLiteral("gbOptionen"));
    auto *opt = new QGridLayout(gbOptionen);
    opt->addWidget(new QLabel(Tr("Umfang"), gbOptionen), 0, 0);
    cbMitKarten = new QComboBox(gbOptionen);
    cbMitKarten->setObjectName(QStringLiteral("cbMitKarten"));
    cbMitKarten->addItems({Tr("Alle Zeiten"), Tr("nur Zeiten mit gesteckter Karte"),
                           Tr("nur Zeiten mit nicht gesteckter Karte")});
    opt->addWidget(cbMitKarten, 0, 1);
    cbMitBeifahrer = new QCheckBox(Tr("mit Beifahrer"), gbOptionen);
    cbMitBeifahrer->setObjectName(QStringLiteral("cbMitBeifahrer"));
    opt->addWidget(cbMitBeifahrer, 1, 1);
    cbAuswertungInLokalerZeit =
        new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), gbOptionen);
    cbAuswertungInLokalerZeit->setObjectName(QStringLiteral("cbAuswertungInLokalerZeit"));
    opt->addWidget(cbAuswertungInLokalerZeit, 2, 1);
    cbShowEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), gbOptionen);
    cbShowEditDDD->setObjectName(QStringLiteral("cbShowEditDDD"));
    opt->addWidget(cbShowEditDDD, 3, 1);
    seite->addWidget(gbOptionen);
    seite->addStretch();

    // The card search buttons need the card overview in selection mode, which this program
    // does not have: they stay disabled. The vehicle search opens the vehicle overview.
    const auto rangeWiring = [this](const RangeRow &r, const QString &hauptfeld,
                                    const QStringList &locateFelder, bool fahrzeuge) {
        const auto schalten = [r, fahrzeuge] {
            const bool an = r.box->isChecked();
            for (QWidget *w : std::initializer_list<QWidget *>{r.von, r.bis, r.sbVonBis})
                w->setEnabled(an);
            r.sbVon->setEnabled(an && fahrzeuge);
            r.sbBis->setEnabled(an && fahrzeuge);
        };
        schalten();
        connect(r.box, &QCheckBox::toggled, this, [this, schalten] {
            schalten();
            AuswahlGeaendert();
        });
        for (THValComboBox *c : {r.von, r.bis})
            connect(c, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r, locateFelder] {
            QVariantList werte;
            for (const QString &f : locateFelder)
                werte << Wert(r.von, f);
            Finde(r.bis, locateFelder, werte);
            AuswahlGeaendert();
        });
        if (!fahrzeuge)
            return;
        for (const bool bisBox : {false, true}) {
            QToolButton *knopf = bisBox ? r.sbBis : r.sbVon;
            THValComboBox *ziel = bisBox ? r.bis : r.von;
            connect(knopf, &QToolButton::clicked, this, [this, ziel, hauptfeld] {
                TfoFahrzeugUebersicht auswahl(this, m_dm ? m_dm->Connection() : nullptr);
                auswahl.TakeSessionFrom(*this);
                auswahl.LoadFormState(false);
                auswahl.SetUebernahme(true);
                auswahl.MenueAktiv = false;
                if (auswahl.Execute() != mrOk || auswahl.GetID() <= 0)
                    return;
                tuFahrzeuge fahrzeug(m_dm ? m_dm->Connection() : nullptr);
                fahrzeug.ID = auswahl.GetID();
                fahrzeug.ReadSatz();
                if (fahrzeug.GetFehlercode() != 0)
                    return;
                const QString wert =
                    hauptfeld == QStringLiteral("VIN")          ? fahrzeug.Rec.VIN
                    : hauptfeld == QStringLiteral("Matchcode")  ? fahrzeug.Rec.Matchcode
                    : hauptfeld == QStringLiteral("FahrzeugNr") ? fahrzeug.Rec.FahrzeugNr
                                                                : fahrzeug.Rec.RegNr;
                Finde(ziel, {hauptfeld}, {wert});
                AuswahlGeaendert();
            });
        }
    };
    rangeWiring(name, QStringLiteral("Nachname"),
                {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")}, false);
    rangeWiring(karte, QStringLiteral("Kartennummer"), {QStringLiteral("KARTENNUMMER")}, false);
    rangeWiring(reg, QStringLiteral("RegNr"), {QStringLiteral("REGNR")}, true);
    const auto datumSchalten = [this] {
        edDatumVon->setEnabled(cbDatum->isChecked());
        edDatumBis->setEnabled(cbDatum->isChecked());
    };
    datumSchalten();
    connect(cbDatum, &QCheckBox::toggled, this, [this, datumSchalten] {
        datumSchalten();
        AuswahlGeaendert();
    });
    for (TDatumEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QLineEdit::textEdited, this, [this] { AuswahlGeaendert(); });
    connect(cbSortierung, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbMandant, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbMitKarten, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    for (QCheckBox *c : {cbMitBeifahrer, cbShowEditDDD})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswertungInLokalerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswertungInLokalerZeit->isChecked();
        ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
    });
}

void TfoDROVANA_EXP_Main::BuildTervoPage()
{
    auto *seite = new QGridLayout(rsAuswahlTERVO);
    seite->addWidget(new QLabel(Tr("Sortierung"), rsAuswahlTERVO), 0, 0);
    cbAuswahlTERVOSortierung = new THValComboBox(rsAuswahlTERVO);
    cbAuswahlTERVOSortierung->setObjectName(QStringLiteral("cbAuswahlTERVOSortierung"));
    cbAuswahlTERVOSortierung->SetSaveProperty(true);
    seite->addWidget(cbAuswahlTERVOSortierung, 0, 1);
    cbAuswahlTERVOMandanten = new QCheckBox(Tr("Mandanten"), rsAuswahlTERVO);
    cbAuswahlTERVOMandanten->setObjectName(QStringLiteral("cbAuswahlTERVOMandanten"));
    seite->addWidget(cbAuswahlTERVOMandanten, 1, 0);
    clbAuswahlTERVOMandanten = new QListWidget(rsAuswahlTERVO);
    clbAuswahlTERVOMandanten->setObjectName(QStringLiteral("clbAuswahlTERVOMandanten"));
    clbAuswahlTERVOMandanten->setEnabled(false);
    clbAuswahlTERVOMandanten->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &[tag, text] : {std::pair{0, "Alle an"}, std::pair{1, "Alle aus"}}) {
        auto *a = new QAction(Tr(text), clbAuswahlTERVOMandanten);
        a->setObjectName(tag == 0 ? QStringLiteral("pmAuswahlTERVOAlleAn")
                                  : QStringLiteral("pmAuswahlTERVOAlleAus"));
        connect(a, &QAction::triggered, this, [this, tag = tag] {
            for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
                clbAuswahlTERVOMandanten->item(i)->setCheckState(tag == 0 ? Qt::Checked
                                                                          : Qt::Unchecked);
            AuswahlGeaendert();
        });
        clbAuswahlTERVOMandanten->addAction(a);
    }
    seite->addWidget(clbAuswahlTERVOMandanten, 1, 1, 1, 3);
    auto *gb = new QGroupBox(Tr("Optionen"), rsAuswahlTERVO);
    auto *opt = new QGridLayout(gb);
    cbAuswahlTERVODatum = new QCheckBox(Tr("Datum"), gb);
    cbAuswahlTERVODatum->setObjectName(QStringLiteral("cbAuswahlTERVODatum"));
    edAuswahlTERVODatumVon = new TDatumEdit(gb);
    edAuswahlTERVODatumVon->setObjectName(QStringLiteral("edAuswahlTERVODatumVon"));
    edAuswahlTERVODatumBis = new TDatumEdit(gb);
    edAuswahlTERVODatumBis->setObjectName(QStringLiteral("edAuswahlTERVODatumBis"));
    opt->addWidget(cbAuswahlTERVODatum, 0, 0);
    opt->addWidget(new QLabel(Tr("von"), gb), 0, 1);
    opt->addWidget(edAuswahlTERVODatumVon, 0, 2);
    opt->addWidget(new QLabel(Tr("bis"), gb), 0, 3);
    opt->addWidget(edAuswahlTERVODatumBis, 0, 4);
    cbAuswahlTERVOAuswertungInLokalerZeit =
        new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), gb);
    cbAuswahlTERVOAuswertungInLokalerZeit->setObjectName(
        QStringLiteral("cbAuswahlTERVOAuswertungInLokalerZeit"));
    cbAuswahlTERVOShowEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), gb);
    cbAuswahlTERVOShowEditDDD->setObjectName(QStringLiteral("cbAuswahlTERVOShowEditDDD"));
    cbAuswahlTERVOTestAusgabe =
        new QCheckBox(Tr("vorläufige Ausgabe (für Test ohne Exportkennzeichnung)"), gb);
    cbAuswahlTERVOTestAusgabe->setObjectName(QStringLiteral("cbAuswahlTERVOTestAusgabe"));
    opt->addWidget(cbAuswahlTERVOAuswertungInLokalerZeit, 1, 0, 1, 5);
    opt->addWidget(cbAuswahlTERVOShowEditDDD, 2, 0, 1, 5);
    opt->addWidget(cbAuswahlTERVOTestAusgabe, 3, 0, 1, 5);
    seite->addWidget(gb, 2, 0, 1, 4);
    seite->setRowStretch(1, 1);
    const auto schalten = [this] {
        edAuswahlTERVODatumVon->setEnabled(cbAuswahlTERVODatum->isChecked());
        edAuswahlTERVODatumBis->setEnabled(cbAuswahlTERVODatum->isChecked());
        clbAuswahlTERVOMandanten->setEnabled(cbAuswahlTERVOMandanten->isChecked());
    };
    schalten();
    connect(cbAuswahlTERVODatum, &QCheckBox::toggled, this, schalten);
    connect(cbAuswahlTERVOMandanten, &QCheckBox::toggled, this, schalten);
    for (QCheckBox *c : {cbAuswahlTERVODatum, cbAuswahlTERVOMandanten, cbAuswahlTERVOShowEditDDD,
                         cbAuswahlTERVOTestAusgabe})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlTERVOAuswertungInLokalerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswahlTERVOAuswertungInLokalerZeit->isChecked();
    });
}

void TfoDROVANA_EXP_Main::BuildLinviaPage()
{
    auto *raster = new QGridLayout(rsAuswahlLinvia);
    raster->addWidget(new QLabel(Tr("Sortierung"), rsAuswahlLinvia), 0, 0);
    cbAuswahlLinviaSortierung = new THValComboBox(rsAuswahlLinvia);
    cbAuswahlLinviaSortierung->setObjectName(QStringLiteral("cbAuswahlLinviaSortierung"));
    cbAuswahlLinviaSortierung->SetSaveProperty(true);
    raster->addWidget(cbAuswahlLinviaSortierung, 0, 1);
    const struct
    {
        const char *caption, *check, *feld;
        QCheckBox *TfoDROVANA_EXP_Main::*member;
    } zeilen[] = {
        {"Kennzeichen", "cbRegNrAuswahlLinvia", "RegNr",
         &TfoDROVANA_EXP_Main::cbRegNrAuswahlLinvia},
        {"FE-Kennung", "cbVINAuswahlLinvia", "VIN", &TfoDROVANA_EXP_Main::cbVINAuswahlLinvia},
        {"Suchfeld", "cbMatchcodeAuswahlLinvia", "Matchcode",
         &TfoDROVANA_EXP_Main::cbMatchcodeAuswahlLinvia},
        {"Fahrzeug-Nr.", "cbFahrzeugNrAuswahlLinvia", "FahrzeugNr",
         &TfoDROVANA_EXP_Main::cbFahrzeugNrAuswahlLinvia}};
    for (int i = 0; i < 4; ++i) {
        const auto &z = zeilen[i];
        const QString feld = QString::fromLatin1(z.feld);
        const RangeRow r = BaueBereich(rsAuswahlLinvia, raster, i + 1, QString::fromLatin1(z.check),
                                       z.caption, QStringLiteral("cb%1AuswahlLinvia").arg(feld),
                                       QStringLiteral("sb%1AuswahlLinvia").arg(feld));
        this->*z.member = r.box;
        cbLinviaVon[i] = r.von;
        cbLinviaBis[i] = r.bis;
        const auto schalten = [r] {
            for (QWidget *w :
                 std::initializer_list<QWidget *>{r.von, r.bis, r.sbVon, r.sbBis, r.sbVonBis})
                w->setEnabled(r.box->isChecked());
        };
        schalten();
        connect(r.box, &QCheckBox::toggled, this, [this, schalten] {
            schalten();
            AuswahlGeaendert();
        });
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r, feld] {
            Finde(r.bis, {feld.toUpper()}, {Wert(r.von, feld)});
            AuswahlGeaendert();
        });
        for (const bool bisBox : {false, true}) {
            QToolButton *knopf = bisBox ? r.sbBis : r.sbVon;
            THValComboBox *ziel = bisBox ? r.bis : r.von;
            connect(knopf, &QToolButton::clicked, this, [this, ziel, feld] {
                TfoFahrzeugUebersicht auswahl(this, m_dm ? m_dm->Connection() : nullptr);
                auswahl.TakeSessionFrom(*this);
                auswahl.LoadFormState(false);
                auswahl.SetUebernahme(true);
                auswahl.MenueAktiv = false;
                if (auswahl.Execute() != mrOk || auswahl.GetID() <= 0)
                    return;
                tuFahrzeuge f(m_dm ? m_dm->Connection() : nullptr);
                f.ID = auswahl.GetID();
                f.ReadSatz();
                if (f.GetFehlercode() != 0)
                    return;
                const QString wert = feld == QStringLiteral("VIN")          ? f.Rec.VIN
                                     : feld == QStringLiteral("Matchcode")  ? f.Rec.Matchcode
                                     : feld == QStringLiteral("FahrzeugNr") ? f.Rec.FahrzeugNr
                                                                            : f.Rec.RegNr;
                Finde(ziel, {feld.toUpper()}, {wert});
                AuswahlGeaendert();
            });
        }
    }
    raster->addWidget(new QLabel(Tr("Datum"), rsAuswahlLinvia), 5, 0);
    edMonatJahrAuswahlLinVia = new TMonatJahrEdit(rsAuswahlLinvia);
    edMonatJahrAuswahlLinVia->setObjectName(QStringLiteral("edMonatJahrAuswahlLinVia"));
    edMonatJahrAuswahlLinVia->SetLastDay(true);
    raster->addWidget(edMonatJahrAuswahlLinVia, 5, 1);
    connect(edMonatJahrAuswahlLinVia, &QLineEdit::textEdited, this, [this] { AuswahlGeaendert(); });
    auto *gb = new QGroupBox(Tr("Optionen"), rsAuswahlLinvia);
    auto *opt = new QGridLayout(gb);
    opt->addWidget(new QLabel(Tr("Datum/Kilometerstand aus"), gb), 0, 0);
    cbKMStandKartendatenAuswahlLinvia = new QCheckBox(Tr("Kartendaten"), gb);
    cbKMStandKartendatenAuswahlLinvia->setObjectName(
        QStringLiteral("cbKMStandKartendatenAuswahlLinvia"));
    cbKMStandMassenspeicherdatenAuswahlLinvia = new QCheckBox(Tr("Massenspeicherdaten"), gb);
    cbKMStandMassenspeicherdatenAuswahlLinvia->setObjectName(
        QStringLiteral("cbKMStandMassenspeicherdatenAuswahlLinvia"));
    cbKMStandHerkunftAuswahlLinvia = new QComboBox(gb);
    cbKMStandHerkunftAuswahlLinvia->setObjectName(QStringLiteral("cbKMStandHerkunftAuswahlLinvia"));
    cbKMStandHerkunftAuswahlLinvia->addItems(
        {Tr("nur Kartensteckdaten"), Tr("nur Null-Uhr-Daten (Tagesprotokoll Fahrzeug)")});
    opt->addWidget(cbKMStandKartendatenAuswahlLinvia, 1, 0);
    opt->addWidget(cbKMStandMassenspeicherdatenAuswahlLinvia, 2, 0);
    opt->addWidget(cbKMStandHerkunftAuswahlLinvia, 2, 1);
    opt->addWidget(new QLabel(Tr("ermitteln"), gb), 3, 0);
    raster->addWidget(gb, 6, 0, 1, 6);
    raster->setRowStretch(7, 1);
    connect(cbKMStandMassenspeicherdatenAuswahlLinvia, &QCheckBox::toggled, this,
            [this](bool an) { cbKMStandHerkunftAuswahlLinvia->setEnabled(an); });
    for (QCheckBox *c :
         {cbKMStandKartendatenAuswahlLinvia, cbKMStandMassenspeicherdatenAuswahlLinvia})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
}

void TfoDROVANA_EXP_Main::BuildDriverPage()
{
    auto *gb = new QGroupBox(Tr("Auswahl"), rsAuswahlFahrer);
    auto *seite = new QVBoxLayout(rsAuswahlFahrer);
    seite->addWidget(gb);
    auto *raster = new QGridLayout(gb);
    raster->addWidget(new QLabel(Tr("Sortierung"), gb), 0, 0);
    cbAuswahlFahrerSortierung = new THValComboBox(gb);
    cbAuswahlFahrerSortierung->setObjectName(QStringLiteral("cbAuswahlFahrerSortierung"));
    cbAuswahlFahrerSortierung->SetSaveProperty(true);
    raster->addWidget(cbAuswahlFahrerSortierung, 0, 1);
    raster->addWidget(new QLabel(Tr("Mandant"), gb), 0, 3);
    cbAuswahlFahrerMandant = new QComboBox(gb);
    cbAuswahlFahrerMandant->setObjectName(QStringLiteral("cbAuswahlFahrerMandant"));
    cbAuswahlFahrerMandant->addItems({Tr("nur angemeldeter Mandant"), Tr("alle Mandanten")});
    raster->addWidget(cbAuswahlFahrerMandant, 0, 4, 1, 2);
    const RangeRow name =
        BaueBereich(gb, raster, 1, QStringLiteral("cbAuswahlFahrerName"), "Name",
                    QStringLiteral("cbAuswahlFahrerName"), QStringLiteral("sbAuswahlFahrerName"));
    cbAuswahlFahrerName = name.box;
    cbAuswahlFahrerNameVon = name.von;
    cbAuswahlFahrerNameBis = name.bis;
    const RangeRow karte = BaueBereich(gb, raster, 2, QStringLiteral("cbAuswahlFahrerKartenNr"),
                                       "Kartennummer", QStringLiteral("cbAuswahlFahrerKartenNr"),
                                       QStringLiteral("sbAuswahlFahrerKartenNr"));
    cbAuswahlFahrerKartenNr = karte.box;
    cbAuswahlFahrerKartenNrVon = karte.von;
    cbAuswahlFahrerKartenNrBis = karte.bis;
    for (const auto &[r, felder] :
         {std::pair{name, QStringList{QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")}},
          std::pair{karte, QStringList{QStringLiteral("KARTENNUMMER")}}}) {
        const auto schalten = [r = r] {
            for (QWidget *w : std::initializer_list<QWidget *>{r.von, r.bis, r.sbVonBis})
                w->setEnabled(r.box->isChecked());
            r.sbVon->setEnabled(false); // the card overview has not come to this program
            r.sbBis->setEnabled(false);
        };
        schalten();
        connect(r.box, &QCheckBox::toggled, this, [this, schalten] {
            schalten();
            AuswahlGeaendert();
        });
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r = r, felder = felder] {
            QVariantList werte;
            for (const QString &f : felder)
                werte << Wert(r.von, f.at(0) + f.mid(1).toLower());
            Finde(r.bis, felder, werte);
            AuswahlGeaendert();
        });
    }
    cbAuswahlFahrerDatum = new QCheckBox(Tr("Datum"), gb);
    cbAuswahlFahrerDatum->setObjectName(QStringLiteral("cbAuswahlFahrerDatum"));
    edAuswahlFahrerDatumVon = new TDatumEdit(gb);
    edAuswahlFahrerDatumVon->setObjectName(QStringLiteral("edAuswahlFahrerDatumVon"));
    edAuswahlFahrerDatumBis = new TDatumEdit(gb);
    edAuswahlFahrerDatumBis->setObjectName(QStringLiteral("edAuswahlFahrerDatumBis"));
    raster->addWidget(cbAuswahlFahrerDatum, 3, 0);
    raster->addWidget(edAuswahlFahrerDatumVon, 3, 1);
    raster->addWidget(edAuswahlFahrerDatumBis, 3, 3);
    auto *opt = new QGroupBox(Tr("Optionen"), rsAuswahlFahrer);
    auto *ol = new QVBoxLayout(opt);
    cbAuswahlFahrerZeit = new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), opt);
    cbAuswahlFahrerZeit->setObjectName(QStringLiteral("cbAuswahlFahrerZeit"));
    cbAuswahlFahrerEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), opt);
    cbAuswahlFahrerEditDDD->setObjectName(QStringLiteral("cbAuswahlFahrerEditDDD"));
    ol->addWidget(cbAuswahlFahrerZeit);
    ol->addWidget(cbAuswahlFahrerEditDDD);
    seite->addWidget(opt);
    seite->addStretch();
    const auto schalten = [this] {
        edAuswahlFahrerDatumVon->setEnabled(cbAuswahlFahrerDatum->isChecked());
        edAuswahlFahrerDatumBis->setEnabled(cbAuswahlFahrerDatum->isChecked());
    };
    schalten();
    connect(cbAuswahlFahrerDatum, &QCheckBox::toggled, this, [this, schalten] {
        schalten();
        AuswahlGeaendert();
    });
    connect(cbAuswahlFahrerMandant, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlFahrerSortierung, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlFahrerEditDDD, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlFahrerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswahlFahrerZeit->isChecked();
        ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
    });
}

// ---------------------------------------------------------------------------------------------
// Lists, applying and storing a selection
// ---------------------------------------------------------------------------------------------

void TfoDROVANA_EXP_Main::ZeigeAuswahlseite()
{
    const int v = m_einstellungen.Variante;
    TReiterSheet *seite = v == 3   ? rsAuswahlTERVO
                          : v == 5 ? rsAuswahlLinvia
                          : v == 6 ? rsAuswahlFahrer
                                   : rsAuswahl;
    for (TReiterSheet *s : {rsAuswahl, rsAuswahlTERVO, rsAuswahlLinvia, rsAuswahlFahrer})
        s->SetTabVisible(s == seite);
    pcSeiten->SetActivePage(seite);
}

void TfoDROVANA_EXP_Main::FuelleSortierungen()
{
    ZeigeStatus(1, QString());
    for (THValComboBox *b : {cbSortierung, cbAuswahlTERVOSortierung, cbAuswahlLinviaSortierung,
                             cbAuswahlFahrerSortierung})
        InitSortierung(b);
    const int v = m_einstellungen.Variante;
    if (v == 0) {
        SortierungEintrag(cbSortierung, 0, "nach Kennzeichen");
        SortierungEintrag(cbSortierung, 1, "nach FE-Kennung");
        SortierungEintrag(cbSortierung, 2, "nach Suchfeld (Matchcode)");
    } else if (v == 1 || v == 2 || v == 4) {
        SortierungEintrag(cbSortierung, 0, "nach Name");
        SortierungEintrag(cbSortierung, 1, "nach Kartennummer");
        SortierungEintrag(cbSortierung, 2, "nach Personalnummer");
    } else if (v == 3 || v == 6) {
        THValComboBox *b = v == 3 ? cbAuswahlTERVOSortierung : cbAuswahlFahrerSortierung;
        SortierungEintrag(b, 0, "nach Name");
        SortierungEintrag(b, 1, "nach Kartennummer");
        SortierungEintrag(b, 2, "nach Personalnummer");
        b->setCurrentIndex(0);
    } else if (v == 5) {
        SortierungEintrag(cbAuswahlLinviaSortierung, 0, "nach Kennzeichen");
        SortierungEintrag(cbAuswahlLinviaSortierung, 1, "nach FE-Kennung");
        SortierungEintrag(cbAuswahlLinviaSortierung, 2, "nach Suchfeld (Matchcode)");
        SortierungEintrag(cbAuswahlLinviaSortierung, 3, "nach Fahrzeug-Nr.");
        cbAuswahlLinviaSortierung->setCurrentIndex(3);
    }
    if (cbSortierung->GetRecordCount() > 2)
        cbSortierung->setCurrentIndex(2);
    if (v == 0 || v == 1 || v == 2 || v == 4) {
        if (cbMandant->count() == 0)
            cbMandant->addItems({Tr("nur angemeldeter Mandant"), Tr("alle Mandanten")});
        if (RecBenutzer.Stufe < 9000) {
            cbMandant->setCurrentIndex(0);
            cbMandant->setEnabled(false);
        }
    }
    if (RecBenutzer.Stufe < 9000) {
        cbAuswahlFahrerMandant->setCurrentIndex(0);
        cbAuswahlFahrerMandant->setEnabled(false);
    }
    InitDatenGrid();
}

void TfoDROVANA_EXP_Main::FuelleVonBisListen(THValComboBox *von, THValComboBox *bis, int liste,
                                             const QString &haupt, const QString &zweit, bool land)
{
    for (THValComboBox *b : {von, bis}) {
        b->Clear();
        b->AddField(QStringLiteral("ID"), ftInteger);
        b->AddField(haupt, ftString);
        if (!zweit.isEmpty())
            b->AddField(zweit, ftString);
        if (land)
            b->AddField(QStringLiteral("RegLand"), ftString);
        b->SetVisibleFields(haupt + (zweit.isEmpty() ? QString() : QLatin1Char(';') + zweit) +
                            (land ? QStringLiteral(";RegLand") : QString()));
        b->SetTextField(haupt);
    }
    THvbQuery q;
    if (m_dm && m_dm->Connection())
        q.SetConnection(m_dm->Connection());
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
    q.SetSQL(GetAuswahlSQL(liste, AccessList));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant ? Mandant->Rec.Mandant : 0);
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            von->Append();
            von->FieldByName(QStringLiteral("ID"))
                .SetAsInteger(q.FieldByName(QStringLiteral("ID")).AsInteger());
            von->FieldByName(haupt).SetAsString(q.FieldByName(haupt).AsString());
            if (!zweit.isEmpty())
                von->FieldByName(zweit).SetAsString(q.FieldByName(zweit).AsString());
            if (land) {
                const QString nation =
                    GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger());
                von->FieldByName(QStringLiteral("RegLand"))
                    .SetAsString(nation.isEmpty() ? QStringLiteral("UNK") : nation);
            }
        }
        q.Close();
    } else {
        Debug(q.LastErrorText(), 3);
    }
    bis->AssignFrom(*von);
    bis->SetTextField(haupt);
    von->setCurrentIndex(von->GetRecordCount() > 0 ? 0 : -1);
    bis->setCurrentIndex(bis->GetRecordCount() - 1);
}

void TfoDROVANA_EXP_Main::LadeAuswahllisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int v = m_einstellungen.Variante;
    if (v == 3) {
        clbAuswahlTERVOMandanten->clear();
        THvbQuery q;
        if (m_dm && m_dm->Connection())
            q.SetConnection(m_dm->Connection());
        q.SetSQL(QStringLiteral("Select Mandant, Name from MANDANT Order By Mandant"));
        if (q.Open()) {
            for (; !q.Eof(); q.Next()) {
                const int nr = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
                auto *item =
                    new QListWidgetItem(QStringLiteral("%1 %2")
                                            .arg(nr, 4, 10, QLatin1Char('0'))
                                            .arg(q.FieldByName(QStringLiteral("Name")).AsString()),
                                        clbAuswahlTERVOMandanten);
                item->setData(Qt::UserRole, nr);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
                IsIntervallAbgelaufen(250, true);
            }
        }
    } else if (v == 5) {
        const char *felder[4] = {"RegNr", "VIN", "Matchcode", "FahrzeugNr"};
        for (int i = 0; i < 4; ++i)
            FuelleVonBisListen(cbLinviaVon[i], cbLinviaBis[i], 51 + i,
                               QString::fromLatin1(felder[i]),
                               i == 0 ? QStringLiteral("VIN") : QStringLiteral("RegNr"), true);
    } else if (v == 6) {
        FuelleVonBisListen(cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis, 1,
                           QStringLiteral("Nachname"), QStringLiteral("Vorname"), false);
        FuelleVonBisListen(cbAuswahlFahrerKartenNrVon, cbAuswahlFahrerKartenNrBis, 2,
                           QStringLiteral("Kartennummer"), QStringLiteral("Nachname"), false);
    } else {
        FuelleVonBisListen(cbNameVon, cbNameBis, 1, QStringLiteral("Nachname"),
                           QStringLiteral("Vorname"), false);
        FuelleVonBisListen(cbKartenNrVon, cbKartenNrBis, 2, QStringLiteral("Kartennummer"),
                           QStringLiteral("Nachname"), false);
        FuelleVonBisListen(cbRegNrVon, cbRegNrBis, 3, QStringLiteral("RegNr"), QString(), true);
    }
    QApplication::restoreOverrideCursor();
}

void TfoDROVANA_EXP_Main::LadeZeitbasis()
{
    tuEinstellungen einstellungen(m_dm ? m_dm->Connection() : nullptr);
    const TRecEinstellungenAllgemein a = einstellungen.GetEinstellungenAllgemein(
        Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
    LokaleZeit = a.Ortszeit;
    ZeitenOhneKarte = a.OhneKarteAnzeigen;
    ArchivSpeicherart = a.Archivierungsziel;
    const int v = m_einstellungen.Variante;
    if (v == 3) {
        cbAuswahlTERVOAuswertungInLokalerZeit->setChecked(LokaleZeit);
    } else if (v == 4 || v == 5) {
        LokaleZeit = true;
        cbAuswertungInLokalerZeit->setChecked(true);
    } else if (v == 6) {
        cbAuswahlFahrerZeit->setChecked(LokaleZeit);
    } else {
        cbAuswertungInLokalerZeit->setChecked(LokaleZeit);
    }
    ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
}

void TfoDROVANA_EXP_Main::SetzeAuswahl()
{
    BeschraenkeEinstellungen(m_einstellungen, RecBenutzer.Stufe);
    DrovanaExp::TRecEinstellungen &e = m_einstellungen;
    const auto setzeNamen = [](QCheckBox *box, THValComboBox *von, THValComboBox *bis, int an,
                               const DrovanaExp::TRecEinstellungen &r) {
        box->setChecked(an == 1);
        Finde(von, {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")},
              {r.NameVon, r.VornameVon});
        Finde(bis, {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")},
              {r.NameBis, r.VornameBis});
    };
    const auto setzeBereich = [](QCheckBox *box, THValComboBox *von, THValComboBox *bis, int an,
                                 const QString &feld, const QString &a, const QString &b) {
        box->setChecked(an == 1);
        Finde(von, {feld}, {a});
        Finde(bis, {feld}, {b});
    };
    const int v = e.Variante;
    if (v == 0 || v == 1 || v == 2 || v == 4) {
        if (cbSortierung->GetRecordCount() > 0)
            cbSortierung->setCurrentIndex(Eintrag(e.Sortierung, cbSortierung->GetRecordCount()));
        cbMandant->setCurrentIndex(Eintrag(e.Mandant, cbMandant->count()));
        setzeNamen(cbName, cbNameVon, cbNameBis, e.Name, e);
        setzeBereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, e.KartenNr,
                     QStringLiteral("KARTENNUMMER"), e.KartenNrVon, e.KartenNrBis);
        cbRegNr->setEnabled(true);
        setzeBereich(cbRegNr, cbRegNrVon, cbRegNrBis, e.RegNr, QStringLiteral("REGNR"), e.RegNrVon,
                     e.RegNrBis);
        cbDatum->setChecked(e.AuswahlDatum == 1);
        edDatumVon->SetValue(e.DatumVon);
        edDatumBis->SetValue(e.DatumBis);
    }
    switch (v) {
    case 0:
    case 2:
        gbOptionen->setVisible(true);
        cbMitKarten->setEnabled(true);
        cbMitKarten->setCurrentIndex(e.Zeiten >= 0 && e.Zeiten < 3 ? e.Zeiten : 1);
        cbMitBeifahrer->setChecked(e.Beifahrer == 1);
        cbMitBeifahrer->setEnabled(true);
        break;
    case 1:
        gbOptionen->setVisible(false);
        break;
    case 4:
        cbRegNr->setChecked(false);
        cbRegNr->setEnabled(false);
        cbMitKarten->setCurrentIndex(0);
        cbMitKarten->setEnabled(false);
        cbMitBeifahrer->setChecked(false);
        cbMitBeifahrer->setEnabled(false);
        cbAuswertungInLokalerZeit->setChecked(true);
        cbShowEditDDD->setChecked(true);
        gbOptionen->setVisible(true);
        break;
    case 5: {
        cbAuswahlLinviaSortierung->setCurrentIndex(
            Eintrag(e.Sortierung, cbAuswahlLinviaSortierung->GetRecordCount()));
        QCheckBox *boxen[4] = {cbRegNrAuswahlLinvia, cbVINAuswahlLinvia, cbMatchcodeAuswahlLinvia,
                               cbFahrzeugNrAuswahlLinvia};
        const int an[4] = {e.RegNr, e.VIN, e.Matchcode, e.FahrzeugNr};
        const QString feld[4] = {QStringLiteral("REGNR"), QStringLiteral("VIN"),
                                 QStringLiteral("MATCHCODE"), QStringLiteral("FAHRZEUGNR")};
        const QString von[4] = {e.RegNrVon, e.VINVon, e.MatchcodeVon, e.FahrzeugNrVon};
        const QString bis[4] = {e.RegNrBis, e.VINBis, e.MatchcodeBis, e.FahrzeugNrBis};
        for (int i = 0; i < 4; ++i)
            setzeBereich(boxen[i], cbLinviaVon[i], cbLinviaBis[i], an[i], feld[i], von[i], bis[i]);
        if (e.DatumBis > 0)
            edMonatJahrAuswahlLinVia->SetValue(e.DatumBis);
        cbKMStandKartendatenAuswahlLinvia->setChecked(e.KMStandKartendaten == 1);
        cbKMStandMassenspeicherdatenAuswahlLinvia->setChecked(e.KMStandMassenspeicherdaten == 1);
        cbKMStandHerkunftAuswahlLinvia->setCurrentIndex(Eintrag(e.KMStandHerkunft, 2));
        cbKMStandHerkunftAuswahlLinvia->setEnabled(
            cbKMStandMassenspeicherdatenAuswahlLinvia->isChecked());
        break;
    }
    case 6:
        cbAuswahlFahrerSortierung->setCurrentIndex(
            Eintrag(e.Sortierung, cbAuswahlFahrerSortierung->GetRecordCount()));
        cbAuswahlFahrerMandant->setCurrentIndex(Eintrag(e.Mandant, 2));
        setzeNamen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis, e.Name, e);
        setzeBereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon,
                     cbAuswahlFahrerKartenNrBis, e.KartenNr, QStringLiteral("KARTENNUMMER"),
                     e.KartenNrVon, e.KartenNrBis);
        cbAuswahlFahrerDatum->setChecked(e.AuswahlDatum == 1);
        edAuswahlFahrerDatumVon->SetValue(e.DatumVon);
        edAuswahlFahrerDatumBis->SetValue(e.DatumBis);
        cbAuswahlFahrerEditDDD->setChecked(false);
        break;
    default:
        break;
    }
    ZeigeModus();
}

ExportSelection TfoDROVANA_EXP_Main::Auswahl() const
{
    ExportSelection s;
    const auto sortIndex = [](const THValComboBox *b) {
        return b->currentIndex() < 0 ? 0 : b->currentIndex();
    };
    ExportGeneralPage &g = s.general;
    g.sortIndex = sortIndex(cbSortierung);
    g.tenantIndex = std::max(0, cbMandant->currentIndex());
    g.name = Namen(cbName, cbNameVon, cbNameBis);
    g.cardNumber =
        Bereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, QStringLiteral("Kartennummer"));
    g.registration = Bereich(cbRegNr, cbRegNrVon, cbRegNrBis, QStringLiteral("RegNr"));
    g.date = {cbDatum->isChecked(), edDatumVon->Value(), edDatumBis->Value()};
    g.timesIndex = cbMitKarten->currentIndex();
    g.withCoDriver = cbMitBeifahrer->isChecked();
    g.localTime = cbAuswertungInLokalerZeit->isChecked();
    g.editedData = cbShowEditDDD->isChecked();
    ExportTervoPage &t = s.tervo;
    t.sortIndex = sortIndex(cbAuswahlTERVOSortierung);
    t.tenants = cbAuswahlTERVOMandanten->isChecked();
    for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
        if (clbAuswahlTERVOMandanten->item(i)->checkState() == Qt::Checked)
            t.tickedTenants << clbAuswahlTERVOMandanten->item(i)->data(Qt::UserRole).toInt();
    t.date = {cbAuswahlTERVODatum->isChecked(), edAuswahlTERVODatumVon->Value(),
              edAuswahlTERVODatumBis->Value()};
    t.localTime = cbAuswahlTERVOAuswertungInLokalerZeit->isChecked();
    t.editedData = cbAuswahlTERVOShowEditDDD->isChecked();
    t.testOutput = cbAuswahlTERVOTestAusgabe->isChecked();
    ExportLinviaPage &l = s.linvia;
    l.sortIndex = sortIndex(cbAuswahlLinviaSortierung);
    const QCheckBox *boxen[4] = {cbRegNrAuswahlLinvia, cbVINAuswahlLinvia, cbMatchcodeAuswahlLinvia,
                                 cbFahrzeugNrAuswahlLinvia};
    ExportTextRange *ziele[4] = {&l.registration, &l.vin, &l.matchcode, &l.vehicleNumber};
    const char *felder[4] = {"RegNr", "VIN", "Matchcode", "FahrzeugNr"};
    for (int i = 0; i < 4; ++i)
        *ziele[i] =
            Bereich(boxen[i], cbLinviaVon[i], cbLinviaBis[i], QString::fromLatin1(felder[i]));
    l.month = edMonatJahrAuswahlLinVia->Value();
    l.odometerFromCards = cbKMStandKartendatenAuswahlLinvia->isChecked();
    l.odometerFromVehicleUnits = cbKMStandMassenspeicherdatenAuswahlLinvia->isChecked();
    l.odometerSource = cbKMStandHerkunftAuswahlLinvia->currentIndex();
    ExportDriverPage &d = s.driver;
    d.sortIndex = sortIndex(cbAuswahlFahrerSortierung);
    d.tenantIndex = std::max(0, cbAuswahlFahrerMandant->currentIndex());
    d.name = Namen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis);
    d.cardNumber = Bereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon,
                           cbAuswahlFahrerKartenNrBis, QStringLiteral("Kartennummer"));
    d.date = {cbAuswahlFahrerDatum->isChecked(), edAuswahlFahrerDatumVon->Value(),
              edAuswahlFahrerDatumBis->Value()};
    d.localTime = cbAuswahlFahrerZeit->isChecked();
    d.editedData = cbAuswahlFahrerEditDDD->isChecked();
    return s;
}

void TfoDROVANA_EXP_Main::SpeichereAuswahl()
{
    SpeichereAuswahlInRecord(m_einstellungen, m_einstellungen.Variante,
                             Mandant ? Mandant->Rec.Mandant : 0, Auswahl());
    SchreibeEinstellungen(m_einstellungen, ExpEinstellungenDatei(m_opt.programDir));
}

void TfoDROVANA_EXP_Main::AuswahlGeaendert()
{
    if (!ErstmalsAngezeigt)
        return;
    NeuEinlesen = true;
    AnzahlGelesen = 0;
    AnzahlGesamt = 0;
    bbExport->setEnabled(false);
    ZeigeStatus(1, QString());
    pbFortschritt->setValue(0);
    pbFortschrittMandant->setValue(0);
}

bool TfoDROVANA_EXP_Main::CheckPlausibilitaet()
{
    ClearFehler();
    const int v = m_einstellungen.Variante;
    const ExportSelection s = Auswahl();
    for (const ExportCheckError &f : PruefeAuswahlBereiche(v, s))
        AddFehler(MessageText(f.message), findChild<QWidget *>(f.control));
    if (FrageNachEditDaten(m_einstellungen.Modus, v, s)) {
        const ExportNameRange &n = s.general.name;
        const ExportTextRange &k = s.general.cardNumber;
        const auto [von, bis] =
            FragezeitraumEditDaten(v == 3 ? s.tervo.date : s.general.date, LokaleZeit, Now());
        tuEditDigitaleDaten edit(m_dm ? m_dm->Connection() : nullptr);
        const bool vorhanden = edit.HatKorrekturenImZeitraum(
            Mandant ? Mandant->Rec.Mandant : 0, von, bis,
            n.on ? GetNamensSchluessel(n.surnameFrom, n.firstNameFrom) : QString(),
            n.on ? GetNamensSchluessel(n.surnameTo, n.firstNameTo) : QString(),
            k.on ? k.from : QString(), k.on ? k.to : QString(), QString(), QString(), QString());
        if (vorhanden &&
            ShowUserMessage(Tr("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                               "vorhanden.\n\nSollen diese für die Auswertung berücksichtigt "
                               "werden ?"),
                            mtConfirmation, {mbYes, mbNo}) == mrYes)
            (v == 3 ? cbAuswahlTERVOShowEditDDD : cbShowEditDDD)->setChecked(true);
    }
    return KeineFehler();
}

bool TfoDROVANA_EXP_Main::PageChanging(TReiterSheet *neu)
{
    if (neu != rsDaten)
        return true;
    return CheckPlausibilitaet();
}

void TfoDROVANA_EXP_Main::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    ManuellGestartet = true;
    // The reading runs of the variants fill the grid and the protocol.
    SchreibeProtokollKopf();
}

QStringList TfoDROVANA_EXP_Main::AuswahlProtokoll() const
{
    const auto ja = [](bool an) { return an ? Tr("Ja") : Tr("Nein"); };
    const auto text = [](const QComboBox *c) { return c->currentText(); };
    const auto caption = [](const QCheckBox *c) { return c->text().remove(QLatin1Char('&')); };
    QStringList z;
    z << Tr("Auswahl");
    const int v = m_einstellungen.Variante;
    const QString mandantZeile =
        ProtokollFortsetzung(QStringLiteral("- %1 %2")
                                 .arg(Mandant ? Mandant->Rec.Mandant : 0, 4, 10, QLatin1Char('0'))
                                 .arg(Mandant ? Mandant->Rec.Name : QString()));
    const auto namen = [&](const QCheckBox *box, const THValComboBox *von,
                           const THValComboBox *bis) {
        if (!box->isChecked())
            return;
        const auto name = [](const THValComboBox *b) {
            return Wert(b, QStringLiteral("Nachname")) + QStringLiteral(", ") +
                   Wert(b, QStringLiteral("Vorname"));
        };
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), name(von));
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), name(bis));
    };
    const auto bereich = [&](const QCheckBox *box, const THValComboBox *von,
                             const THValComboBox *bis, const QString &feld) {
        if (!box->isChecked())
            return;
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), Wert(von, feld));
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), Wert(bis, feld));
    };
    const auto daten = [&](const QCheckBox *box, const TDatumEdit *von, const TDatumEdit *bis) {
        if (!box->isChecked())
            return;
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), von->text());
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), bis->text());
    };
    if (v == 3) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlTERVOSortierung->GetText());
        if (cbAuswahlTERVOMandanten->isChecked()) {
            z << QStringLiteral("%1:").arg(Tr("Mandanten"));
            for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
                if (clbAuswahlTERVOMandanten->item(i)->checkState() == Qt::Checked)
                    z << QStringLiteral("- %1").arg(clbAuswahlTERVOMandanten->item(i)->text());
        } else {
            z << ProtokollZeile(Tr("Mandant"), Tr("Alle Mandanten"));
        }
        if (m_einstellungen.Modus == 0 || ManuellGestartet)
            daten(cbAuswahlTERVODatum, edAuswahlTERVODatumVon, edAuswahlTERVODatumBis);
        for (const QCheckBox *c : {cbAuswahlTERVOAuswertungInLokalerZeit, cbAuswahlTERVOShowEditDDD,
                                   cbAuswahlTERVOTestAusgabe})
            z << ProtokollZeile(caption(c), ja(c->isChecked()));
    } else if (v == 5) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlLinviaSortierung->GetText());
        z << ProtokollZeile(Tr("Datum"), edMonatJahrAuswahlLinVia->text());
        z << QStringLiteral("%1: %2").arg(Tr("Optionen"), Tr("Datum/Kilometerstand aus"));
        z << QStringLiteral("- %1: %2")
                 .arg(ProtokollLabel(caption(cbKMStandKartendatenAuswahlLinvia)),
                      ja(cbKMStandKartendatenAuswahlLinvia->isChecked()));
        const QCheckBox *m = cbKMStandMassenspeicherdatenAuswahlLinvia;
        z << (m->isChecked()
                  ? QStringLiteral("- %1: %2 (%3)")
                        .arg(ProtokollLabel(caption(m)), ja(true),
                             text(cbKMStandHerkunftAuswahlLinvia))
                  : QStringLiteral("- %1: %2").arg(ProtokollLabel(caption(m)), ja(false)));
        z << Tr("ermitteln");
    } else if (v == 6) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlFahrerSortierung->GetText());
        if (cbAuswahlFahrerMandant->currentIndex() == 0)
            z << mandantZeile;
        namen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis);
        bereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon, cbAuswahlFahrerKartenNrBis,
                QStringLiteral("Kartennummer"));
        daten(cbAuswahlFahrerDatum, edAuswahlFahrerDatumVon, edAuswahlFahrerDatumBis);
        z << Tr("Optionen");
        for (const QCheckBox *c : {cbAuswahlFahrerZeit, cbAuswahlFahrerEditDDD})
            z << ProtokollZeile(caption(c), ja(c->isChecked()));
    } else {
        z << ProtokollZeile(Tr("Sortierung"), cbSortierung->GetText());
        z << ProtokollZeile(Tr("Mandant"), text(cbMandant));
        if (cbMandant->currentIndex() == 0)
            z << mandantZeile;
        namen(cbName, cbNameVon, cbNameBis);
        bereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, QStringLiteral("Kartennummer"));
        bereich(cbRegNr, cbRegNrVon, cbRegNrBis, QStringLiteral("RegNr"));
        daten(cbDatum, edDatumVon, edDatumBis);
        if (v == 0) {
            z << ProtokollZeile(Tr("Umfang"), text(cbMitKarten));
            z << ProtokollZeile(caption(cbMitBeifahrer), ja(cbMitBeifahrer->isChecked()));
            z << ProtokollZeile(caption(cbAuswertungInLokalerZeit),
                                ja(cbAuswertungInLokalerZeit->isChecked()));
        }
    }
    return z;
}
