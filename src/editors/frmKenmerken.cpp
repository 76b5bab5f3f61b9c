/*
 * Lets the brewer rate a finished recipe on seven fixed word scales. Each scale is a scroll bar
 * whose position is an index into that scale's word list, with a label beside it showing the
 * chosen word. On opening, the words stored in the recipe set the bars, but only when the recipe's
 * status has the characteristics bit. Opslaan writes the words, and the bit when it is new, into a
 * scratch ini file. Only after that write succeeds are the words copied into the recipe, saved to
 * the recipe file and the recipe marked changed. The bar that has focus shows its two labels in
 * blue.
 */
#include "frmKenmerken.h"

#include "TwipsPlace.h"

#include "core/Ini.h"
#include "core/Optimisers.h"
#include "core/Paths.h"
#include "core/RecipeFile.h"
#include "core/Session.h"
#include "core/WholeFile.h"
#include "platform/ScaleBar.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace mostarium {

namespace {

// Index of the Koolzuur entry in scales(), the seventh and last; ReadKenmerken writes that scale's
// word back when the dialog opens.
constexpr int Koolzuur = 6;
// Twips: the first row is 360 below the frame's top and each later row 420 lower, so row 6 is at
// 2880 and the frame is 360 + 7*420 = 3300 high.
constexpr int RowTop = 360, RowGap = 420;

// Changes only the WindowText role, on a copy of the label's palette, so its other colours stay.
void setLabelColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

const std::vector<frmKenmerken::Scale> &frmKenmerken::scales()
{
    // Built once, on the first call, and shared by every dialog. Each entry holds the tag used in
    // object names, the caption, and the words in bar order; Kleur's 12 words give its bar the
    // range 0 to 11.
    static const std::vector<Scale> s = {
        {"Kleur",
         "Kleur:",
         {"bleek", "lichtblond", "blond", "geel", "goud", "amber koper", "donker koper", "bruin", "rood", "robijn rood",
          "zwart (doorschijnend)", "zwart (niet doorschijnend)"}},
        {"Helderheid",
         "Helderheid:",
         {"briljant", "briljant/helder", "helder", "helder/tweeschijn", "tweeschijn", "tweeschijn/mistig", "mistig",
          "mistig/troebel", "troebel", "troebel/melkachtig", "melkachtig"}},
        {"Schuim",
         "Schuim:",
         {"mousse", "mousse/slagroom", "slagroom", "slagroom/ongelijkmatig", "ongelijkmatig",
          "ongelijkmatig/grove bellen", "grove bellen"}},
        {"SchuimStabiliteit",
         "Schuimstabiliteit:",
         {"blijvende laag", "blijvende laag/laagje", "laagje", "laagje/ring", "ring", "ring/ringetje", "ringetje",
          "ringetje/cola-achtig", "cola-achtig"}},
        {"Body",
         "Body:",
         {"dun", "dun/medium", "medium", "medium/tamelijk vol", "tamelijk vol", "tamelijk vol/vol", "vol"}},
        {"MondGevoel",
         "Mondgevoel:",
         {"plakkend", "plakkerig", "droog", "branderig", "samentrekkend", "metaal", "wrang", "alcoholwarmend"}},
        {"Koolzuur",
         "Koolzuur:",
         {"weinig", "weinig/normaal", "normaal", "normaal/tamelijk veel", "tamelijk veel", "tamelijk veel/veel",
          "veel"}},
    };
    return s;
}

frmKenmerken::frmKenmerken(Session &s, Services &svc, QWidget *parent)
    : WindowBase(QStringLiteral("frmKenmerken"), s, svc, parent)
{
    setWindowTitle(QStringLiteral("Kenmerken"));

    const int frameHeight = RowTop + 7 * RowGap;
    auto *frame = new QGroupBox(QStringLiteral(" Waargenomen Kenmerken Eindresultaat Recept "), this);
    frame->setObjectName(QStringLiteral("fraKenmerken"));
    placeTwips(frame, 120, 120, 7800, frameHeight);

    for (int i = 0; i < 7; ++i) {
        const Scale &sc = scales()[std::size_t(i)];
        const QString tag = QLatin1String(sc.tag);
        const int top = RowTop + i * RowGap;
        m_caption[i] = new QLabel(QLatin1String(sc.caption), frame);
        m_caption[i]->setObjectName(QStringLiteral("lblKM_") + tag);
        placeTwips(m_caption[i], 120, top, 1680, 255);

        // A bar takes the focus, so that its labels can show which scale the
        // keys move.
        m_bar[i] = new ScaleBar(frame);
        m_bar[i]->setObjectName(QStringLiteral("hsbKM_") + tag);
        // The page step equals the single step, so every key press or click moves exactly one
        // word.
        m_bar[i]->setRange(0, int(sc.words.size()) - 1);
        m_bar[i]->setSingleStep(1);
        m_bar[i]->setPageStep(1);
        placeTwips(m_bar[i], 1860, top, 2700, 255);
        m_bar[i]->installEventFilter(this);

        // Matches the bar's starting value 0; a later setValue(0) emits no valueChanged, so this
        // text is what a first-word scale shows.
        m_word[i] = new QLabel(sc.words.first(), frame);
        m_word[i]->setObjectName(QStringLiteral("lblKM_") + tag + u'R');
        placeTwips(m_word[i], 4680, top, 3000, 255);

        connect(m_bar[i], &QScrollBar::valueChanged, this, [this, i](int p) { display(i, p); });
        // The word follows the thumb while it is dragged.
        connect(m_bar[i], &QScrollBar::sliderMoved, this, [this, i](int p) { display(i, p); });
    }

    // Buttons sit 180 below the frame: 120 + 3300 + 180 = 3600; the fixed window height is 3600 +
    // 400 + 240 = 4240 twips.
    const int buttonTop = 120 + frameHeight + 180;
    ClickLabel *help = helpPicture(QStringLiteral("MI_R_Kenmerken.htm"));
    help->setObjectName(QStringLiteral("picKMHelp"));
    help->setToolTip(QString());
    placeTwips(help, 120, buttonTop - 40, 480, 480);

    auto *opslaan = new QPushButton(QStringLiteral("&Opslaan"), this);
    opslaan->setObjectName(QStringLiteral("cmdKM_OpSlaan"));
    placeTwips(opslaan, 5280, buttonTop, 1200, 400);
    connect(opslaan, &QPushButton::clicked, this, &frmKenmerken::WriteKenmerken);
    auto *klaar = new QPushButton(QStringLiteral("&Klaar"), this);
    klaar->setObjectName(QStringLiteral("cmdKM_Annuleren"));
    placeTwips(klaar, 6600, buttonTop, 1200, 400);
    connect(klaar, &QPushButton::clicked, this, &WindowBase::unload);

    setFixedSize(layout::px(8040), layout::px(buttonTop + 400 + 240));
    // Runs after every bar and label exists, because the values ReadKenmerken sets reach the word
    // labels through the bars' signals.
    Form_Load();
}

void frmKenmerken::Form_Load()
{
    takeMainColours();
    ReadKenmerken();
}

void frmKenmerken::display(int scale, int position)
{
    const QStringList &words = scales()[std::size_t(scale)].words;
    // A position outside the word list leaves the label as it was.
    if (position >= 0 && position < words.size())
        m_word[scale]->setText(words[position]);
}

void frmKenmerken::ReadKenmerken()
{
    RecipeState &r = m_s.recipe;
    // Without the bit the recipe holds no words, and every bar stays on its first word.
    if (!r.hasStatus(StatusKenmerken))
        return;
    for (int i = 0; i < 7; ++i) {
        const QStringList &words = scales()[std::size_t(i)].words;
        // A scale without a word reads as its first word.
        const QString value = r.Kenmerken[i].isEmpty() ? words.first() : r.Kenmerken[i];
        // A stored word that is not in the list is skipped, so that bar keeps position 0.
        const int p = int(words.indexOf(value));
        if (p < 0)
            continue;
        m_bar[i]->setValue(p);
        // For Koolzuur alone, the resolved word (the first word when none was stored) goes into
        // the recipe and is saved for that key only; a failed save names the recipe file.
        if (i == Koolzuur) {
            r.Kenmerken[i] = value;
            if (QString why; SaveKenmerk(m_s, i, &why) == KeysSaved::Failed)
                showNotWritten(m_s.app.fileName, why);
        }
    }
}

void frmKenmerken::WriteKenmerken()
{
    if (refuseWhileOptimising(m_s))
        return;
    RecipeState &r = m_s.recipe;
    // Read whole when the file exists, so its other keys are kept; a missing file starts from
    // empty bytes.
    const QString scratch = paths::file(QStringLiteral("temp/Kenmerken.ini"));
    QByteArray bytes;
    if (QFileInfo::exists(scratch))
        readWholeFile(scratch, MaxTextFileSize, bytes);
    // The status is ORed with the bit, so its other bits stay, and it is written only when the bit
    // is new.
    const bool newBit = !r.hasStatus(StatusKenmerken);
    if (newBit)
        bytes = iniWithValue(bytes, QStringLiteral("ReceptStatus"), QStringLiteral("Status"),
                             QString::number(r.ReceptStatus | StatusKenmerken));
    std::array<QString, 7> words;
    for (int i = 0; i < 7; ++i) {
        // A bar's value never leaves its range, so it indexes the words directly; the words are
        // kept to copy into the recipe after the write.
        words[std::size_t(i)] = scales()[std::size_t(i)].words[m_bar[i]->value()];
        bytes = iniWithValue(bytes, QStringLiteral("Kenmerken"), QString::fromLatin1(KenmerkenKeys[i]),
                             words[std::size_t(i)]);
    }
    // Each key is replaced where it stands; the file is written once. A
    // store that did not reach it changes nothing, so that no later step
    // copies words that were never stored.
    if (QString why; !writeWholeFile(scratch, bytes, &why)) {
        showNotWritten(scratch, why);
        return;
    }
    if (newBit)
        r.setStatus(StatusKenmerken);
    for (int i = 0; i < 7; ++i)
        r.Kenmerken[i] = words[std::size_t(i)];
    // The words are the recipe's now: a recipe file that did not take them
    // (also one whose words another program changed, kept at the brewer's
    // Nee) gets them with the next Save, which the changed flag asks for.
    if (QString why; SaveKenmerken(m_s, &why) == KeysSaved::Failed)
        showNotWritten(m_s.app.fileName, why);
    r.ReceptGewijzigd = true;
    m_s.recipeChanged();
}

bool frmKenmerken::eventFilter(QObject *watched, QEvent *event)
{
    // Focus colours the bar's caption and word blue, and losing focus turns them black; the event
    // still goes on to the base filter.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 7; ++i) {
            if (watched != m_bar[i])
                continue;
            const QColor colour = event->type() == QEvent::FocusIn ? QColor(0, 0, 255) : QColor(0, 0, 0);
            setLabelColour(m_caption[i], colour);
            setLabelColour(m_word[i], colour);
        }
    }
    return WindowBase::eventFilter(watched, event);
}

}  // namespace mostarium
