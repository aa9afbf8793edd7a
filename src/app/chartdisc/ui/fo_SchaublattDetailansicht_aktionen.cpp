// The views filled from the disc and the window's actions: kilometres, detail rows, circle
// with sums, time bar, picture, paging, delete, save and both corrections.

#include "fo_SchaublattDetailansicht.h"

#include "C0201C.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "fo_SchaublattKorrektur.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString ZeitZelle(const QString &zahl, bool lokal)
{
    const double t = zahl.toDouble();
    return DatumZeitToStrLeer(t == 0 ? 0 : UTCToLocalWenn(lokal, t));
}

/** How a detail column shows its field of a ';' list row. */
enum class DetailArt { Text, Getrimmt, Steckplatz, Zeit, Zahl };

struct DetailSpalte
{
    const char *caption;
    int breite;
    int feld;
    DetailArt art;
};

/**
 * The detail grid with `spalten` and one row per list row that holds every field the columns
 * show; times in local time with `lokal`.
 */
void FuelleDetails(QTableWidget *g, const std::vector<DetailSpalte> &spalten,
                   const QStringList &liste, bool lokal)
{
    g->clear();
    g->setColumnCount(int(spalten.size()));
    g->setRowCount(0);
    QStringList kopf;
    int felder = 0;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        kopf << T(spalten[i].caption);
        g->setColumnWidth(int(i), spalten[i].breite);
        felder = std::max(felder, spalten[i].feld + 1);
    }
    g->setHorizontalHeaderLabels(kopf);
    for (const QString &zeile : liste) {
        const QStringList f = zeile.split(QLatin1Char(';'));
        if (f.size() < felder)
            continue;
        const int z = g->rowCount();
        g->insertRow(z);
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            const QString &wert = f[spalten[i].feld];
            QString text = wert;
            Qt::Alignment a = Qt::AlignLeft;
            switch (spalten[i].art) {
            case DetailArt::Text:
                break;
            case DetailArt::Getrimmt:
                text = wert.trimmed();
                break;
            case DetailArt::Steckplatz:
                text = wert == QLatin1String("1") ? T("Beifahrer") : T("Fahrer");
                a = Qt::AlignHCenter;
                break;
            case DetailArt::Zeit:
                text = ZeitZelle(wert, lokal);
                a = Qt::AlignHCenter;
                break;
            case DetailArt::Zahl:
                a = Qt::AlignRight;
                break;
            }
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(a | Qt::AlignVCenter);
            g->setItem(z, int(i), item);
        }
    }
}

} // namespace

void TfoSchaublattDetailansicht::ShowKilometer()
{
    const TRecSBHeader &h = m_schaublatt->Header;
    const bool edit = SBDetail::KMEditierbar(Stufe(), m_istDigital, m_modus, m_kmBearbeitbar);
    m_fuelleKM = true;
    edKMEnde->setText(QString::number(h.KMEnde));
    edKMBeginn->setText(QString::number(h.KMBeginn));
    m_fuelleKM = false;
    edKMEnde->setVisible(edit);
    edKMBeginn->setVisible(edit);
    for (QLabel *p : {paKMEnde, paKMBeginn}) {
        p->setFrameStyle(edit ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
        p->setText(edit
                       ? QString()
                       : (p == paKMEnde ? QString::number(h.KMEnde) : QString::number(h.KMBeginn)));
    }
    if (edit) {
        bbSpeichern->setVisible(true);
        bbSpeichern->setEnabled(false);
    } else {
        bbSpeichern->hide();
    }
    cbTeam->setEnabled(edit);
    paGefKM->setText(QString::number(h.GefKM));
    paAusgewKM->setText(QString::number(h.AusgewKM));
    QPalette pal = paAusgewKM->palette();
    pal.setColor(QPalette::Window, SBDetail::AusgewKMRot(h.GefKM, h.AusgewKM)
                                       ? QColor(255, 0, 0)
                                       : QColor(192, 192, 192));
    paAusgewKM->setPalette(pal);
    {
        const QSignalBlocker sperre(cbTeam);
        cbTeam->setChecked(h.Team);
    }
    cbTeamClick(false);
    paSBBeginn->setText(DatumZeitToStr(h.Beginn));
    paSBEnde->setText(DatumZeitToStr(h.Ende));
    paSBDauer->setText(SBDetail::DauerText(h.Dauer));
    paLandBeginn->setText(QStringLiteral(" %1").arg(h.Bemerkung1));
    paLandEnde->setText(QStringLiteral(" %1").arg(h.Bemerkung2));
    edErfDatum->setText(DatumZeitToStrLeer(h.ErfDatum));
    edErfBenutzer->setText(h.ErfBenutzer);
    edUpdDatum->setText(DatumZeitToStrLeer(h.UpdDatum));
    edUpdBenutzer->setText(h.UpdBenutzer);
}

void TfoSchaublattDetailansicht::ShowFahrerDetails()
{
    if (!gbHeaderSchaublattangaben->isVisibleTo(this) || gbDetaildaten->title() != T("Fahrer"))
        return;
    FuelleDetails(sgDetaildaten,
                  {{"Name", 180, 7, DetailArt::Text},
                   {"Kartennummer", 120, 8, DetailArt::Text},
                   {"Steckplatz", 80, 1, DetailArt::Steckplatz},
                   {"von", 110, 2, DetailArt::Zeit},
                   {"bis", 110, 3, DetailArt::Zeit},
                   {"Beginn KM", 70, 4, DetailArt::Zahl},
                   {"Ende KM", 70, 5, DetailArt::Zahl},
                   {"gef.KM", 55, 6, DetailArt::Zahl}},
                  m_schaublatt->GetFahrerListe(), m_zeitanzeige == 1);
}

void TfoSchaublattDetailansicht::ShowFahrzeugDetails()
{
    if (!gbHeaderSchaublattangaben->isVisibleTo(this) || gbDetaildaten->title() != T("Fahrzeuge"))
        return;
    FuelleDetails(sgDetaildaten,
                  {{"Land", 50, 1, DetailArt::Text},
                   {"Kennzeichen", 150, 2, DetailArt::Getrimmt},
                   {"von", 110, 3, DetailArt::Zeit},
                   {"bis", 110, 4, DetailArt::Zeit},
                   {"Beginn KM", 70, 5, DetailArt::Zahl},
                   {"Ende KM", 70, 6, DetailArt::Zahl},
                   {"gef.KM", 55, 7, DetailArt::Zahl}},
                  m_schaublatt->GetFahrzeugListe(), m_zeitanzeige == 1);
    if (sgDetaildaten->rowCount() > 1) {
        paKMEnde->setText(T("n/a"));
        paKMBeginn->setText(T("n/a"));
    }
}

void TfoSchaublattDetailansicht::ShowSchaublatt()
{
    Debug(QStringLiteral("Prozedur TfoSchaublattDetailansicht.ShowSchaublatt"));
    szSchaublatt->BeginUpdate();
    ShowSchaublattInTimeBar(*m_schaublatt, &szSchaublatt->Core());
    szSchaublatt->FitToEvents(0, true);
    szSchaublatt->SetOnExternalLegend([this](TTimeBarBase *) { return imLegend; });
    szSchaublatt->EndUpdate();
    szSchaublatt->Repaint();
    for (int art = 0; art <= 4; ++art) {
        THSEvent summe;
        szSchaublatt->GetHSEvent(art, false, false, summe);
        sgEreignissummen->item(art + 1, 2)->setText(QString::number(qint64(summe.StartTime)));
        sgEreignissummen->item(art + 1, 3)->setText(SBDetail::DauerText(summe.EndTime));
        sgEreignissummen->item(art + 1, 4)
            ->setText(QString::number(qint64(std::llround(summe.Kilometers))));
    }
    sgEreignissummen->setCurrentCell(-1, -1);
}

void TfoSchaublattDetailansicht::ShowZeitstrahl()
{
    Debug(QStringLiteral("procedure TfoSchaublattDetailansicht.ShowZeitstrahl"));
    const double stunde = 1.0 / 24, halbe = 1.0 / 48;
    m_zeitstrahlVon = m_schaublatt->Header.Beginn - halbe;
    m_zeitstrahlBis = m_schaublatt->Header.Ende + halbe;
    szZeitstrahl->SetAnzVon(TruncToMinute(false, m_zeitstrahlVon - stunde));
    szZeitstrahl->SetAnzBis(TruncToMinute(false, m_zeitstrahlBis + stunde));
    szZeitstrahl->Repaint();
}

void TfoSchaublattDetailansicht::ShowSchaublattbild()
{
    const int index = rcSeiten->indexOf(rsSchaublattbild);
    m_bild = QImage();
    if (m_modus != 2 && !m_schaublatt->GetBildStream().isEmpty())
        m_bild.loadFromData(m_schaublatt->GetBildStream(), "JPEG");
    if (m_bild.isNull()) {
        if (index >= 0)
            rcSeiten->removeTab(index);
        ivBild->clear();
        return;
    }
    if (index < 0)
        rcSeiten->addTab(rsSchaublattbild, T("Schaublattbild"));
    const QSize flaeche = rsSchaublattbild->size();
    const int kleiner = std::min(m_bild.width(), m_bild.height());
    m_skalierung = kleiner > 0 ? double(std::min(flaeche.width(), flaeche.height())) / kleiner : 1;
    showDiscPicture();
}

void TfoSchaublattDetailansicht::showDiscPicture()
{
    if (m_bild.isNull())
        return;
    ivBild->setPixmap(QPixmap::fromImage(m_bild.scaled(
        m_bild.size() * m_skalierung, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ivBild->adjustSize();
}

void TfoSchaublattDetailansicht::ZoomBild(int delta)
{
    if (m_bild.isNull())
        return;
    if (delta > 0 && m_skalierung > 5)
        return;
    m_skalierung += delta / (10000.0 / m_skalierung);
    showDiscPicture();
}

void TfoSchaublattDetailansicht::resizeEvent(QResizeEvent *event)
{
    TfoAbsCustomSub::resizeEvent(event);
}

void TfoSchaublattDetailansicht::bbDruckenClick()
{
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Drucke(drucker);
}

bool TfoSchaublattDetailansicht::Drucke(QPagedPaintDevice &ziel)
{
    try {
        const QPixmap bild = grab();
        QPainter g;
        if (bild.isNull() || !g.begin(&ziel))
            return false;
        const QRect seite = g.viewport();
        const double skala =
            std::min(double(seite.width()) / bild.width(), double(seite.height()) / bild.height());
        g.drawPixmap(QRect(0, 0, int(bild.width() * skala), int(bild.height() * skala)), bild);
        return g.end();
    } catch (const std::exception &) {
        return false; // printing errors are passed over
    }
}

bool TfoSchaublattDetailansicht::Frage(const QString &text)
{
    return ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfoSchaublattDetailansicht::bbVorherigerClick(int tag)
{
    if (!OnBlaettern || !m_schaublatt)
        return;
    const int ergebnis = OnBlaettern(tag, m_schaublatt->Header.Datum);
    const std::array<bool, 4> an = SBDetail::BlaetternKnoepfe(tag, ergebnis);
    const std::array<QPushButton *, 4> knoepfe{bbErster, bbVorheriger, bbNaechster, bbLetzter};
    for (std::size_t i = 0; i < 4; ++i)
        knoepfe[i]->setEnabled(an[i]);
}

void TfoSchaublattDetailansicht::bbLoeschenClick()
{
    if (!m_schaublatt || ShowUserMessage(209, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbLoeschen->setEnabled(false);
    bbClose->setEnabled(false);
    m_geloescht = SBDetail::deleteDisc(m_connection, m_schaublatt->Header.ID);
    bbLoeschen->setEnabled(!m_geloescht);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoSchaublattDetailansicht::edKMChange()
{
    if (m_fuelleKM)
        return;
    const int ende = edKMEnde->text().toInt();
    const int differenz = ende - edKMBeginn->text().toInt();
    paGefKM->setText(ende > 0 && differenz > 0 ? QString::number(differenz) : QString());
    bbSpeichern->setEnabled(true);
}

void TfoSchaublattDetailansicht::cbTeamClick(bool durchBenutzer)
{
    paTeam->setText(QLatin1Char(' ') + JaNeinText(cbTeam->isChecked()));
    if (durchBenutzer)
        bbSpeichern->setEnabled(true);
}

void TfoSchaublattDetailansicht::bbSpeichernClick()
{
    if (!m_schaublatt)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    double upd = 0;
    const bool ok = SBDetail::saveKmAndCrew(m_connection, m_schaublatt->Header.ID,
                                            edKMBeginn->text().toInt(), edKMEnde->text().toInt(),
                                            cbTeam->isChecked(), RecBenutzer.Benutzer, upd);
    bbSpeichern->setEnabled(!ok);
    if (ok) {
        edUpdDatum->setText(DatumZeitToStrLeer(upd));
        edUpdBenutzer->setText(RecBenutzer.Benutzer);
    }
    QApplication::restoreOverrideCursor();
}

void TfoSchaublattDetailansicht::reloadDisc()
{
    // The stored rows decide: the disc is read again in the window's time display.
    SBDetail::readDisc(m_connection, m_schaublatt->Header.ID, m_zeitanzeige == 1, *m_schaublatt);
    ShowHeader();
    ShowKilometer();
    ShowSchaublatt();
    ShowZeitstrahl();
}

void TfoSchaublattDetailansicht::pmKorrekturManuellClick()
{
    if (!m_schaublatt || !SBDetail::KorrekturAngeboten(Stufe(), m_istDigital, m_modus))
        return;
    TfoSchaublattKorrektur korrektur(session(), *m_schaublatt, m_connection, this);
    korrektur.Execute();
    if (korrektur.Geaendert())
        reloadDisc();
}

void TfoSchaublattDetailansicht::pmKorrekturAutoClick()
{
    if (!m_schaublatt || !SBDetail::KorrekturAngeboten(Stufe(), m_istDigital, m_modus))
        return;
    if (!Frage(T("Schaublatt automatisch korrigieren ?\\n\\nACHTUNG: Mit dieser Variante werden "
                 "möglicherweise nicht alle falschen Zeiten korrekt erkannt !! Trotzdem "
                 "fortfahren ?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<SBDetail::TSBZeile> zeilen;
    QString fehler;
    const bool gelesen =
        SBDetail::readEvents(m_connection, m_schaublatt->Header.ID, zeilen, &fehler);
    std::vector<std::pair<int, QString>> weg;
    for (int i : SBDetail::UeberlappendeZeilen(zeilen))
        weg.emplace_back(zeilen[std::size_t(i)].ID, SBDetail::EintragText(zeilen[std::size_t(i)]));
    SBDetail::TLoeschErgebnis r;
    if (!weg.empty()) {
        r = SBDetail::LoescheEreignisse(
            m_connection, m_schaublatt->Header.ID, weg, QStringLiteral("DELETESBEVENTSAUTO"),
            Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant, RecBenutzer.Benutzer);
        reloadDisc();
    }
    QApplication::restoreOverrideCursor();
    if (!gelesen)
        ShowUserMessage(fehler, mtError, {mbOK});
    else if (r.Fehler)
        ShowUserMessage(r.Fehlertext, mtError, {mbOK});
}
