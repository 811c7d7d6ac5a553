// What every form and dialog of the program shares with a desktop user's expectations: each
// caption shows in full in the form's font, Escape is "Abbrechen" and Enter is OK.
#include "forms/AnamorphosisDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/MeshDialog.h"
#include "forms/ProgressWindow.h"
#include "objects/ObjectKinds.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {
// A form with the buttons its keys stand for; ok is none where Enter has no button to press.
struct Form {
  const char* Name;
  QWidget* Widget;
  QPushButton* OK;
  QPushButton* Cancel;
};

class FormConventionsTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    if (HasFatalFailure()) return;
    Dialogs().OpenFile = [](const std::string&) { return std::optional<std::string>(); };
    // Ids of two digits: the setup dialog shows the longest names a small scene gives.
    for (int i = 0; i < 10; ++i) SceneView->Add(NewDefaultObject(KindSphere).release());
    Cam = NewDefaultObject(KindCamera).release();
    Mirror = NewDefaultObject(KindEllipsoid).release();
    Paper = NewDefaultObject(KindCylinder).release();
    for (tRayObject* obj : {Cam, Mirror, Paper}) SceneView->Add(obj);
    Trigger("Anamorphose1");
    const std::pair<QPushButton*, tRayObject*> picks[] = {
        {AnaOpt->Kamera, Cam}, {AnaOpt->Spiegel, Mirror}, {AnaOpt->Papier, Paper}};
    for (const auto& [role, obj] : picks) {
      SceneView->Selected = obj;
      role->click();
    }
    Messages.clear();
  }

  static std::vector<Form> Forms() {
    auto properties = [](const char* name, TPropertiesDialog* form) {
      return Form{name, form, form->OK, form->Abbrechen};
    };
    return {properties("KugelOpt", KugelOpt),
            properties("ZylOpt", ZylOpt),
            properties("KegelOpt", KegelOpt),
            properties("EllipsOpt", EllipsOpt),
            properties("NetzOpt", NetzOpt),
            properties("EbenenOpt", EbenenOpt),
            properties("KameraOpt", KameraOpt),
            {"AnaOpt", AnaOpt, AnaOpt->Button1, AnaOpt->Button2},
            {"ZeichnenOpt", ZeichnenOpt, ZeichnenOpt->OK, ZeichnenOpt->Abbrechen}};
  }

  tRayObject* Cam = nullptr;
  tRayObject* Mirror = nullptr;
  tRayObject* Paper = nullptr;
};

// The width the style leaves a button's caption.
int CaptionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}
}  // namespace

TEST_F(FormConventionsTest, EveryCaptionShowsInFull) {
  std::vector<QWidget*> forms;
  for (const Form& f : Forms()) forms.push_back(f.Widget);
  forms.push_back(Done);
  // Every window with a label or a button is in the table.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == VarIra || std::find(forms.begin(), forms.end(), window) != forms.end()) continue;
    EXPECT_TRUE(window->findChildren<QLabel*>().isEmpty() && window->findChildren<QPushButton*>().isEmpty())
        << window->objectName().toStdString();
  }
  EXPECT_EQ(AnaOpt->Label1->text().toStdString(), "Kamera 10");
  EXPECT_EQ(AnaOpt->Label2->text().toStdString(), "Ellipsoid 11");
  EXPECT_EQ(AnaOpt->Label3->text().toStdString(), "Zylinder 12");

  for (QWidget* form : forms) {
    SCOPED_TRACE(form->objectName().toStdString());
    form->show();
    const QFontMetrics metrics(form->font());
    const QRect client = form->rect();
    for (QLabel* label : form->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
      EXPECT_LE(metrics.height(), label->height());
      EXPECT_TRUE(client.contains(label->geometry()))
          << label->x() + label->width() << " > " << client.width();
      // Nothing lies over a label's text.
      for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == label) continue;
        EXPECT_FALSE(other->geometry().intersects(label->geometry()))
            << other->objectName().toStdString() << " at " << other->x() << ", label ends at "
            << label->x() + label->width();
      }
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString() + " " + button->text().toStdString());
      EXPECT_LE(metrics.horizontalAdvance(button->text()), CaptionRoom(*button));
      EXPECT_TRUE(client.contains(button->geometry()));
    }
  }
}

// From every control that takes the focus, and from the form itself: Escape clicks "Abbrechen"
// (which hides the form), Enter clicks the focused button, otherwise OK.
TEST_F(FormConventionsTest, EscapeCancelsAndEnterPressesOK) {
  for (const Form& f : Forms()) {
    SCOPED_TRACE(f.Name);
    std::vector<QWidget*> targets{f.Widget};
    for (QWidget* w : f.Widget->findChildren<QWidget*>())
      if (w->focusPolicy() != Qt::NoFocus && w->window() == f.Widget) targets.push_back(w);
    for (QWidget* target : targets) {
      SCOPED_TRACE(target->metaObject()->className() + (" " + target->objectName().toStdString()));
      f.Widget->show();
      QSignalSpy cancelled(f.Cancel, &QPushButton::clicked);
      QTest::keyClick(target, Qt::Key_Escape);
      EXPECT_EQ(cancelled.count(), 1);
      EXPECT_FALSE(f.Widget->isVisible());

      f.Widget->show();
      auto* focusedButton = qobject_cast<QPushButton*>(target);
      QSignalSpy pressed(focusedButton ? focusedButton : f.OK, &QPushButton::clicked);
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(target, key);
      EXPECT_EQ(pressed.count(), 2);
      f.Widget->hide();
    }
  }
}

// A number field's message names it by its labels: text that is no number and a number too
// large, beyond a size's or a coordinate's bound or a Real's, alike. The field gets the focus, nothing
// changes, and the form stays open.
TEST_F(FormConventionsTest, EveryNumberFieldIsNamedInItsMessages) {
  struct Case {
    const char* command;  // creates and selects an object of the form's kind
    TPropertiesDialog* form;
    std::vector<std::string> fields;  // in tab order
  };
  const std::vector<std::string> center{"Mitte X", "Mitte Y", "Mitte Z"};
  const auto with = [](std::vector<std::string> first, std::vector<std::string> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  };
  const Case cases[] = {
      {"Kugel1", KugelOpt, with(center, {"Radius"})},
      {"Zylinder1", ZylOpt, with(center, {"Radius"})},
      {"Kegel1", KegelOpt, with(center, {"Radius", "Höhe"})},
      {"Ellipsoid1", EllipsOpt, with(center, {"Radien X", "Radien Y", "Radien Z"})},
      {"Ebene1",
       EbenenOpt,
       {"Antragspunkt X", "Antragspunkt Y", "Antragspunkt Z", "Normale X", "Normale Y", "Normale Z"}},
      {"Kamera1",
       KameraOpt,
       {"Augpunkt X", "Augpunkt Y", "Augpunkt Z", "Blickrichtung X", "Blickrichtung Y", "Blickrichtung Z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Trigger(c.command);
    Trigger("Eigenschaften1");
    ASSERT_TRUE(c.form->isVisible());
    ASSERT_EQ(c.form->Edits.size(), c.fields.size());
    const std::string before = VarIra->Document.Fingerprint(SceneView);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      QLineEdit* edit = c.form->Edits[i];
      const QString kept = edit->text();
      // Sizes and coordinates end at 100000 (objects/Sizes.h); a normal is a direction only.
      const bool bounded = c.fields[i].rfind("Normale", 0) != 0;
      for (const char* text : {"abc", "1e300"}) {
        SCOPED_TRACE(c.fields[i] + " " + text);
        Messages.clear();
        edit->setText(text);
        c.form->OK->click();
        const std::string problem = std::string(text) == "abc" ? "' ist kein gültiger Gleitkommawert"
                                    : bounded                  ? "' ist zu groß: höchstens 100000"
                                                               : "' ist zu groß für einen Gleitkommawert";
        EXPECT_EQ(Messages, std::vector<std::string>{c.fields[i] + ": '" + text + problem});
        EXPECT_EQ(c.form->focusWidget(), edit);
        EXPECT_TRUE(c.form->isVisible());
      }
      edit->setText(kept);
    }
    EXPECT_EQ(VarIra->Document.Fingerprint(SceneView), before);
    c.form->Abbrechen->click();
  }

  // The index of refraction in the setup dialog.
  AnaOpt->AnaTyp->setCurrentIndex(0);  // "Refraktion"
  AnaOpt->PicName = "bild.bmp";        // the index is read before the picture
  for (const char* text : {"abc", "1e300"}) {
    SCOPED_TRACE(text);
    Messages.clear();
    AnaOpt->IoRVal->setText(text);
    AnaOpt->Button1->click();
    const std::string problem = std::string(text) == "abc" ? "' ist kein gültiger Gleitkommawert"
                                                           : "' ist zu groß für einen Gleitkommawert";
    EXPECT_EQ(Messages, std::vector<std::string>{"Brechungsindex: '" + std::string(text) + problem});
    EXPECT_EQ(AnaOpt->focusWidget(), AnaOpt->IoRVal);
    EXPECT_EQ(SceneView->CurrentAna, nullptr);
  }
}

// A form opens as the active window with the focus on its first field, so Escape and Enter work
// at once; a properties form opened again for another object starts there again.
TEST_F(FormConventionsTest, AFormOpensWithTheFocusOnItsFirstField) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;  // as the user opens it; the form
    const char* first;
  };
  const auto properties = [](const char* create, QWidget* form) {
    return [create, form] {
      Trigger(create);
      Trigger("Eigenschaften1");
      return form;
    };
  };
  const Case cases[] = {
      {"KugelOpt", properties("Kugel1", KugelOpt), "XVal"},
      {"ZylOpt", properties("Zylinder1", ZylOpt), "XVal"},
      {"KegelOpt", properties("Kegel1", KegelOpt), "XVal"},
      {"EllipsOpt", properties("Ellipsoid1", EllipsOpt), "XVal"},
      {"EbenenOpt", properties("Ebene1", EbenenOpt), "XVal"},
      {"KameraOpt", properties("Kamera1", KameraOpt), "XVal"},
      {"AnaOpt",
       [] {
         Trigger("Anamorphose1");
         return static_cast<QWidget*>(AnaOpt);
       },
       "Kamera"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VarIra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(VarIra));
    QWidget* form = c.open();
    ASSERT_TRUE(form->isVisible());
    // The window itself, not only as a tool window of the active main window.
    ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    QWidget* first = form->findChild<QWidget*>(c.first);
    EXPECT_EQ(QApplication::focusWidget(), first);
    if (auto* edit = qobject_cast<QLineEdit*>(first)) {
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
  }

  // Opened again while open, for another object: back on the first field; Enter is OK.
  Trigger("Kugel1");
  Trigger("Eigenschaften1");
  KugelOpt->RadVal->setFocus();
  Trigger("Kugel1");
  Trigger("Eigenschaften1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(KugelOpt));
  EXPECT_EQ(QApplication::focusWidget(), KugelOpt->XVal);
  QSignalSpy ok(KugelOpt->OK, &QPushButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(ok.count(), 1);
  EXPECT_FALSE(KugelOpt->isVisible());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// Captions on one row keep at least a space apart ("Blickrichtung" and its "X" never read
// "BlickrichtungX").
TEST_F(FormConventionsTest, CaptionsOnARowStandApart) {
  for (const Form& f : Forms()) {
    SCOPED_TRACE(f.Name);
    f.Widget->show();
    const QFontMetrics metrics(f.Widget->font());
    const QList<QLabel*> labels = f.Widget->findChildren<QLabel*>();
    for (const QLabel* left : labels) {
      for (const QLabel* right : labels) {
        if (left == right || right->x() <= left->x() || left->text().isEmpty()) continue;
        const bool sameRow =
            left->y() < right->y() + right->height() && right->y() < left->y() + left->height();
        if (!sameRow) continue;
        SCOPED_TRACE(left->text().toStdString() + " | " + right->text().toStdString());
        EXPECT_LE(left->x() + metrics.horizontalAdvance(left->text()) + metrics.horizontalAdvance(' '),
                  right->x());
      }
    }
  }
}

// A choice is made from a list: no form's box takes typed text. Letters only search the entries,
// so text that names none of them chooses nothing ("AnaTypQuatsch" is no type of anamorphosis),
// and the box goes on showing its caption.
TEST_F(FormConventionsTest, ChoicesAreListsThatTakeNoTypedText) {
  for (const Form& f : Forms())
    for (const QComboBox* box : f.Widget->findChildren<QComboBox*>())
      EXPECT_FALSE(box->isEditable()) << f.Name << " " << box->objectName().toStdString();

  struct Case {
    QWidget* form;
    QComboBox* box;
    const char* caption;
  };
  const Case cases[] = {{AnaOpt, AnaOpt->AnaTyp, "AnaTyp"},
                        {ZeichnenOpt, ZeichnenOpt->PainterKind, "Zeichen-Algorithmus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    c.form->show();
    c.box->setFocus();
    EXPECT_EQ(c.box->currentIndex(), -1);
    QTest::keyClicks(c.box, "Quatsch");
    EXPECT_EQ(c.box->currentIndex(), -1);
    EXPECT_EQ(c.box->currentText().toStdString(), "");
    EXPECT_EQ(c.box->placeholderText().toStdString(), c.caption);
    c.form->hide();
  }
  EXPECT_TRUE(Messages.empty());
}

// A label keeps clear of the fields beside it: its text ends at least a space before a control on
// its row begins, and a caption has no space before its colon ("Rand:", not "Rand :").
TEST_F(FormConventionsTest, LabelsKeepClearOfTheirFields) {
  for (const Form& f : Forms()) {
    SCOPED_TRACE(f.Name);
    f.Widget->show();
    const QFontMetrics metrics(f.Widget->font());
    for (const QLabel* label : f.Widget->findChildren<QLabel*>()) {
      const QString text = label->text();
      SCOPED_TRACE(text.toStdString());
      EXPECT_FALSE(text.contains(" :"));
      if (text.isEmpty()) continue;
      const int textEnd = label->x() + metrics.horizontalAdvance(text);
      for (const QWidget* other : f.Widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == label || qobject_cast<const QLabel*>(other) || other->x() <= label->x()) continue;
        const bool sameRow =
            label->y() < other->y() + other->height() && other->y() < label->y() + label->height();
        if (!sameRow) continue;
        EXPECT_LE(textEnd + metrics.horizontalAdvance(' '), other->x())
            << other->objectName().toStdString() << " at " << other->x();
        EXPECT_LE(label->x() + label->width(), other->x()) << other->objectName().toStdString();
      }
    }
  }
}
