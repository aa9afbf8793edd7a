#include "auto_file_import.h"

#include "auto_import.h"
#include "fo_AbsBasis.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "window_registry.h"

#include <QAction>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

AutoFileImport::AutoFileImport(WindowHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("autoFileImport"));
    hide();
}

AutoFileImport::~AutoFileImport() = default;

QFrame *AutoFileImport::MakeStatusLine(QWidget *parent)
{
    Q_ASSERT(!paAutoDateiimport);
    paAutoDateiimport = new QFrame(parent);
    paAutoDateiimport->setObjectName(QStringLiteral("paAutoDateiimport"));
    paAutoDateiimport->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(paAutoDateiimport);
    laAutodateiimport = new QLabel(paAutoDateiimport);
    laAutodateiimport->setObjectName(QStringLiteral("laAutodateiimport"));
    layout->addWidget(laAutodateiimport);
    return paAutoDateiimport;
}

void AutoFileImport::SetMaintenanceCheck(std::function<bool()> keineWartung)
{
    m_keineWartung = std::move(keineWartung);
}

void AutoFileImport::TakeSettings()
{
    if (m_import) {
        LadeEinstellungen();
        return;
    }
    AutoImport::Hooks h;
    h.trace = [this](const QString &t) { Trace(t); };
    h.status = [this](const QString &text, bool rot) {
        if (!laAutodateiimport)
            return;
        laAutodateiimport->setText(text);
        laAutodateiimport->setStyleSheet(rot ? QStringLiteral("color: red")
                                             : QStringLiteral("color: blue"));
    };
    h.panel = [this](int panel, const QString &text) { m_host.ShowStatus(text, panel); };
    h.panelAktiv = [this](bool arbeitet) {
        if (!paAutoDateiimport)
            return;
        QPalette p = paAutoDateiimport->palette();
        p.setColor(QPalette::Window,
                   arbeitet ? QColor(Qt::cyan) : m_host.Opener().palette().color(QPalette::Button));
        paAutoDateiimport->setPalette(p);
    };
    h.unterformularAktiv = [this] { return m_host.OtherWindowShown(); };
    h.keineWartungAktiv = [this] { return !m_keineWartung || m_keineWartung(); };
    h.eintraegeAktiv = [this](bool an) {
        for (const char *name : {"acDatenSerienimport", "mmDatenAutoDateiimport"})
            if (QAction *a = Eintrag(QString::fromLatin1(name)))
                a->setEnabled(an);
    };
    h.serienimport = [this](bool sichtbar) { return StartSerienimport(sichtbar); };
    h.archivierungInfo = [this](const TSerienimportZaehler &z) { ZeigeArchivierungInfo(z); };
    m_import = std::make_unique<AutoImport>(m_host.Connection(),
                                            m_host.Opener().RecBenutzer.Benutzer, std::move(h));
    LadeEinstellungen();
}

void AutoFileImport::Trace(const QString &text) const
{
    m_host.Opener().Debug(text, 1);
}

QAction *AutoFileImport::Eintrag(const QString &name) const
{
    return m_host.Opener().findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void AutoFileImport::LadeEinstellungen()
{
    TfoAbsBasis &opener = m_host.Opener();
    const int mandant = opener.Mandant ? opener.Mandant->Rec.Mandant : 0;
    tuEinstellungen einstellungen(m_host.Connection());
    const TRecEinstellungenAllgemein allgemein =
        einstellungen.GetEinstellungenAllgemein(mandant, opener.RecBenutzer.Benutzer);
    TAutoImportEinstellungen e;
    e.Aktiv = allgemein.AutoimportAktiv;
    e.IntervallSekunden = allgemein.PruefintervallSekunden;
    e.Verzeichnis = allgemein.AutoimportVerzeichnis;
    e.Methode = allgemein.MandantArchivierung;
    e.Mandant = mandant;
    e.FormularAnzeigen = allgemein.FormularAnzeigen;
    e.ArchivInfoAnzeigen = allgemein.ArchivInfoAnzeigen;
    m_import->SetEinstellungen(e);
}

void AutoFileImport::CheckAutofunktionen()
{
    const bool an = m_import->Einstellungen().Aktiv;
    if (an)
        m_import->SetAutoImportAktiv();
    if (QAction *eintrag = Eintrag(QStringLiteral("mmDatenAutoDateiimport")))
        eintrag->setChecked(an);
    if (an)
        m_import->StartAutoDateiimport();
    else
        m_import->StopAutoDateiimport();
}

void AutoFileImport::EntryClicked()
{
    QAction *eintrag = Eintrag(QStringLiteral("mmDatenAutoDateiimport"));
    if (eintrag && eintrag->isChecked())
        m_import->StartAutoDateiimport();
    else
        m_import->StopAutoDateiimport();
}

std::optional<TSerienimportZaehler> AutoFileImport::StartSerienimport(bool sichtbar)
{
    Trace(QStringLiteral("procedure StartSerienimport"));
    TfoAbsBasis &opener = m_host.Opener();
    std::optional<TSerienimportZaehler> z;
    if (!sichtbar || opener.isMinimized()) {
        TAutoSerienimportKontext kontext;
        kontext.Connection = m_host.Connection();
        kontext.Benutzer = &opener.RecBenutzer;
        kontext.Mandant = opener.Mandant;
        kontext.SystemEinstellungen = &opener.RecSystemEinstellungen;
        kontext.Station = m_import->Station();
        kontext.Kennung = m_import->Kennung();
        z = runAutoBatchImport(kontext);
    } else {
        WindowPreset lauf;
        lauf.Selection.Text = m_import->Station();
        lauf.Selection.ID = m_import->Kennung();
        lauf.OnCounted = [&z](const QList<int> &n) {
            z.emplace();
            z->Archiviert = n.value(0);
            z->Vorhanden = n.value(1);
            z->Fehlerhaft = n.value(2);
            z->NichtInWhitelist = n.value(3);
        };
        m_host.RunWindow(QStringLiteral("foSerienimportAutomatisch"), lauf);
    }
    Trace(QStringLiteral("nach procedure Execute(sim_Autoimport)"));
    Trace(QStringLiteral("nach wForm.Free"));
    return z;
}

void AutoFileImport::ZeigeArchivierungInfo(const TSerienimportZaehler &zaehler)
{
    WindowPreset hinweis;
    hinweis.Counts = {zaehler.Archiviert, zaehler.Vorhanden, zaehler.Fehlerhaft,
                      zaehler.NichtInWhitelist};
    m_host.RunWindow(QStringLiteral("foArchivierungInfo"), hinweis);
}

void AutoFileImport::PostStartAutoDateiimport(int wParam)
{
    QMetaObject::invokeMethod(
        this, [this, wParam] { StartAutoDateiimportNachricht(wParam); }, Qt::QueuedConnection);
}

void AutoFileImport::StartAutoDateiimportNachricht(int wParam)
{
    Trace(QStringLiteral("procedure _StartAutoDateiimport"));
    Trace(QStringLiteral("wParam = %1").arg(wParam));
    if (QAction *eintrag = Eintrag(QStringLiteral("mmDatenAutoDateiimport"))) {
        eintrag->setCheckable(true);
        eintrag->setChecked(true);
    }
    if (wParam != 0) {
        Trace(QStringLiteral("SetAutoImportAktiv"));
        m_import->SetAutoImportAktiv();
        // The entry shows the import switched on: its timer runs also when this cycle found
        // nothing to import (only an import re-arms the timer by itself).
        if (!m_import->TimerAktiv())
            m_import->SetAutoImportTimerEnabled(true);
    } else {
        Trace(QStringLiteral("mmDatenAutoDateiimportClick"));
        EntryClicked();
    }
}
