#include "vu_cable_window.h"

#include "fo_DatenArchivierung.h"
#include "import_window_parts.h"
#include "tu_Einstellungen.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "uprddtco.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

VuCableWindow::VuCableWindow(const WindowSession &session, const DownloadWindowInputs &inputs,
                             QWidget *parent)
    : TfoVANCustomSub(session, parent), m_held(&inputs.DTGDaten), m_archiving(inputs.Archivierung),
      m_connection(inputs.Verbindung), m_openSettings(inputs.openSettings),
      m_devicePath(inputs.devicePath), m_workFile(inputs.workFile)
{
}

VuCableWindow::~VuCableWindow() = default;

TDTCOReader &VuCableWindow::GetReader()
{
    if (!m_reader)
        m_reader = std::make_unique<TDTCOReader>();
    return *m_reader;
}

TRecVUPort VuCableWindow::readVUPort()
{
    tuEinstellungen einstellungen(m_connection);
    TRecVUPort port;
    einstellungen.GetVUPort(port);
    m_port = port.Port;
    return port;
}

void VuCableWindow::aimReader()
{
    TDTCOReader &reader = GetReader();
    if (m_devicePath.isEmpty())
        reader.SetComPort(m_port);
    else
        reader.SetDevicePath(m_devicePath);
}

QString VuCableWindow::workFile(const QString &name) const
{
    const QString datei =
        m_workFile.isEmpty() ? GetTempVerzeichnis(RecBenutzer.Benutzer) + name : m_workFile;
    QDir().mkpath(QFileInfo(datei).path());
    return datei;
}

void VuCableWindow::connectSettings(QPushButton *button, std::function<void()> danach)
{
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, danach = std::move(danach)] {
        if (!m_openSettings)
            return;
        m_openSettings(QStringLiteral("rsFahrzeugeinheit"));
        danach();
    });
}

bool VuCableWindow::archive()
{
    if (!m_archiving || !m_held->HatDaten() || m_held->IsArchiviert())
        return false;
    m_archiving->Ausfuehren(true);
    return true;
}

void VuCableWindow::done(int result)
{
    if (!ImportWindow::DatenVerwerfen(*m_held))
        return;
    TfoVANCustomSub::done(result);
}
