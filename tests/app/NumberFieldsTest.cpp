// Numbers in the forms under the user's locale: every field takes a comma or a point as the
// decimal separator, and shows numbers with the locale's.
#include "app/Startup.h"
#include "forms/AnamorphosisDialog.h"
#include "objects/Sphere.h"
#include "platform/TextConv.h"
#include "support/MainWindowFixture.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <string>

namespace {
class NumberFieldsTest : public FormFixture {
protected:
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    SetDecimalSeparator(',');
    FormFixture::TearDown();
  }
};
}  // namespace

TEST_F(NumberFieldsTest, EveryLocaleTakesCommaAndPointAndShowsItsOwn) {
  struct Case {
    const char* locale;
    char separator;
  };
  const Case cases[] = {{"de_DE", ','}, {"C", '.'}, {"en_US", '.'}, {"fr_FR", ','}, {"de_CH", '.'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(c.locale));
    SetDecimalSeparator(LocaleDecimalSeparator());  // as the program does at start-up
    EXPECT_EQ(DecimalSeparator(), c.separator);
    const std::string sep(1, c.separator);

    Trigger("Kugel1");
    auto* sphere = dynamic_cast<tSphere*>(SceneView->Selected);
    ASSERT_NE(sphere, nullptr);
    Trigger("Eigenschaften1");
    ASSERT_TRUE(KugelOpt->isVisible());
    KugelOpt->YVal->setText("-0.25");
    KugelOpt->ZVal->setText("1,5");
    KugelOpt->RadVal->setText("2.75");
    KugelOpt->OK->click();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_FALSE(KugelOpt->isVisible());
    EXPECT_EQ((long double)sphere->Center.y, -0.25L);
    EXPECT_EQ((long double)sphere->Center.z, 1.5L);
    EXPECT_EQ((long double)sphere->Rad, 2.75L);
    // Shown again with the locale's separator.
    Trigger("Eigenschaften1");
    EXPECT_EQ(KugelOpt->YVal->text().toStdString(), "-0" + sep + "25");
    EXPECT_EQ(KugelOpt->ZVal->text().toStdString(), "1" + sep + "5");
    EXPECT_EQ(KugelOpt->RadVal->text().toStdString(), "2" + sep + "75");
    KugelOpt->Abbrechen->click();

    // The setup dialog's default index of refraction, in the locale's notation.
    Trigger("Anamorphose1");
    ASSERT_NE(AnaOpt, nullptr);
    EXPECT_EQ(AnaOpt->IoRVal->text().toStdString(), "1" + sep + "33");
    AnaOpt->close();
    Trigger("Objekt");
  }
}
