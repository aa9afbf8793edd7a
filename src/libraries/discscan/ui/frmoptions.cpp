#include "frmoptions.h"

#include "DiscReader.h"
#include "evaluatemain_logic.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Bracketed(int value)
{
    return QStringLiteral("(%1)").arg(value);
}

QSlider *Slider(QWidget *parent, const char *name, int min, int max, int value,
                Qt::Orientation orientation = Qt::Horizontal)
{
    auto *slider = new QSlider(orientation, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(min, max);
    slider->setValue(value);
    return slider;
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &text, bool on)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

QLabel *ValueLabel(QWidget *parent, const char *name, QSlider *slider)
{
    auto *label = new QLabel(Bracketed(slider->value()), parent);
    label->setObjectName(QLatin1String(name));
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label](int value) { label->setText(Bracketed(value)); });
    return label;
}

} // namespace

TfrmOptions::TfrmOptions(const TRecDiscOptions &options, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Einstellungen"));
    auto *layout = new QVBoxLayout(this);

    auto *recognition = new QGridLayout;
    layout->addLayout(recognition);
    tbMinDiff = Slider(this, "tbMinDiff", 10, 20, options.MinRecognitionDifference);
    lblMinDiffVal = ValueLabel(this, "lblMinDiffVal", tbMinDiff);
    auto *lblMinDiff = new QLabel(tr("minimaler Erkennungsunterschied"), this);
    lblMinDiff->setObjectName(QStringLiteral("lblMinDiff"));
    recognition->addWidget(lblMinDiff, 0, 0);
    recognition->addWidget(tbMinDiff, 0, 1);
    recognition->addWidget(lblMinDiffVal, 0, 2);
    udMinActionDuration = new QSpinBox(this);
    udMinActionDuration->setObjectName(QStringLiteral("udMinActionDuration"));
    udMinActionDuration->setRange(0, 10);
    udMinActionDuration->setValue(options.MinActionDuration);
    recognition->addWidget(new QLabel(tr("minimale Ereignisdauer in Minuten:"), this), 1, 0);
    recognition->addWidget(udMinActionDuration, 1, 1);

    auto *scanner = new QGroupBox(tr("Scanner Einstellungen"), this);
    scanner->setObjectName(QStringLiteral("gbScanner"));
    layout->addWidget(scanner);
    auto *scannerLayout = new QGridLayout(scanner);
    tbBrightness = Slider(scanner, "tbBrightness", -1000, 1000, options.Brightness);
    lblBrightness = ValueLabel(scanner, "lblBrightness", tbBrightness);
    tbContrast = Slider(scanner, "tbContrast", -1000, 1000, options.Contrast);
    lblContrast = ValueLabel(scanner, "lblContrast", tbContrast);
    scannerLayout->addWidget(new QLabel(tr("Helligkeit"), scanner), 0, 0);
    scannerLayout->addWidget(tbBrightness, 0, 1);
    scannerLayout->addWidget(lblBrightness, 0, 2);
    auto *lblContrastCaption = new QLabel(tr("Kontrast"), scanner);
    lblContrastCaption->setObjectName(QStringLiteral("lblContrastCaption"));
    scannerLayout->addWidget(lblContrastCaption, 1, 0);
    scannerLayout->addWidget(tbContrast, 1, 1);
    scannerLayout->addWidget(lblContrast, 1, 2);
    cbShowIndicators =
        Check(scanner, "cbShowIndicators", tr("Fortschritts- und Hinweiseanzeige einschalten"),
              options.ShowProgress != 0);
    cbForce24Bit =
        Check(scanner, "cbForce24Bit",
              tr("24 Bit Farbtiefe (nur für Spezialfälle, sehr langsam, keine Vorschau)"),
              options.Scan24Bit != 0);
    scannerLayout->addWidget(cbShowIndicators, 2, 0, 1, 3);
    scannerLayout->addWidget(cbForce24Bit, 3, 0, 1, 3);

    auto *filters = new QGroupBox(tr("Filter vor der Auswertung aktivieren"), this);
    filters->setObjectName(QStringLiteral("pbPostProcessing"));
    layout->addWidget(filters);
    auto *filterLayout = new QVBoxLayout(filters);
    cbAutoContrast =
        Check(filters, "cbAutoContrast", tr("Auto-Kontrast"), options.AutoContrast != 0);
    cbDistortionFilter =
        Check(filters, "cbDistortionFilter", tr("Störung Filter"), options.NoiseFilter != 0);
    cbMoreKontrast =
        Check(filters, "cbMoreKontrast", tr("Mehr Kontrast"), options.MoreContrast != 0);
    cbSharpen = Check(filters, "cbSharpen", tr("Schärfe"), options.Sharpen != 0);
    for (QCheckBox *box : {cbAutoContrast, cbDistortionFilter, cbMoreKontrast, cbSharpen})
        filterLayout->addWidget(box);

    auto *quality = new QGroupBox(tr("Bild Anzeige Qualität"), this);
    quality->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(quality);
    auto *qualityLayout = new QVBoxLayout(quality);
    qualityLayout->addWidget(new QLabel(tr("Max Leistung"), quality));
    tbInterpolator = Slider(quality, "tbInterpolator", 0, 6, options.Resampler, Qt::Vertical);
    qualityLayout->addWidget(tbInterpolator);
    qualityLayout->addWidget(new QLabel(tr("Max Qualität"), quality));

    auto *buttons = new QDialogButtonBox(this);
    layout->addWidget(buttons);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmOptions::WriteTo(TRecDiscOptions &options) const
{
    options.Brightness = tbBrightness->value();
    options.Contrast = tbContrast->value();
    options.ShowProgress = cbShowIndicators->isChecked() ? 1 : 0;
    options.Scan24Bit = cbForce24Bit->isChecked() ? 1 : 0;
    options.MinRecognitionDifference = static_cast<std::uint8_t>(tbMinDiff->value());
    options.AutoContrast = cbAutoContrast->isChecked() ? 1 : 0;
    options.NoiseFilter = cbDistortionFilter->isChecked() ? 1 : 0;
    options.MoreContrast = cbMoreKontrast->isChecked() ? 1 : 0;
    options.Sharpen = cbSharpen->isChecked() ? 1 : 0;
    options.MinActionDuration = udMinActionDuration->value();
    options.Resampler = static_cast<std::uint8_t>(tbInterpolator->value());
}

bool ExecuteOptions(TRecDiscOptions &options, QWidget *parent,
                    const std::function<int(TfrmOptions &)> &run)
{
    TfrmOptions form(options, parent);
    const int result = run ? run(form) : form.exec();
    if (result != QDialog::Accepted)
        return false;
    form.WriteTo(options);
    options.TimeDisplay =
        static_cast<std::uint8_t>(DiscEval::TimeFormatFor(options.MinActionDuration));
    return true;
}
