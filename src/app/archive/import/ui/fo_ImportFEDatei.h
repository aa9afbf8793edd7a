#pragma once

#include "importfilewindow.h"

#include <cstdint>

class TfrFEDateiLesen;

/** The import window of one vehicle-unit download file or status file from disk. */
class TfoImportFEDatei : public DownloadFileImportWindow
{
    Q_OBJECT
public:
    explicit TfoImportFEDatei(const WindowSession &session, const DownloadWindowInputs &inputs,
                              QWidget *parent = nullptr);
    ~TfoImportFEDatei() override;

    /** The vehicle-unit view, created on first use. */
    TfrFEDateiLesen *GetDateiLesen();
    /** A finding of the view: into the error list; not archivable blocks archiving. */
    void DateiHinweis(const QString &text, bool archivierbar);
    bool SignaturAkzeptiert() { return logic().SignaturAkzeptiert(); }

protected:
    void bindView() override;
    bool loadIntoView(const QString &datei, bool nurInfo, QString &fehler) override;
    void clearView() override;

private:
    TfrFEDateiLesen *m_frame = nullptr;

    QWidget *paFEDatenStatistik = nullptr;
};
