#pragma once
// Checks of a form's layout shared by the form tests: the controls at their places with their
// texts, and the order in which Tab visits them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Failures show a rectangle as left, top, width and height.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "{" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "}";
}

namespace formlayout {

// One control as the form fixes it. Text is a label's, edit's or button's text, or a combo box's
// current text (for a list, what it shows until an entry is chosen); an empty size in Geometry
// fixes only the position.
struct Control {
  const char* Name;
  QString Text;
  QRect Geometry;
};

inline void ExpectControls(const QWidget& form, const std::vector<Control>& controls) {
  for (const Control& c : controls) {
    SCOPED_TRACE(c.Name);
    auto* w = form.findChild<QWidget*>(c.Name);
    ASSERT_NE(w, nullptr);
    if (c.Geometry.isEmpty()) {
      EXPECT_EQ(w->pos(), c.Geometry.topLeft());
    } else {
      EXPECT_EQ(w->geometry(), c.Geometry);
    }
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
      text =
          combo->currentIndex() < 0 && !combo->isEditable() ? combo->placeholderText() : combo->currentText();
    EXPECT_EQ(text.toStdString(), c.Text.toStdString());
  }
}

// The widgets that Tab visits from first, in order, once round.
inline std::vector<QWidget*> TabChain(QWidget* first) {
  std::vector<QWidget*> chain{first};
  for (QWidget* w = first->nextInFocusChain(); w != first && chain.size() < 30; w = w->nextInFocusChain()) {
    // An editable combo box's own line edit is part of the combo box.
    if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox*>(w->parentWidget())) chain.push_back(w);
  }
  return chain;
}

}  // namespace formlayout
