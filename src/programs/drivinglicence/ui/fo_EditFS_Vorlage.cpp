#include "fo_EditFS_Vorlage.h"

#include "fo_AbsUebersichKarten.h"
#include "fo_DM.h"
#include "sectiondateedit.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "un_FSVorgaenge.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

const QColor Markiert(0, 0, 255); // the window system's 16711680
const QColor Unmarkiert(255, 255, 255);

bool Frage(const QString &text)
{
    return ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

} // namespace

TfoEditFS_Vorlage::TfoEditFS_Vorlage(const WindowSession &session, TfoDM *dm, QWidget *parent)
    : TfoAbsCustomSubEdit(session, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TfoEditFS_Vorlage"));
    setWindowTitle(Tr("Vorgänge und Einstellungen bearbeiten"));
    CaptionStart = windowTitle();
    paSatzKopf->hide();
    auto *layout = new QVBoxLayout(paSatzDaten);
    layout->setContentsMargins(0, 0, 0, 0);
    rcAnzeige = new QTabWidget(paSatzDaten);
    rcAnzeige->setObjectName(QStringLiteral("rcAnzeige"));
    layout->addWidget(rcAnzeige);
    rctVorgang = new QWidget(rcAnzeige);
    rctVorgang->setObjectName(QStringLiteral("rctVorgang"));
    rctEinstellungen = new QWidget(rcAnzeige);
    rctEinstellungen->setObjectName(QStringLiteral("rctEinstellungen"));
    rcAnzeige->addTab(rctVorgang, Tr("Vorgänge"));
    rcAnzeige->addTab(rctEinstellungen, Tr("Einstellungen"));
    createChecksPage(rctVorgang);
    createSettingsPage(rctEinstellungen);
    // The page changes only while no change waits for "S&peichern".
    connect(rcAnzeige, &QTabWidget::currentChanged, this, [this](int seite) {
        if (bbAktion->isEnabled() && seite != m_seite) {
            const QSignalBlocker sperre(rcAnzeige);
            rcAnzeige->setCurrentIndex(m_seite);
            return;
        }
        m_seite = seite;
        bbSQLStart->setVisible(seite == 0);
    });
    connect(bbAktion, &QPushButton::clicked, this, [this] { ZeigeModus(); });

    if (m_dm) {
        const bool warOffen = m_dm->IstVerbunden();
        if (!warOffen)
            m_dm->OpenDatabase();
        tuBenutzer benutzer(m_dm->Connection());
        cbErBenutzer->addItems(benutzer.Benutzernamen());
        if (!warOffen)
            m_dm->CloseDatabase();
    }
    resize(900, 560);
}

TfoEditFS_Vorlage::~TfoEditFS_Vorlage() = default;

void TfoEditFS_Vorlage::createChecksPage(QWidget *seite)
{
    auto *layout = new QVBoxLayout(seite);
    auto *filter = new QHBoxLayout;
    layout->addLayout(filter);
    auto *felder = new QGridLayout;
    filter->addLayout(felder, 1);
    felder->addWidget(new QLabel(Tr("Anzeige Vorgänge"), seite), 0, 0);
    cbVorgang = new QComboBox(seite);
    cbVorgang->setObjectName(QStringLiteral("cbVorgang"));
    felder->addWidget(cbVorgang, 0, 1, 1, 3);
    cbBenutzer = new QCheckBox(Tr("für Benutzer"), seite);
    cbBenutzer->setObjectName(QStringLiteral("cbBenutzer"));
    felder->addWidget(cbBenutzer, 1, 0);
    cbErBenutzer = new QComboBox(seite);
    cbErBenutzer->setObjectName(QStringLiteral("cbErBenutzer"));
    felder->addWidget(cbErBenutzer, 1, 1, 1, 3);
    cbDatum = new QCheckBox(Tr("Erfasst von"), seite);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    felder->addWidget(cbDatum, 2, 0);
    edVonDat = new SectionDateTimeEdit(seite);
    edVonDat->setObjectName(QStringLiteral("edVonDat"));
    edVonDat->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    felder->addWidget(edVonDat, 2, 1);
    felder->addWidget(new QLabel(Tr("bis"), seite), 2, 2);
    edBisDat = new SectionDateTimeEdit(seite);
    edBisDat->setObjectName(QStringLiteral("edBisDat"));
    edBisDat->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    felder->addWidget(edBisDat, 2, 3);
    ListBox1 = new QListWidget(seite);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(100);
    filter->addWidget(ListBox1);

    sgVorgang = new QTableWidget(seite);
    sgVorgang->setObjectName(QStringLiteral("sgVorgang"));
    sgVorgang->setColumnCount(6);
    sgVorgang->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgVorgang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgVorgang->verticalHeader()->hide();
    sgVorgang->setWordWrap(false);
    const int breiten[] = {38, 104, 78, 67, 307, 101};
    for (int c = 0; c < 6; ++c)
        sgVorgang->setColumnWidth(c, breiten[c]);
    sgVorgang->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(sgVorgang, 1);

    auto *unten = new QHBoxLayout;
    layout->addLayout(unten);
    unten->addWidget(new QLabel(Tr("Datenbank: "), seite));
    unten->addStretch(1);
    acSQlStart = new QAction(Tr("&Ausführen"), this);
    acSQlStart->setObjectName(QStringLiteral("acSQlStart"));
    bbSQLStart = new QPushButton(acSQlStart->text(), seite);
    bbSQLStart->setObjectName(QStringLiteral("bbSQLStart"));
    unten->addWidget(bbSQLStart);
    connect(bbSQLStart, &QPushButton::clicked, acSQlStart, &QAction::trigger);
    connect(acSQlStart, &QAction::changed, this,
            [this] { bbSQLStart->setEnabled(acSQlStart->isEnabled()); });
    connect(acSQlStart, &QAction::triggered, this, &TfoEditFS_Vorlage::acSQlStartExecute);

    ppmVorgang = new QMenu(this);
    ppmVorgang->setObjectName(QStringLiteral("ppmVorgang"));
    acAkzeptieren = ppmVorgang->addAction(Tr("nachträglich akzeptieren"));
    acAkzeptieren->setObjectName(QStringLiteral("acAkzeptieren"));
    acAkzeptieren->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    acKarten = ppmVorgang->addAction(Tr("Fahrerkarte zuordnen"));
    acKarten->setObjectName(QStringLiteral("acKarten"));
    acSatzMarkieren = ppmVorgang->addAction(Tr("Satz zum löschen markieren"));
    acSatzMarkieren->setObjectName(QStringLiteral("acSatzMarkieren"));
    acLoescheAlles = ppmVorgang->addAction(Tr("Alle Sätze zum löschen markieren"));
    acLoescheAlles->setObjectName(QStringLiteral("acLoescheAlles"));
    connect(acAkzeptieren, &QAction::triggered, this, &TfoEditFS_Vorlage::acAkzeptierenExecute);
    connect(acKarten, &QAction::triggered, this, &TfoEditFS_Vorlage::acKartenExecute);
    connect(acSatzMarkieren, &QAction::triggered, this, &TfoEditFS_Vorlage::acSatzMarkierenExecute);
    connect(acLoescheAlles, &QAction::triggered, this, &TfoEditFS_Vorlage::acLoescheAllesExecute);
    connect(sgVorgang, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = sgVorgang->indexAt(p);
        SetZeile(i.isValid() ? i.row() + 1 : -1);
        ppmVorgangPopup();
        ppmVorgang->popup(sgVorgang->viewport()->mapToGlobal(p));
    });

    connect(cbVorgang, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_rec.VorgangIndex = i;
        FilterGeaendert();
    });
    connect(cbBenutzer, &QCheckBox::toggled, this, [this](bool an) {
        m_rec.FilterBenutzer = an ? 1 : 0;
        cbErBenutzer->setEnabled(m_administrator && an);
        FilterGeaendert();
    });
    connect(cbErBenutzer, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        m_rec.FilterBenutzerName = t;
        FilterGeaendert();
    });
    connect(cbDatum, &QCheckBox::toggled, this, [this](bool an) {
        m_rec.FilterDatum = an ? 1 : 0;
        edVonDat->setEnabled(an);
        edBisDat->setEnabled(an);
        FilterGeaendert();
    });
    connect(edVonDat, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &t) {
        if (t > edBisDat->dateTime())
            edBisDat->setDateTime(t);
        m_rec.DatumVon = QDateTimeToDateTime(t);
        FilterGeaendert();
    });
    connect(edBisDat, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &t) {
        m_rec.DatumBis = QDateTimeToDateTime(t);
        FilterGeaendert();
    });
}

void TfoEditFS_Vorlage::createSettingsPage(QWidget *seite)
{
    auto *layout = new QGridLayout(seite);
    layout->addWidget(new QLabel(Tr("Formular schliessen nach "), seite), 0, 0);
    edSek = new QSpinBox(seite);
    edSek->setObjectName(QStringLiteral("edSek"));
    edSek->setRange(0, 99999);
    layout->addWidget(edSek, 0, 1);
    layout->addWidget(new QLabel(Tr("Sekunden"), seite), 0, 2);
    layout->addWidget(new QLabel(Tr("Zusatzdaten anzeigen"), seite), 1, 0);
    cbZDaten = new QComboBox(seite);
    cbZDaten->setObjectName(QStringLiteral("cbZDaten"));
    cbZDaten->addItems({Tr("Nein"), Tr("Ja")});
    layout->addWidget(cbZDaten, 1, 1);
    rgVorgang = new QGroupBox(Tr(" RFID-Zuordnung "), seite);
    rgVorgang->setObjectName(QStringLiteral("rgVorgang"));
    auto *modi = new QVBoxLayout(rgVorgang);
    for (const char *text :
         {"Manuell akzeptieren ",
          "Automatisch akzeptieren wenn zugeordnet und Formular geschlossen wird",
          "Automatisch akzeptieren wenn zugeordnet "}) {
        auto *b = new QRadioButton(Tr(text), rgVorgang);
        b->setObjectName(QStringLiteral("rgVorgang%1").arg(m_modi.size()));
        modi->addWidget(b);
        m_modi.push_back(b);
        connect(b, &QRadioButton::toggled, this, [this] { SatzGeaendert(); });
    }
    layout->addWidget(rgVorgang, 2, 0, 1, 3);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(3, 1);
    connect(edSek, &QSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
    connect(cbZDaten, &QComboBox::currentIndexChanged, this, [this] { SatzGeaendert(); });
}

void TfoEditFS_Vorlage::Oeffne()
{
    if (m_offen++ == 0 && m_dm && !m_dm->IstVerbunden())
        m_dm->OpenDatabase();
}

void TfoEditFS_Vorlage::Schliesse()
{
    if (m_offen > 0 && --m_offen == 0 && m_dm)
        m_dm->CloseDatabase();
}

void TfoEditFS_Vorlage::SetEinstellungen(const TEinstellRec &rec)
{
    m_rec = rec;
    const TEinstellRec r = rec; // the controls' handlers write into m_rec as they are set
    const QSignalBlocker a(edSek), b(cbZDaten), c(cbDatum), d(edVonDat), e(edBisDat), f(cbBenutzer),
        g(cbErBenutzer), h(cbVorgang);
    edSek->setValue(r.Sekunden);
    cbZDaten->setCurrentIndex(r.Zusatzdaten ? 1 : 0);
    for (std::size_t i = 0; i < m_modi.size(); ++i) {
        const QSignalBlocker sperre(m_modi[i]);
        m_modi[i]->setChecked(i == r.RFIDZuordnung);
    }
    cbDatum->setChecked(r.FilterDatum != 0);
    edVonDat->setDateTime(DateTimeToQDateTime(r.DatumVon));
    edBisDat->setDateTime(DateTimeToQDateTime(r.DatumBis));
    edVonDat->setEnabled(r.FilterDatum != 0);
    edBisDat->setEnabled(r.FilterDatum != 0);
    cbBenutzer->setChecked(r.FilterBenutzer != 0);
    cbErBenutzer->setCurrentIndex(cbErBenutzer->findText(r.FilterBenutzerName));
}

void TfoEditFS_Vorlage::SetAdministrator(bool administrator)
{
    m_administrator = administrator;
    cbBenutzer->setEnabled(administrator);
    cbErBenutzer->setEnabled(administrator && cbBenutzer->isChecked());
}

void TfoEditFS_Vorlage::SetSeite(int seite)
{
    rcAnzeige->setCurrentIndex(seite == 1 ? 1 : 0);
    m_seite = rcAnzeige->currentIndex();
}

void TfoEditFS_Vorlage::BeforeExecute()
{
    sgVorgang->setHorizontalHeaderLabels({Tr("ID"), Tr("RFID"), Tr("Erf.-Datum"),
                                          Tr("Erf.-Benutzer"), Tr("Bemerkung"), Tr("Fahrer")});
    {
        const QSignalBlocker sperre(cbVorgang);
        cbVorgang->clear();
        for (int code = 0; code < AnzahlVorgaenge; ++code)
            cbVorgang->addItem(TranslateText(VorgangText(code)));
        cbVorgang->setCurrentIndex(m_rec.VorgangIndex < 0 ? 1 : m_rec.VorgangIndex);
        m_rec.VorgangIndex = cbVorgang->currentIndex();
    }
    FilterGeaendert();
    if (!m_administrator) {
        const QSignalBlocker sperre(cbErBenutzer);
        cbErBenutzer->setCurrentIndex(cbErBenutzer->findText(RecBenutzer.Benutzer));
    }
    bbSQLStart->setVisible(rcAnzeige->currentIndex() == 0);
}

void TfoEditFS_Vorlage::ZeigeModus()
{
    TfoAbsCustomSubEdit::ZeigeModus();
    paSatzDaten->setEnabled(true);
}

void TfoEditFS_Vorlage::FilterGeaendert()
{
    acSQlStart->setEnabled(true);
    LadeVorgaenge(-1);
}

int TfoEditFS_Vorlage::LadeVorgaenge(int code)
{
    sgVorgang->setRowCount(1);
    for (int c = 0; c < 6; ++c)
        sgVorgang->setItem(0, c, new QTableWidgetItem);
    m_zeilen.clear();
    SetMarkiert(0);
    if (code < 0)
        return 0;
    const TFSVorgangFilter filter =
        VorgangFilter(m_rec, m_administrator, RecBenutzer.Benutzer, m_mandant, code);
    Oeffne();
    tuEditFSSichtkontrolle tabelle(m_dm ? m_dm->Connection() : nullptr);
    std::vector<TFSVorgangZeile> zeilen;
    if (!tabelle.LadeVorgaenge(filter, zeilen))
        AddFehler(tabelle.GetFehlertext());
    if (!zeilen.empty())
        sgVorgang->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const TFSVorgangZeile &z = zeilen.at(std::size_t(r));
        const QStringList texte{QString::number(z.ID),
                                z.Rec.RFID,
                                ErfDatumAnzeige(z.Rec.ErfDatum),
                                z.Rec.ErfBenutzer,
                                BemerkungAnzeige(z.Rec.Bemerkung),
                                FahrerAnzeige(z)};
        for (int c = 0; c < 6; ++c) {
            auto *item = new QTableWidgetItem(texte.at(c));
            item->setBackground(Unmarkiert);
            sgVorgang->setItem(r, c, item);
        }
        m_zeilen.push_back({z.ID, z.Rec.ID_Karte, z.Rec.RFID, false});
    }
    // The texts of this platform's font need more room than the columns' first widths.
    for (const int c : {0, 1, 2, 3, 5}) {
        const int breite = sgVorgang->columnWidth(c);
        sgVorgang->resizeColumnToContents(c);
        sgVorgang->setColumnWidth(c, std::max(breite, sgVorgang->columnWidth(c)));
    }
    ZeigeStatistik(filter);
    Schliesse();
    acSQlStart->setEnabled(false);
    return int(zeilen.size());
}

void TfoEditFS_Vorlage::ZeigeStatistik(const TFSVorgangFilter &filter)
{
    tuEditFSSichtkontrolle tabelle(m_dm ? m_dm->Connection() : nullptr);
    std::map<int, int> anzahl;
    tabelle.countChecks(filter, anzahl);
    ListBox1->clear();
    ListBox1->addItems(StatistikZeilen(anzahl));
}

void TfoEditFS_Vorlage::ppmVorgangPopup()
{
    const bool gueltig = m_zeile >= 1 && m_zeile <= int(m_zeilen.size());
    for (QAction *a : {acAkzeptieren, acKarten, acSatzMarkieren, acLoescheAlles})
        a->setEnabled(gueltig);
    if (!gueltig)
        return;
    const TZeile &z = m_zeilen.at(std::size_t(m_zeile - 1));
    acAkzeptieren->setEnabled(z.ID_Karte >= 0);
    acKarten->setEnabled(z.ID_Karte == -1);
    acSatzMarkieren->setText(z.Markiert ? Tr("Markierung rückgängig")
                                        : Tr("Satz zum löschen markieren"));
    acLoescheAlles->setText(z.Markiert ? Tr("Alle Markierungen rückgängig")
                                       : Tr("Alle Sätze zum löschen markieren"));
}

void TfoEditFS_Vorlage::MarkiereVorgangZeile(int zeile, bool markiert)
{
    TZeile &z = m_zeilen.at(std::size_t(zeile - 1));
    if (z.Markiert == markiert)
        return;
    z.Markiert = markiert;
    for (int c = 0; c < 6; ++c)
        if (QTableWidgetItem *item = sgVorgang->item(zeile - 1, c)) {
            item->setBackground(markiert ? Markiert : Unmarkiert);
            item->setForeground(markiert ? Qt::white : Qt::black);
        }
}

void TfoEditFS_Vorlage::SetMarkiert(int n)
{
    m_markiert = n;
    SetStatusText(MarkiertText(n), 2);
    const std::uint8_t modus = n > 0 ? smDelete : smEdit;
    if (modus != Modus) {
        SetModus(modus);
        ZeigeModus();
    }
}

void TfoEditFS_Vorlage::acSatzMarkierenExecute()
{
    if (m_zeile < 1 || m_zeile > int(m_zeilen.size()))
        return;
    const bool markiert = !m_zeilen.at(std::size_t(m_zeile - 1)).Markiert;
    MarkiereVorgangZeile(m_zeile, markiert);
    SetMarkiert(m_markiert + (markiert ? 1 : -1));
}

void TfoEditFS_Vorlage::acLoescheAllesExecute()
{
    const bool alle = acLoescheAlles->text() == Tr("Alle Sätze zum löschen markieren");
    for (int r = 1; r <= int(m_zeilen.size()); ++r)
        MarkiereVorgangZeile(r, alle);
    SetMarkiert(alle ? int(m_zeilen.size()) : 0);
}

void TfoEditFS_Vorlage::DeleteSatz()
{
    std::vector<int> ids;
    for (const TZeile &z : m_zeilen)
        if (z.Markiert)
            ids.push_back(z.ID);
    Oeffne();
    const int n = LoescheMarkierte(m_dm ? m_dm->Connection() : nullptr, m_mandant, ids,
                                   m_rec.VorgangIndex, RecBenutzer.Benutzer);
    Schliesse();
    if (n < 0)
        AddFehler(Tr("Vorgänge konnten nicht gelöscht werden!"));
    if (n > 0)
        LadeVorgaenge(m_rec.VorgangIndex);
    SetModus(smEdit);
}

bool TfoEditFS_Vorlage::NachtraeglichAkzeptieren(int id, int idKarte, const QString *uid)
{
    Oeffne();
    QString fehler;
    const bool ok = ::NachtraeglichAkzeptieren(m_dm ? m_dm->Connection() : nullptr, m_mandant, id,
                                               idKarte, RecBenutzer.Benutzer, uid, Now(), fehler);
    Schliesse();
    if (!ok)
        ShowUserMessage(
            FillMessage(Tr("Fehler beim Aktualisieren Stammdaten Fahrer: %s"), {fehler}), mtError,
            {mbOK});
    LadeVorgaenge(m_rec.VorgangIndex);
    return ok;
}

void TfoEditFS_Vorlage::acAkzeptierenExecute()
{
    if (m_zeile < 1 || m_zeile > int(m_zeilen.size()))
        return;
    const TZeile z = m_zeilen.at(std::size_t(m_zeile - 1));
    if (!NachtraeglichAkzeptieren(z.ID, z.ID_Karte, nullptr))
        AddFehler(Tr("Fahrer konnte nicht modifiziert werden!"));
}

bool TfoEditFS_Vorlage::KarteZuordnen(const QString &vorgangRFID, const QString &kartenRFID,
                                      int idKarte, int id)
{
    switch (KarteZuordnenArt(vorgangRFID, kartenRFID)) {
    case TZuordnung::OhneUID:
        return NachtraeglichAkzeptieren(id, idKarte, nullptr);
    case TZuordnung::Frage:
        if (!Frage(Tr("Die Fahrerkarte und die Vorgangs- RFID sind nicht gleich! Trotzdem "
                      "akzeptieren?")))
            return false;
        [[fallthrough]];
    case TZuordnung::MitUID:
        return NachtraeglichAkzeptieren(id, idKarte, &vorgangRFID);
    }
    return false;
}

void TfoEditFS_Vorlage::acKartenExecute()
{
    int idKarte = -1;
    QString kartenRFID;
    bool gewaehlt = false;
    if (OnKarteWaehlen) {
        gewaehlt = OnKarteWaehlen(idKarte, kartenRFID);
    } else {
        Oeffne();
        TfoAbsUebersichKarten karten(session(), m_dm ? m_dm->Connection() : nullptr, this);
        karten.MandantNr = m_mandant;
        karten.SetUebernahme(true);
        gewaehlt = karten.Execute() == 1;
        idKarte = karten.GewaehlteID();
        kartenRFID = karten.GewaehlteRFID();
        Schliesse();
    }
    if (!gewaehlt)
        return;
    if (m_zeile < 1 || m_zeile > int(m_zeilen.size())) {
        AddFehler(Tr("Achtung, keine gültige Zeile"), nullptr, true);
        return;
    }
    const TZeile z = m_zeilen.at(std::size_t(m_zeile - 1));
    KarteZuordnen(z.RFID, kartenRFID, idKarte, z.ID);
}

void TfoEditFS_Vorlage::done(int result)
{
    Q_UNUSED(result)
    if (!CloseAllowed())
        return;
    if (m_markiert > 0 &&
        !Frage(Tr("Sie haben noch markierte Sätze zum löschen, trotzdem schliessen?")))
        return;
    const int ergebnis = bbAktion->isEnabled() ? 7 : 1;
    m_rec.Sekunden = edSek->value();
    m_rec.Zusatzdaten = std::uint8_t(cbZDaten->currentIndex() == 1 ? 1 : 0);
    for (std::size_t i = 0; i < m_modi.size(); ++i)
        if (m_modi[i]->isChecked())
            m_rec.RFIDZuordnung = std::uint8_t(i);
    TfoAbsCustomSub::done(ergebnis);
}
