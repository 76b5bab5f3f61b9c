/*
 * A sparge dialog shows the model's expected hoofdwort and sparge-water figures and lets the
 * brewer change the measured hoofdwort gravity and the gravity to sparge down to. Its main path
 * runs from the model into m_s.view.spoelen, from which showFigures copies the label texts. When
 * the brewer leaves an edit box, both boxes are checked, the model runs again and the curve is
 * redrawn into an image that covers the window. The transform from that drawing lets the mouse
 * read litres and Plato off the plot. store and afterStore write SpoelenTot into the recipe and
 * recalculate the schedule, and onCancelled puts back the value kept at opening.
 * SaveSpoelcurveBitmap redraws the curve off-screen for the recipe's picture.
 */
#include "frmSpoelen.h"

#include "core/CalcError.h"
#include "core/Formulas.h"
#include "core/NumText.h"
#include "core/Recalc.h"
#include "core/ScheduleDisplay.h"
#include "core/Services.h"
#include "core/Session.h"
#include "core/Sparge.h"
#include "core/WholeFile.h"
#include "platform/NumericEdit.h"
#include "platform/Twips.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include <cmath>

namespace mostarium {

namespace {

constexpr int Width = 11700, Height = 8700;  // twips

// Every position in this dialog is given in twips and converted to pixels here.
void place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(layout::px(left), layout::px(top), layout::px(width), layout::px(height));
}

// One-line labels, 240 twips high; an empty caption is filled later from the view.
QLabel *label(const char *name, const QString &caption, QWidget *parent, double left, double top, double width)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    place(l, left, top, width, 240);
    return l;
}

// The frames share one row, top 60 and 1680 high, and differ only in left edge and width.
QGroupBox *frame(const char *name, const char *caption, QWidget *parent, double left, double width)
{
    auto *f = new QGroupBox(QString::fromUtf8(caption), parent);
    f->setObjectName(QLatin1String(name));
    place(f, left, 60, width, 1680);
    return f;
}

const QString kPlato = QStringLiteral("\u00BAPlato");

}  // namespace

frmSpoelen::frmSpoelen(Session &s, Services &svc, QWidget *parent)
    : RecipeDialog(QStringLiteral("frmSpoelen"), s, svc, parent)
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    resize(layout::px(Width), layout::px(Height));
    // Mouse tracking sends move events with no button held, so the coordinate line follows the
    // pointer.
    setMouseTracking(true);

    // Frames sit side by side with 120 twips between them: 120+3400, 3640+4000, and 7760+3820
    // ending at 11580, inside the 11700 width.
    QGroupBox *verwacht = frame("fraSpVerwacht", " Verwachting ", this, 120, 3400);
    lblSpSGHoofdWort = label("lblSpSGHoofdWort", {}, verwacht, 120, 300, 3160);
    lblSpSGHoofdwortPlato = label("lblSpSGHoofdwortPlato", {}, verwacht, 120, 600, 3160);
    lblSpVolHoofdWort = label("lblSpVolHoofdWort", {}, verwacht, 120, 900, 3160);

    QGroupBox *water = frame("fraSpSpoelWater", " Spoelwater/Wort na spoelen ", this, 3640, 4000);
    lblSPVolWort = label("lblSPVolWort", {}, water, 120, 300, 3760);
    lblSpSpoelwater = label("lblSpSpoelwater", {}, water, 120, 600, 3760);
    lblSPWisselVolume =
        label("lblSPWisselVolume", QStringLiteral("Overgang dikbier-dunbier (L):"), water, 120, 900, 3760);
    lblSPWisselSG =
        label("lblSPWisselSG", QStringLiteral("Overgang SG dikbier-dunbier (") + kPlato + QStringLiteral("): "), water,
              120, 1200, 3760);
    lblSPWisselVolume->hide();
    lblSPWisselSG->hide();

    QGroupBox *condities = frame("fraSpCondities", " Spoel condities (ad hoc aanpassing) ", this, 7760, 3820);
    label("lblSPWerkelijkSGHoofdwort", QStringLiteral("Werkelijk SG Hoofdwort (") + kPlato + QStringLiteral("): "),
          condities, 120, 330, 2760);
    txtSpWerkelijkSGHoofdwort = new NumericEdit(QStringLiteral("txtSpWerkelijkSGHoofdwort"), false, condities);
    txtSpWerkelijkSGHoofdwort->setToolTip(
        QStringLiteral("Onwaarschijnlijk als deze meer dan 25% afwijkt van de geschatte!!"));
    place(txtSpWerkelijkSGHoofdwort, 2880, 300, 780, 300);
    label("lblSpSpoeleTot", QStringLiteral("Spoelen tot (") + kPlato + QStringLiteral("): "), condities, 120, 930,
          2700);
    txtSPSpoelenTot = new NumericEdit(QStringLiteral("txtSPSpoelenTot"), false, condities);
    txtSPSpoelenTot->setToolTip(QStringLiteral("Grenswaarden: 3 of meer en kleiner dan OG Hoofdwort"));
    place(txtSPSpoelenTot, 2880, 900, 780, 300);
    for (NumericEdit *box : {txtSpWerkelijkSGHoofdwort, txtSPSpoelenTot})
        box->installEventFilter(this);

    lblSPCoordinaten = new QLabel(QStringLiteral("Coordinaten"), this);
    lblSPCoordinaten->setObjectName(QStringLiteral("lblSPCoordinaten"));
    cmdSpoelOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdSpoelOK->setObjectName(QStringLiteral("cmdSpoelOK"));
    cmdSpoelOK->setDefault(true);
    cmdSpoelAnnuleer = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdSpoelAnnuleer->setObjectName(QStringLiteral("cmdSpoelAnnuleer"));
    picSHelp = helpPicture(QStringLiteral("MI_R_Spoelen.htm"));
    picSHelp->setObjectName(QStringLiteral("picSHelp"));
    // Both buttons go through leave, so the focus loss caused by closing is not treated as the
    // brewer leaving a box.
    connect(cmdSpoelOK, &QPushButton::clicked, this, [this] { leave(&RecipeDialog::ok); });
    connect(cmdSpoelAnnuleer, &QPushButton::clicked, this, [this] { leave(&RecipeDialog::cancel); });
    placeBottomRow();

    // Load.
    const RecipeState &r = m_s.recipe;
    setWindowTitle(fittedWindowTitle(QStringLiteral("Spoelgegevens ")
                                     + (r.Algemeen.has(0) ? r.Algemeen(0).trimmed() : QString())));
    takeMainColours();
    // Kept before the model runs: SpoelenTot for onCancelled, and HWSG as the reference that
    // ControleerSpoelen judges the typed gravities against.
    m_keptSpoelenTot = r.SpoelenTot;
    m_keptHWSG = r.HWSG;
    // A fresh dialog shows its design captions until the model writes them.
    m_s.view.spoelen = SpargeView{};
    // Without a hoofdwort nothing is computed and the boxes stay empty; a CalcError skips the
    // remaining steps.
    if (HeeftHoofdwort(r)) {
        try {
            UpdateHoofdwort(m_s);
            UpdateSpoelen(m_s);
            txtSPSpoelenTot->setText(m_s.view.spoelen.txtSPSpoelenTot);
            txtSpWerkelijkSGHoofdwort->setText(m_s.view.spoelen.txtSpWerkelijkSGHoofdwort);
            CalculateSpoelcurve();
            PlotGraph();
        } catch (const CalcError &) {
            // A model that cannot be solved shows no figures and no curve.
        }
        m_s.viewChanged();
    }
    showFigures();
}

void frmSpoelen::leave(void (RecipeDialog::*how)())
{
    // m_leaving is true only during the call and is restored afterwards, even if the call throws.
    QScopedValueRollback guard(m_leaving, true);
    (this->*how)();
}

void frmSpoelen::onCancel() { leave(&RecipeDialog::cancel); }

void frmSpoelen::placeBottomRow()
{
    // Pixel size back to twips. At 11700 by 8700 the coordinate label is 7500 wide at top 8040, OK
    // starts at 7860 and Annuleren at 9240, and the help picture at 10620; the label never gets
    // narrower than 1000.
    const double w = width() * layout::TwipsPerPixel, h = height() * layout::TwipsPerPixel;
    place(lblSPCoordinaten, 120, h - 660, std::max(w - 4200, 1000.0), 240);
    place(cmdSpoelOK, w - 3840, h - 540, 1260, 375);
    place(cmdSpoelAnnuleer, w - 2460, h - 540, 1260, 375);
    place(picSHelp, w - 1080, h - 600, 480, 480);
}

void frmSpoelen::showFigures()
{
    // Only labels are refreshed here; the box texts are set from the view once, at opening.
    const SpargeView &v = m_s.view.spoelen;
    lblSpSGHoofdWort->setText(v.lblSpSGHoofdWort);
    lblSpSGHoofdwortPlato->setText(v.lblSpSGHoofdwortPlato);
    lblSpVolHoofdWort->setText(v.lblSpVolHoofdWort);
    lblSpVolHoofdWort->setToolTip(v.lblSpVolHoofdWortToolTip);
    lblSPVolWort->setText(v.lblSPVolWort);
    lblSpSpoelwater->setText(v.lblSpSpoelwater);
}

SpoelControle frmSpoelen::ControleerSpoelen()
{
    const RecipeState &r = m_s.recipe;
    // One call both checks the two box texts, against the kept HWSG and the recipe's coefficients,
    // and sets or clears each box's bad mark.
    const SpoelControle c = mostarium::ControleerSpoelen(txtSPSpoelenTot->text(), txtSpWerkelijkSGHoofdwort->text(),
                                                         m_keptHWSG, r.CoefficientA, r.CoefficientB);
    txtSPSpoelenTot->setBad(c.spoelenTotBad);
    txtSpWerkelijkSGHoofdwort->setBad(c.hoofdwortBad);
    return c;
}

void frmSpoelen::CalculateSpoelcurve()
{
    std::optional<Spoelcurve> c =
        mostarium::CalculateSpoelcurve(m_s, txtSPSpoelenTot->text(), txtSpWerkelijkSGHoofdwort->text());
    if (!c)
        return;  // the previous curve stays
    // Said once, not at every box the brewer leaves, until it is written again.
    if (!c->scratchWritten && !m_dumpFailureShown)
        showNotWritten(SpoelcurveTekstBestand());
    // The flag follows the last write, so a successful scratch write lets a later failure be
    // reported again.
    m_dumpFailureShown = !c->scratchWritten;
    m_curve = std::move(c);
    // For a single brew the switch-over labels stay hidden.
    if (!dubbel())
        return;
    // The same switch-over as the schedule's, at the planned volume.
    const std::optional<OmslagPunt> &p = m_curve->omslag;
    lblSPWisselSG->setVisible(p.has_value());
    lblSPWisselVolume->setVisible(p.has_value());
    if (p) {
        lblSPWisselSG->setText(QStringLiteral("Overgang SG dikbier-dunbier (") + kPlato + QStringLiteral("): ~")
                               + num::format(p->plato, u"##.0"));
        lblSPWisselVolume->setText(QStringLiteral("Overgang dikbier-dunbier (L): ~")
                                   + num::format(double(p->litres), u"###"));
    }
}

void frmSpoelen::PlotGraph()
{
    if (!m_curve)
        return;
    // Drawn at the full window size and painted at 0,0 under the child widgets; the returned
    // transform maps window twips to litres and Plato for pointer.
    m_image = QImage(size(), QImage::Format_RGB32);
    m_transform = mostarium::PlotGraph(m_image, m_curve->data, m_curve->settings, palette().color(QPalette::Window));
    update();
}

void frmSpoelen::lostFocus(NumericEdit *box)
{
    if (!ControleerSpoelen().ok)
        return;  // only the marks change
    RecipeState &r = m_s.recipe;
    try {
        // Leaving the gravity box puts the typed Plato, converted to SG in single precision, into
        // the recipe's HWSG before the model runs.
        if (box == txtSpWerkelijkSGHoofdwort)
            r.HWSG = PlatoToSG(num::toSingle(num::val(box->text())));
        // The typed gravity, not stored until OK.
        UpdateSpoelen(m_s, num::val(txtSPSpoelenTot->text()));
    } catch (const CalcError &) {
        // After a CalcError the curve, the plot and the figures keep their last values.
        return;
    }
    CalculateSpoelcurve();
    PlotGraph();
    showFigures();
    m_s.viewChanged();
}

bool frmSpoelen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == txtSPSpoelenTot || watched == txtSpWerkelijkSGHoofdwort)) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Another window, a context menu or the dialog closing: the box was
        // not left.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !m_leaving && isVisible())
            lostFocus(static_cast<NumericEdit *>(watched));
    }
    return RecipeDialog::eventFilter(watched, event);
}

// The same test as when a box is left, so it also updates the bad marks.
bool frmSpoelen::check() { return ControleerSpoelen().ok; }

void frmSpoelen::store()
{
    const float tot = num::toSingle(num::val(txtSPSpoelenTot->text()));
    // Compared as a float, the type it is stored in, so an unchanged value leaves the changed flag
    // alone.
    if (tot != m_s.recipe.SpoelenTot)
        m_s.recipe.ReceptGewijzigd = true;
    m_s.recipe.SpoelenTot = tot;
}

void frmSpoelen::afterStore()
{
    // The recalculation closes this dialog when it runs the sparge model.
    UpdateBrouwschema(m_s);
    // Only a double brew recomputes the hoofdwort after the schedule.
    if (dubbel() && HeeftHoofdwort(m_s.recipe)) {
        try {
            UpdateHoofdwort(m_s);
        } catch (const CalcError &) {
            // The recalculation has already said what is wrong.
        }
    }
    ShowBrouwschema(m_s);
    SaveSpoelcurveBitmap(m_s, size());
    m_s.viewChanged();
}

void frmSpoelen::onCancelled()
{
    // Only SpoelenTot is put back; the schedule is recalculated only when the recipe has some
    // status set.
    m_s.recipe.SpoelenTot = m_keptSpoelenTot;
    if (m_s.recipe.ReceptStatus > 0) {
        UpdateBrouwschema(m_s);
        m_s.viewChanged();
    }
}

void frmSpoelen::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the curve image covering the window lies over the
    // background.
    RecipeDialog::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void frmSpoelen::resizeEvent(QResizeEvent *event)
{
    RecipeDialog::resizeEvent(event);
    placeBottomRow();
    // A new size needs a new image and transform; otherwise pointer would map with the old scale.
    PlotGraph();
}

ChartPoint frmSpoelen::pointer(const QPointF &pos) const
{
    // Event positions are in pixels while the transform works in twips.
    return ScreenToWorld(m_transform, float(pos.x() * layout::TwipsPerPixel), float(pos.y() * layout::TwipsPerPixel));
}

void frmSpoelen::mouseMoveEvent(QMouseEvent *event)
{
    RecipeDialog::mouseMoveEvent(event);
    // Nothing to read before there is a curve, nor beyond its litres.
    const ChartPoint w = pointer(event->position());
    // Rounded to the nearest litre for the row lookup, so X 12.4 reads row 12 and X 12.6 reads row
    // 13; the negated range test also clears the line for NaN.
    const double litre = std::nearbyint(double(w.X));
    if (!m_curve || !(litre >= 0 && litre <= m_curve->data.rowUbound())) {
        lblSPCoordinaten->clear();
        return;
    }
    // The kg figure is column 2 of the row picked by the rounded litre.
    lblSPCoordinaten->setText(QStringLiteral("(L,\u00B0 Plato) = (") + num::format(w.X, u"##0.0")
                              + QStringLiteral(" , ") + num::format(w.Y, u"#0.0") + QStringLiteral(")")
                              + QStringLiteral("     Spoelopbrengst: ") + num::format(w.X, u"##0")
                              + QStringLiteral(" L ~ ") + num::format(m_curve->data(int(litre), 2), u"#0.0")
                              + QStringLiteral(" kg"));
}

void frmSpoelen::mousePressEvent(QMouseEvent *event)
{
    RecipeDialog::mousePressEvent(event);
    // Only the right button shows the coordinates, in a message box, and without the range test
    // the move handler makes.
    if (event->button() != Qt::RightButton)
        return;
    const ChartPoint w = pointer(event->position());
    m_svc.msgBox(QStringLiteral("(L,\u00B0 Plato) = (") + num::format(w.X, u"##0.0") + QStringLiteral(" , ")
                     + num::format(w.Y, u"#0.0") + QStringLiteral(")"),
                 mb::OKOnly, QStringLiteral("Coordinaten L en \u00B0 Plato"));
}

void SaveSpoelcurveBitmap(Session &s, const QSize &size)
{
    // With the option off, the recipe's picture is removed so that no older curve stays with it.
    if (!s.app.spoelcurveRecept) {
        VerwijderSpoelcurvePlaatje(s.recipe);
        return;
    }
    QImage image(size, QImage::Format_RGB32);
    const QColor back = MainBackColor();
    image.fill(back);
    try {
        // The curve comes from the box texts last written to the view; without a hoofdwort or a
        // curve the picture is the plain background.
        if (HeeftHoofdwort(s.recipe)) {
            const SpargeView &v = s.view.spoelen;
            if (const auto curve = CalculateSpoelcurve(s, v.txtSPSpoelenTot, v.txtSpWerkelijkSGHoofdwort))
                PlotGraph(image, curve->data, curve->settings, back);
        }
    } catch (const CalcError &) {
        // A CalcError returns before anything is written, so the existing picture stays.
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoded to BMP in memory first, so a failed encoding changes the stored picture only by
    // removing it.
    buffer.open(QIODevice::WriteOnly);
    // A picture that could not be replaced goes, rather than show an older
    // curve; the reports print it only for the recipe it was drawn for.
    QString failed;
    if (!image.save(&buffer, "BMP")) {
        VerwijderSpoelcurvePlaatje(s.recipe);
        showNotWritten(SpoelcurvePlaatje(s.recipe));
    } else if (!BewaarSpoelcurvePlaatje(s.recipe, bytes, &failed)) {
        showNotWritten(failed);
    }
}

}  // namespace mostarium
