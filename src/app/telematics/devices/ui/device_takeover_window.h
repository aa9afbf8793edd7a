#pragma once

// What the device takeover windows share: the target folder of the files taken over, the
// protocol with its time-stamped lines and the busy state of the buttons.

#include "fo_AbsBasis.h"
#include "taken_files_archiving.h"

#include <QString>

#include <initializer_list>

class QLineEdit;
class QPlainTextEdit;
class THvbConnection;

/** The base of the windows that take files over from a device into a target folder. */
class DeviceTakeoverWindow : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    ~DeviceTakeoverWindow() override;

    QString Protokoll() const;

protected:
    /** `archive` archives the files taken over (none: they stay in the target folder). */
    DeviceTakeoverWindow(const WindowSession &session, THvbConnection *connection,
                         ArchiveTakenFiles archive, QWidget *parent);

    /** The target folder's edit, its value kept with the window's properties. */
    QLineEdit *makeTargetFolderEdit();
    /** The protocol view, read only. */
    QPlainTextEdit *makeProtocolView();
    /** An empty text is an empty line; else the line with time (and "Fehler!" for an error). */
    void ProtokollAdd(const QString &text, bool error = false);
    /** `buttons` and the close button off while busy, the wait cursor shown. */
    void markBusy(bool busy, std::initializer_list<QWidget *> buttons);
    /** An empty target folder becomes the import folder. */
    void AfterPropertiesLoaded() override;

    THvbConnection *m_connection = nullptr;
    const ArchiveTakenFiles m_archive;
    QLineEdit *edZielverzeichnis = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
};
