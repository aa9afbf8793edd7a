#pragma once

#include "importfilewindow.h"

class TfrFKDateiLesen;

/** The import window of one driver or workshop card download file from disk. */
class TfoImportFKDatei : public DownloadFileImportWindow
{
    Q_OBJECT
public:
    explicit TfoImportFKDatei(const WindowSession &session, const DownloadWindowInputs &inputs,
                              QWidget *parent = nullptr);
    ~TfoImportFKDatei() override;

    /** The card view, created on first use. */
    TfrFKDateiLesen *GetDateiLesen();
    void bbZeitstrahlClick();

protected:
    void bindView() override;
    bool loadIntoView(const QString &datei, bool nurInfo, QString &fehler) override;
    void clearView() override;
    void refreshButtons() override;

private:
    TfrFKDateiLesen *m_frame = nullptr;

    QPushButton *bbZeitstrahl = nullptr;
    QWidget *paKartenDateiLesen = nullptr;
    const std::function<void(TfoAbsBasis &, int, const QString &, double)> m_openDisposition;
};
