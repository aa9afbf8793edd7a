#pragma once

// The base of every embedded view (frame) and of the main program's sub-windows.

#include "fo_AbsBasis.h"

#include <QFrame>
#include <QString>

#include <memory>

class TObjPropertiesDatei;

/**
 * Base of all embedded views. It is translated when it is built; a view saves its values when
 * it is destroyed, under the keys its window gave it with LoadProperties.
 */
class TfrAbsBasis : public QFrame
{
    Q_OBJECT
public:
    explicit TfrAbsBasis(QWidget *owner = nullptr);
    ~TfrAbsBasis() override;

    /** The Formular key of the view's saved values. */
    QString FormularKey;
    /** The user name key. */
    QString BenutzerKey;

    TObjPropertiesDatei *GetPropertiesDatei();

    /** Hook at the end of construction (called by the descendant's constructor). */
    virtual void InitFrame() {}
    /** Hook in the destructor, after the values are saved. */
    virtual void DoneFrame() {}
    /** Remembers the keys; descendants call it and then restore their own rows. */
    virtual void LoadProperties(const QString &Formular, const QString &Benutzer);
    /** Empty here; descendants store their rows. */
    virtual void SaveProperties() {}

protected:
    /** Translates the view once, before it is first shown, when all its controls exist. */
    void showEvent(QShowEvent *event) override;

    /**
     * What the destructor of the base would do: save (when both keys are set) and DoneFrame.
     * A descendant whose SaveProperties or DoneFrame is its own calls it from its destructor,
     * because C++ runs no overridden function from the base's destructor.
     */
    void FinishFrame();

private:
    std::unique_ptr<TObjPropertiesDatei> m_properties;
    bool m_finished = false;
    bool m_translated = false;
};

/** The base of the file viewers and the other embedded views; no behaviour of its own. */
class TfrAbsCustom : public TfrAbsBasis
{
    Q_OBJECT
public:
    explicit TfrAbsCustom(QWidget *owner = nullptr) : TfrAbsBasis(owner) {}
};

/**
 * Base of the main program's sub-windows (archive, import, protocol and maintenance windows):
 * the close button closes the form, and status panel 0 takes the width the others leave.
 */
class TfoVANCustomSub : public TfoAbsCustom
{
    Q_OBJECT
public:
    explicit TfoVANCustomSub(const WindowSession &session, QWidget *parent = nullptr);

    /** One reference for the descendants' use; not owned. */
    QObject *Referenz = nullptr;

protected:
    void FormResize() override;
};
