#include "forms/AnamorphosisDialog.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/FormKit.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/TextConv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStyledItemDelegate>

#include <iterator>
#include <optional>
#include <utility>

TAnaOpt* AnaOpt = nullptr;

const char* const NoClipboardPictureMessage = "Die Zwischenablage enthält kein Bild.";

const char* const TAnaOpt::NothingPicked = "---";

TAnaOpt::TAnaOpt(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("AnaOpt");
  setWindowTitle("AnaOpt");
  SetFormFont(*this);
  move(685, 122);
  resize(ClientWidth, ClientHeight);

  Kamera = AddButton("Kamera", "Kamera", 16, 16, 75, &TAnaOpt::KameraClick);
  Label1 = NewLabel(this, "Label1", NothingPicked, 99, 24);
  Spiegel = AddButton("Spiegel", "Spiegel", 16, 48, 75, &TAnaOpt::SpiegelClick);
  Label2 = NewLabel(this, "Label2", NothingPicked, 99, 56);
  Papier = AddButton("Papier", "Papier", 16, 80, 75, &TAnaOpt::PapierClick);
  Label3 = NewLabel(this, "Label3", NothingPicked, 99, 88);
  InsPic = AddButton("InsPic", "Bild einfügen", 56, 120, 129, &TAnaOpt::InsPicClick);
  LoadPic = AddButton("LoadPic", "Bild laden ...", 56, 152, 129, &TAnaOpt::LoadPicClick);
  PicLabel = NewLabel(this, "PicLabel", NothingPicked, 16, 184);

  // A list to choose from: nothing can be typed. "AnaTyp" shows until an entry is chosen.
  AnaTyp = new QComboBox(this);
  AnaTyp->setObjectName("AnaTyp");
  AnaTyp->addItems({"Refraktion", "Reflexion", ""});
  // Each entry of the drop-down list is 13 pixels high (a plain item delegate takes the size given;
  // the list's own one of a box without text of its own would not).
  AnaTyp->setItemDelegate(new QStyledItemDelegate(AnaTyp));
  for (int i = 0; i < AnaTyp->count(); ++i) AnaTyp->setItemData(i, QSize(0, 13), Qt::SizeHintRole);
  AnaTyp->setGeometry(48, 208, 145, 21);
  AnaTyp->setPlaceholderText("AnaTyp");
  AnaTyp->setCurrentIndex(-1);
  connect(AnaTyp, &QComboBox::currentIndexChanged, this, [this] { Run(&TAnaOpt::AnaTypChange); });

  Label4 = NewLabel(this, "Label4", "Brechungsindex", 16, 248, 76, 13);
  Label4->setEnabled(false);
  // Written with the user's separator, so OK takes the default in every locale.
  IoRVal = NewEdit(this, "IoRVal", QString::fromStdString(FloatToStr(Real(DefaultIoR))), 112, 248, 113, 21,
                   "Brechungsindex");
  IoRVal->setEnabled(false);

  Button1 = AddButton("Button1", "OK", 32, 288, 75, &TAnaOpt::Button1Click);
  Button1->setDefault(true);
  Button2 = AddButton("Button2", "Abbrechen", 144, 288, 75, &TAnaOpt::Button2Click);

  // Tab order: the three roles, "Bild laden ...", OK, "Abbrechen", "Bild einfügen", the type and
  // the index of refraction.
  QWidget* const order[] = {Kamera, Spiegel, Papier, LoadPic, Button1, Button2, InsPic, AnaTyp, IoRVal};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // Enter presses the button that has the focus, otherwise OK; Escape "Abbrechen".
  BindDialogKeys(this, Button1, Button2);
  setAcceptDrops(true);  // a picture file dropped on the dialog is loaded as "Bild laden ..." loads it
}

TAnaOpt::~TAnaOpt() {
  if (AnaOpt == this) AnaOpt = nullptr;
}

void TAnaOpt::SetSceneRef(tView* view) {
  SceneWatch.Reset();
  SceneRef = view;
  if (SceneRef) SceneWatch = SceneRef->Watch([this](tRayObject& obj) { Forget(obj); });
}

QPushButton* TAnaOpt::AddButton(const char* name, const QString& caption, int left, int top, int width,
                                void (TAnaOpt::*handler)()) {
  QPushButton* button = NewButton(this, name, caption, left, top, width);
  connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
  return button;
}

void TAnaOpt::Run(void (TAnaOpt::*handler)()) {
  Guarded(EventKind::Command, [this, handler] { (this->*handler)(); });
  emit SceneChanged();
}

int TAnaOpt::AnaTypIndex() const { return AnaTyp->currentIndex(); }

void TAnaOpt::Pick(QLabel* label, tRayObject*& role, AnaRole which) {
  tRayObject* obj = SceneRef ? SceneRef->Selected : nullptr;
  if (!obj) return;  // nothing selected: the role stays as it is
  // Refused at once, with OK's words, rather than only when OK is pressed; the role stays.
  if (const char* problem = RoleProblem(which, obj->Kind)) throw VarIraError(problem);
  // An anamorphosis is never picked for a role; it has no kind word.
  if (const char* word = KindWord(obj->Kind))
    SetLabelText(label, QString(word) + " " + QString::number(obj->Id));
  role = obj;
}

void TAnaOpt::Forget(const tRayObject& obj) {
  const std::pair<tRayObject**, QLabel*> roles[] = {
      {&CameraSel, Label1}, {&MirrorSel, Label2}, {&PaperSel, Label3}};
  for (const auto& [role, label] : roles) {
    if (*role != &obj) continue;
    *role = nullptr;
    SetLabelText(label, NothingPicked);
  }
}

void TAnaOpt::KameraClick() { Pick(Label1, CameraSel, AnaRole::Camera); }
void TAnaOpt::SpiegelClick() { Pick(Label2, MirrorSel, AnaRole::Mirror); }
void TAnaOpt::PapierClick() { Pick(Label3, PaperSel, AnaRole::Paper); }

void TAnaOpt::InsPicClick() {
  // Only the source is noted; OK copies the clipboard's bitmap as it is then.
  const auto clip = Dialogs().ClipboardBitmap ? Dialogs().ClipboardBitmap() : std::nullopt;
  if (!clip) throw VarIraError(NoClipboardPictureMessage);
  PicName = ClipboardSource;
  ShowPicture(ClipboardSource, *clip);
}

void TAnaOpt::LoadPicClick() {
  if (const auto name = Dialogs().OpenFile(PictureFileFilter)) LoadPicture(*name);
}

void TAnaOpt::LoadPicture(const std::string& name) {
  // The file is read at once for its size, and a file that is no picture is refused here, the
  // choice kept; OK reads it again.
  const Bitmap picture = LoadPictureSource(name);
  PicName = name;
  ShowPicture(QFileInfo(QString::fromStdString(name)).fileName(), picture);
  PicLabel->setToolTip(QString::fromStdString(name));
}

void TAnaOpt::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TAnaOpt::dropEvent(QDropEvent* event) {
  const auto name = DroppedFile(event->mimeData());
  if (!name) return;
  event->acceptProposedAction();
  Guarded(EventKind::Command, [this, &name] { LoadPicture(*name); });
}

void TAnaOpt::ShowPicture(const QString& name, const Bitmap& picture) {
  const QString size = QString(", %1 × %2 Pixel").arg(picture.Width()).arg(picture.Height());
  // A long name gives way in its middle, so the dialog keeps its width.
  const QFontMetrics metrics(PicLabel->font());
  const int room = ClientWidth - PicLabel->x() - 8 - metrics.horizontalAdvance(size);
  SetLabelText(PicLabel, metrics.elidedText(name, Qt::ElideMiddle, room) + size);
  PicLabel->setToolTip(QString());
}

void TAnaOpt::AnaTypChange() {
  const bool refraction = AnaTypIndex() == ModeRefraction;
  IoRVal->setEnabled(refraction);
  Label4->setEnabled(refraction);
}

void TAnaOpt::Button1Click() {
  if (const char* problem = SetupProblem(CameraSel, PaperSel, !PicName.empty()))
    return ShowErrorMessage(problem);
  if (!SceneRef) return;
  // Converted and checked whatever the type, so a text that is not a number, or an index that
  // would divide by 0 in every drawing (also one too small to store), always stops OK here.
  const long double typed = FieldValue(*IoRVal);
  const int index = AnaTypIndex();
  const std::int32_t mode = index < 0 ? ModeReflection : index;
  const Real ior = index < 0 ? Real(1.0L) : Real(typed);
  if (typed <= 0 || ior <= 0)
    return ShowErrorMessage("Der Brechungsindex muss größer als 0 sein, nicht " + FloatToStr(typed) + ".");
  // The anamorphosis refuses a picture, a paper or a mirror it cannot use, and one object in two
  // roles (named as the labels name it); then nothing changes.
  auto* ana = new tAnamorph(CameraSel, MirrorSel, PaperSel, PicName, mode, ior);
  SceneRef->CurrentAna = ana;
  SceneRef->Add(ana);
  hide();
}

void TAnaOpt::Button2Click() { hide(); }

void TAnaOpt::FormClose() {
  if (AnaOpt == this) AnaOpt = nullptr;
  SetSceneRef(nullptr);  // the scene may go before the deferred deletion comes
  deleteLater();
}

void TAnaOpt::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}
