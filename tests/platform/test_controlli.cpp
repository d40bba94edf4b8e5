// Controls built from a table: properties by name, arrays and their handlers,
// the events of text boxes, lists, buttons, pictures and menu items, focus
// and tab order.
#include "ambiente.h"
#include "moduli_prova.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace {

class Controlli : public Ambiente {
protected:
    // The states are cleared before istanza() because creating the form runs Load(). The form is
    // loaded but not shown; tests that need an active window or real focus call Show() themselves.
    void SetUp() override
    {
        Ambiente::SetUp();
        azzera_stati();
        f = Forms::istanza<Prova>();
        ASSERT_NE(f, nullptr);
    }
    // Belongs to Forms, not to the fixture. A test that calls Forms::ripristina() must get a new
    // pointer and leave this one alone.
    Prova* f = nullptr;
};

TEST_F(Controlli, TableOrderKeepsFrameMembersAndMenuItems)
{
    // A control outside an array has index -1 and is listed by its bare name, so "Label2" stands
    // beside "Label1(0)".
    QStringList nomi;
    for (Controllo* c : f->Controls())
        nomi << c->Name() + (c->Index() >= 0 ? QString("(%1)").arg(c->Index()) : QString());
    EXPECT_EQ(nomi.join(' '), "Label1(0) Label2 Frame1 Combo2(0) Combo2(1) Option1(0) Option1(1) Option2(0) "
                              "Text1(0) Text1(3) Text1(17) Command1 Command3 Image2(0) Image2(2) Help(1) "
                              "MSFlexGrid1 Picture1");
    // A control placed directly on the form has a null container; the form itself is not returned.
    EXPECT_EQ(f->ctl<ComboBox>(u"Combo2", 1).Container(), f->controllo(u"Frame1"));
    EXPECT_EQ(f->ctl<TextBox>(u"Text1", 0).Container(), nullptr);
}

TEST_F(Controlli, ArraysAreReachedByNameAndIndexWithGaps)
{
    EXPECT_NE(f->controllo(u"Text1", 17), nullptr);
    EXPECT_EQ(f->controllo(u"Text1", 1), nullptr);
    EXPECT_EQ(f->controllo(u"Text1"), nullptr);  // an array has no member without index
    EXPECT_EQ(f->controllo(u"text1", 0), nullptr);  // names are exact
    EXPECT_NE(f->controllo(u"Label2"), nullptr);
    // The group holds just the members that exist, in table order, with no null entries for the
    // gaps.
    std::vector<int> indici;
    for (Controllo* c : f->gruppo(u"Text1"))
        indici.push_back(c->Index());
    EXPECT_EQ(indici, (std::vector<int>{0, 3, 17}));
}

TEST_F(Controlli, AnArrayKeptByIndexGivesItsMembersAndStopsOnAGap)
{
    // Eighteen slots cover indexes 0 to 17. The lookup gives null on a gap and dynamic_cast keeps
    // it null, so the array mirrors the gaps of Text1.
    std::array<TextBox*, 18> testi{};
    for (int i = 0; i < 18; ++i)
        testi[i] = dynamic_cast<TextBox*>(f->controllo(u"Text1", i));
    for (int i : {0, 3, 17})
        EXPECT_EQ(&f->membro(testi, u"Text1", i), f->controllo(u"Text1", i)) << i;
    // In this style the child process starts the test program again instead of going on from a
    // bare fork, which matters when the toolkit may have threads running. It must be set before
    // the first EXPECT_DEATH.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 1 and 16 are empty slots inside the array, 18 and -1 lie outside it. Both kinds must stop
    // the program with a message that names the group.
    for (int i : {1, 16, 18, -1})
        EXPECT_DEATH(f->membro(testi, u"Text1", i), "Text1") << i;
}

TEST_F(Controlli, OneHandlerPerGroupReceivesTheIndex)
{
    std::vector<int> cambi;
    // The handler is registered once by group name and serves members 3, 17 and 0, in the order
    // they are written, including the hidden box 17.
    f->onChange(u"Text1", [&](int i) { cambi.push_back(i); });
    f->ctl<TextBox>(u"Text1", 3).setText("+012.3456");
    f->ctl<TextBox>(u"Text1", 17).setText("42");
    f->ctl<TextBox>(u"Text1", 0).setText("Roma");
    EXPECT_EQ(cambi, (std::vector<int>{3, 17, 0}));

    std::vector<int> clic;
    f->onClick(u"Help", [&](int i) { clic.push_back(i); });
    // Triggering the action stands for the user choosing the menu entry, which has no widget to
    // click.
    f->ctl<MenuItem>(u"Help", 1).azione()->trigger();
    EXPECT_EQ(clic, (std::vector<int>{1}));
}

// Properties by name, on every kind: what each has, and what it refuses.
struct CasoProprieta {
    const char16_t* nome;
    // -1 stands for a control that is not part of an array.
    int indice;
    const char16_t* proprieta;
    bool ha;          // the control has the property
    bool accetta;     // setting 500 is accepted
};

TEST_F(Controlli, PropertiesByNameReportWhatEachKindLacksOrRefuses)
{
    // Three outcomes are covered: present and writable, present but refused (the Height of a list,
    // which follows its font), and absent. An absent property must give no value when read and
    // false when set, unknown names such as "Colore" included.
    const CasoProprieta casi[] = {
        {u"Text1", 0, u"Width", true, true},        {u"Text1", 0, u"Height", true, true},
        {u"Text1", 0, u"FontSize", true, true},     {u"Text1", 0, u"Left", true, true},
        {u"Text1", 0, u"Top", true, true},          {u"Text1", 0, u"X1", false, false},
        {u"Text1", 0, u"Y2", false, false},         {u"Text1", 0, u"Colore", false, false},
        {u"Combo2", 0, u"Width", true, true},       {u"Combo2", 0, u"Height", true, false},
        {u"Combo2", 0, u"FontSize", true, true},    {u"Label1", 0, u"FontSize", true, true},
        {u"Frame1", -1, u"Height", true, true},     {u"Image2", 0, u"FontSize", false, false},
        {u"Image2", 0, u"Width", true, true},       {u"Help", 1, u"Width", false, false},
        {u"Help", 1, u"Left", false, false},        {u"Help", 1, u"FontSize", false, false},
        {u"MSFlexGrid1", -1, u"Width", true, true}, {u"MSFlexGrid1", -1, u"FontSize", true, true},
        {u"Picture1", -1, u"Height", true, true},   {u"Picture1", -1, u"FontSize", true, true},
        {u"Command1", -1, u"Top", true, true},      {u"Option1", 1, u"Left", true, true},
    };
    for (const CasoProprieta& k : casi) {
        SCOPED_TRACE(QString("%1(%2).%3").arg(QStringView(k.nome)).arg(k.indice).arg(QStringView(k.proprieta))
                         .toStdString());
        Controllo* c = f->controllo(k.nome, k.indice);
        ASSERT_NE(c, nullptr);
        // An empty optional means that the control lacks the property. It is read before the write
        // so that a refused value can be compared with the old one.
        const auto prima = c->leggi(k.proprieta);
        EXPECT_EQ(prima.has_value(), k.ha);
        EXPECT_EQ(c->imposta(k.proprieta, 500), k.accetta);
        // When the property is missing neither branch runs, since there is no value to read back.
        if (k.accetta)
            EXPECT_DOUBLE_EQ(*c->leggi(k.proprieta), 500);
        else if (k.ha)
            EXPECT_EQ(c->leggi(k.proprieta), prima);  // a refused value changes nothing
    }
}

TEST_F(Controlli, NegativeSizesAndFontSizesAreRefused)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    EXPECT_FALSE(t.imposta(u"Width", -1));
    EXPECT_FALSE(t.imposta(u"FontSize", 0));
    // Both refused writes must leave the values of the table and of the form's font in place.
    EXPECT_DOUBLE_EQ(t.Width(), 3735);
    EXPECT_DOUBLE_EQ(t.FontSize(), 8.4);
    EXPECT_TRUE(t.imposta(u"Left", -120));  // a place off the left edge is allowed
}

TEST_F(Controlli, GeometryIsTwipsConvertedWithTheResolution)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    // At 96 dpi each value is divided by 15: 2880 / 15 = 192, 5040 / 15 = 336, 3735 / 15 = 249 and
    // 300 / 15 = 20.
    EXPECT_EQ(t.widget()->geometry(), QRect(192, 336, 249, 20));
    // Frame members count from the frame's corner.
    auto& l = f->ctl<ComboBox>(u"Combo2", 0);
    EXPECT_EQ(l.widget()->parentWidget(), f->controllo(u"Frame1")->widget());
    // 1560 / 15 = 104 and 240 / 15 = 16, without adding the frame's own 120 and 3000.
    EXPECT_EQ(l.widget()->pos(), QPoint(104, 16));
    // At 144 dpi a pixel is 10 twips, so 1440 twips become 144 pixels instead of 96.
    Schermo::imposta_dpi(144);
    t.setLeft(1440);
    EXPECT_EQ(t.widget()->x(), 144);
}

TEST_F(Controlli, FontsComeFromTheTableOrTheForm)
{
    // This row names its own font, so size, bold and italic come from the table and not from the
    // form.
    auto& brand = f->ctl<Label>(u"Label1", 0);
    EXPECT_DOUBLE_EQ(brand.FontSize(), 18);
    EXPECT_TRUE(brand.widget()->font().italic());
    EXPECT_TRUE(brand.widget()->font().bold());
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    EXPECT_DOUBLE_EQ(t.FontSize(), 8.4);  // the form's font
    EXPECT_TRUE(t.widget()->font().bold());
    // The families map to fonts installed here.
    EXPECT_EQ(QFontInfo(t.widget()->font()).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(brand.widget()->font()).family().startsWith("Z003"))
        << QFontInfo(brand.widget()->font()).family().toStdString();
}

TEST_F(Controlli, TextBoxChangeIsRaisedOnProgramWritesAndTyping)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    int cambi = 0;
    QString visto;
    // The handler reads the box while the event runs, which shows that the new text is already in
    // place when the change is raised.
    t.onChange = [&](int) {
        ++cambi;
        visto = t.Text();
    };
    t.setText("Roma");
    EXPECT_EQ(cambi, 1);
    EXPECT_EQ(visto, "Roma");
    t.setText("Roma");  // the same text is no change
    EXPECT_EQ(cambi, 1);
    t.setText("");
    EXPECT_EQ(cambi, 2);
    // Each typed character is a change of its own, so two keys take the count from 2 to 4.
    QTest::keyClicks(t.edit(), "ab");
    EXPECT_EQ(cambi, 4);
    EXPECT_EQ(visto, "ab");
}

TEST_F(Controlli, KeyPressGivesTheCharacterCodeBeforeTheKeyIsHandled)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    std::vector<std::pair<int, QString>> tasti;
    f->onKeyPress(u"Text1", [&](int i, int codice) {
        // The text is stored together with the code because the order is what is tested: on "a"
        // the box is still empty, and on Return it holds "a".
        tasti.push_back({codice, t.Text()});
        EXPECT_EQ(i, 0);
    });
    QTest::keyClick(t.edit(), Qt::Key_A);
    QTest::keyClick(t.edit(), Qt::Key_Return);
    // The toolkit has separate key values for Return and for the keypad's Enter; both must arrive
    // as code 13.
    QTest::keyClick(t.edit(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(t.edit(), Qt::Key_Left);  // no character: no key press
    ASSERT_EQ(tasti.size(), 3u);
    EXPECT_EQ(tasti[0], std::make_pair(97, QString()));  // before the key reached the box
    EXPECT_EQ(tasti[1], std::make_pair(13, QString("a")));
    EXPECT_EQ(tasti[2].first, 13);
}

TEST_F(Controlli, MaxLengthBoundsTypingButNotProgramWrites)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);  // at most 5 typed
    // The keys after the fifth are dropped one by one, so the first five characters stay.
    QTest::keyClicks(t.edit(), "abcdefg");
    EXPECT_EQ(t.Text(), "abcde");
    t.setText("123456789");
    EXPECT_EQ(t.Text(), "123456789");
    QTest::keyClick(t.edit(), Qt::Key_End);
    QTest::keyClick(t.edit(), Qt::Key_X);  // longer still: refused
    EXPECT_EQ(t.Text(), "123456789");
    QTest::keyClick(t.edit(), Qt::Key_Backspace);  // shortening is allowed
    EXPECT_EQ(t.Text(), "12345678");
    // The box holds 8 characters, over its limit of 5. Typing "x" over the full selection leaves
    // 1, which makes room for "y".
    t.setSelStart(0);
    t.setSelLength(8);
    QTest::keyClicks(t.edit(), "xy");  // replaces the selection
    EXPECT_EQ(t.Text(), "xy");
}

TEST_F(Controlli, ReadOnlyBoxTakesNoTypingButKeepsKeyPress)
{
    auto& t = f->ctl<TextBox>(u"Text1", 3);
    // Locked stops typing only; the program can still write to the box.
    t.setText("+012.3456");
    int codice = 0;
    t.onKeyPress = [&](int, int c) { codice = c; };
    QTest::keyClick(t.edit(), Qt::Key_5);
    EXPECT_EQ(t.Text(), "+012.3456");
    QTest::keyClick(t.edit(), Qt::Key_Return);
    EXPECT_EQ(codice, 13);
    EXPECT_TRUE(t.Locked());
    // The box must be able to take the focus, or its key presses would never reach it.
    EXPECT_NE(t.widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(Controlli, SelectionStartAndLength)
{
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    t.setText("Milano");
    t.setSelStart(2);
    // Positions count from 0: in "Milano" start 2 and length 3 select "lan". From the same start
    // only 4 characters remain, so length 99 becomes 4.
    t.setSelLength(3);
    EXPECT_EQ(t.SelStart(), 2);
    EXPECT_EQ(t.SelLength(), 3);
    EXPECT_EQ(t.edit()->selectedText(), "lan");
    t.setSelLength(99);  // up to the end
    EXPECT_EQ(t.SelLength(), 4);
    t.setSelStart(1);  // moving the start drops the selection
    EXPECT_EQ(t.SelLength(), 0);
    EXPECT_EQ(t.SelStart(), 1);
}

TEST_F(Controlli, LostFocusWhenTheFocusMovesToAnotherControl)
{
    // A widget gets the real focus only in an active window, so the test shows the form and waits
    // before moving the focus.
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    int perdite = 0;
    t.onLostFocus = [&](int) { ++perdite; };
    ASSERT_TRUE(t.SetFocus());
    EXPECT_TRUE(t.widget()->hasFocus());
    f->ctl<CommandButton>(u"Command1").SetFocus();
    // The count is checked with no event processing in between, so the event must be raised before
    // SetFocus() returns.
    EXPECT_EQ(perdite, 1);
    EXPECT_EQ(f->ActiveControl(), f->controllo(u"Command1"));
}

TEST_F(Controlli, ComboAddingDoesNotSelectAndProgramSelectionClicksSynchronously)
{
    auto& l = f->ctl<ComboBox>(u"Combo2", 0);
    std::vector<std::pair<int, QString>> clic;
    f->onClick(u"Combo2", [&](int i) {
        clic.push_back({i, l.Text()});
    });
    for (const char* v : {"01", "02", "03"})
        l.AddItem(v);
    EXPECT_EQ(l.ListCount(), 3);
    // Unlike a plain QComboBox, which selects the first entry added to an empty list, this one
    // stays at -1 with empty text.
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Text(), "");
    EXPECT_TRUE(clic.empty());

    l.setListIndex(1);
    // Program code may rely on the handler having finished when setListIndex() returns, so no
    // events are processed before this check.
    ASSERT_EQ(clic.size(), 1u);  // raised inside the setter
    EXPECT_EQ(clic[0], std::make_pair(0, QString("02")));
    l.setListIndex(1);  // the same entry again: a click again
    EXPECT_EQ(clic.size(), 2u);
    l.setListIndex(-1);  // no selection: no click
    EXPECT_EQ(clic.size(), 2u);
    EXPECT_EQ(l.Text(), "");
    l.setListIndex(3);  // out of range: ignored
    l.setListIndex(-2);
    // Both bad indexes leave the selection as it was, here none, and raise no click.
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(clic.size(), 2u);
    EXPECT_EQ(l.List(2), "03");
    // Reading past the end gives an empty string; the last valid index is 2.
    EXPECT_EQ(l.List(3), "");
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.ListIndex(), -1);
}

TEST_F(Controlli, ComboUserChoiceClicksAndEnterIsKeyPress13)
{
    auto& l = f->ctl<ComboBox>(u"Combo2", 1);
    l.AddItem("00");
    l.AddItem("01");
    // The first entry is selected before the handlers are set, so this program click is not
    // counted and Down has a place to start from.
    l.setListIndex(0);
    int clic = 0;
    std::vector<int> tasti;
    l.onClick = [&](int) { ++clic; };
    l.onKeyPress = [&](int i, int c) {
        EXPECT_EQ(i, 1);
        tasti.push_back(c);
    };
    QTest::keyClick(l.combo(), Qt::Key_Down);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(clic, 1);
    QTest::keyClick(l.combo(), Qt::Key_Return);
    EXPECT_EQ(tasti, (std::vector<int>{13}));
}

TEST_F(Controlli, ComboHeightFollowsItsFont)
{
    auto& l = f->ctl<ComboBox>(u"Combo2", 0);
    const double prima = l.Height();
    // The design height of 330 twips is not used: the list takes the height its own size hint asks
    // for, also after a font change.
    EXPECT_EQ(l.widget()->height(), l.combo()->sizeHint().height());
    ASSERT_TRUE(l.setFontSize(20));
    EXPECT_GT(l.Height(), prima);
    EXPECT_EQ(l.widget()->height(), l.combo()->sizeHint().height());
}

TEST_F(Controlli, ButtonCaptionReadsBackExactlyAndClicks)
{
    auto& b = f->ctl<CommandButton>(u"Command1");
    // The ampersand marks the access key on screen but stays in the caption, so code can compare
    // captions with the text it set.
    EXPECT_EQ(b.Caption(), "&Ricerca");
    b.setCaption("Interrompi");
    EXPECT_EQ(b.Caption(), "Interrompi");
    b.setCaption("&Ricerca");
    EXPECT_EQ(b.Caption(), "&Ricerca");
    int clic = 0;
    b.onClick = [&](int i) {
        // A button outside an array passes -1 to its handler.
        EXPECT_EQ(i, -1);
        ++clic;
    };
    QTest::mouseClick(b.pulsante(), Qt::LeftButton);
    EXPECT_EQ(clic, 1);
    QTest::keyClick(b.pulsante(), Qt::Key_Return);  // Enter on the focused button
    EXPECT_EQ(clic, 2);
    // A disabled button takes no click.
    auto& torna = f->ctl<CommandButton>(u"Command3");
    int clic_torna = 0;
    torna.onClick = [&](int) { ++clic_torna; };
    QTest::mouseClick(torna.pulsante(), Qt::LeftButton);
    EXPECT_EQ(clic_torna, 0);
}

TEST_F(Controlli, OptionButtonsAreExclusiveWithinTheirContainer)
{
    // Both buttons of Option1 lie in Frame1, while Option2 lies on the form. The container decides
    // which buttons exclude each other, not the array name.
    auto& lat = f->ctl<OptionButton>(u"Option1", 0);
    auto& lon = f->ctl<OptionButton>(u"Option1", 1);
    auto& code = f->ctl<OptionButton>(u"Option2", 0);
    EXPECT_FALSE(lat.Value());
    EXPECT_TRUE(lon.Value());
    lat.setValue(true);
    EXPECT_TRUE(lat.Value());
    EXPECT_FALSE(lon.Value());
    code.setValue(true);  // another container: independent
    EXPECT_TRUE(lat.Value());
    EXPECT_TRUE(code.Value());
    QTest::mouseClick(lon.opzione(), Qt::LeftButton);
    EXPECT_TRUE(lon.Value());
    EXPECT_FALSE(lat.Value());
}

// The box of the pixels that differ from the background (or, with a
// threshold, that are darker than it) inside r of the image.
QRect inchiostro(const QImage& img, const QRect& r, int sotto_grigio = 256)
{
    // The top left pixel is taken as the background, so the control must not draw there.
    const QRgb fondo = img.pixel(0, 0);
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            // qGray() gives 0 to 255, so the default of 256 can never act as a threshold and
            // selects the comparison with the background instead.
            if (sotto_grigio < 256 ? qGray(c) < sotto_grigio : c != fondo)
                box |= QRect(x, y, 1, 1);
        }
    // With no matching pixel the box stays null, and its width and height are 0.
    return box;
}

TEST_F(Controlli, OptionDotsAndListArrowsGrowWithTheFont)
{
    f->Show();
    auto& o = f->ctl<OptionButton>(u"Option1", 1);
    auto& l = f->ctl<ComboBox>(u"Combo2", 0);
    l.AddItem("0");
    l.setListIndex(0);
    // The controls are made very wide and moved to the corner so that even 60 point text and its
    // parts are not cut off.
    ASSERT_TRUE(o.setWidth(60000) && o.setLeft(0) && o.setTop(0));
    ASSERT_TRUE(l.setWidth(30000) && l.setLeft(0) && l.setTop(0));
    // The dot's and the arrow's size against the height of the control's
    // text, first at the desktop's own font, for which the style sizes them.
    auto misura = [&](double punti) {
        EXPECT_TRUE(o.setFontSize(punti));
        // Three text heights leave room for a dot that grows with the font.
        EXPECT_TRUE(o.setHeight(Schermo::twips(3 * QFontMetrics(o.widget()->font()).height())));
        EXPECT_TRUE(l.setFontSize(punti));
        const double testo = QFontMetrics(o.widget()->font()).height();
        // The grabs are in device pixels: so are the parts looked at.
        const qreal dpr = o.widget()->devicePixelRatioF();

        QStyleOptionButton so;
        so.initFrom(o.opzione());
        // The style says where the caption begins; what is drawn to the left of it is the dot.
        const QRect contenuto = o.widget()->style()->subElementRect(QStyle::SE_RadioButtonContents, &so, o.opzione());
        const QImage img_o = o.widget()->grab().toImage();
        const QRect punto =
            inchiostro(img_o, in_pixel(QRect(0, 0, contenuto.left(), o.widget()->height()), dpr) & img_o.rect());

        QStyleOptionComboBox sl;
        sl.initFrom(l.combo());
        sl.subControls = QStyle::SC_All;
        const QRect parte =
            l.widget()->style()->subControlRect(QStyle::CC_ComboBox, &sl, QStyle::SC_ComboBoxArrow, l.combo());
        const QImage img_l = l.widget()->grab().toImage();
        // The threshold of 100 keeps the dark arrow and leaves out lighter shades around it.
        const QRect freccia = inchiostro(img_l, in_pixel(parte, dpr) & img_l.rect(), 100);
        // Dividing by the pixel ratio and by the text height gives plain ratios, which can be
        // compared between font sizes and screens.
        return std::pair{punto.height() / dpr / testo, freccia.width() / dpr / testo};
    };
    const auto [punto0, freccia0] = misura(QApplication::font().pointSizeF());
    // If no dot or arrow were found the measure would be 0, and the divisions below would mean
    // nothing.
    ASSERT_GT(punto0, 0.3);
    ASSERT_GT(freccia0, 0.2);
    for (double punti : {16.0, 30.0, 60.0}) {
        SCOPED_TRACE(punti);
        const auto [punto, freccia] = misura(punti);
        // The dot may differ by a fifth from its share of the text height at the first font, the
        // arrow by a quarter, which leaves room for rounding to whole pixels.
        EXPECT_NEAR(punto / punto0, 1, 0.2) << "the option's dot";
        EXPECT_NEAR(freccia / freccia0, 1, 0.25) << "the list's arrow";
    }
}

TEST_F(Controlli, AutoSizeLabelFollowsCaptionAndFont)
{
    auto& l = f->ctl<Label>(u"Label1", 0);
    const QSize hint = l.etichetta()->sizeHint();
    // Width() must report the size really taken, not the 900 twips of the table.
    EXPECT_NEAR(l.Width(), Schermo::twips(hint.width()), 1e-9);
    EXPECT_EQ(l.widget()->size(), hint);
    const double w = l.Width();
    l.setCaption("Sidero Sidero");
    EXPECT_GT(l.Width(), w);
    // Measured again after the caption change, so that the next growth can come only from the
    // font.
    const double w2 = l.Width();
    l.setFontSize(36);
    EXPECT_GT(l.Width(), w2);
    EXPECT_DOUBLE_EQ(l.Left(), 3720);  // its place stays
    // A label without AutoSize keeps its design size.
    auto& fisso = f->ctl<Label>(u"Label2");
    fisso.setCaption("A much longer caption than before");
    EXPECT_DOUBLE_EQ(fisso.Width(), 1500);
}

TEST_F(Controlli, PictureButtonsAndMenuItemClickWithTheirIndex)
{
    std::vector<int> clic;
    f->onClick(u"Image2", [&](int i) { clic.push_back(i); });
    QTest::mouseClick(f->ctl<Image>(u"Image2", 2).widget(), Qt::LeftButton);
    QTest::mouseClick(f->ctl<Image>(u"Image2", 0).widget(), Qt::LeftButton);
    EXPECT_EQ(clic, (std::vector<int>{2, 0}));
    auto& help = f->ctl<MenuItem>(u"Help", 1);
    EXPECT_EQ(help.Caption(), "Help");
    EXPECT_EQ(help.widget(), nullptr);
    // Without a widget there is nothing to focus, so the call reports failure instead of stopping
    // the program.
    EXPECT_FALSE(help.SetFocus());
}

TEST_F(Controlli, VisibleAndEnabledAreTheControlsOwn)
{
    auto& nascosto = f->ctl<TextBox>(u"Text1", 17);
    EXPECT_FALSE(nascosto.Visible());
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    EXPECT_TRUE(t.Visible());  // the form is not shown, the control is not hidden
    t.setVisible(false);
    EXPECT_FALSE(t.Visible());
    // SetFocus() returns false for a hidden or disabled control, so callers can tell that the
    // focus did not move.
    EXPECT_FALSE(t.SetFocus());
    t.setVisible(true);
    t.setEnabled(false);
    EXPECT_FALSE(t.Enabled());
    EXPECT_FALSE(t.widget()->isEnabled());
    EXPECT_FALSE(t.SetFocus());
    EXPECT_FALSE(f->ctl<CommandButton>(u"Command3").Enabled());
    // Hiding the frame makes its members unable to take the focus.
    f->controllo(u"Frame1")->setVisible(false);
    // The list itself was never hidden, so the check has to look at its container too.
    EXPECT_FALSE(f->ctl<ComboBox>(u"Combo2", 0).SetFocus());
}

TEST_F(Controlli, FrameDrawsAsAGroupBoxAfterEveryChange)
{
    // The frame keeps its painting between paints; it must still look like
    // the toolkit's group box with the same title, state and size (up to
    // the rounding of its translucent parts, laid over the background once
    // more).
    f->Show();
    auto& cornice = f->ctl<Frame>(u"Frame1");
    QWidget* w = cornice.widget();
    // The model shares the frame's parent, font and geometry, so that differences in the pictures
    // come from the painting alone.
    QGroupBox modello(cornice.Caption(), w->parentWidget());
    modello.setFont(w->font());
    modello.setGeometry(w->geometry());
    modello.show();
    auto disegno = [](QWidget* x) {
        // In device pixels, as the screen shows it.
        const qreal dpr = x->devicePixelRatioF();
        QImage img((QSizeF(x->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        // The flags leave out DrawChildren: the frame has lists and option buttons inside and the
        // model has none, so drawing them would make the pictures differ.
        x->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return img;
    };
    auto simili = [&] {
        const int d = differenza_massima(disegno(w), disegno(&modello));
        // A difference of 1 is the rounding allowed above. A negative result does not count as a
        // match.
        return d >= 0 && d <= 1;
    };
    EXPECT_TRUE(simili());
    cornice.setCaption(QStringLiteral("Ricerca per Longitudine e Latitudine"));
    // The model still has the old title here, so a large difference proves that the frame did not
    // reuse its kept picture.
    EXPECT_GT(differenza_massima(disegno(w), disegno(&modello)), 100);  // the old title is gone
    modello.setTitle(cornice.Caption());
    EXPECT_TRUE(simili());
    cornice.setEnabled(false);
    modello.setEnabled(false);
    EXPECT_TRUE(simili());
    // Other colours, the same caption and state: the title follows them.
    QPalette colori = w->palette();
    colori.setColor(QPalette::WindowText, Qt::red);
    colori.setColor(QPalette::Window, QColor(250, 240, 200));
    w->setPalette(colori);
    modello.setPalette(colori);
    EXPECT_TRUE(simili());
    // Another font, the same caption: the title is laid out in it.
    QFont altro = w->font();
    altro.setItalic(!altro.italic());
    altro.setPointSizeF(altro.pointSizeF() * 1.5);
    w->setFont(altro);
    modello.setFont(altro);
    EXPECT_TRUE(simili());
    ASSERT_TRUE(cornice.setWidth(cornice.Width() / 2));
    // The geometry is copied from the frame rather than computed, so both have the same whole
    // pixels after the twips are halved.
    modello.setGeometry(w->geometry());
    EXPECT_TRUE(simili());
}

TEST_F(Controlli, FocusAskedBeforeShowingTakesEffectOnShow)
{
    // The form made by SetUp() has already run its load step. It is dropped so that the hook below
    // is in place when a new one loads.
    Forms::ripristina();
    azzera_stati();
    stato_prova.nel_load = [](Form& g) { EXPECT_TRUE(g.ctl<ComboBox>(u"Combo2", 1).SetFocus()); };
    Prova* p = Forms::mostra<Prova>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    // The focus was asked for while the form was still hidden; it must be remembered and given
    // once the window is shown and active.
    EXPECT_EQ(p->ActiveControl(), p->controllo(u"Combo2", 1));
    EXPECT_TRUE(p->ctl<ComboBox>(u"Combo2", 1).widget()->hasFocus());
}

// Pixels that clearly changed between two readings.
int cambiati(const QImage& prima, const QImage& dopo)
{
    int n = 0;
    // Only the area common to both images is compared, so a difference in size is not counted.
    for (int y = 0; y < std::min(prima.height(), dopo.height()); ++y)
        for (int x = 0; x < std::min(prima.width(), dopo.width()); ++x) {
            const QRgb a = prima.pixel(x, y), b = dopo.pixel(x, y);
            // The differences of the three channels are added: 20 + 20 + 20 = 60 is still ignored,
            // 61 counts.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60)
                ++n;
        }
    return n;
}

TEST_F(Controlli, EveryControlWithTheFocusShowsItsFocusMarkWhateverGaveItTheFocus)
{
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto& griglia = f->ctl<MSFlexGrid>(u"MSFlexGrid1");
    griglia.setTextMatrix(1, 1, "Roma");
    // The place where the focus rests between readings. It is not among the cases, so each tested
    // control really loses and gains the focus.
    Controllo& altro = *f->controllo(u"Combo2", 1);
    auto leggi_senza_puntatore = [&](Controllo& c) {
        QTest::mouseMove(f->ctl<Label>(u"Label2").widget());  // no hover look
        assesta();
        return sullo_schermo(c.widget());
    };
    struct Caso {
        const char* nome;
        int indice;
        // The grid is tried with its current cell in row 1 and in row 0, because its mark must
        // show in both.
        int riga_griglia;  // the grid's current row meanwhile
    } casi[] = {
        {"Text1", 0, 0},  {"Text1", 3, 0},       {"Combo2", 0, 0}, {"Command1", -1, 0},
        {"Option1", 1, 0}, {"MSFlexGrid1", -1, 1}, {"MSFlexGrid1", -1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.nome << "(" << c.indice << ") row " << c.riga_griglia);
        Controllo& ctl = *f->controllo(QString::fromLatin1(c.nome), c.indice);
        // Row and column are set before the first picture, so that the two pictures differ by the
        // focus and not by a moved current cell.
        griglia.setRow(c.riga_griglia);
        griglia.setCol(1);
        ASSERT_TRUE(altro.SetFocus());
        const QImage senza = leggi_senza_puntatore(ctl);
        // The program moves the focus, as the Enter key's handlers do.
        ASSERT_TRUE(ctl.SetFocus());
        const QImage con = leggi_senza_puntatore(ctl);
        ASSERT_TRUE(ctl.widget()->hasFocus());
        // At least 40 clearly changed pixels are asked for, so that a few stray ones do not pass
        // as a mark.
        EXPECT_GE(cambiati(senza, con), 40);
        ASSERT_TRUE(altro.SetFocus());
        EXPECT_EQ(cambiati(senza, leggi_senza_puntatore(ctl)), 0) << "the mark goes with the focus";
    }
    // A click gives the focus too (on the grid, to the clicked row).
    auto& pulsante = f->ctl<CommandButton>(u"Command1");
    // The focus is still on altro after the last turn of the loop, so this picture shows the
    // button without its mark.
    const QImage senza = leggi_senza_puntatore(pulsante);
    QTest::mouseClick(pulsante.widget(), Qt::LeftButton);
    ASSERT_TRUE(pulsante.widget()->hasFocus());
    EXPECT_GE(cambiati(senza, leggi_senza_puntatore(pulsante)), 40);
}

TEST_F(Controlli, TabOrderFollowsTheTabIndexes)
{
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Starting from tab number 0, four Tab presses must visit numbers 1 to 4. The two Text1 boxes
    // end up far apart, so the order comes from these numbers and not from the rows of the table.
    f->ctl<TextBox>(u"Text1", 0).SetFocus();
    QStringList giro;
    for (int i = 0; i < 4; ++i) {
        // The key goes to whichever widget has the focus now, since each Tab moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Controllo* c = f->ActiveControl();
        ASSERT_NE(c, nullptr);
        giro << QString("%1(%2)").arg(c->Name()).arg(c->Index());
    }
    EXPECT_EQ(giro.join(' '), "Combo2(0) Combo2(1) Command1(-1) Text1(3)");
}

}  // namespace
