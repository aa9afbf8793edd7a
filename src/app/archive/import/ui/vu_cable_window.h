#pragma once

// What the windows that read over the download cable of a vehicle unit share: the opener's
// inputs, the reader on the port of the settings or the device given, the working file, the
// settings button, the archiving and the question before held data go.

#include "download_inputs.h"
#include "fr_AbsBasis.h"

#include <functional>
#include <memory>

class QPushButton;
class TDTCOReader;
struct TRecVUPort;

/** The base of the vehicle-unit and the card-over-vehicle-unit download windows. */
class VuCableWindow : public TfoVANCustomSub
{
    Q_OBJECT
public:
    ~VuCableWindow() override;

    TDTCOReader &GetReader();
    /** Closes only when the held data may go (ImportWindow::DatenVerwerfen). */
    void done(int result) override;

protected:
    VuCableWindow(const WindowSession &session, const DownloadWindowInputs &inputs,
                  QWidget *parent);

    /** The port of the settings, kept for the reader; the record as read. */
    TRecVUPort readVUPort();
    /** The reader on the device given, else on the port read last. */
    void aimReader();
    /**
     * The working file of a download: the one given, else `name` in the user's temporary
     * folder; its folder is made.
     */
    QString workFile(const QString &name) const;
    /**
     * "Fahrzeugeinheit einstellen": disabled until the window enables it; a click opens the
     * settings on the vehicle-unit page and then runs `danach`.
     */
    void connectSettings(QPushButton *button, std::function<void()> danach);
    /** Archives the held data through the dialog; false when none or archived already. */
    bool archive();

    // The opener's download holder, archiving dialog and database (not owned).
    TDTGDaten *const m_held;
    TfoDatenArchivierung *const m_archiving;
    THvbConnection *const m_connection;
    // The way to the settings window (none: its button stays disabled).
    const std::function<void(const QString &page)> m_openSettings;
    // The device read in place of the numbered port, and the working file (empty: defaults).
    const QString m_devicePath;
    const QString m_workFile;
    int m_port = 0;

private:
    std::unique_ptr<TDTCOReader> m_reader;
};
