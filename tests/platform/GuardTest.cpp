#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {
class GuardTest : public ::testing::Test {
protected:
  void SetUp() override {
    Saved = Dialogs().ShowMessage;
    Dialogs().ShowMessage = [this](const std::string& text) { Shown.push_back(text); };
    Guarded(EventKind::Command, [] {});  // start from a clean state
  }
  void TearDown() override { Dialogs().ShowMessage = Saved; }

  std::function<void(const std::string&)> Saved;
  std::vector<std::string> Shown;
};

void Fail() { throw InvalidOperationError(); }
void Pass() {}
}  // namespace

TEST_F(GuardTest, ErrorIsShownAndTheProgramGoesOn) {
  EXPECT_FALSE(Guarded(EventKind::Command, [] { throw DivisionByZeroError(); }));
  EXPECT_TRUE(Guarded(EventKind::Command, Pass));
  EXPECT_FALSE(Guarded(EventKind::Command, [] { throw 42; }));
  EXPECT_FALSE(Guarded(EventKind::Command, [] { throw std::bad_alloc(); }));
  EXPECT_EQ(Shown, (std::vector<std::string>{"Gleitkommadivision durch Null", "Unbekannter Fehler",
                                             "Dafür ist nicht genug Speicher frei."}));
}

// An error is shown as one: by ShowError where a form layer installed it (with a warning sign),
// never as a plain message.
TEST_F(GuardTest, ErrorsGoToTheErrorBoxWhereThereIsOne) {
  std::vector<std::string> errors;
  Dialogs().ShowError = [&errors](const std::string& text) { errors.push_back(text); };
  EXPECT_FALSE(Guarded(EventKind::Command, [] { throw DivisionByZeroError(); }));
  EXPECT_FALSE(Guarded(EventKind::Mouse, Fail));
  ShowErrorMessage("Keine Kamera gewählt!");
  Dialogs().ShowError = nullptr;
  EXPECT_EQ(errors, (std::vector<std::string>{"Gleitkommadivision durch Null",
                                              "Ungültige Gleitkommaoperation", "Keine Kamera gewählt!"}));
  EXPECT_TRUE(Shown.empty());
  // Without one, the message box shows it.
  ShowErrorMessage("Keine Kamera gewählt!");
  EXPECT_EQ(Shown, std::vector<std::string>{"Keine Kamera gewählt!"});
}

TEST_F(GuardTest, RepeatedMouseFaultIsShownOnce) {
  struct Step {
    EventKind kind;
    bool fails;
    bool shown;
  };
  const Step steps[] = {
      {EventKind::Command, true, true},  // a zoom that fails is reported
      {EventKind::Mouse, true, false},   // the same fault on each move stays silent
      {EventKind::Mouse, true, false},  {EventKind::Command, true, true},  // a command always reports
      {EventKind::Mouse, true, false},  {EventKind::Mouse, false, false},  // the scene works again
      {EventKind::Mouse, true, true},  // a new fault is reported once more
      {EventKind::Mouse, true, false},
  };
  std::size_t expected = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Guarded(steps[i].kind, steps[i].fails ? Fail : Pass);
    if (steps[i].shown) ++expected;
    EXPECT_EQ(Shown.size(), expected) << "step " << i;
  }
}

TEST_F(GuardTest, OtherMouseFaultIsShown) {
  Guarded(EventKind::Mouse, Fail);
  Guarded(EventKind::Mouse, [] { throw OverflowError(); });
  EXPECT_EQ(Shown, (std::vector<std::string>{"Ungültige Gleitkommaoperation", "Gleitkommaüberlauf"}));
}

// An arithmetic error says what was being done; other errors and a normal end pass unchanged.
TEST(Doing, ArithmeticErrorsSayWhatWasBeingDone) {
  struct Case {
    std::function<void()> action;
    std::string message;
  };
  const Case cases[] = {
      {[] { throw DivisionByZeroError(); }, "beim Berechnen der Lichtwege: Gleitkommadivision durch Null"},
      {[] { throw InvalidOperationError(); }, "beim Berechnen der Lichtwege: Ungültige Gleitkommaoperation"},
      {[] { throw OverflowError(); }, "beim Berechnen der Lichtwege: Gleitkommaüberlauf"},
  };
  for (const Case& c : cases) {
    try {
      Doing("beim Berechnen der Lichtwege", c.action);
      ADD_FAILURE() << "no error";
    } catch (const ArithmeticError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_THROW(Doing("beim Zeichnen", [] { throw ConversionError("x"); }), ConversionError);
  EXPECT_EQ(Doing("beim Zeichnen", [] { return 7; }), 7);
}

// The innermost running Doing is what the program is doing, also after one left with an error.
TEST(Doing, TheInnermostIsTheCurrentDoing) {
  EXPECT_EQ(CurrentDoing(), "");
  std::vector<std::string> seen;
  Doing("Beim Zeichnen", [&] {
    seen.push_back(CurrentDoing());
    Doing("beim Zeichnen der Szene", [&] { seen.push_back(CurrentDoing()); });
    EXPECT_THROW(Doing("Beim Berechnen der Lichtwege", [] { throw OverflowError(); }), ArithmeticError);
    seen.push_back(CurrentDoing());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Beim Zeichnen", "beim Zeichnen der Szene", "Beim Zeichnen"}));
  EXPECT_EQ(CurrentDoing(), "");
}
