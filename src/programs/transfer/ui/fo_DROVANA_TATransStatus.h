#pragma once

#include <QDialog>

class QLabel;

/**
 * The status of a running recall: the current terminal and step and the four counters. The job
 * keeps it hidden until something changes; every change shows it and brings the screen up to
 * date at once.
 */
class TfoDROVANA_TATransStatus final : public QDialog
{
    Q_OBJECT
public:
    explicit TfoDROVANA_TATransStatus(QWidget *parent = nullptr);

    void SetEmpfangeneArchivdateien(int value);
    void SetSollArchivdateien(int value);
    void SetGesendeteZulassungen(int value);
    void SetSollZulassungen(int value);
    int GetEmpfangeneArchivdateien() const { return m_empfangeneArchivdateien; }
    int GetSollArchivdateien() const { return m_sollArchivdateien; }
    int GetGesendeteZulassungen() const { return m_gesendeteZulassungen; }
    int GetSollZulassungen() const { return m_sollZulassungen; }
    void AddEmpfangeneArchivdateien(int n)
    {
        SetEmpfangeneArchivdateien(m_empfangeneArchivdateien + n);
    }
    void AddGesendeteZulassungen(int n) { SetGesendeteZulassungen(m_gesendeteZulassungen + n); }

    void SetStatus(const QString &text);
    void SetTerminal(const QString &text);
    void SetTerminalBez(const QString &text);

private:
    void SetZaehler(int &counter, QLabel *panel, int value);
    void Zeige();

    QLabel *paRcvArchiveFiles;
    QLabel *paTgtArchiveFiles;
    QLabel *paSndWhitelist;
    QLabel *paTgtWhitelist;
    QLabel *paStatus;
    QLabel *paTerminal;
    QLabel *paTerminalDesc;
    int m_empfangeneArchivdateien = 0;
    int m_sollArchivdateien = 0;
    int m_gesendeteZulassungen = 0;
    int m_sollZulassungen = 0;
};
