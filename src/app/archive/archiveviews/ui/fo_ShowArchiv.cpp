#include "fo_ShowArchiv.h"

#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "archive_day_actions.h"
#include "archive_legend.h"
#include "archivtaggrid.h"
#include "fo_LadeArchivdatei.h"
#include "fo_ShowArchiv_logic.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace ArchivAnzeige;

namespace {

constexpr int Zeilenhoehe = 20;

} // namespace

TfoShowArchiv::TfoShowArchiv(const WindowSession &session, QWidget *parent,
                             THvbConnection *connection, ArchiveViewInputs inputs)
    : TfoVANCustomSub(session, parent),
      m_connection(connection ? connection
                              : THvbConnection::FindConnection(QStringLiteral("dbHVABS"))),
      m_inputs(std::move(inputs)), m_kalender(std::make_unique<TArchivKalender>())
{
    setObjectName(QStringLiteral("foShowArchiv"));
    setWindowTitle(QStringLiteral("DRO|VANA Anzeige archivierter Daten [04021]"));
    auto *haupt = paDaten->layout() ? qobject_cast<QVBoxLayout *>(paDaten->layout()) : nullptr;
    if (!haupt)
        haupt = new QVBoxLayout(paDaten);

    auto *kopf = new QHBoxLayout;
    paBereich = new QLabel(paDaten);
    paBereich->setObjectName(QStringLiteral("paBereich"));
    paBereich->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont fett = paBereich->font();
    fett.setBold(true);
    paBereich->setFont(fett);
    kopf->addWidget(paBereich);
    laInfo1Caption = new QLabel(paDaten);
    laInfo1Caption->setObjectName(QStringLiteral("laInfo1Caption"));
    laInfo1Text = new QLabel(paDaten);
    laInfo1Text->setObjectName(QStringLiteral("laInfo1Text"));
    laInfo2Caption = new QLabel(paDaten);
    laInfo2Caption->setObjectName(QStringLiteral("laInfo2Caption"));
    laInfo2Text = new QLabel(paDaten);
    laInfo2Text->setObjectName(QStringLiteral("laInfo2Text"));
    for (QLabel *l : {laInfo1Caption, laInfo1Text, laInfo2Caption, laInfo2Text})
        kopf->addWidget(l);
    kopf->addStretch(1);
    auto *laVon = new QLabel(TranslateText(QStringLiteral("Zeitraum von")), paDaten);
    edDatumVon = new TDatumEdit(paDaten);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    auto *laBis = new QLabel(TranslateText(QStringLiteral("bis")), paDaten);
    edDatumBis = new TDatumEdit(paDaten);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    // The period is kept per user, unless the window shows the months around one day.
    edDatumVon->SetSaveProperty(true);
    edDatumBis->SetSaveProperty(true);
    // Empty until a period is set or restored: the first show then takes the default period.
    for (TDatumEdit *e : {edDatumVon, edDatumBis}) {
        e->SetZeroEmpty(true);
        e->SetValue(0);
    }
    bbAnzeigen = new QPushButton(TranslateText(QStringLiteral("&Anzeigen")), paDaten);
    bbAnzeigen->setObjectName(QStringLiteral("bbAnzeigen"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{laVon, edDatumVon, laBis, edDatumBis, bbAnzeigen})
        kopf->addWidget(w);
    haupt->addLayout(kopf);
    connect(bbAnzeigen, &QPushButton::clicked, this, &TfoShowArchiv::bbAnzeigenClick);

    ArchivTagGrid::buildStatusLine(paDaten, haupt, paStatus, pbFortschritt);

    m_model = new TArchivKalenderModel(m_kalender.get(), this);
    sgArchiv = ArchivTagGrid::buildDayGrid(paDaten, m_model, Zeilenhoehe);
    haupt->addWidget(sgArchiv, 1);
    connect(sgArchiv, &QTableView::entered, this,
            [this](const QModelIndex &i) { showDetails(i.row(), i.column()); });
    connect(sgArchiv, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = sgArchiv->indexAt(p);
        if (!i.isValid())
            return;
        sgArchiv->setCurrentIndex(i);
        prepareMenu(i.row(), i.column());
        m_menue->pmArchiv->popup(sgArchiv->viewport()->mapToGlobal(p + QPoint(4, 4)));
    });

    auto *details = new QGridLayout;
    paWochentag = new QLabel(paDaten);
    paWochentag->setObjectName(QStringLiteral("paWochentag"));
    paBeginn = new QLabel(paDaten);
    paBeginn->setObjectName(QStringLiteral("paBeginn"));
    paEnde = new QLabel(paDaten);
    paEnde->setObjectName(QStringLiteral("paEnde"));
    paHinweis = new QLabel(paDaten);
    paHinweis->setObjectName(QStringLiteral("paHinweis"));
    laArchivdateien = new QLabel(paDaten);
    laArchivdateien->setObjectName(QStringLiteral("laArchivdateien"));
    for (QLabel *l : {paWochentag, paBeginn, paEnde, paHinweis, laArchivdateien}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    }
    details->addWidget(paWochentag, 0, 0);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("von")), paDaten), 0, 1);
    details->addWidget(paBeginn, 0, 2);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("bis")), paDaten), 0, 3);
    details->addWidget(paEnde, 0, 4);
    details->addWidget(paHinweis, 1, 0, 1, 5);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("Archivdatei(en)")), paDaten), 0, 5);
    details->addWidget(laArchivdateien, 1, 5, 2, 1);
    haupt->addLayout(details);
    buildLegend(paDaten);

    m_menue = std::make_unique<TArchivTagMenue>(this);
    connect(m_menue->pmDisposition, &QAction::triggered, this, &TfoShowArchiv::pmDispositionClick);
    connect(m_menue->pmTaetigkeitsprotokoll, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(0); });
    connect(m_menue->pmSonstigeZeiten, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(2); });
    connect(m_menue->pmEditDigitaleDaten, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(1); });
    connect(m_menue->pmAuswertungSDateien, &QAction::triggered, this,
            &TfoShowArchiv::pmAuswertungSDateienClick);
    connect(m_menue->pmAuswertungGPSDaten, &QAction::triggered, this,
            &TfoShowArchiv::pmAuswertungGPSDatenClick);

    if (StatusPanels().size() > 2) {
        StatusPanels()[1]->setFixedWidth(160);
        StatusPanels()[2]->setFixedWidth(60);
    }
    resize(1000, 650);
}

TfoShowArchiv::~TfoShowArchiv()
{
    Aufraeumen();
}

void TfoShowArchiv::buildLegend(QWidget *parent)
{
    const ArchivLegende eintraege = BaueArchivLegende(
        parent, QStringLiteral("! = Kalibrierung bald fällig"), ArchivLegendenArt::Gefuellt);
    QGridLayout *legende = eintraege.Raster;
    paFE_SDateien = eintraege.FE_SDateien;
    stArchivdateiNichtEUkonform = eintraege.NichtEUkonform;
    // The two pictures: the GPS and D8 patterns on white, the edit mark on yellow.
    const auto bild = [&](const char *name, const QString &text, QColor grund, bool gps, bool d8,
                          bool edit) {
        QImage img(140, Zeilenhoehe, QImage::Format_RGB32);
        img.fill(grund);
        QPainter p(&img);
        if (gps || d8) {
            ArchivTagGrid::drawDay(&p, QRect(0, 0, 16, Zeilenhoehe), false, gps, false, false,
                                   Zeilenhoehe);
            ArchivTagGrid::drawDay(&p, QRect(70, 0, 16, Zeilenhoehe), false, false, d8, false,
                                   Zeilenhoehe);
        } else {
            ArchivTagGrid::drawDay(&p, QRect(0, 0, Zeilenhoehe, Zeilenhoehe), false, false, false,
                                   edit, Zeilenhoehe);
        }
        p.setPen(Qt::black);
        if (gps || d8) {
            const QStringList teile = text.split(QLatin1Char(';'));
            p.drawText(QRect(18, 0, 52, Zeilenhoehe), Qt::AlignVCenter, teile.value(0));
            p.drawText(QRect(88, 0, 52, Zeilenhoehe), Qt::AlignVCenter, teile.value(1));
        } else {
            p.drawText(QRect(24, 0, 116, Zeilenhoehe), Qt::AlignVCenter, text);
        }
        p.end();
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(QPixmap::fromImage(img));
        l->setToolTip(text);
        return l;
    };
    const QString daten = TranslateText(QStringLiteral("Daten"));
    auto *gpsBild =
        bild("im_GPS_D8_Daten",
             QStringLiteral("GPS-") + daten + QLatin1Char(';') + QStringLiteral("D8-") + daten,
             Qt::white, true, true, false);
    auto *editBild = bild("imEditDDD", TranslateText(QStringLiteral("Edit C/FE-Datei")),
                          QColor(0xFF, 0xFF, 0x00), false, false, true);
    legende->addWidget(gpsBild, 1, 5);
    legende->addWidget(editBild, 0, 6);
    qobject_cast<QVBoxLayout *>(paDaten->layout())->addLayout(legende);
    m_kartenLegende = {eintraege.GueltigBis, eintraege.GueltigBisVorlauf, eintraege.AusLeser,
                       eintraege.AusFE, eintraege.SonstigeZeiten};
    m_fahrzeugLegende = {eintraege.Kalibrierung, eintraege.KalibrierungVorlauf};
    for (QWidget *w : m_fahrzeugLegende)
        w->hide();
    paFE_SDateien->hide();
}

void TfoShowArchiv::SetAnzeigedaten(const TRecAnzeigedaten &daten)
{
    m_daten = daten;
    if (m_daten.BisSatzart < m_daten.VonSatzart)
        m_daten.BisSatzart = m_daten.VonSatzart;
    const ShowArchiv::TKopf kopf = ShowArchiv::Kopf(m_daten);
    paBereich->setText(kopf.Bereich);
    laInfo1Caption->setText(kopf.Info1Caption);
    laInfo1Text->setText(kopf.Info1Text);
    laInfo2Caption->setText(kopf.Info2Caption);
    laInfo2Text->setText(kopf.Info2Text);
    const bool fahrzeug = m_daten.IstFahrzeug();
    for (QWidget *w : std::as_const(m_kartenLegende))
        w->setVisible(!fahrzeug);
    for (QWidget *w : std::as_const(m_fahrzeugLegende))
        w->setVisible(fahrzeug);
    paFE_SDateien->hide();
    stArchivdateiNichtEUkonform->setVisible(GetLanguageCode().isEmpty());
    m_menue->Sichtbarkeit(fahrzeug, RecBenutzer.Stufe >= 5000, Recht(RechtProtokoll));
}

void TfoShowArchiv::SetPeriode(double von, double bis)
{
    edDatumVon->SetValue(von);
    edDatumBis->SetValue(bis);
}

int TfoShowArchiv::SetDatum(double datum)
{
    double von = 0, bis = 0;
    ShowArchiv::PeriodeUm(datum, von, bis);
    SetPeriode(von, bis);
    m_periodeFest = true;
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    return Aktualisieren();
}

bool TfoShowArchiv::Recht(int art) const
{
    return HatRecht(ACL, m_daten.IstFahrzeug(), art);
}

int TfoShowArchiv::Aktualisieren()
{
    m_ladenBeiAnzeige = true;
    SetStatusText(QString(), 2);
    const bool fahrzeug = m_daten.IstFahrzeug();
    m_menue->Sichtbarkeit(fahrzeug, RecBenutzer.Stufe >= 5000, Recht(RechtProtokoll));
    if (m_connection) {
        tuEinstellungen e(m_connection);
        const TRecEinstellungenAllgemein a =
            e.GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
        m_lokal = a.Ortszeit;
        m_speichermodus = a.Archivierungsziel;
    }
    SetStatusText(TranslateText(m_lokal ? QStringLiteral("Zeiten in lokaler Zeit")
                                        : QStringLiteral("Zeiten in UTC-Zeit")),
                  1);
    ClearFehler();
    m_geaendert = false;
    return Execute();
}

void TfoShowArchiv::FormShow()
{
    TfoVANCustomSub::FormShow();
    m_startzeit = Now();
    m_kopien.SetBenutzer(RecBenutzer.Benutzer);
    if (edDatumVon->Value() <= 1) {
        double von = 0, bis = 0;
        ShowArchiv::StandardPeriode(Now(), von, bis);
        SetPeriode(von, bis);
    } else if (!(edDatumVon->Value() < edDatumBis->Value())) {
        edDatumBis->SetValue(Monatsende(MonatVerschoben(edDatumVon->Value(), 24)));
    }
    m_kalender->Aufbauen(edDatumVon->Value(), edDatumBis->Value());
    m_model->Neu();
    sgArchiv->setColumnWidth(0, 60);
    sgArchiv->setColumnWidth(1, 0);
    for (int c = 2; c < TArchivKalender::Spalten; ++c)
        sgArchiv->setColumnWidth(c, 24);
    if (m_ladenBeiAnzeige) {
        m_ladenBeiAnzeige = false;
        QMetaObject::invokeMethod(
            this, [this] { DatenAnzeigen(); }, Qt::QueuedConnection);
    }
}

bool TfoShowArchiv::CheckPlausibilitaet()
{
    ClearFehler();
    int feld = 0;
    const QString text = ShowArchiv::checkPeriod(edDatumVon->Value(), edDatumBis->Value(), feld);
    if (!text.isEmpty())
        AddFehler(text, feld == 0 ? static_cast<QWidget *>(edDatumVon) : edDatumBis);
    return KeineFehler();
}

void TfoShowArchiv::bbAnzeigenClick()
{
    if (!CheckPlausibilitaet())
        return;
    DatenAnzeigen();
}

bool TfoShowArchiv::DatenAnzeigen()
{
    const double start = Now();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{bbAnzeigen, bbClose, edDatumVon, edDatumBis})
        w->setEnabled(false);
    paStatus->show();
    pbFortschritt->show();
    SetStatusText(QString(), 2);
    m_kalender->Aufbauen(edDatumVon->Value(), edDatumBis->Value());
    m_kopien.SetBenutzer(RecBenutzer.Benutzer);
    TArchivKalenderParameter p;
    p.Daten = m_daten;
    p.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    p.Lokal = m_lokal;
    p.Speichermodus = m_speichermodus;
    if (Mandant) {
        p.VorlaufKartenablauf = Mandant->Rec.VorlaufKartenablauf;
        p.VorlaufNeukalibrierung = Mandant->Rec.VorlaufNeukalibrierung;
    }
    TArchivKalenderLader lader(m_connection);
    lader.Kopien = &m_kopien;
    lader.Fortschritt = [this](int prozent) {
        pbFortschritt->setValue(prozent);
        IsIntervallAbgelaufen(250, true);
    };
    const bool ok = m_connection && lader.loadData(p, *m_kalender);
    if (lader.SDateienGefunden)
        paFE_SDateien->show();
    if (!ok && !lader.Fehler.isEmpty())
        AddFehler(lader.Fehler);
    const int sekunden = int(std::lround((Now() - start) * 86400));
    SetStatusText(QStringLiteral("%1:%2")
                      .arg(sekunden / 60, 2, 10, QLatin1Char('0'))
                      .arg(sekunden % 60, 2, 10, QLatin1Char('0')),
                  2);
    m_model->Neu();
    paStatus->hide();
    pbFortschritt->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{bbAnzeigen, bbClose, edDatumVon, edDatumBis})
        w->setEnabled(true);
    edDatumVon->setFocus();
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfoShowArchiv::showDetails(int zeile, int spalte)
{
    const bool fahrzeug = m_daten.IstFahrzeug();
    if (!m_kalender->IstTag(zeile, spalte)) {
        for (QLabel *l : {paWochentag, paBeginn, paEnde, paHinweis, laArchivdateien})
            l->clear();
        return;
    }
    const TArchivZelle *z = m_kalender->Zelle(zeile, spalte);
    const int vorlauf = fahrzeug ? (Mandant ? Mandant->Rec.VorlaufNeukalibrierung : 0)
                                 : (Mandant ? Mandant->Rec.VorlaufKartenablauf : 0);
    const TTagesdetails d =
        Tagesdetails(z->Tag.get(), m_kalender->Datum(zeile, spalte), z->Text,
                     !z->Tag || z->Tag->Dateiliste.isEmpty(), fahrzeug, vorlauf, QLatin1Char('\n'));
    paWochentag->setText(d.Wochentag);
    paBeginn->setText(d.Von);
    paEnde->setText(d.Bis);
    paHinweis->setText(d.Hinweis);
    laArchivdateien->setText(d.Dateien);
}

bool TfoShowArchiv::prepareMenu(int zeile, int spalte)
{
    const bool tageszelle = m_kalender->IstTag(zeile, spalte);
    const TObjTag *tag = tageszelle ? m_kalender->Zelle(zeile, spalte)->Tag.get() : nullptr;
    const TTagMenue m = buildDayMenu(
        m_daten.IstFahrzeug(), tageszelle, tag, [this](int art) { return Recht(art); },
        m_menue->GPSCaption);
    m_menue->fill(
        m, [this](int herkunft, const QString &pfad) { LadeDatei(herkunft, pfad); },
        [this](int id, int modus) { ZeigeSchaublatt(id, modus); },
        [this](int herkunft, const QString &pfad) {
            const QModelIndex i = sgArchiv->currentIndex();
            const double tag = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
            ZeigeDateiAlsSB(herkunft, pfad, true, tag);
        });
    EnableArchiveDayMenu(*m_menue, m, m_inputs, m_daten.IstFahrzeug());
    return tageszelle;
}

void TfoShowArchiv::pmAuswertungSDateienClick()
{
    const QModelIndex i = sgArchiv->currentIndex();
    const double datum = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    if (datum <= 0 || !m_inputs.OnAuswertungSDateien || !m_daten.IstFahrzeug())
        return;
    m_inputs.OnAuswertungSDateien(ArchiveDay(m_daten.ID, datum));
    QCoreApplication::processEvents();
}

void TfoShowArchiv::pmAuswertungGPSDatenClick()
{
    const QModelIndex i = sgArchiv->currentIndex();
    const double datum = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    if (datum <= 0 || !m_inputs.OnGPSRoutendaten || !m_kalender->IstTag(i.row(), i.column()))
        return;
    const TObjTag *tag = m_kalender->Zelle(i.row(), i.column())->Tag.get();
    OpenArchiveGpsRoute(*m_menue, m_inputs, m_daten.ID, datum, tag, m_daten.IstFahrzeug());
}

void TfoShowArchiv::pmTaetigkeitsprotokollClick(int tag)
{
    const QModelIndex i = sgArchiv->currentIndex();
    const double datum = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    if (tag == 2) {
        // "Sonstige Zeiten" of a card's day.
        if (datum <= 0 || !m_inputs.OnSonstigeZeiten || m_daten.IstFahrzeug())
            return;
        const TRecVorgabenListenauswahl v = ArchiveDay(m_daten.ID, datum);
        // A copy run and the saved day rebuild the calendar.
        const auto auffrischen = [this] {
            m_geaendert = true;
            DatenAnzeigen();
        };
        if (m_inputs.OnSonstigeZeiten(v, auffrischen) == mrOk)
            auffrischen();
        return;
    }
    const auto &oeffnen = m_daten.IstFahrzeug() ? m_inputs.OnFahrzeugTaetigkeitsprotokoll
                                                : m_inputs.OnTaetigkeitsprotokoll;
    if (datum <= 0 || !oeffnen)
        return;
    // The grid selects single cells: the anchor and the current cell are the same day.
    oeffnen(ArchiveDay(m_daten.ID, datum), tag == 1);
}

void TfoShowArchiv::pmDispositionClick()
{
    const QModelIndex i = sgArchiv->currentIndex();
    const double tag = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    if (tag <= 0 || !m_inputs.OnDisposition || m_daten.IstFahrzeug())
        return;
    m_inputs.OnDisposition(m_daten.Schluessel.trimmed(), tag - 28, tag);
}

int TfoShowArchiv::Navigiere(int richtung, double datum)
{
    try {
        int zeile = 0, spalte = 0;
        if (!m_kalender->ZelleVon(datum, zeile, spalte) || !m_kalender->IstTag(zeile, spalte))
            return -1;
        zeile = sgArchiv->currentIndex().isValid() ? sgArchiv->currentIndex().row() : zeile;
        std::vector<const TObjTag *> tage(TArchivKalender::Spalten, nullptr);
        for (int c = 2; c < TArchivKalender::Spalten; ++c)
            if (const TArchivZelle *z = m_kalender->Zelle(zeile, c))
                tage[std::size_t(c)] = z->Tag.get();
        const TNavigation n =
            ArchivAnzeige::Navigiere(tage, 2, spalte, richtung, m_daten.IstFahrzeug());
        if (n.Ergebnis == 0) {
            sgArchiv->setCurrentIndex(m_model->index(zeile, n.Spalte));
            if (n.SchaublattID > 0)
                ZeigeSchaublatt(n.SchaublattID, 0, false);
            else if (!n.Datei.isEmpty())
                ZeigeDateiAlsSB(n.Herkunft, n.Datei, false, m_kalender->Datum(zeile, n.Spalte));
        }
        return n.Ergebnis;
    } catch (const std::exception &) {
        return -2;
    }
}

void TfoShowArchiv::LadeDatei(int herkunft, const QString &pfad)
{
    LoadArchiveFile(*this, m_inputs, herkunft, pfad);
}

TfoSchaublattDetailansicht &TfoShowArchiv::Detailansicht()
{
    if (!m_detail)
        m_detail = TfoSchaublattDetailansicht::ForArchiveWindow(
            m_connection, *this, m_lokal,
            [this](int richtung, double datum) { return Navigiere(richtung, datum); });
    return *m_detail;
}

void TfoShowArchiv::ZeigeSchaublatt(int id, int modus, bool anzeigen)
{
    if (ShowStoredDisc([this]() -> TfoSchaublattDetailansicht & { return Detailansicht(); },
                       m_connection, m_lokal, id, modus, anzeigen, m_schaublatt)) {
        m_geaendert = true;
        DatenAnzeigen();
    }
}

void TfoShowArchiv::ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen, double datum)
{
    if (pfad.isEmpty())
        return;
    ShowFileAsDisc(Detailansicht(), *this, m_lokal, herkunft, pfad, anzeigen, datum);
}

void TfoShowArchiv::Aufraeumen()
{
    m_kopien.Aufraeumen();
}

void TfoShowArchiv::done(int result)
{
    Aufraeumen();
    TfoVANCustomSub::done(result);
}
